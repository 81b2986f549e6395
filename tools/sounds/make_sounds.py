#!/usr/bin/env python3
"""Makes the app's orchard music, ambience and effect clips from our own note data.

The tracks are scores of ours (scores/bgm00.txt … bgm09.txt, the form in
score.py), the ambience and the effects note lists in this file; all of it
becomes MIDI, is played by FluidSynth with the General MIDI sound font
(Debian's fluid-soundfont-gm) at 44.1 kHz, and is encoded to OGG Vorbis with
sox. Music loops: what rings on past a track's end is folded onto its start.
Tracks and ambience are mastered to -16 LUFS (EBU R128, measured with
ffmpeg), effects to a peak of -3 dBFS. The output is committed under
assets/sounds/, so this runs only when a sound is changed:

    tools/sounds/setup.sh                      # the Debian packages it needs
    tools/sounds/make_sounds.py [--out assets/sounds] [--only NAME ...] [-j N]

Effects are named by the keys the app plays them by; music tracks are bgm00
(built in) to bgm09 (bgm01 … bgm09 form the downloadable music pack), and
"Ambience" is the looped orchard background.
"""
import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import render  # noqa: E402
import score  # noqa: E402
from smf import PPQ, Song  # noqa: E402

TAIL_SECONDS = 8.0
MUSIC_QUALITY = 2      # Vorbis -q 2: about 96 kbit/s stereo
AMBIENCE_QUALITY = 1
EFFECT_QUALITY = 4


# ---- music -----------------------------------------------------------------

def render_loop(song, seconds, start_s, ch_out=2):
    with tempfile.TemporaryDirectory() as d:
        mid, wav = os.path.join(d, "x.mid"), os.path.join(d, "x.wav")
        song.write(mid)
        render.fluidsynth(mid, wav)
        ch, raw = render.read_wav(wav)
    loop = render.fold_loop(ch, raw, start_s, seconds)
    if ch_out == 1 and ch == 2:
        loop = array.array("d", ((loop[i] + loop[i + 1]) * 0.5 for i in range(0, len(loop), 2)))
        ch = 1
    return ch, loop


def make_track(name, out):
    sc = score.Score(open(os.path.join(HERE, "scores", name + ".txt"), encoding="utf-8").read(), name)
    seconds = sc.seconds()
    if seconds < 90:
        raise SystemExit(f"{name}: {seconds:.1f} s, shorter than 90 s")
    song = sc.song(TAIL_SECONDS)
    start_s = song.start_tick / PPQ * 60.0 / sc.bpm
    ch, loop = render_loop(song, seconds, start_s)
    lufs, peak = render.master(ch, loop, out, MUSIC_QUALITY)
    return f"{name} ({sc.title}): {seconds:.1f} s, {lufs:.1f} LUFS, peak {peak:.1f} dBFS, {os.path.getsize(out)} bytes"


def ambience_song(seconds):
    """Wind through the orchard in slow swells, leaves, and birds now and then."""
    rnd = random.Random(77)
    song = Song(60)  # one beat a second: ticks are easy to read as time
    t = song.seconds_to_ticks
    wind, leaves, birds, birds2 = 0, 1, 2, 3
    song.program(wind, 122)     # Seashore, low: a wind
    song.program(leaves, 121)   # Breath Noise, high and short: leaves
    song.program(birds, 123)    # Bird Tweet
    song.program(birds2, 123)
    for ch, vol, pan, rev in ((wind, 100, 64, 70), (leaves, 58, 40, 60), (birds, 62, 30, 80), (birds2, 56, 96, 80)):
        song.control(ch, 7, vol)
        song.control(ch, 10, pan)
        song.control(ch, 91, rev)
    # Wind: overlapping long notes, each swelling in and out by expression, so
    # the level breathes and never stops.
    # The notes still sounding at the loop's end ring on into the tail, which
    # is folded onto the start; each must end within the tail.
    pos = 0.0
    while pos < seconds:
        length = min(rnd.uniform(9, 14), seconds + TAIL_SECONDS - 3 - pos)
        key = rnd.choice((36, 38, 41, 43))
        song.note(wind, key, rnd.randint(50, 70), t(pos), t(length))
        pos += length * 0.55
    # Expression: a slow swell over the whole loop (it returns to its start value at the end).
    steps = int(seconds * 4)
    for i in range(steps + 1):
        x = i / steps
        e = 86 + 28 * math.sin(2 * math.pi * 2 * x) * math.sin(2 * math.pi * 3 * x + 1.0)
        song.control(wind, 11, e, t(x * seconds))
    for _ in range(int(seconds / 3.5)):
        at = rnd.uniform(0, seconds - 1)
        song.note(leaves, rnd.randint(84, 96), rnd.randint(30, 55), t(at), t(rnd.uniform(0.2, 0.6)))
    # Birds: short phrases of two to five chirps, on either side.
    at = rnd.uniform(1, 4)
    while at < seconds - 3:
        ch = rnd.choice((birds, birds2))
        base = rnd.randint(76, 88)
        for c in range(rnd.randint(2, 5)):
            song.note(ch, base + rnd.choice((0, 0, 2, 3, -2)), rnd.randint(50, 80), t(at + c * rnd.uniform(0.12, 0.2)),
                      t(rnd.uniform(0.08, 0.16)))
        at += rnd.uniform(3.0, 9.0)
    song.start_tick = 0
    song.end_at(t(seconds + TAIL_SECONDS))
    return song


def make_ambience(name, out):
    seconds = 96.0
    song = ambience_song(seconds)
    ch, loop = render_loop(song, seconds, 0.0, ch_out=1)
    lufs, peak = render.master(ch, loop, out, AMBIENCE_QUALITY)
    return f"{name}: {seconds:.1f} s, {lufs:.1f} LUFS, peak {peak:.1f} dBFS, {os.path.getsize(out)} bytes"


# ---- effects -----------------------------------------------------------------
#
# Each effect is a list of notes: (program, key, velocity, start s, length s),
# program "kit" for the percussion channel; options give the reverb, a pitch
# glide (semitones over the note, by pitch bend) and the expression curve.

def n(program, key, vel, at, length, bend=0.0, rev=20):
    return {"program": program, "key": key, "vel": vel, "at": at, "len": length, "bend": bend, "rev": rev}


def arp(program, keys, vel, step, length, at=0.0, rev=35):
    return [n(program, k, vel, at + i * step, length, rev=rev) for i, k in enumerate(keys)]


def egg_crack(count):
    rnd = random.Random(40 + count)
    hits = [n("kit", 75, 100, 0.0, 0.05), n("kit", 76, 80, 0.01, 0.05)]
    for i in range(2 + 2 * count):
        hits.append(n("kit", rnd.choice((75, 76, 37)), rnd.randint(45, 85), 0.03 + i * rnd.uniform(0.018, 0.03), 0.04))
    return hits


def crackles(at, count, seed, spread):
    rnd = random.Random(seed)
    return [n("kit", rnd.choice((70, 69, 75)), rnd.randint(35, 90), at + rnd.uniform(0, spread), 0.05)
            for _ in range(count)]


EFFECTS = {
    "click_2": [n(115, 84, 80, 0.0, 0.06, rev=5)],                                   # woodblock tap
    "woosh3": [n(121, 72, 110, 0.0, 0.42, bend=2.0, rev=30), n(121, 60, 80, 0.02, 0.38, bend=2.0, rev=30)],
    "upgrade": arp(8, (72, 76, 79, 84), 96, 0.075, 0.7) + [n(9, 96, 70, 0.3, 0.6, rev=50)],
    "wrong2": [n(70, 51, 96, 0.0, 0.14), n(70, 46, 100, 0.17, 0.28)],                 # bassoon, two falling notes
    "pop_correct": [n(12, 84, 105, 0.0, 0.12), n(8, 91, 80, 0.05, 0.45, rev=40)],
    "pop_correct_smaller": [n(12, 88, 90, 0.0, 0.1), n(9, 95, 60, 0.04, 0.3, rev=40)],
    "success": arp(11, (72, 76, 79), 92, 0.11, 0.5) + [n(11, k, 80, 0.36, 1.0, rev=50) for k in (72, 76, 79, 84)]
               + [n(46, k, 70, 0.36 + i * 0.03, 1.0, rev=50) for i, k in enumerate((60, 67, 72, 76))],
    "fail": [n(11, 67, 90, 0.0, 0.4), n(11, 63, 90, 0.2, 0.4), n(11, 60, 95, 0.4, 0.7),
             n(32, 48, 80, 0.4, 0.6)],
    "TA_success": arp(13, (67, 72, 76, 79), 100, 0.07, 0.4) + [n(9, 91, 70, 0.28, 0.5, rev=45)],
    "countdown1": [n(12, 81, 110, 0.0, 0.15, rev=10)],
    "countdown2": [n(12, 88, 115, 0.0, 0.35, rev=25), n(9, 88, 70, 0.0, 0.4, rev=25)],
    "type": [n("kit", 37, 70, 0.0, 0.04, rev=5), n("kit", 42, 35, 0.0, 0.04, rev=5)],
    "dot2": [n(13, 96, 90, 0.0, 0.07, rev=5)],
    "dot": [n(12, 84, 90, 0.0, 0.08, rev=5)],
    "pop_cork4": [n("kit", 60, 110, 0.0, 0.08, rev=10), n("kit", 62, 60, 0.005, 0.06, rev=10)],
    "bubble_break1": [n(108, 79, 100, 0.0, 0.12, bend=2.0, rev=20)],
    "dong3": [n(14, 69, 100, 0.0, 1.8, rev=45)],                                      # tubular bell
    "waterdrop_all": [n(108, k, 90, at, 0.1, bend=2.0, rev=40)
                      for at, k in ((0.0, 84), (0.18, 88), (0.33, 81), (0.52, 91), (0.7, 86))],
    "flip01": [n("kit", 69, 70, 0.0, 0.05, rev=10), n("kit", 69, 55, 0.06, 0.05, rev=10)],
    "door_slide5": [n(122, 55, 100, 0.0, 0.5, bend=-1.0, rev=20)],
    "door_close1": [n("kit", 41, 100, 0.0, 0.3, rev=15), n("kit", 35, 90, 0.0, 0.3, rev=15), n("kit", 77, 60, 0.0, 0.1)],
    "turtle_drop": [n("kit", 45, 105, 0.0, 0.3, rev=15), n("kit", 77, 70, 0.01, 0.1, rev=15)],
    "celebrate": arp(9, (72, 76, 79, 84, 88, 91), 90, 0.08, 0.6, rev=45) + [n("kit", 54, 70, 0.0, 0.5),
                 n("kit", 81, 70, 0.45, 1.0)] + [n(14, 96, 50, 0.5, 0.9, rev=50)],
    "pop_dumdum": [n(12, 86, 100, 0.0, 0.08), n(45, 55, 100, 0.12, 0.15), n(45, 50, 105, 0.3, 0.25)],
    "cronch": crackles(0.0, 14, 13, 0.25) + [n("kit", 73, 70, 0.05, 0.15)],
    "firework": [n(78, 79, 70, 0.0, 0.6, bend=2.0, rev=40), n(127, 36, 100, 0.62, 0.6, rev=60)]
                + crackles(0.7, 30, 15, 0.8),
    "egg_crack01": egg_crack(1),
    "egg_crack02": egg_crack(2),
    "egg_crack03": egg_crack(3),
    "egg_crack04": egg_crack(4),
}


def effect_song(notes):
    song = Song(60)
    t = song.seconds_to_ticks
    channels = {}
    end = 0.0
    for x in notes:
        prog = x["program"]
        slot = (prog, x["bend"], x["rev"])
        if slot not in channels:
            ch = 9 if prog == "kit" else len([c for c in channels.values() if c != 9])
            if ch >= 9 and prog != "kit":
                ch += 1
            channels[slot] = ch
            if prog != "kit":
                song.program(ch, prog)
            song.control(ch, 91, x["rev"])
            song.control(ch, 93, 0)
        ch = channels[slot]
        start = t(x["at"]) + t(0.02)
        song.note(ch, x["key"], x["vel"], start, t(x["len"]))
        if x["bend"]:
            steps = 12
            for i in range(steps + 1):
                song.bend(ch, x["bend"] / 2.0 * i / steps, start + t(x["len"]) * i // steps)
            song.bend(ch, 0, start + t(x["len"]) + t(0.25))
        end = max(end, x["at"] + x["len"])
    song.end_at(t(end + 1.5))
    return song


# Interface taps stay short, whatever their instrument's release.
LONGEST = {"click_2": 0.15, "type": 0.12, "dot": 0.25, "dot2": 0.2, "flip01": 0.25, "countdown1": 0.4,
           "pop_cork4": 0.3, "bubble_break1": 0.35, "door_slide5": 0.8}


def trim(ch, samples, floor_db=-42.0, longest=3.0):
    """Drops what lies below floor_db under the clip's peak before the first sound
    and after the last (keeping at most `longest` seconds), with a short fade out."""
    frames = len(samples) // ch
    floor = (max(map(abs, samples)) or 1.0) * 10 ** (floor_db / 20)
    loud = [i for i in range(frames) if max(abs(samples[i * ch + c]) for c in range(ch)) > floor]
    if not loud:
        return samples
    a = max(0, loud[0] - 16)
    b = min(frames, loud[-1] + int(0.01 * render.RATE), a + int(longest * render.RATE))
    out = array.array("d", samples[a * ch:b * ch])
    fade = min(int(0.03 * render.RATE), (b - a) // 4)
    for i in range(fade):
        g = (i + 1) / fade
        for c in range(ch):
            out[(b - a - 1 - i) * ch + c] *= g
    return out


def make_effect(name, out):
    with tempfile.TemporaryDirectory() as d:
        if name == "hi":
            ch, samples = hi_clip(d)
        else:
            mid, wav = os.path.join(d, "x.mid"), os.path.join(d, "x.wav")
            effect_song(EFFECTS[name]).write(mid)
            render.fluidsynth(mid, wav, gain=0.8, options=render.EFFECT_OPTIONS)
            ch, samples = render.read_wav(wav)
            samples = trim(ch, samples, longest=LONGEST.get(name, 3.0))
        if ch == 2:  # interface sounds sit in the middle: mono holds half the memory once decoded
            samples = array.array("d", ((samples[i] + samples[i + 1]) * 0.5 for i in range(0, len(samples), 2)))
            ch = 1
    lufs, peak = render.peak_normalise(ch, samples, out, EFFECT_QUALITY)
    return f"{name}: {len(samples) / ch / render.RATE:.2f} s, peak {peak:.1f} dBFS, {os.path.getsize(out)} bytes"


def hi_clip(d):
    """A short "hi" for the voice slider, spoken by espeak-ng (our own synthesis) at 44.1 kHz."""
    if not shutil.which("espeak-ng"):
        raise SystemExit("espeak-ng is missing: run tools/sounds/setup.sh")
    w, w44 = os.path.join(d, "hi.wav"), os.path.join(d, "hi44.wav")
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "150", "-w", w, "hi"], check=True)
    subprocess.run(["sox", w, "-b", "16", "-r", str(render.RATE), w44], check=True)
    ch, samples = render.read_wav(w44)
    return ch, trim(ch, samples)


EFFECT_NAMES = sorted(list(EFFECTS) + ["hi"])


# ---- driver ------------------------------------------------------------------

def job(args):
    kind, name, path = args
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return {"track": make_track, "ambience": make_ambience, "effect": make_effect}[kind](name, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(HERE))
    ap.add_argument("--out", default=os.path.join(root, "assets", "sounds"))
    ap.add_argument("--only", nargs="*", help="names to make (default: all)")
    ap.add_argument("-j", "--jobs", type=int, default=min(6, os.cpu_count() or 2))
    args = ap.parse_args()
    render.need_tools()
    jobs = [("effect", k, os.path.join(args.out, "effects", k + ".ogg")) for k in EFFECT_NAMES]
    jobs += [("track", f"bgm0{m}", os.path.join(args.out, "music", f"bgm0{m}.ogg")) for m in range(10)]
    jobs.append(("ambience", "Ambience", os.path.join(args.out, "music", "Ambience.ogg")))
    if args.only:
        jobs = [j for j in jobs if j[1] in args.only]
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        for line in pool.map(job, jobs):
            print(line, flush=True)


if __name__ == "__main__":
    main()
