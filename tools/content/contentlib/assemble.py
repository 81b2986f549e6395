"""Puts the orchards together and writes the database, the word order and the terms."""
import json
import os
import re
import sqlite3
from collections import Counter, defaultdict

from build import (ACADEMIC, BUSINESS, EXAM, FIXED_IDS, FIXED_RANKS, IDIOM, LAYOUT_IDS, PER_ORCHARD, SLANG,
                   TOPIC_WORDS, det_shuffle, fix_sentence, mark_sentence, seed_int)
from contentlib.phonetics import (again_prefix, arpabet_to_ipa, compound_parts_reading, compound_seam, ipa_to_kk,
                                  mend_again_uk, mend_stress, mend_uk, pick_variant, tidy_uk, tidy_us)
from contentlib.wordnet import LABEL
from contentlib.blank_fit import DEGREE_ONLY, INTERJECTION_KINDS, REMARK_GLOSS
from contentlib.glossaries import Cedict, FreeDictJa, OpenCC
from contentlib.projectdata import LANGS, OWN_SENSE_ORCHARDS
from contentlib.sentence_pos import ing_stems, sentence_labels
from contentlib.blank_fit import BlankFit

FIELDS = ("word", "ipa_uk", "ipa_us", "kk", "pos", "sentence", "verb_status")


class Row:
    __slots__ = ("id", "word", "ipa_uk", "ipa_us", "kk", "pos", "sentence", "verb_status",
                 "labels", "senses", "gloss", "sources", "fixed_id", "level", "own_senses",
                 "sentence_label", "written_order", "gerund")

    def __init__(self, word):
        self.word = word
        self.id = -1
        self.ipa_uk = self.ipa_us = self.kk = self.pos = self.sentence = self.verb_status = ""
        self.labels = []
        self.senses = []
        self.gloss = ""
        self.sources = {}
        self.fixed_id = None
        self.level = 9
        # The WordNet synsets (letter, offset) that put a slang row in its orchard.
        self.own_senses = []
        # The part of speech the sentence plainly gives the word, when it does.
        self.sentence_label = None
        # The parts of speech in the order the project's meaning lines stand in, when
        # the card's order differs (the sentence's part of speech put first).
        self.written_order = None
        # The verb of an -ing noun card whose sentence uses it as that verb's -ing form.
        self.gerund = None


def pick_topic(b, orchard, taken, level_index):
    """A thousand words of a test-preparation list: its seeds, then the words whose
    WordNet senses speak most of the list's topics, commoner words first."""
    keys = set(TOPIC_WORDS[orchard].split())
    seeds = [w for w in b.data.fixed.get(orchard, [])] + b.data.testprep.get(orchard, [])
    # Another list's seeds are that list's, however well they fit this one.
    taken = set(taken) | {w for o in (BUSINESS, ACADEMIC, EXAM) if o != orchard
                          for w in b.data.fixed.get(o, []) + b.data.testprep.get(o, [])}
    chosen, seen = [], set()
    for w in seeds:
        if w not in seen and w not in taken:
            chosen.append(w)
            seen.add(w)
    scored, spare = [], []
    for w, lv in b.level_of.items():
        if lv > 55 or w in seen or w in taken or w in b.data.exclude:
            continue
        if not b.wn.is_lemma(w) or b.is_inflection(w, b.level_of) or not b.has_our_data(w):
            continue
        senses = b.usable_senses(w)
        if not senses:
            continue
        hits = 0
        main = max(senses, key=lambda s: s[1])
        # Things one can touch or eat (swan, cabbage, pebble) are not the topic of a
        # test text even when a gloss brushes one of its words; objects and
        # substances only when their main sense speaks of the topic twice.
        lexfile = b.wn.synset(main[0], main[2][0][0]).lexfile if main[0] == "n" else None
        for letter, _t, ss in [main] + [s for s in senses if s is not main]:
            for k_sense, (off, _c) in enumerate(ss[:2]):
                text = b.wn.synset(letter, off).gloss.lower()
                weight = 2 if (k_sense == 0 and letter == main[0]) else 1
                hits += weight * sum(1 for k in re.findall(r"[a-z]+", text) if k in keys)
        if hits < 1:
            continue
        rank = level_index.get(w, 99999)
        # Test lists drill the middle of the scale, not the first thousand words;
        # those and the concrete ones only fill up what the others leave.
        if rank < 1500 or lexfile in CONCRETE or (lexfile in OBJECTS and main_hits(b, main, keys) < 2):
            spare.append((lexfile in CONCRETE, -min(hits, 6), rank, w))
            continue
        scored.append((-min(hits, 6), rank, w))
    scored.sort()
    spare.sort()
    # Words a learner meets in the levels first; the rarest only to fill up.
    for limit, least in ((11000, 2), (11000, 1), (10 ** 9, 2), (10 ** 9, 1)):
        for h, r, w in scored:
            if len(chosen) >= PER_ORCHARD:
                break
            if r < limit and -h >= least and w not in seen:
                chosen.append(w)
                seen.add(w)
    # Should the topics run dry: the common words on topic, then the level words of
    # the list's middle range, and only then the concrete words on topic.
    middle = [w for w in sorted(level_index, key=level_index.get)
              if 3000 <= level_index[w] < 10000 and b.has_our_data(w)
              and not concrete(b, w, CONCRETE | OBJECTS)]
    for w in [x[-1] for x in spare if not x[0]] + middle + [x[-1] for x in spare if x[0]]:
        if len(chosen) >= PER_ORCHARD:
            break
        if w not in seen and w not in taken:
            chosen.append(w)
            seen.add(w)
    return chosen


# WordNet noun files: animal, body, food, object, plant; artifact, shape, substance.
CONCRETE = {5, 8, 13, 17, 20}
OBJECTS = {6, 25, 27}


def concrete(b, w, kinds=CONCRETE):
    senses = b.usable_senses(w)
    if not senses:
        return False
    main = max(senses, key=lambda s: s[1])
    return main[0] == "n" and b.wn.synset("n", main[2][0][0]).lexfile in kinds


def main_hits(b, main, keys):
    text = b.wn.synset(main[0], main[2][0][0]).gloss.lower()
    return sum(1 for k in re.findall(r"[a-z]+", text) if k in keys)


def build_rows(b):
    ordered = b.level_words()
    levels = b.assign_levels(ordered)
    level_index = {}
    for o, words in enumerate(levels):
        for i, w in enumerate(words):
            level_index.setdefault(w, o * PER_ORCHARD + i)
    for i, w in enumerate(b.beyond):
        level_index.setdefault(w, 10 * PER_ORCHARD + i)
    orchards = {o: [Row(w) for w in ws] for o, ws in enumerate(levels)}
    at = {w: i for i, w in LAYOUT_IDS.items()}
    for r in orchards[0]:
        r.fixed_id = at.get(r.word)
    taken = set()
    for o in (BUSINESS, ACADEMIC, EXAM):
        words = pick_topic(b, o, taken, level_index)
        taken.update(words)
        orchards[o] = [Row(w) for w in words]
    level_set = {w for ws in levels for w in ws}
    orchards[IDIOM] = idiom_rows(b)
    orchards[SLANG] = slang_rows(b, level_set, {r.word.lower() for r in orchards[IDIOM]})
    for o, rows in orchards.items():
        if len(rows) != PER_ORCHARD:
            b.log.append(f"[content] orchard {o} has {len(rows)} words, wants {PER_ORCHARD}")
    return orchards, level_index


def slang_rows(b, level_words, idioms):
    rows = []
    fixed = []
    for word, labels, gloss, sentence, fid in b.data.slang:
        r = Row(word)
        r.labels = [x.strip() for x in labels.split(",") if x.strip()]
        r.gloss = gloss
        r.sentence = sentence
        r.sources["sentence"] = "project"
        r.sources["pos"] = "project"
        if fid:
            r.fixed_id = int(fid)
            fixed.append(r)
        else:
            rows.append(r)
    seen = {r.word.lower() for r in rows + fixed} | idioms
    # WordNet's colloquial and slang senses fill what the project list leaves.
    slang_domains = {"07075172", "07157273", "07159467"}
    extra = []
    slang_sense = defaultdict(list)
    for letter, ss in b.wn.synsets_with_usage(slang_domains):
        for lemma in ss.lemmas:
            w = lemma.replace("_", " ")
            slang_sense[w].append((letter, ss.offset))
            if w.lower() in seen or w in b.data.exclude or not re.fullmatch(r"[a-z][a-z' -]*", w):
                continue
            # Ordinary words with one casual sense belong to the level orchards.
            if not b.usable_senses(lemma):
                continue
            seen.add(w.lower())
            # Ordinary words with one casual sense come last.
            extra.append((lemma in level_words, -b.wn.frequency(lemma), w))
    # Then words whose WordNet gloss calls them informal or slang.
    for (letter, _off), ss in sorted(b.wn.synsets.items()):
        g = ss.gloss.lower()
        if not any(k in g for k in ("informal", "slang", "colloquial")):
            continue
        for lemma in ss.lemmas:
            w = lemma.replace("_", " ")
            slang_sense[w].append((letter, ss.offset))
            if w.lower() in seen or w in b.data.exclude or not re.fullmatch(r"[a-z][a-z' -]*", w) \
                    or not b.usable_senses(lemma):
                continue
            seen.add(w.lower())
            extra.append((2 + (lemma in level_words), -b.wn.frequency(lemma), w))
    extra.sort()
    for _l, _f, w in extra:
        if len(rows) + len(fixed) >= PER_ORCHARD:
            break
        r = Row(w)
        r.own_senses = slang_sense[w]
        rows.append(r)
    return rows + fixed


def idiom_rows(b):
    rows = []
    seen = set()
    for word, labels, gloss, sentence in b.data.idioms:
        r = Row(word)
        r.labels = [x.strip() for x in labels.split(",") if x.strip()]
        r.gloss = gloss
        r.sentence = sentence
        r.sources["sentence"] = "project"
        r.sources["pos"] = "project"
        rows.append(r)
        seen.add(word.lower())
    # Phrasal verbs and set phrases from WordNet, the most used first.
    cands = []
    for (lemma, letter), senses in b.wn.senses.items():
        if "_" not in lemma or letter not in ("v", "r", "a") or not re.fullmatch(r"[a-z_'-]+", lemma):
            continue
        parts = lemma.split("_")
        if not b.usable_senses(lemma):
            continue
        if parts[0] not in b.level_of or len(parts) > 5:
            continue
        w = lemma.replace("_", " ")
        if w in seen or w in b.data.exclude:
            continue
        tag = sum(c for _, c in senses)
        has_example = any(b.wn.synset(letter, off).examples for off, _ in senses)
        if tag == 0 and not has_example:
            continue
        cands.append((-tag, -has_example, w))
    for _t, _e, w in sorted(set(cands)):
        if len(rows) >= PER_ORCHARD:
            break
        if w in seen:
            continue
        seen.add(w)
        rows.append(Row(w))
    return rows


def project_sentence(b, o, r, level_words):
    """Our sentence for a row. The level files speak of a word's ordinary sense: a slang
    or idiom row takes theirs only when no level row has that word."""
    if o in OWN_SENSE_ORCHARDS:
        own = b.data.orchard_sentences[o].get(r.word)
        if own or r.sentence or r.word.lower() in level_words:
            return own
    return b.data.sentences.get(r.word)


def fill_english(b, orchards):
    """Parts of speech, sentences and verb forms of every row."""
    level_words = {r.word.lower() for o, rows in orchards.items() if o not in OWN_SENSE_ORCHARDS
                   for r in rows}
    for o, rows in orchards.items():
        for r in rows:
            key = r.word.replace(" ", "_")
            labels, senses = b.labels_for(r.word)
            if r.own_senses:
                labels, senses = own_labels(r, labels)
            if not r.labels:
                r.labels = labels or ["phr." if " " in r.word else "n."]
                r.sources["pos"] = "function words" if r.word in {w for w, _, _ in b.data.function_words} \
                    else "project" if r.word in b.data.parts_of_speech \
                    else ("WordNet" if labels else "default")
            r.senses = senses
            if not r.gloss:
                r.gloss = b.gloss(r.word, senses)
            mine = project_sentence(b, o, r, level_words)
            if mine:
                r.sentence = mine
                # Our files took some lines from WordNet word for word: say so.
                r.sources["sentence"] = "project"
            elif not r.sentence:
                ex = b.wordnet_example(r.word, r.labels, senses)
                if ex:
                    r.sentence = ex
                    r.sources["sentence"] = "WordNet"
            if r.sentence and "<" not in r.sentence:
                marked = mark_sentence(r.sentence, b.morph.all_forms(r.word, r.labels))
                if marked:
                    r.sentence = marked
            if not r.sentence:
                # Last resort, so no card is blank: the word in a sentence about itself.
                g = r.gloss or "a word"
                r.sentence = f"We use \"<{r.word}>\" to mean {g.rstrip('.')}."
                r.sources["sentence"] = "missing (gloss sentence)"
            # Our files took some lines from WordNet word for word: say so.
            if r.sources.get("sentence") == "project" and plain_sentence(r.sentence) in wordnet_examples(b):
                r.sources["sentence"] = "WordNet example in our files"
            r.pos = "\n".join(r.labels)
            r.verb_status = b.verb_status(r.word, r.labels)
            r.sources["verb_status"] = "WordNet+irregular table" if r.verb_status else "not a verb"


def plain_sentence(s):
    """A sentence without marks, case, quotes or end punctuation, for comparing."""
    s = re.sub(r"[<>\"“”‘’]", "", s).lower().strip()
    return re.sub(r"[.!?;,]+$", "", re.sub(r"\s+", " ", s)).strip()


_examples = None


def wordnet_examples(b):
    global _examples
    if _examples is None:
        _examples = {plain_sentence(ex) for ss in b.wn.synsets.values() for ex in ss.examples}
    return _examples


def own_labels(r, labels):
    """A slang row is about the senses that made it slang: their parts of speech (in the
    word's usual order) and those senses alone, for its gloss and its example."""
    grouped = {}
    for letter, off in dict.fromkeys(r.own_senses):
        lab = LABEL[letter]
        grouped.setdefault(lab, (letter, []))[1].append((off, 0))
    order = sorted(grouped, key=lambda lab: (labels.index(lab) if lab in labels else len(labels)))
    return order, [(lab, grouped[lab][0], grouped[lab][1]) for lab in order]


INITIALISM = re.compile(r"[A-Z]{2,5}")


def said_as(b, word):
    """How a word is said when its spelling misleads: our own respelling, or an
    initialism's letters (CMUdict and espeak-ng read "OJ" or "IDK" as a word)."""
    if word in b.data.spoken:
        return b.data.spoken[word]
    if INITIALISM.fullmatch(word):
        return " ".join(c + "." for c in word)
    return None


def fill_phonetics(b, orchards):
    all_rows = [r for rows in orchards.values() for r in rows]
    def text(r):
        return said_as(b, r.word) or speak_text(r.word)
    uk_texts = sorted({text(r) for r in all_rows})
    uk = b.espeak.ipa("en-gb-x-rp", uk_texts)
    need_us = []
    for r in all_rows:
        arpa = None if said_as(b, r.word) else cmu_phrase(b.cmu, r.word, b.cmu_variants, r.labels)
        if arpa:
            r.ipa_us = "/" + arpa + "/"
            r.sources["ipa_us"] = "CMUdict"
        else:
            need_us.append(text(r))
    us = b.espeak.ipa("en-us", sorted(set(need_us)))
    is_word = lambda w: b.wn.is_lemma(w) or w in b.level_of
    # A compound CMUdict lacks and espeak-ng misreads takes its two words' readings.
    parts = {}
    for r in all_rows:
        if not r.ipa_us and not said_as(b, r.word):
            got = compound_parts_reading(r.word, b.cmu_variants, is_word, tidy_us(us[text(r)]))
            if got:
                parts[r.word] = got
    uk_words = b.espeak.ipa("en-gb-x-rp", sorted({w for a, c, _ in parts.values() for w in (a, c)}))
    for r in all_rows:
        t = text(r)
        arpa = None if said_as(b, r.word) else cmu_reading(b.cmu, r.word, b.cmu_variants, r.labels)
        if r.word in parts:
            a, c, arpa = parts[r.word]
            r.ipa_us = "/" + arpabet_to_ipa(arpa) + "/"
            r.sources["ipa_us"] = "CMUdict, its two words"
            first = uk_words[a] if "ˈ" in uk_words[a] else "ˈ" + uk_words[a]
            r.ipa_uk = "/" + first + uk_words[c].replace("ˈ", "").replace("ˌ", "") + "/"
            r.sources["ipa_uk"] = "espeak-ng, its two words"
        if not r.ipa_us:
            r.ipa_us = "/" + tidy_us(us[t]) + "/"
            r.sources["ipa_us"] = "espeak-ng"
        if not r.ipa_uk:
            r.ipa_uk = "/" + tidy_uk(uk[t]) + "/"
            r.sources["ipa_uk"] = "espeak-ng"
        uk_ipa = mend_uk(r.word, r.labels, r.ipa_uk.strip("/"), arpa, b.cmu_variants.get(r.word.lower(), ()))
        # A reading of CMUdict's with /rɪ-/ marks a fused re- (redress, resign), though a
        # sense may say "again".
        variants = b.cmu_variants.get(r.word.lower(), ())
        if again_prefix(r.word, wordnet_senses(b.wn, r.word), lambda w: word_forms(b.wn, w)) and \
                all(v.startswith("R IY") for v in variants):
            uk_ipa = mend_again_uk(uk_ipa, r.ipa_us.strip("/"))
        elif uk_ipa.startswith("riː") and any(v.startswith("R IH0") for v in variants):
            # espeak-ng says a fused re- as "again" (redress /riːˈdrɛs/): CMUdict's
            # /rɪ-/ reading tells it, as British dictionaries do (/rɪˈdrɛs/).
            uk_ipa = "rɪ" + uk_ipa[3:]
        seam = compound_seam(r.word, arpa, b.cmu_variants, is_word)
        us_ipa, uk_ipa = mend_stress(r.word, r.labels, r.ipa_us.strip("/"), uk_ipa, seam,
                                     getattr(b.data, "british_stress", set()))
        r.ipa_us, r.ipa_uk = "/" + us_ipa + "/", "/" + uk_ipa + "/"
        r.kk = "[" + ipa_to_kk(r.ipa_us.strip("/")) + "]"
        r.sources["kk"] = "from US IPA"


def wordnet_senses(wn, word):
    """(gloss, lemmas, hypernym lemmas, a verb sense, the synonyms of the word's stem
    after re-) of every WordNet sense of a word."""
    out = []
    w = word.lower()
    stem_synonyms = {l.lower() for off, _n in wn.senses.get((w[2:], "v"), [])
                     for l in wn.synsets[("v", off)].lemmas}
    for letter in "nvasr":
        for off, _n in wn.senses.get((w, letter), []):
            s = wn.synsets[(letter, off)]
            hyper = {l.lower() for sym, t, o in s.pointers if sym in ("@", "@i") and (t, o) in wn.synsets
                     for l in wn.synsets[(t, o)].lemmas}
            out.append((s.gloss.split('"')[0], [l.lower() for l in s.lemmas], hyper, letter == "v",
                        stem_synonyms))
    return out


def word_forms(wn, word):
    """A WordNet word's forms (build, builds, built, building), or none for no word."""
    if not wn.is_lemma(word):
        return set()
    forms = {word, word + "s", word + "es", word + "ed", word + "d", word + "ing", word + "er"}
    if word.endswith("e"):
        forms.add(word[:-1] + "ing")
    forms |= {word + word[-1] + "ing", word + word[-1] + "ed"}
    for letter in "nva":
        forms |= set(wn.base_of[letter].get(word, []))
    return forms


def speak_text(word):
    w = re.sub(r"\([^)]*\)", "", word).strip()
    w = w.replace(" sb's ", " somebody's ").replace(" sb ", " somebody ").replace(" sth", " something")
    w = re.sub(r"\bsb\b", "somebody", w)
    return w


def cmu_reading(cmu, word, variants, labels):
    """The CMUdict reading a one-word card takes, or None."""
    w = word.strip().lower()
    if " " in w or w not in cmu:
        return None
    return pick_variant(variants.get(w, [cmu[w]]), list(labels), w)


def cmu_phrase(cmu, word, variants=None, labels=()):
    parts = re.sub(r"\([^)]*\)", "", word).strip().lower().split()
    if not parts:
        return None
    prons = []
    for p in parts:
        p = {"sb": "somebody", "sb's": "somebody's", "sth": "something"}.get(p, p)
        pr = cmu.get(p)
        if pr and variants and len(parts) == 1:
            pr = pick_variant(variants.get(p, [pr]), list(labels), p if word.islower() else None)
        if not pr:
            return None
        prons.append(arpabet_to_ipa(pr))
    return " ".join(prons)


def order_plots(orchards):
    """Ids follow the orchard order; inside a plot the ten words go alphabetically,
    and slang words with a fixed id keep it."""
    for o, rows in orchards.items():
        base = o * PER_ORCHARD
        fixed = {r.fixed_id: r for r in rows if r.fixed_id is not None}
        free = [r for r in rows if r.fixed_id is None]
        slots = [i for i in range(base, base + PER_ORCHARD) if i not in fixed]
        for i, r in zip(slots, free):
            r.id = i
        for i, r in fixed.items():
            r.id = i
        by_id = {r.id: r for r in rows}
        if o == 0:
            # The fallback words take the ids their plots' old holders had.
            for i, w in FIXED_IDS.items():
                if by_id[i].word == w:
                    continue
                new = next(r for r in rows if r.word == w)
                old = by_id[i]
                assert new.id // 10 == i // 10, f"{w} is not in the plot of id {i}"
                new.id, old.id = old.id, new.id
                new.fixed_id, old.fixed_id = i, None
                by_id[new.id], by_id[old.id] = new, old
            fixed = {r.fixed_id: r for r in rows if r.fixed_id is not None}
        for plot in range(100):
            ids = [base + plot * 10 + k for k in range(10)]
            movable = [i for i in ids if i not in fixed and i in by_id]
            words = sorted((by_id[i] for i in movable), key=lambda r: (r.word.lower(), r.word))
            for i, r in zip(movable, words):
                r.id = i
        rows.sort(key=lambda r: r.id)


def sort_table(rows):
    """Rank by word ignoring case, then id, with the ten given entries of ids 0-9
    placed at their ranks and every other word filling the remaining ranks in order,
    so no other word sorts out of place."""
    fixed = dict(enumerate(FIXED_RANKS))
    taken = set(fixed.values())
    order = sorted((r for r in rows if r.id not in fixed), key=lambda r: (r.word.lower(), r.id))
    free = (k for k in range(len(rows)) if k not in taken)
    rank = [0] * len(rows)
    for wid, want in fixed.items():
        rank[wid] = want
    for r, k in zip(order, free):
        rank[r.id] = k
    return rank


def marked_parts(sentence):
    return re.findall(r"<([^<>]*)>", sentence)


def sentence_blanks(b, rows):
    """Four wrong options per word: words of the same orchard and main part of speech,
    put into the form the answer has in the sentence, never equal to the answer."""
    by_label = defaultdict(list)
    for r in rows:
        by_label[(r.id // 1000, r.labels[0])].append(r)
    function_words = {w for w, _, _ in b.data.function_words}
    function_rows = [r for r in rows if r.id < 1000 and r.word in function_words]
    # A level word given a function word's part of speech takes such options too.
    function_words |= {w for w, labels in getattr(b.data, "parts_of_speech", {}).items()
                       if set(labels) & FUNCTION_LABELS}
    corpus = Corpus(b, rows)
    fit = BlankFit(b.wn)
    counted = {w for a, w in corpus.pairs if a in ("a", "an")}
    b.morph.count_phrases(corpus.texts)
    # Options read as a second right answer in a word's sentence (content/blank_rejects.tsv).
    rejected = getattr(b.data, "blank_rejects", {})
    b.blank_relaxed = []
    out = []
    for r in rows:
        parts = marked_parts(r.sentence)
        answer = parts[0] if parts else r.word
        form = "ing" if r.gerund else b.morph.form_in(r.sentence, answer, r.word, r.labels)
        fillers = b.morph.fillers(answer, r.word)
        capital = answer[:1].isupper() and not r.word[:1].isupper()
        label = blank_label(form, r.labels, r.sentence_label)
        pool = by_label[(r.id // 1000, label)]
        if r.labels[0] in FUNCTION_LABELS and r.word in function_words:
            # Another article, pronoun, preposition or number nearly always fits
            # ("Please close <the> door": a): the options are function words of
            # other kinds, which never do.
            pool = [x for x in function_rows if not slot_kinds(x.labels) & slot_kinds(r.labels)]
        elif len(pool) < 8:
            pool = [x for x in rows if x.labels[0] == label] or rows
        left, right = corpus.neighbours(r.sentence)
        picks = []
        used = {answer.lower()}
        def candidates(strict):
            yield from det_shuffle([x.id for x in pool], "blank", r.id)
            # Rarely an orchard has too few words of this kind: look wider.
            yield from det_shuffle([x.id for x in rows if x.labels[0] == label], "wide", r.id)
            if strict:
                # The hand-picked adverbs and adjectives, whatever their first part of speech.
                yield from det_shuffle([x.id for x in rows if label in x.labels[1:]], "wider", r.id)
            else:
                yield from det_shuffle(list(rows_by_id), "any", r.id)
        synonyms = synonyms_of(b, r)
        # A phrase with a stand-in (sb, sth, one's) cannot fill a sentence's blank as it
        # stands: such options come only when nothing else is left.
        def ordered(strict):
            loose = []
            for cand in candidates(strict):
                if has_placeholder(rows_by_id[cand].word):
                    loose.append(cand)
                else:
                    yield cand
            yield from loose
        function = r.labels[0] in FUNCTION_LABELS and r.word in function_words
        letter = {"n.": "n", "v.": "v", "adj.": "a", "adv.": "r"}.get(label)
        # Interjections are often phrases (no way, holy moly); other phrases have no sort.
        phrase_ok = label == "int."
        # A slang adjective phrase takes one-word adjectives that never fit its slot:
        # another slang word of judging fits as well ("Your guess was <bang on>": bananas).
        kind = None if function or (" " in r.word and not phrase_ok and label != "adj.") else \
            fit.kind(label, r.sentence, r.gerund or r.word, form, counted)
        if " " in r.word and label == "v." and not function:
            kind = fit.phrase_kind(r.sentence, form, r.word)
            phrase_ok = kind is not None
        rejects = rejected.get(r.word, set())
        never = lambda c: False
        head = r.id // 1000 in (SLANG, IDIOM) and not function and fit.head_slot(r.sentence)
        if head and head_kind(fit, r, label, kind):
            # Opening the sentence before a comma, the options keep the answer's kind
            # and fail the slot by their use: a verb phrase that needs an object ("Pick
            # up, it's fine"), a degree adverb that opens no clause ("Very, I didn't
            # like it").
            kind, phrase_ok = head_kind(fit, r, label, kind), True
            capital = True
            never = lambda c: said_alone(c)
            pool = [x for x in rows if label in x.labels[:1] and x.id // 1000 == r.id // 1000] or \
                [x for x in rows if label in x.labels[:1]]
        elif head:
            # Any other word that stands alone there reads as a remark of its own
            # ("Sheesh, I'm busy!", "Hiya, ...", "Classy, ..."), a person as an
            # address: the options are nouns of things and verb phrases that need an
            # object, from the answer's orchard.
            never = lambda c: head_misfit(fit, c)
            pool = [x for x in rows if x.id // 1000 == r.id // 1000 and not head_misfit(fit, x)]
            kind, phrase_ok = None, True
        elif label == "n." and not function and (fit.address_slot(r.sentence) or (
                (r.id // 1000 == SLANG or " " in r.word) and fit.person(r.word, r.gloss))):
            # A noun of address takes any other ("Good job, <kiddo>!": smart cookie), and
            # a person with no sort of its own in WordNet another person ("Who's the
            # <head honcho> here?": heartthrob): no person, nor a word its own sentence
            # says to someone.
            never = lambda c: fit.person(c.word, c.gloss) or fit.address_slot(c.sentence)
        # First options of another sort of meaning than the answer's; only when an
        # orchard and then the whole list run short, any word of the kind.
        for strict in ((True, False) if kind else (False,)):
            for cand in ordered(strict):
                c = rows_by_id[cand]
                if c.id == r.id or c.word.lower() in synonyms:
                    continue
                if c.word.lower() in rejects or never(c):
                    continue
                if strict and ((" " in c.word and not phrase_ok) or not kind(c.word)):
                    continue
                # A word already plural takes no plural ending (headquarterses), nor
                # does one never seen after "a" (urgencies, paranoias).
                if strict and form == "plural" and (re.search(r"[^su]s$", c.word) or
                                                    c.word.lower() not in counted):
                    continue
                # A noun that is only a name ("the Pacific") is no common noun.
                if label == "n." and fit.proper_only(c.word):
                    continue
                if letter and not function and fit.near(r.word, c.word, letter):
                    continue
                text = b.morph.inflect(c.word, form, fillers)
                if text is None:
                    continue
                if capital:
                    text = text[:1].upper() + text[1:]
                if text.lower() in used or c.word.lower() == r.word.lower() or text.lower() in rejects:
                    continue
                # An option seen between the blank's neighbours elsewhere fits it too.
                if corpus.fits(left, text.lower(), right):
                    continue
                used.add(text.lower())
                picks.append((c.id, text))
                if len(picks) == 4:
                    break
            if len(picks) == 4:
                break
            if strict:
                b.blank_relaxed.append(r.id)
        out.append((r.id, picks))
    return out


def head_kind(fit, r, label, kind):
    """The test an option of the answer's own kind passes at a sentence's head before
    a comma, or None where that kind has none: verb phrases that need an object (and
    hold no stand-in, which reads as one: "Give someone a break, ..."), the degree
    adverbs that never open a clause. Any interjection opens a sentence as well as
    another ("Sheesh, I'm busy!" for "<Get lost>, I'm busy!"), so interjections, like
    nouns and adjectives, have none."""
    if label == "v.":
        return lambda w: " " in w and fit.needs_object(w) and not has_placeholder(w)
    if label == "adv.":
        return lambda w: w.lower() in DEGREE_ONLY
    return None


def said_alone(c):
    """A word said on its own as a remark, whatever its first part of speech: an
    interjection, an initialism (BTW, FYI), a word whose meaning says how it is used
    (heck: "used to make a question stronger")."""
    words = c.word.lower()
    return "int." in c.labels or any(words in k for k in INTERJECTION_KINDS) or \
        bool(INITIALISM.fullmatch(c.word)) or bool(REMARK_GLOSS.search(c.gloss or ""))


def head_misfit(fit, c):
    """A word that could open a sentence before a comma: one said alone as a remark,
    an adjective or adverb, a person, a verb phrase that stands without an object."""
    if said_alone(c):
        return True
    if c.labels[0] in ("adj.", "adv.", "phr.") or (c.labels[0] == "n." and fit.person(c.word, c.gloss)):
        return True
    return c.labels[0] == "v." and not fit.needs_object(c.word)


FUNCTION_LABELS = {"art.", "pron.", "prep.", "conj.", "aux.", "det.", "num.", "int."}
# Function words that stand in each other's slots: what fills a noun phrase (the, its,
# him, two, something, goodbye), what links (on, under, before, because, very), and
# verbs with their helpers (can, will, must).
SLOT_KINDS = ({"art.", "det.", "pron.", "num.", "int."}, {"prep.", "conj.", "adv."}, {"aux.", "v."})


def slot_kinds(labels):
    return {k for k, kind in enumerate(SLOT_KINDS) if kind & set(labels)}
# Neighbours so common that seeing a word beside one of them says nothing of the slot.
COMMON = {"the", "a", "an", "of", "to", "and", "in", "is", "was", "it", "that", "for", "on",
          "with", "as", "at", "by", "be", "his", "her", "my", "your", "their", "our", "this",
          "<s>", "</s>"}
TOKEN = re.compile(r"[a-z]+(?:'[a-z]+)?")


class Corpus:
    """Word pairs and triples of every sentence at hand (WordNet's examples and the
    rows' own): an option seen between the blank's two neighbours, or beside both
    when neither is a common word, is one the sentence could take."""

    def __init__(self, b, rows):
        self.pairs, self.triples = set(), set()
        texts = [ex for ss in b.wn.synsets.values() for ex in ss.examples]
        texts += [r.sentence.replace("<", "").replace(">", "") for r in rows]
        self.texts = texts
        for t in texts:
            w = ["<s>"] + TOKEN.findall(t.lower()) + ["</s>"]
            self.pairs.update(zip(w, w[1:]))
            self.triples.update(zip(w, w[1:], w[2:]))

    @staticmethod
    def neighbours(sentence):
        m = re.search(r"<([^<>]*)>", sentence)
        if not m:
            return None, None
        before = TOKEN.findall(sentence[:m.start()].lower())
        after = TOKEN.findall(sentence[m.end():].replace("<", "").replace(">", "").lower())
        return (before[-1] if before else "<s>"), (after[0] if after else "</s>")

    def fits(self, left, option, right):
        if left is None or " " in option:
            return False
        if (left, option, right) in self.triples:
            return True
        return left not in COMMON and right not in COMMON and \
            (left, option) in self.pairs and (option, right) in self.pairs


PLACEHOLDER = re.compile(r"\b(sb|sb's|sth|one's|oneself)\b")


def has_placeholder(word):
    return bool(PLACEHOLDER.search(word))


rows_by_id = {}
WN_LETTERS = {"n.": ("n",), "v.": ("v",), "adj.": ("a",), "adv.": ("r",)}


def blank_label(form, labels, used=None):
    """The part of speech the blank asks for: a verb form wants verbs (shovelled wants
    sailed, not sailored), a plural wants nouns; else the one the sentence plainly
    uses, else the word's main one."""
    if form in ("past", "pp", "ing", "third") and "v." in labels:
        return "v."
    if form == "plural" and "n." in labels:
        return "n."
    return used if used in labels else labels[0]


def synonyms_of(b, r):
    """Every word sharing a WordNet synset with the row's word in any of its parts of
    speech: as an option it could also fill the blank."""
    out = set()
    key = r.word.replace(" ", "_").lower()
    for letter in sorted({x for lab in r.labels for x in WN_LETTERS.get(lab, ())}):
        for off, _c in b.wn.senses.get((key, letter), []):
            out.update(l.replace("_", " ").lower() for l in b.wn.synset(letter, off).lemmas)
    out.discard(r.word.lower())
    return out


def assemble(b):
    global rows_by_id
    orchards, level_index = build_rows(b)
    fill_english(b, orchards)
    order_plots(orchards)
    rows = [r for o in sorted(orchards) for r in orchards[o]]
    rows_by_id = {r.id: r for r in rows}
    sizes = {o: len(v) for o, v in orchards.items()}
    assert [r.id for r in rows] == list(range(len(rows))), f"ids must run without gaps: {sizes}"
    add_sentence_labels(b, rows)
    # After the sentence's part of speech is known: a noun-verb pair's stress follows
    # the card's first part of speech.
    fill_phonetics(b, orchards)
    ranks = sort_table(rows)
    blanks = sentence_blanks(b, rows)
    level_ids = {}
    for r in rows:
        if r.id < 10000:
            level_ids.setdefault(r.word.lower(), r.id)
    mapping = []
    for r in rows:
        if r.id < 10000:
            continue
        mid = level_ids.get(r.word.lower(), -1)
        band = min(9, level_index.get(r.word, 9999) // 1000) if mid == -1 else mid // 1000
        if mid == -1 and r.id >= 13000:
            band = band_of_phrase(r, level_index)
        mapping.append((r.id, mid, band))
    from contentlib.output import write_all
    write_all(b, rows, ranks, blanks, mapping)


# The part-of-speech game's fallback words keep the part of speech it reads them as.
FIXED_WORDS = set(FIXED_IDS.values())
# Tagged uses in WordNet's corpus below which its counts rank nothing.
FEW_TAGS = 5


def tag_count(r, label):
    return sum(c for lab, _x, ss in r.senses if lab == label for _o, c in ss)


def add_sentence_labels(b, rows):
    """A level row whose sentence uses the word as another part of speech than its
    labels say (mimic, a noun, in "The parrot can <mimic> my voice.") takes that one
    too; its blank then asks for a word of that kind."""
    level = [r for r in rows if r.id < 13000 and r.sources.get("pos") == "WordNet"]
    labels, gerunds, problem = sentence_labels(b, level)
    if problem:
        b.log.append(f"[content] {problem}")
    for r in level:
        lab = labels.get(r.id)
        if not lab:
            continue
        r.sentence_label = lab
        if r.id in gerunds:
            # "He cut himself <shaving>", "Stop <hollering>!": the -ing form of a verb,
            # so the card is a verb's and its options verbs in -ing; its meaning line
            # names the act either way. It shows the forms of the verb it comes from.
            r.labels = ["v."]
            r.pos = "v."
            r.sources["pos"] = "WordNet, the sentence's -ing verb"
            stem = next(s for s in ing_stems(r.word.lower()) if (s, "v") in b.wn.senses)
            r.gerund = stem
            r.verb_status = b.verb_status(stem, ["v."])
            r.sources["verb_status"] = "WordNet+irregular table, its verb's"
            continue
        untagged = all(sum(c for _o, c in ss) == 0 for _l, _x, ss in r.senses)
        if lab == r.labels[0]:
            continue
        if lab in r.labels and r.word not in FIXED_WORDS:
            # Both are the word's parts of speech (rare ones are left out): the card
            # leads with the one its sentence uses, so its short answer and its
            # options are of that kind ("He was a <scout> as a boy": the noun).
            r.written_order = list(r.labels)
            r.labels = [lab] + [x for x in r.labels if x != lab]
            r.pos = "\n".join(r.labels)
            r.sources["pos"] = "WordNet, the sentence's first"
            continue
        if untagged and lab == "adv." and len(r.labels) == 1:
            # WordNet has no tagged sense to rank the parts of speech (nowadays, a
            # noun as often as an adverb, by its counts): the sentence's is the card's.
            r.labels = [lab]
            r.sources["pos"] = "WordNet, the sentence's"
        elif lab not in r.labels and r.word not in FIXED_WORDS and tag_count(r, r.labels[0]) <= FEW_TAGS:
            # WordNet's counts cannot rank the parts of speech (thump: v. 5, n. 0; ferry:
            # v. 1, n. 0), so the one the sentence uses leads the card.
            r.written_order = r.labels + [lab]
            r.labels = [lab] + r.labels
            r.sources["pos"] = "WordNet, the sentence's first"
        elif lab not in r.labels:
            r.labels = r.labels + [lab]
            r.sources["pos"] = "WordNet, and the sentence's"
        r.pos = "\n".join(r.labels)
        r.verb_status = b.verb_status(r.word, r.labels)
        r.sources["verb_status"] = "WordNet+irregular table" if r.verb_status else "not a verb"


def band_of_phrase(r, level_index):
    """A slang word or idiom is as hard as its hardest known word."""
    words = re.findall(r"[a-z]+", r.word.lower())
    bands = [level_index[w] // 1000 for w in words if w in level_index]
    if not bands:
        return 9
    return min(9, max(bands))
