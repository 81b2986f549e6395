#!/usr/bin/env python3
"""Makes the app's effect clips, orchard music and ambience, all our own.

Everything is synthesised here (standard library only) and encoded to OGG
Vorbis with sox. The output is committed under assets/sounds/, so this runs
only when a sound is changed:

    tools/sounds/make_sounds.py [--out assets/sounds] [--only NAME ...]

Effects are named by the keys the app plays them by; music tracks are bgm00
(built in) to bgm09 (bgm01 … bgm09 form the downloadable music pack), and
"Ambience" is the looped orchard background.
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


# ---- building blocks -----------------------------------------------------

def buf(seconds):
    return [0.0] * int(seconds * RATE)


def add(dst, src, at=0.0, gain=1.0, wrap=False):
    start = int(at * RATE)
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def env(n, attack, release, hold=None):
    """Attack/release envelope over n samples (times in seconds)."""
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        left = n - i
        if left < r:
            g *= left / r
        out.append(g)
    return out


def tone(freq, seconds, shape="sine", decay=None, attack=0.005, release=0.02, glide_to=None, harmonics=None):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    e = env(n, attack, release)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        elif shape == "square":  # band-limited enough for low notes: odd harmonics up to 7
            v = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7)) * 0.9
        else:
            raise ValueError(shape)
        if harmonics:
            v += sum(a * math.sin(k * phase) for k, a in harmonics)
        if decay:
            v *= math.exp(-t / decay)
        out.append(v * e[i])
    return out


def pluck(freq, seconds, decay=0.35, brightness=0.5):
    return tone(freq, seconds, decay=decay, attack=0.002, release=0.05,
                harmonics=[(2, 0.5 * brightness), (3, 0.25 * brightness), (4, 0.12 * brightness)])


def noise(seconds, seed, decay=None, lowpass=None, highpass=None, attack=0.001, release=0.01):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    e = env(n, attack, release)
    out, lp, hp_prev, hp = [], 0.0, 0.0, 0.0
    a_lp = 1 - math.exp(-2 * math.pi * lowpass / RATE) if lowpass else 1.0
    a_hp = math.exp(-2 * math.pi * highpass / RATE) if highpass else 0.0
    for i in range(n):
        v = rnd.uniform(-1, 1)
        lp += a_lp * (v - lp)
        v = lp
        if highpass:
            hp = a_hp * (hp + v - hp_prev)
            hp_prev = v
            v = hp
        if decay:
            v *= math.exp(-(i / RATE) / decay)
        out.append(v * e[i])
    return out


def swept_noise(seconds, seed, f_from, f_to, q=4.0):
    """Noise through a band-pass whose centre moves from f_from to f_to (a whoosh)."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    low = band = 0.0
    out = []
    for i in range(n):
        x = i / max(1, n - 1)
        f = f_from * (f_to / f_from) ** x
        fc = 2 * math.sin(math.pi * min(f, RATE / 6) / RATE)
        v = rnd.uniform(-1, 1)
        high = v - low - band / q
        band += fc * high
        low += fc * band
        out.append(band * math.sin(math.pi * x) ** 1.5)
    return out


def bell(freq, seconds, decay=0.6):
    out = buf(seconds)
    for ratio, amp, d in ((1.0, 1.0, 1.0), (2.76, 0.45, 0.5), (5.40, 0.25, 0.3), (8.93, 0.12, 0.2)):
        add(out, tone(freq * ratio, seconds, decay=decay * d, attack=0.001, release=0.05), gain=amp)
    return out


def normalise(samples, peak=0.89):
    m = max((abs(v) for v in samples), default=0.0)
    return [v * peak / m for v in samples] if m > 0 else samples


def note(name):
    """'A4' -> Hz; sharps as '#'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---- effects ---------------------------------------------------------------

def fx_click_2():
    out = buf(0.05)
    add(out, tone(1900, 0.03, decay=0.006, attack=0.0005))
    add(out, noise(0.015, 1, decay=0.003, highpass=2000), gain=0.4)
    return out


def fx_woosh3():
    return swept_noise(0.45, 3, 300, 2600)


def fx_upgrade():
    out = buf(1.0)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        add(out, pluck(note(n), 0.6, decay=0.25, brightness=0.8), at=i * 0.075, gain=0.6)
    add(out, bell(note("C6") * 2, 0.6, decay=0.3), at=0.3, gain=0.15)
    return out


def fx_wrong2():
    out = buf(0.45)
    add(out, tone(311, 0.14, "square", release=0.03), gain=0.5)
    add(out, tone(233, 0.26, "square", release=0.08), at=0.16, gain=0.5)
    return out


def pop(f0, f1, seconds):
    return tone(f0, seconds, glide_to=f1, decay=seconds / 3, attack=0.001)


def fx_pop_correct():
    out = buf(0.55)
    add(out, pop(950, 450, 0.08), gain=0.8)
    add(out, bell(1320, 0.45, decay=0.35), at=0.05, gain=0.35)
    return out


def fx_pop_correct_smaller():
    out = buf(0.35)
    add(out, pop(1300, 700, 0.06), gain=0.6)
    add(out, bell(1760, 0.3, decay=0.2), at=0.04, gain=0.25)
    return out


def fx_success():
    out = buf(1.4)
    for i, n in enumerate(("C5", "E5", "G5")):
        add(out, pluck(note(n), 0.5, decay=0.2, brightness=0.7), at=i * 0.11, gain=0.5)
    for n in ("C5", "E5", "G5", "C6"):
        add(out, pluck(note(n), 1.05, decay=0.45, brightness=0.6), at=0.36, gain=0.3)
    return out


def fx_fail():
    out = buf(1.0)
    for i, n in enumerate(("G4", "D#4", "C4")):
        add(out, tone(note(n), 0.45 if i < 2 else 0.6, "triangle", decay=0.35, release=0.1), at=i * 0.2, gain=0.6)
    return out


def fx_TA_success():
    out = buf(0.9)
    for i, n in enumerate(("G4", "C5", "E5", "G5")):
        add(out, pluck(note(n), 0.5, decay=0.2, brightness=0.9), at=i * 0.07, gain=0.5)
    add(out, bell(note("G5") * 2, 0.5, decay=0.25), at=0.28, gain=0.2)
    return out


def fx_countdown1():
    return tone(880, 0.16, decay=0.1, release=0.03)


def fx_countdown2():
    return tone(1320, 0.38, decay=0.2, release=0.06, harmonics=[(2, 0.2)])


def fx_type():
    out = buf(0.06)
    add(out, noise(0.03, 7, decay=0.005, lowpass=5000, highpass=800), gain=0.8)
    add(out, tone(160, 0.03, decay=0.008), gain=0.5)
    return out


def fx_dot2():
    return tone(1050, 0.07, decay=0.03, attack=0.001)


def fx_dot():
    return tone(720, 0.08, decay=0.035, attack=0.001)


def fx_pop_cork4():
    out = buf(0.2)
    add(out, pop(700, 160, 0.07))
    add(out, noise(0.02, 4, decay=0.004, lowpass=3000), gain=0.5)
    return out


def fx_bubble_break1():
    out = buf(0.15)
    add(out, tone(420, 0.07, glide_to=1300, decay=0.03, attack=0.001))
    add(out, noise(0.01, 11, decay=0.002, highpass=3000), at=0.06, gain=0.3)
    return out


def fx_dong3():
    return bell(note("A4"), 1.6, decay=0.8)


def fx_waterdrop_all():
    out = buf(1.0)
    for at, f in ((0.0, 650), (0.18, 820), (0.33, 560), (0.52, 900), (0.7, 700)):
        add(out, tone(f, 0.09, glide_to=f * 2.3, decay=0.035, attack=0.001), at=at, gain=0.6)
    return out


def fx_flip01():
    out = buf(0.16)
    add(out, noise(0.04, 21, decay=0.012, lowpass=4000, highpass=600), gain=0.7)
    add(out, noise(0.05, 22, decay=0.015, lowpass=3000, highpass=500), at=0.06, gain=0.5)
    return out


def fx_door_slide5():
    out = buf(0.6)
    add(out, swept_noise(0.55, 5, 180, 420, q=1.5), gain=0.8)
    add(out, noise(0.55, 6, lowpass=120, attack=0.05, release=0.2), gain=0.6)
    return out


def fx_door_close1():
    out = buf(0.45)
    add(out, tone(85, 0.4, decay=0.09, attack=0.001))
    add(out, noise(0.05, 8, decay=0.01, lowpass=2500), gain=0.5)
    return out


def fx_turtle_drop():
    out = buf(0.4)
    add(out, tone(210, 0.3, glide_to=110, decay=0.08, attack=0.001))
    add(out, noise(0.04, 9, decay=0.01, lowpass=800), gain=0.5)
    return out


def fx_celebrate():
    out = buf(1.6)
    for i, m in enumerate((72, 76, 79, 84, 88, 91)):
        add(out, pluck(midi(m), 0.6, decay=0.25, brightness=1.0), at=i * 0.08, gain=0.35)
    for k in range(10):
        add(out, noise(0.05, 30 + k, decay=0.015, highpass=4000), at=0.05 + k * 0.1, gain=0.2)
    add(out, bell(midi(96), 0.9, decay=0.4), at=0.5, gain=0.12)
    return out


def fx_pop_dumdum():
    out = buf(0.6)
    add(out, pop(900, 400, 0.07), gain=0.7)
    add(out, tone(196, 0.14, "triangle", decay=0.08), at=0.12, gain=0.6)
    add(out, tone(147, 0.22, "triangle", decay=0.12), at=0.3, gain=0.6)
    return out


def crackles(seconds, seed, count, lowpass=6000):
    rnd = random.Random(seed)
    out = buf(seconds)
    for _ in range(count):
        add(out, noise(0.012, rnd.random(), decay=0.002, lowpass=lowpass, highpass=700),
            at=rnd.uniform(0, seconds - 0.02), gain=rnd.uniform(0.4, 1.0))
    return out


def fx_cronch():
    return crackles(0.3, 13, 18, lowpass=3500)


def fx_firework():
    out = buf(1.6)
    add(out, tone(500, 0.6, glide_to=1900, attack=0.05, release=0.1), gain=0.25)
    add(out, noise(0.35, 14, decay=0.1, lowpass=900), at=0.6, gain=0.8)
    add(out, crackles(0.9, 15, 40), at=0.65, gain=0.6)
    return out


def egg_crack(n):
    def make():
        out = buf(0.35)
        add(out, crackles(0.18 + 0.03 * n, 40 + n, 4 + 3 * n, lowpass=5000))
        add(out, tone(300 - 30 * n, 0.06, decay=0.015), gain=0.3)
        return out
    return make


def fx_hi():
    """A short "hi" from espeak-ng when it is there (our own synthesis), else a vowel glide."""
    if shutil.which("espeak-ng"):
        with tempfile.TemporaryDirectory() as d:
            w = os.path.join(d, "hi.wav")
            subprocess.run(["espeak-ng", "-v", "en-us", "-s", "150", "-w", w, "hi"], check=True)
            with wave.open(w) as f:
                rate, frames = f.getframerate(), f.readframes(f.getnframes())
            data = [s / 32768 for s in struct.unpack(f"<{len(frames) // 2}h", frames)]
            step = rate / RATE
            return [data[int(i * step)] for i in range(int(len(data) / step))]
    out = buf(0.4)
    add(out, tone(140, 0.35, "square", glide_to=180, attack=0.02, release=0.1,
                  harmonics=[(5, 0.3), (12, 0.15)]))
    return out


EFFECTS = {name[3:]: fn for name, fn in globals().items() if name.startswith("fx_")}
for _n in range(1, 5):
    EFFECTS[f"egg_crack0{_n}"] = egg_crack(_n)


# ---- music -----------------------------------------------------------------

# Chord progressions as scale degrees (0 = tonic) of a major key.
PROGRESSIONS = [(0, 5, 3, 4), (0, 3, 5, 4), (5, 3, 0, 4), (0, 4, 5, 3), (3, 0, 4, 5)]
MAJOR = (0, 2, 4, 5, 7, 9, 11)
PENTA = (0, 2, 4, 7, 9)


def chord_notes(root_midi, degree):
    return [root_midi + MAJOR[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]


def track(number):
    """A gentle looped piece: pad, bass, a plucked melody and, for some, a soft beat."""
    rnd = random.Random(1000 + number)
    bpm = (72, 84, 76, 92, 68, 88, 80, 96, 70, 86)[number]
    key = (60, 62, 65, 57, 64, 60, 67, 62, 59, 65)[number]
    prog = PROGRESSIONS[number % len(PROGRESSIONS)]
    beat = 60.0 / bpm
    bars = 8
    seconds = bars * 4 * beat
    out = buf(seconds)
    for bar in range(bars):
        degree = prog[bar % 4]
        start = bar * 4 * beat
        notes = chord_notes(key - 12, degree)
        for m in notes:  # pad: soft, slow attack
            add(out, tone(midi(m), 4 * beat + 0.4, attack=0.4, release=0.6, harmonics=[(2, 0.15)]),
                at=start, gain=0.09, wrap=True)
        bass = key - 24 + MAJOR[degree]
        for b in (0, 2):
            add(out, tone(midi(bass), 2 * beat, "triangle", decay=1.2, release=0.2), at=start + b * beat,
                gain=0.22, wrap=True)
        # Melody: a walk over the pentatonic scale, eighth notes with rests.
        pos = rnd.randrange(len(PENTA))
        for eighth in range(8):
            if rnd.random() < 0.35:
                continue
            pos = max(0, min(2 * len(PENTA) - 1, pos + rnd.choice((-2, -1, -1, 1, 1, 2))))
            m = key + PENTA[pos % len(PENTA)] + 12 * (pos // len(PENTA))
            add(out, pluck(midi(m), beat * 1.5, decay=0.4, brightness=0.6), at=start + eighth * beat / 2,
                gain=0.2, wrap=True)
        if number % 3 != 0:  # a soft shaker on the off-beats
            for b in range(4):
                add(out, noise(0.06, bar * 10 + b, decay=0.02, highpass=5000), at=start + (b + 0.5) * beat,
                    gain=0.06, wrap=True)
    return out


def ambience():
    """Wind with a slow swell, leaves, and now and then a bird."""
    seconds = 24.0
    n = int(seconds * RATE)
    rnd = random.Random(77)
    out = buf(seconds)
    wind = noise(seconds, 70, lowpass=500)
    for i in range(n):
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * i / n * 2) * math.sin(2 * math.pi * i / n * 3 + 1)
        out[i] += wind[i] * 0.5 * swell
    for k in range(14):
        add(out, noise(0.3, 200 + k, lowpass=4000, highpass=1500, attack=0.1, release=0.15),
            at=rnd.uniform(0, seconds), gain=0.05, wrap=True)
    for k in range(6):
        at = rnd.uniform(0, seconds)
        base = rnd.uniform(2500, 3800)
        for c in range(rnd.randint(2, 4)):
            add(out, tone(base, 0.07, glide_to=base * 1.35, attack=0.005, release=0.02), at=at + c * 0.11,
                gain=0.05, wrap=True)
    return out


# ---- output ----------------------------------------------------------------

def write_ogg(samples, path, quality):
    with tempfile.TemporaryDirectory() as d:
        w = os.path.join(d, "x.wav")
        with wave.open(w, "wb") as f:
            f.setnchannels(1)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(struct.pack(f"<{len(samples)}h",
                                      *(int(max(-1.0, min(1.0, v)) * 32767) for v in samples)))
        tmp = path + ".tmp.ogg"
        subprocess.run(["sox", "-R", "-D", w, "-C", str(quality), tmp], check=True)
        os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--out", default=os.path.join(root, "assets", "sounds"))
    ap.add_argument("--only", nargs="*", help="names to make (default: all)")
    args = ap.parse_args()
    if not shutil.which("sox"):
        sys.exit("sox is missing: apt-get install sox libsox-fmt-base")
    jobs = [(f"effects/{k}.ogg", fn, 3) for k, fn in sorted(EFFECTS.items())]
    jobs += [(f"music/bgm0{m}.ogg", (lambda m=m: track(m)), 1) for m in range(10)]
    jobs.append(("music/Ambience.ogg", ambience, 0))
    for rel, fn, quality in jobs:
        name = os.path.splitext(os.path.basename(rel))[0]
        if args.only and name not in args.only:
            continue
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_ogg(normalise(fn(), 0.5 if rel.startswith("music/") else 0.89), path, quality)
        print(f"{rel}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
