"""Readers for the project's own data files under content/.

Every file is UTF-8 TSV; lines starting with "#" and blank lines are skipped. A line
with the wrong number of fields is reported with its file and line number and left out,
so one bad line never stops a build.
"""
import glob
import os
import re

# The respelling field of a pronunciations.tsv line that names a British stress of its own.
BRITISH_STRESS = "(British stress)"
LANGS = ("zh-TW", "zh", "ja", "ko")
# Slang and idioms: a word there has a sense of its own.
OWN_SENSE_ORCHARDS = (13, 14)


class DataError(list):
    def add(self, path, line_no, message):
        self.append(f"{os.path.basename(path)}:{line_no}: {message}")


def read_tsv(path, min_fields, errors, max_fields=None):
    rows = []
    if not os.path.exists(path):
        errors.add(path, 0, "missing file")
        return rows
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            fields = [x.strip() for x in line.split("\t")]
            if len(fields) < min_fields or (max_fields and len(fields) > max_fields):
                errors.add(path, n, f"expected {min_fields}..{max_fields or min_fields} fields, "
                                    f"got {len(fields)}")
                continue
            fields += [""] * ((max_fields or min_fields) - len(fields))
            rows.append((n, fields))
    return rows


DIGIT_MARK = re.compile(r"(?<=[0-9])[,:.](?=[0-9])")


def chinese_punctuation(text):
    """Chinese sentences take full-width punctuation; writers may type ASCII. A comma,
    colon or point between digits belongs to a number or a time (1,000, 7:30, 2.5)."""
    table = {",": "，", "?": "？", "!": "！", ":": "：", ";": "；"}
    keep = {m.start() for m in DIGIT_MARK.finditer(text)}
    return "".join(c if i in keep else table.get(c, c) for i, c in enumerate(text)).strip()


def japanese_punctuation(text):
    """Japanese sentences take a full-width question and exclamation mark; writers may
    type ASCII."""
    return text.replace("?", "？").replace("!", "！").strip()


def sentence_text(lang, text):
    if lang == "zh-TW":
        return chinese_punctuation(text)
    if lang == "ja":
        return japanese_punctuation(text)
    return text


def unescape(text):
    """Meanings hold one line per part of speech, written as " // " in the files."""
    return "\n".join(part.strip() for part in text.split(" // "))


class ProjectData:
    def __init__(self, root, is_copy=lambda sentence: False):
        """is_copy tells a sentence copied from a dictionary from one written by us."""
        self.root = root
        self.errors = DataError()
        e = self.errors
        j = lambda name: os.path.join(root, name)
        # word, labels, rank (1 = most common)
        self.function_words = [(f[0], f[1].split(","), int(f[2]) if f[2].isdigit() else 9999)
                               for _, f in read_tsv(j("function_words.tsv"), 3, e)]
        # word -> parts of speech, for level words WordNet files under the wrong one
        # (despite, a preposition WordNet only knows as a noun); their place is kept.
        self.parts_of_speech = {f[0]: [x.strip() for x in f[1].split(",") if x.strip()]
                                for _, f in read_tsv(j("parts_of_speech.tsv"), 2, e)}
        # word -> options that also fit its sentence's blank, found by reading; never offered.
        self.blank_rejects = {}
        for _, f in read_tsv(j("blank_rejects.tsv"), 2, e):
            self.blank_rejects.setdefault(f[0], set()).add(f[1].lower())
        # word -> zh meanings of its own, where the converted zh-TW keeps a Taiwan word.
        self.zh_meanings = {f[0]: unescape(f[1]) for _, f in read_tsv(j("zh_meanings.tsv"), 2, e)}
        self.irregular = {f[0]: (f[1], f[2]) for _, f in read_tsv(j("irregular_verbs.tsv"), 3, e)}
        spoken = [f for _, f in read_tsv(j("pronunciations.tsv"), 2, e)]
        self.spoken = {f[0]: f[1] for f in spoken if f[1] != BRITISH_STRESS}
        # Words British dictionaries stress otherwise than American ones (garage, adult):
        # their British reading keeps espeak-ng's stress.
        self.british_stress = {f[0].lower() for f in spoken if f[1] == BRITISH_STRESS}
        # Sentences for a word's ordinary sense (the level and test orchards), and per
        # orchard those for the slang and idiom rows, where the same word means something else.
        self.sentences = {}
        self.orchard_sentences = {o: {} for o in OWN_SENSE_ORCHARDS}
        for path in sorted(glob.glob(j("sentences/*.tsv"))):
            m = re.fullmatch(r"orchard-(\d+)\.tsv", os.path.basename(path))
            target = self.orchard_sentences.get(int(m.group(1)), self.sentences) if m else self.sentences
            for n, f in read_tsv(path, 2, e):
                if "<" not in f[1] or ">" not in f[1]:
                    e.add(path, n, f"sentence of {f[0]!r} marks no word")
                    continue
                target[f[0]] = f[1]
        # orchard -> [words], from the map, the placement test and the level test
        self.fixed = {}
        for n, f in read_tsv(j("fixed_words.tsv"), 2, e):
            self.fixed.setdefault(int(f[0]), []).append(f[1])
        # slang: word, labels, English meaning, sentence, fixed id (or empty)
        self.slang = [f for _, f in read_tsv(j("slang.tsv"), 4, e, 5)]
        self.idioms = [f for _, f in read_tsv(j("idioms.tsv"), 4, e, 4)]
        self.testprep = {}
        for _, f in read_tsv(j("testprep.tsv"), 2, e):
            self.testprep.setdefault(int(f[0]), []).append(f[1])
        self.exclude = {f[0] for _, f in read_tsv(j("exclude.tsv"), 1, e)}
        # lang -> word -> (meanings, select, sentence translation)
        self.translations = {lang: {} for lang in LANGS}
        # Word batches: one line a word with its sentence and its texts in zh-TW, ja
        # and ko; zh is made from zh-TW with OpenCC.
        # Slang rows take their slang sense, so their texts live in files of their own.
        self.slang_translations = {lang: {} for lang in LANGS}
        self.slang_translated_sentence = {}
        for path in sorted(glob.glob(j("slang_words/*.tsv"))):
            for n, f in read_tsv(path, 2, e, 8):
                if f[1]:
                    self.slang_translated_sentence[f[0]] = f[1]
                for lang, (m, st) in zip(("zh-TW", "ja", "ko"), ((f[2], f[3]), (f[4], f[5]), (f[6], f[7]))):
                    st = sentence_text(lang, st)
                    # As in the word batches, an empty field keeps what an earlier file wrote.
                    if m or st:
                        had = self.slang_translations[lang].get(f[0], ("", "", ""))
                        self.slang_translations[lang][f[0]] = (unescape(m) if m else had[0], "", st or had[2])
        # The sentence each batch translated, so a translation never lands on another.
        self.translated_sentence = {}
        # A line of content/sentences is the team's correction: it wins over a sentence a
        # batch carries, whatever the files' order, and the batch's translations of its
        # own sentence go with it (its meanings stay).
        corrected = dict(self.sentences)
        self.overridden = []
        # Between two batches that give a word different sentences, one written by us
        # wins over a dictionary copy, then one translated into every language over one
        # that is not; only then does the later file win. A rewrite thus holds whatever
        # its file is named.
        strength = {}
        for path in sorted(glob.glob(j("words/*.tsv"))):
            for n, f in read_tsv(path, 2, e, 8):
                word, sentence = f[0], f[1]
                lost = bool(sentence) and word in corrected and sentence != corrected[word]
                if lost:
                    self.overridden.append(f"{os.path.basename(path)}:{n}: {word}: {sentence}")
                    sentence = ""
                if sentence and "<" in sentence and ">" in sentence:
                    mine = (not is_copy(sentence), all(f[k].strip() for k in (3, 5, 7)))
                    if sentence != self.sentences.get(word) and strength.get(word, mine) > mine:
                        lost, sentence = True, ""
                    else:
                        strength[word] = max(mine, strength.get(word, mine)) \
                            if sentence == self.sentences.get(word) else mine
                if sentence and self.translated_sentence.get(word, sentence) != sentence:
                    # A new sentence: translations of the old one no longer fit.
                    for lang in LANGS:
                        if word in self.translations[lang]:
                            self.translations[lang][word] = self.translations[lang][word][:2] + ("",)
                if sentence:
                    self.translated_sentence[word] = sentence
                if sentence:
                    if "<" not in sentence or ">" not in sentence:
                        e.add(path, n, f"sentence of {word!r} marks no word")
                    else:
                        self.sentences[word] = sentence
                for lang, (m, st) in zip(("zh-TW", "ja", "ko"), ((f[2], f[3]), (f[4], f[5]), (f[6], f[7]))):
                    st = "" if lost else sentence_text(lang, st)
                    # A batch may carry only meanings or only a sentence translation;
                    # what it leaves empty keeps what another batch wrote.
                    if m or st:
                        had = self.translations[lang].get(word, ("", "", ""))
                        self.translations[lang][word] = (unescape(m) if m else had[0], "", st or had[2])
        for lang in LANGS:
            for path in sorted(glob.glob(j(f"translations/{lang}/*.tsv"))):
                for n, f in read_tsv(path, 2, e, 4):
                    self.translations[lang][f[0]] = (unescape(f[1]), f[2], f[3])
