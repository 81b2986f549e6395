#!/usr/bin/env python3
"""The voice-pack container: clips by name (engine/audio/README.md).

    voicepack.py pack DIR OUT      every DIR/<name>.ogg|.wav as entry <name>
    voicepack.py list PACK         names and sizes, after a full check
    voicepack.py seed OUT          a tiny pack of generated clips (fuzz seed)
"""
import os
import re
import struct
import sys
import tempfile
import zlib

MAGIC = b"QVPK"
VERSION = 1
HEADER = struct.Struct("<4sHHII")     # magic, version, reserved, entry count, name bytes
ENTRY = struct.Struct("<IHHQII")      # name offset, name length, reserved, data offset, length, crc32
NAME = re.compile(r"^[0-9A-Za-z_.-]{1,64}$")


def build(entries):
    """entries: list of (name, bytes). Returns the pack's bytes."""
    seen = set()
    for name, _ in entries:
        if not NAME.match(name) or name in seen:
            raise ValueError(f"bad or repeated entry name: {name!r}")
        seen.add(name)
    names = b"".join(n.encode() for n, _ in entries)
    data_start = HEADER.size + ENTRY.size * len(entries) + len(names)
    table, name_at, data_at = [], 0, data_start
    for name, data in entries:
        table.append(ENTRY.pack(name_at, len(name), 0, data_at, len(data), zlib.crc32(data) & 0xFFFFFFFF))
        name_at += len(name)
        data_at += len(data)
    return b"".join([HEADER.pack(MAGIC, VERSION, 0, len(entries), len(names)), *table, names,
                     *(d for _, d in entries)])


def write(path, entries):
    """Writes the pack whole through a temporary file, or not at all."""
    blob = build(entries)
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".pack-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(blob)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.remove(tmp)
        raise
    return len(blob)


def read(blob):
    """Checks a pack as the app does; returns {name: bytes} or raises ValueError."""
    if len(blob) < HEADER.size:
        raise ValueError("shorter than a header")
    magic, version, _, count, name_bytes = HEADER.unpack_from(blob)
    if magic != MAGIC or version != VERSION:
        raise ValueError("not a voice pack of this version")
    data_start = HEADER.size + ENTRY.size * count + name_bytes
    if data_start > len(blob):
        raise ValueError("table runs past the end")
    names_at = HEADER.size + ENTRY.size * count
    out = {}
    for i in range(count):
        noff, nlen, res, off, length, crc = ENTRY.unpack_from(blob, HEADER.size + i * ENTRY.size)
        if res or noff + nlen > name_bytes:
            raise ValueError(f"entry {i}: bad name field")
        name = blob[names_at + noff:names_at + noff + nlen].decode("ascii", "replace")
        if not NAME.match(name) or name in out:
            raise ValueError(f"entry {i}: bad or repeated name")
        if off < data_start or off + length > len(blob):
            raise ValueError(f"entry {i}: data outside the pack")
        data = blob[off:off + length]
        if zlib.crc32(data) & 0xFFFFFFFF != crc:
            raise ValueError(f"clip {name} is damaged")
        out[name] = data
    return out


def wav(samples, rate=22050):
    """16-bit mono WAV bytes."""
    body = struct.pack(f"<{len(samples)}h", *samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(body)) + b"WAVE" +
            b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) +
            b"data" + struct.pack("<I", len(body)) + body)


def main(argv):
    if len(argv) == 3 and argv[0] == "pack":
        entries = []
        for fn in sorted(os.listdir(argv[1])):
            stem, ext = os.path.splitext(fn)
            if ext in (".ogg", ".wav"):
                with open(os.path.join(argv[1], fn), "rb") as f:
                    entries.append((stem, f.read()))
        size = write(argv[2], entries)
        print(f"{argv[2]}: {len(entries)} clips, {size} bytes")
    elif len(argv) == 2 and argv[0] == "list":
        with open(argv[1], "rb") as f:
            for name, data in read(f.read()).items():
                print(name, len(data))
    elif len(argv) == 2 and argv[0] == "seed":
        import math
        tone = [int(8000 * math.sin(i / 5)) for i in range(200)]
        write(argv[1], [("1001", wav(tone)), ("hi", wav(tone[:50]))])
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
