"""Reads our score text (tools/sounds/scores/*.txt) and turns it into MIDI.

A score names its parts, then its sections, then the form that strings the
sections together; the whole form loops. Lines:

    title  Morning in the orchard
    tempo  88                      # quarter notes a minute
    meter  4/4                     # or 3/4, 6/8 …
    part   flute  program=73 vol=96 pan=44 rev=60 cho=10
    part   kit    drums vol=70
    pattern soft  k=x.......x....... s=....x.......x... h=x.x.x.x.x.x.x.x.

    [A]                            # a section; [A2 < A] starts as a copy of A
    chords  D | Bm | G | A7        # one bar each; "Em A" splits a bar evenly; "-" repeats
    flute   f#5/4 a5/8 b5/8 a5/4 f#5/4 | …   # notes: name octave /length (1/N of a whole, "." dots)
    guitar  arp8 48-67             # an accompaniment style over the chords, in a key range
    kit     soft                   # a drum pattern
    viola   = flute -12            # another part's line, moved
    strings off                    # silent in this section
    dyn     0.8                    # loudness of the section (velocity factor)

    form   intro A A2 B A2

Note tokens: c4 … b4 (c4 = middle C), sharps "#", flats "b"; "r" a rest;
"_" holds the note before. A bar's notes must fill the bar exactly.
Drum patterns spread their steps evenly over the bar; "x" a hit, "X" an
accent, "g" a ghost note, "." nothing.
"""
import random
import re

from smf import PPQ, Song

NOTE_BASE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
DRUM_KEYS = {
    "k": 36, "s": 38, "r": 37, "h": 42, "o": 46, "p": 44, "c": 49, "y": 51, "t": 45, "m": 47, "f": 41,
    "sh": 70, "cb": 69, "wb": 76, "lw": 77, "tb": 54, "cl": 75, "tri": 81, "mt": 80, "bo": 60, "cg": 63,
    "lc": 64, "cw": 56, "hc": 39, "bl": 61, "ag": 67,
}
CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "sus4": (0, 5, 7), "sus2": (0, 2, 7), "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14), "dim": (0, 3, 6),
    "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "9": (0, 4, 7, 10, 14), "maj9": (0, 4, 7, 11, 14),
    "m9": (0, 3, 7, 10, 14), "7sus4": (0, 5, 7, 10), "aug": (0, 4, 8), "m7b5": (0, 3, 6, 10),
}
STYLES = ("pad", "block1", "block2", "block4", "arp8", "arp8up", "arp16", "broken", "waltz", "strum",
          "offbeat", "root", "root5", "walk", "octave8", "pulse8", "harp", "alberti", "sixeight", "bass68", "waltzbass")


class ScoreError(Exception):
    pass


def pitch_class(name):
    m = re.fullmatch(r"([a-gA-G])([#b]?)", name)
    if not m:
        raise ScoreError(f"bad note name {name!r}")
    return (NOTE_BASE[m.group(1).lower()] + {"#": 1, "b": -1, "": 0}[m.group(2)]) % 12


def parse_chord(token):
    m = re.fullmatch(r"([A-G][#b]?)([a-z0-9#]*)(?:/([A-G][#b]?))?", token)
    if not m or m.group(2) not in CHORD_SHAPES:
        raise ScoreError(f"bad chord {token!r}")
    root = pitch_class(m.group(1))
    bass = pitch_class(m.group(3)) if m.group(3) else root
    return {"root": root, "tones": [root + i for i in CHORD_SHAPES[m.group(2)]], "bass": bass}


def parse_length(text, default):
    if not text:
        return default
    m = re.fullmatch(r"(\d+)(\.*)", text)
    if not m:
        raise ScoreError(f"bad length {text!r}")
    whole = 4 * PPQ
    base = whole / int(m.group(1))
    total, add = base, base
    for _ in m.group(2):
        add /= 2
        total += add
    return total


def parse_line(text, bar_ticks, nbars, where):
    """A part's notes: list (per bar) of (offset, key or None, length)."""
    bars = [b.strip() for b in text.split("|")]
    if len(bars) != nbars:
        raise ScoreError(f"{where}: {len(bars)} bars where the chords have {nbars}")
    out = []
    length = PPQ
    for i, bar in enumerate(bars):
        notes, pos = [], 0.0
        for tok in bar.split():
            m = re.fullmatch(r"([a-g][#b]?-?\d|r|_)(?:/([\d.]+))?", tok)
            if not m:
                raise ScoreError(f"{where}, bar {i + 1}: bad note {tok!r}")
            length = parse_length(m.group(2), length)
            name = m.group(1)
            if name == "_":
                notes.append((pos, "_", length))
            elif name == "r":
                pass
            else:
                nm = re.fullmatch(r"([a-g][#b]?)(-?\d)", name)
                notes.append((pos, 12 * (int(nm.group(2)) + 1) + pitch_class(nm.group(1)), length))
            pos += length
        if abs(pos - bar_ticks) > 1:
            raise ScoreError(f"{where}, bar {i + 1}: {pos / PPQ:g} beats in a bar of {bar_ticks / PPQ:g}")
        out.append(notes)
    return out


class Part:
    def __init__(self, name, channel, opts):
        self.name = name
        self.channel = channel
        self.drums = "drums" in opts
        self.program = int(opts.get("program", 0))
        self.vol = int(opts.get("vol", 100))
        self.pan = int(opts.get("pan", 64))
        self.rev = int(opts.get("rev", 40))
        self.cho = int(opts.get("cho", 0))
        self.vel = int(opts.get("vel", 84))
        self.legato = float(opts.get("legato", 0.95))
        self.swing = float(opts.get("swing", 0))


class Score:
    def __init__(self, text, name):
        self.name = name
        self.title = name
        self.bpm = 90.0
        self.meter = (4, 4)
        self.parts = {}
        self.patterns = {}
        self.sections = {}
        self.form = []
        self.seed = sum(map(ord, name))
        self._parse(text)

    # ---- parsing ----

    @property
    def bar_ticks(self):
        n, d = self.meter
        return int(4 * PPQ * n / d)

    def _parse(self, text):
        section = None
        for lineno, raw in enumerate(text.splitlines(), 1):
            line = re.sub(r"(^|\s)#(\s.*)?$", "", raw).strip()
            if not line:
                continue
            where = f"{self.name}:{lineno}"
            m = re.fullmatch(r"\[(\w+)(?:\s*<\s*(\w+))?\]", line)
            if m:
                base = self.sections.get(m.group(2)) if m.group(2) else None
                if m.group(2) and base is None:
                    raise ScoreError(f"{where}: no section {m.group(2)} to copy")
                section = {"chords": list(base["chords"]) if base else None, "lines": dict(base["lines"]) if base else {},
                           "dyn": base["dyn"] if base else 1.0}
                self.sections[m.group(1)] = section
                continue
            key, _, rest = line.partition(" ")
            rest = rest.strip()
            if key == "title":
                self.title = rest
            elif key == "tempo":
                self.bpm = float(rest)
            elif key == "meter":
                a, b = rest.split("/")
                self.meter = (int(a), int(b))
            elif key == "seed":
                self.seed = int(rest)
            elif key == "part":
                name, *opts = rest.split()
                kv = {}
                for o in opts:
                    k, _, v = o.partition("=")
                    kv[k] = v
                channel = 9 if "drums" in kv else len([p for p in self.parts.values() if not p.drums])
                if channel >= 9 and "drums" not in kv:
                    channel += 1
                self.parts[name] = Part(name, channel, kv)
            elif key == "pattern":
                name, *lanes = rest.split()
                self.patterns[name] = [tuple(lane.split("=", 1)) for lane in lanes]
            elif key == "form":
                self.form = rest.split()
            elif section is None:
                raise ScoreError(f"{where}: {key!r} outside a section")
            elif key == "chords":
                bars = [b.split() for b in rest.split("|")]
                chords, prev = [], None
                for b in bars:
                    if b == ["-"]:
                        b = prev
                    chords.append([parse_chord(c) for c in b] if b != prev or prev is None else chords[-1])
                    prev = b
                section["chords"] = chords
            elif key == "dyn":
                section["dyn"] = float(rest)
            elif key in self.parts:
                section["lines"][key] = (rest, where)
            else:
                raise ScoreError(f"{where}: unknown part or word {key!r}")
        for s in self.form:
            if s not in self.sections:
                raise ScoreError(f"{self.name}: form names no section {s!r}")
        if not self.form:
            raise ScoreError(f"{self.name}: no form")

    # ---- arranging ----

    def seconds(self):
        bars = sum(len(self.sections[s]["chords"]) for s in self.form)
        return bars * self.bar_ticks / PPQ * 60.0 / self.bpm

    def song(self, tail_seconds):
        rnd = random.Random(self.seed)
        song = Song(self.bpm)
        for p in self.parts.values():
            if not p.drums:
                song.program(p.channel, p.program)
            for cc, v in ((7, p.vol), (10, p.pan), (91, p.rev), (93, p.cho), (11, 127)):
                song.control(p.channel, cc, v)
        tick = PPQ // 4  # a sixteenth of lead-in so a push before the beat still fits in the loop
        start = tick
        state = {}
        for name in self.form:
            sec = self.sections[name]
            chords = sec["chords"]
            for pname, part in self.parts.items():
                line = sec["lines"].get(pname)
                if line is None:
                    continue
                text, where = line
                self._render_part(song, part, text, where, sec, chords, tick, rnd, state)
            tick += len(chords) * self.bar_ticks
        song.length_ticks = tick - start
        song.start_tick = start
        song.end_at(tick + song.seconds_to_ticks(tail_seconds))
        return song

    def _render_part(self, song, part, text, where, sec, chords, t0, rnd, state):
        bar = self.bar_ticks
        nbars = len(chords)
        dyn = sec["dyn"]
        words = text.split()
        if words[0] == "off":
            return
        if words[0] == "=":
            src = self.sections_line(sec, words[1], where)
            shift = int(words[2]) if len(words) > 2 else 0
            text = src
            words = text.split()
        else:
            shift = 0

        def hum(t, amount=6):
            return t + int(rnd.gauss(0, amount) * PPQ / 480)

        def vel(v):
            return max(1, min(127, int((v + rnd.gauss(0, 4)) * dyn)))

        if part.drums:
            lanes = self.patterns.get(words[0])
            if lanes is None:
                raise ScoreError(f"{where}: no drum pattern {words[0]!r}")
            fill = self.patterns.get(words[1]) if len(words) > 1 else None
            for b in range(nbars):
                use = fill if fill and b == nbars - 1 else lanes
                for key, steps in use:
                    if key not in DRUM_KEYS:
                        raise ScoreError(f"{where}: unknown drum {key!r}")
                    n = len(steps)
                    for i, c in enumerate(steps):
                        if c == ".":
                            continue
                        v = {"x": part.vel, "X": min(127, part.vel + 22), "g": part.vel * 0.5}[c]
                        at = t0 + b * bar + int(i * bar / n)
                        if part.swing and i % 2 == 1:
                            at += int(part.swing * bar / n)
                        song.note(9, DRUM_KEYS[key], vel(v), hum(at, 4), PPQ // 4)
            return

        if words[0] in STYLES:
            lo, hi = 48, 72
            if len(words) > 1:
                lo, hi = (int(x) for x in words[1].split("-"))
            self._style(song, part, words[0], lo, hi, chords, t0, vel, hum, state)
            return

        notes = parse_line(text, bar, nbars, where)
        last = None
        for b, bar_notes in enumerate(notes):
            for off, key, length in bar_notes:
                at = t0 + b * bar + int(off)
                if key == "_":
                    if last is not None:
                        last[3] += length
                    continue
                if last is not None:
                    self._emit(song, part, *last, vel, hum)
                accent = 6 if int(off) % PPQ == 0 else 0
                last = [key + shift, part.vel + accent, at, length]
        if last is not None:
            self._emit(song, part, *last, vel, hum)

    def sections_line(self, sec, pname, where):
        line = sec["lines"].get(pname)
        if line is None:
            raise ScoreError(f"{where}: {pname} has no line here to copy")
        return line[0]

    def _emit(self, song, part, key, v, at, length, vel, hum):
        song.note(part.channel, key, vel(v), hum(at), int(length * part.legato))

    # Chord voicings: the chord's tones in [lo, hi], nearest the last voicing.
    @staticmethod
    def voicing(chord, lo, hi, prev, size=None):
        tones = sorted({t % 12 for t in chord["tones"]})
        best, best_cost = None, None
        for inv in range(len(tones)):
            order = tones[inv:] + tones[:inv]
            v, base = [], lo
            for pc in order:
                k = base + (pc - base) % 12
                v.append(k)
                base = k + 1
            if size and len(v) > size:
                v = v[:size]
            if v[-1] > hi + 2:
                continue
            centre = (lo + hi) / 2
            cost = abs(sum(v) / len(v) - centre) if prev is None else sum(abs(a - b) for a, b in zip(v, prev))
            if best is None or cost < best_cost:
                best, best_cost = v, cost
        if best is None:
            best = [lo + (t - lo) % 12 for t in tones]
        return best

    def _style(self, song, part, style, lo, hi, chords, t0, vel, hum, state):
        bar = self.bar_ticks
        beat = PPQ if self.meter[1] == 4 else PPQ // 2
        ch = part.channel
        key = (part.name, "voicing")
        v0 = part.vel

        def note(k, v, at, length, h=6):
            song.note(ch, k, vel(v), hum(at, h), max(1, int(length * part.legato)))

        for b, bar_chords in enumerate(chords):
            span = bar // len(bar_chords)
            for ci, chord in enumerate(bar_chords):
                at = t0 + b * bar + ci * span
                voicing = self.voicing(chord, lo, hi, state.get(key))
                state[key] = voicing
                root = lo + (chord["bass"] - lo) % 12
                fifth = root + 7 if root + 7 <= hi else root - 5
                if style == "pad":
                    for k in voicing:
                        note(k, v0 - 10, at, span, 2)
                elif style.startswith("block"):
                    step = {"block1": span, "block2": 2 * PPQ, "block4": PPQ}[style]
                    for i in range(max(1, span // step)):
                        for k in voicing:
                            note(k, v0 - (0 if i == 0 else 8), at + i * step, step)
                elif style in ("arp8", "arp8up", "arp16", "harp"):
                    n = span // (PPQ // (4 if style == "arp16" else 2))
                    tones = voicing + [k + 12 for k in voicing]
                    if style == "arp8":
                        seq = tones + tones[-2:0:-1]
                    elif style == "harp":
                        seq = [root] + tones
                    else:
                        seq = tones
                    step = span // n
                    for i in range(n):
                        k = seq[i % len(seq)]
                        ring = step * (3 if style == "harp" else 2)
                        note(k, v0 - (0 if i % 2 == 0 else 10), at + i * step, ring, 4)
                elif style == "broken":
                    seq = [root, fifth, root + 12, voicing[1] + 12 if voicing[1] + 12 <= hi + 12 else voicing[1]]
                    n = span // (PPQ // 2)
                    for i in range(n):
                        note(seq[i % 4], v0 - (0 if i % 4 == 0 else 12), at + i * (PPQ // 2), PPQ)
                elif style == "alberti":
                    seq = [voicing[0], voicing[-1], voicing[1], voicing[-1]]
                    n = span // (PPQ // 2)
                    for i in range(n):
                        note(seq[i % 4], v0 - (0 if i % 4 == 0 else 14), at + i * (PPQ // 2), PPQ // 2)
                elif style == "waltz":
                    for i in range(1, span // beat):
                        for k in voicing:
                            note(k, v0 - 10, at + i * beat, beat)
                elif style == "sixeight":
                    # two groups of three eighths: low, chord, chord
                    for i in range(span // beat):
                        if i % 3 == 0:
                            continue
                        for k in voicing:
                            note(k, v0 - (8 if i % 3 == 1 else 14), at + i * beat, beat)
                elif style == "strum":
                    hits = [(0, 0, 1.0), (1, 1, 0.8), (1.5, -1, 0.6), (2.5, -1, 0.7), (3, 1, 0.8), (3.5, -1, 0.6)]
                    for pos, direction, f in hits:
                        if pos * PPQ >= span:
                            continue
                        order = voicing if direction >= 0 else list(reversed(voicing))
                        for j, k in enumerate(order):
                            note(k, v0 * f, at + int(pos * PPQ) + j * 12, PPQ // 2, 3)
                elif style == "offbeat":
                    for i in range(span // PPQ):
                        for k in voicing:
                            note(k, v0 - 6, at + i * PPQ + PPQ // 2, PPQ // 3)
                elif style == "pulse8":
                    for i in range(span // (PPQ // 2)):
                        for k in voicing:
                            note(k, v0 - (0 if i % 2 == 0 else 14), at + i * (PPQ // 2), PPQ // 2)
                elif style == "root":
                    note(root, v0, at, span)
                elif style == "root5":
                    half = span // 2
                    note(root, v0, at, half)
                    if half >= beat:
                        note(fifth, v0 - 8, at + half, half)
                elif style == "bass68":
                    for i in range(0, span // beat, 3):
                        note(root if i % 6 == 0 else fifth, v0 - (0 if i % 6 == 0 else 6), at + i * beat, beat * 2)
                        note(root, v0 - 16, at + (i + 2) * beat, beat)
                elif style == "waltzbass":
                    note(root if b % 2 == 0 else fifth, v0, at, beat)
                elif style == "octave8":
                    for i in range(span // (PPQ // 2)):
                        note(root + (12 if i % 2 else 0), v0 - (0 if i % 2 == 0 else 10), at + i * (PPQ // 2), PPQ // 2)
                elif style == "walk":
                    third = root + (chord["tones"][1] - chord["root"])
                    seq = [root, third, fifth, root + 12 if root + 12 <= hi else third]
                    for i in range(span // PPQ):
                        note(seq[i % 4], v0 - (0 if i == 0 else 8), at + i * PPQ, PPQ)
