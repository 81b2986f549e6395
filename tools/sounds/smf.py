"""A small Standard MIDI File writer (format 0, one track, constant tempo)."""
import struct

PPQ = 480  # ticks per quarter note


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Song:
    """Events in ticks; `write` sorts them (note-offs before note-ons at one tick)."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes)

    def seconds_to_ticks(self, s):
        return int(round(s * self.bpm / 60.0 * PPQ))

    def program(self, ch, program, tick=0):
        self.events.append((tick, 1, bytes([0xC0 | ch, program & 0x7F])))

    def control(self, ch, cc, value, tick=0):
        self.events.append((tick, 1, bytes([0xB0 | ch, cc & 0x7F, max(0, min(127, int(value)))])))

    def bend(self, ch, value, tick):
        """value -1 … 1 over the default range of two semitones."""
        v = max(0, min(16383, int(8192 + value * 8191)))
        self.events.append((tick, 1, bytes([0xE0 | ch, v & 0x7F, v >> 7])))

    def note(self, ch, key, velocity, tick, length):
        key = max(0, min(127, int(key)))
        velocity = max(1, min(127, int(velocity)))
        length = max(1, int(length))
        self.events.append((tick, 2, bytes([0x90 | ch, key, velocity])))
        self.events.append((tick + length, 0, bytes([0x80 | ch, key, 0])))

    def end_at(self, tick):
        """Keeps the file (and so the render) running until `tick`: a harmless controller."""
        self.events.append((tick, 3, bytes([0xB0 | 15, 110, 0])))

    def write(self, path):
        track = bytearray()
        tempo = int(round(60_000_000 / self.bpm))
        track += b"\x00\xFF\x51\x03" + tempo.to_bytes(3, "big")
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            tick = max(0, tick)
            track += _varlen(tick - last) + data
            last = tick
        track += b"\x00\xFF\x2F\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ))
            f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
