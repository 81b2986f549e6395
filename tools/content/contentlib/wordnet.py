"""Reads the WordNet 3.0 database files shipped by Debian's wordnet-base."""
import os
import re
from collections import defaultdict

WN_DIR = "/usr/share/wordnet"
POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
# Satellite adjectives (s) are adjectives to a learner.
LABEL = {"n": "n.", "v": "v.", "a": "adj.", "s": "adj.", "r": "adv."}


class Synset:
    __slots__ = ("offset", "pos", "lexfile", "lemmas", "gloss", "examples", "usage", "pointers",
                 "frames")

    def __init__(self, offset, pos, lexfile, lemmas, gloss, examples, usage, pointers=(), frames=()):
        self.offset = offset
        self.pos = pos
        self.lexfile = lexfile
        self.lemmas = lemmas
        self.gloss = gloss
        self.examples = examples
        self.usage = usage
        # (pointer symbol, target letter, target offset): antonyms, hypernyms, similar ...
        self.pointers = pointers
        # A verb's sentence frames: (frame number, lemma number, 0 for all lemmas).
        self.frames = frames


class WordNet:
    def __init__(self, root=WN_DIR):
        if not os.path.isdir(root):
            raise SystemExit(f"WordNet is missing at {root}: run tools/content/setup.sh")
        self.root = root
        self.synsets = {}            # (pos letter, offset) -> Synset
        self.senses = defaultdict(list)   # (lemma, pos letter) -> [(offset, tagcount)] in sense order
        self.exc = defaultdict(dict)      # pos -> inflected -> [bases]
        self.base_of = defaultdict(lambda: defaultdict(list))  # pos -> base -> [inflected]
        self._load()

    def _load(self):
        counts = {}
        with open(os.path.join(self.root, "cntlist.rev"), encoding="utf-8") as f:
            for line in f:
                key, _num, cnt = line.split()
                counts[key] = int(cnt)
        sense_keys = defaultdict(int)
        for letter, name in POS_FILES.items():
            with open(os.path.join(self.root, "data." + name), encoding="utf-8") as f:
                for line in f:
                    if line.startswith("  "):
                        continue
                    head, _, gloss = line.partition(" | ")
                    parts = head.split()
                    offset, lexfile, ss_type = parts[0], int(parts[1]), parts[2]
                    wcnt = int(parts[3], 16)
                    lemmas = []
                    for i in range(wcnt):
                        word = parts[4 + 2 * i]
                        lex_id = int(parts[5 + 2 * i], 16)
                        lemmas.append((re.sub(r"\([a-z]+\)$", "", word), lex_id))
                    p = 4 + 2 * wcnt
                    pcnt = int(parts[p])
                    usage, pointers = [], []
                    for i in range(pcnt):
                        sym, target, tpos = parts[p + 1 + 4 * i: p + 4 + 4 * i]
                        if sym == ";u":
                            usage.append(target)
                        pointers.append((sym, "a" if tpos == "s" else tpos, target))
                    frames = []
                    if letter == "v" and len(parts) > p + 1 + 4 * pcnt:
                        q = p + 1 + 4 * pcnt
                        for i in range(int(parts[q])):
                            frames.append((int(parts[q + 2 + 3 * i]), int(parts[q + 3 + 3 * i], 16)))
                    gloss = gloss.strip()
                    examples = re.findall(r'"([^"]+)"', gloss)
                    definition = gloss.split('; "')[0].split(';"')[0].strip().rstrip(";").strip()
                    ss = Synset(offset, ss_type, lexfile, [w for w, _ in lemmas], definition,
                                examples, usage, tuple(pointers), tuple(frames))
                    self.synsets[(letter, offset)] = ss
                    for w, lex_id in lemmas:
                        head_type = 5 if ss_type == "s" else {"n": 1, "v": 2, "a": 3, "r": 4}[letter]
                        sense_keys[(w.lower(), letter, offset)] = (head_type, lexfile, lex_id)
        self._counts = counts
        for letter, name in POS_FILES.items():
            with open(os.path.join(self.root, "index." + name), encoding="utf-8") as f:
                for line in f:
                    if line.startswith("  "):
                        continue
                    parts = line.split()
                    lemma = parts[0]
                    ptr_cnt = int(parts[3])
                    offsets = parts[6 + ptr_cnt:]
                    for off in offsets:
                        key_parts = sense_keys.get((lemma, letter, off))
                        cnt = 0
                        if key_parts:
                            ht, lexfile, lex_id = key_parts
                            if ht == 5:
                                prefix = f"{lemma}%{ht}:{lexfile:02d}:{lex_id:02d}:"
                                cnt = self._sat_count(prefix)
                            else:
                                cnt = counts.get(f"{lemma}%{ht}:{lexfile:02d}:{lex_id:02d}::", 0)
                        self.senses[(lemma, letter)].append((off, cnt))
            with open(os.path.join(self.root, name + ".exc"), encoding="utf-8") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 2:
                        self.exc[letter][parts[0]] = parts[1:]
                        for b in parts[1:]:
                            self.base_of[letter][b].append(parts[0])

    _sat_index = None

    def _sat_count(self, prefix):
        if self._sat_index is None:
            idx = defaultdict(int)
            for k, c in self._counts.items():
                if "%5:" in k:
                    idx[k.rsplit(":", 2)[0] + ":"] += c
            self._sat_index = idx
        return self._sat_index.get(prefix, 0)

    def lemma_pos(self, lemma):
        """[(letter, total tag count, senses)] for every part of speech of a lemma."""
        out = []
        for letter in POS_FILES:
            senses = self.senses.get((lemma, letter))
            if senses:
                out.append((letter, sum(c for _, c in senses), senses))
        return out

    def frequency(self, lemma):
        return sum(t for _, t, _ in self.lemma_pos(lemma))

    def synset(self, letter, offset):
        return self.synsets[(letter, offset)]

    def synsets_with_usage(self, usage_offsets):
        for (letter, _off), ss in self.synsets.items():
            if any(u in usage_offsets for u in ss.usage):
                yield letter, ss

    def is_lemma(self, word):
        return any((word, l) in self.senses for l in POS_FILES)
