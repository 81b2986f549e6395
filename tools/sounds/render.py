"""Renders MIDI with FluidSynth and the General MIDI sound font, folds a loop's
tail onto its start, masters the loudness and encodes OGG Vorbis."""
import array
import math
import os
import re
import shutil
import subprocess
import tempfile
import wave

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TARGET_LUFS = -16.0
PEAK_LIMIT = 10 ** (-1.5 / 20)  # keep a margin under -1 dBFS for the encoder's overshoot

SYNTH_OPTIONS = [
    "synth.reverb.active=1", "synth.reverb.room-size=0.62", "synth.reverb.damp=0.35",
    "synth.reverb.width=0.9", "synth.reverb.level=0.7", "synth.chorus.active=1",
    "synth.polyphony=384", "synth.sample-rate=44100",
]


def need_tools():
    missing = [t for t in ("fluidsynth", "sox", "ffmpeg") if not shutil.which(t)]
    if missing or not os.path.exists(SOUND_FONT):
        raise SystemExit("missing " + ", ".join(missing or [SOUND_FONT]) + ": run tools/sounds/setup.sh")


# Effects sound close by: a small room.
EFFECT_OPTIONS = [o for o in SYNTH_OPTIONS if not o.startswith("synth.reverb.")] + [
    "synth.reverb.active=1", "synth.reverb.room-size=0.3", "synth.reverb.damp=0.6",
    "synth.reverb.width=0.8", "synth.reverb.level=0.35",
]


def fluidsynth(midi_path, wav_path, gain=0.45, options=SYNTH_OPTIONS):
    cmd = ["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(RATE), "-O", "s16", "-T", "wav", "-F", wav_path]
    for o in options:
        cmd += ["-o", o]
    subprocess.run(cmd + [SOUND_FONT, midi_path], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read_wav(path):
    """(channels, samples as floats, interleaved)."""
    with wave.open(path) as f:
        if f.getsampwidth() != 2 or f.getframerate() != RATE:
            raise SystemExit(f"{path}: expected 16-bit {RATE} Hz")
        ch = f.getnchannels()
        data = array.array("h")
        data.frombytes(f.readframes(f.getnframes()))
    return ch, array.array("d", (v / 32768.0 for v in data))


def write_wav(path, ch, samples):
    out = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as f:
        f.setnchannels(ch)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(out.tobytes())


def fold_loop(ch, raw, start_s, loop_s):
    """The loop [start, start + length) with what rang on past its end added to its
    start, and what sounded before the start (early pushes) added to its end."""
    s0 = int(round(start_s * RATE)) * ch
    n = int(round(loop_s * RATE)) * ch
    loop = array.array("d", raw[s0:s0 + n])
    if len(loop) < n:
        loop.extend([0.0] * (n - len(loop)))
    tail = raw[s0 + n:]
    for i in range(min(len(tail), n)):
        loop[i] += tail[i]
    head = raw[:s0]
    for i in range(len(head)):
        loop[n - len(head) + i] += head[i]
    return loop


def measure(path):
    """(integrated LUFS, sample peak dBFS) by ffmpeg's EBU R128 meter."""
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "ebur128=peak=sample", "-f", "null", "-"],
                       check=True, capture_output=True, text=True)
    summary = r.stderr[r.stderr.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1))
    peak = float(re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary).group(1))
    return lufs, peak


def encode(wav_path, ogg_path, quality):
    tmp = ogg_path + ".tmp.ogg"
    subprocess.run(["sox", "-D", wav_path, "-C", str(quality), tmp], check=True)
    os.replace(tmp, ogg_path)


def limit(ch, samples, ceiling):
    """A gentle peak limiter: gain follows the peaks down at once (looking 5 ms ahead)
    and recovers over 80 ms, so nothing passes the ceiling."""
    frames = len(samples) // ch
    ahead = int(0.005 * RATE)
    need = [1.0] * frames
    for i in range(frames):
        p = max(abs(samples[i * ch + c]) for c in range(ch))
        if p > ceiling:
            need[i] = ceiling / p
    # spread each need backwards over the look-ahead, then release slowly
    g = 1.0
    gains = [1.0] * frames
    m = [1.0] * frames
    window = []
    for i in range(frames - 1, -1, -1):
        window.append(need[i])
        if len(window) > ahead:
            window.pop(0)
        m[i] = min(window) if need[i] < 1.0 or (window and min(window) < 1.0) else 1.0
    rel = math.exp(-1 / (0.08 * RATE))
    for i in range(frames):
        g = m[i] if m[i] < g else m[i] + (g - m[i]) * rel
        gains[i] = g
    return array.array("d", (samples[i] * gains[i // ch] for i in range(len(samples))))


def master(ch, samples, ogg_path, quality, target=TARGET_LUFS, peak_limit=PEAK_LIMIT):
    """Scales to the target loudness (measured after encoding, one correction),
    limiting peaks; returns (LUFS, peak dBFS) of the file written."""
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "m.wav")
        write_wav(wav, ch, samples)
        lufs, _ = measure(wav)
        gain = 10 ** ((target - lufs) / 20)
        for _ in range(3):
            scaled = array.array("d", (v * gain for v in samples))
            if max(map(abs, scaled)) > peak_limit:
                scaled = limit(ch, scaled, peak_limit)
            write_wav(wav, ch, scaled)
            encode(wav, ogg_path, quality)
            lufs, peak = measure(ogg_path)
            if abs(lufs - target) <= 0.3 and peak < -1.05:
                break
            gain *= 10 ** ((target - lufs) / 20)
            if peak >= -1.05:
                peak_limit *= 10 ** ((-1.2 - peak) / 20)
        return lufs, peak


def peak_normalise(ch, samples, ogg_path, quality, peak_db=-3.0):
    """Effects: scaled to a peak of peak_db (well under -1 dBFS), then encoded."""
    m = max(map(abs, samples)) or 1.0
    g = 10 ** (peak_db / 20) / m
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "e.wav")
        write_wav(wav, ch, [v * g for v in samples])
        encode(wav, ogg_path, quality)
    return measure(ogg_path)


def seam(ch, samples):
    """Jump across the loop point against the largest step near it (both sides)."""
    n = len(samples) // ch
    w = int(0.05 * RATE)
    jump = max(abs(samples[c] - samples[(n - 1) * ch + c]) for c in range(ch))
    steps = 0.0
    for i in list(range(n - w, n - 1)) + list(range(0, w)):
        for c in range(ch):
            steps = max(steps, abs(samples[(i + 1) * ch + c] - samples[i * ch + c]))
    return jump, steps
