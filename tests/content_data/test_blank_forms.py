"""The sentence-blank options of all 15,000 rows take the answer's form as English
writes it: read against SCOWL's word lists (Debian scowl), not the builder's rules."""
import glob
import os
import re
import sqlite3
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.environ.get("QUILLAMO_ASSETS_DIR", os.path.join(REPO, "assets"))
SCOWL = "/usr/share/dict/scowl"
# A dictionary form's stand-ins, which no sentence can show.
STAND_IN = re.compile(r"\b(sb|sb's|sth|one's|oneself)\b|\bone (can|could|comes|is|has|does|will)\b", re.I)
# Verbs whose past is their base: an option in past form may look like one.
SAME_PAST = {"beat", "bet", "burst", "cast", "cost", "cut", "hit", "hurt", "let", "put", "quit",
             "read", "set", "shed", "shut", "split", "spread", "upset"}


def sizes():
    out = {}
    for path in glob.glob(os.path.join(SCOWL, "english-words.*")) + glob.glob(os.path.join(SCOWL, "american-words.*")):
        lv = int(path.rsplit(".", 1)[1])
        with open(path, encoding="utf-8", errors="replace") as f:
            for w in f:
                w = w.strip()
                if out.get(w, 999) > lv:
                    out[w] = lv
    return out


@unittest.skipUnless(os.path.isdir(SCOWL), "needs Debian's scowl: run tools/content/setup.sh")
class BlankOptionForms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.size = sizes()
        con = sqlite3.connect(f"file:{os.path.join(ASSETS, 'quillamo_content.db')}?mode=ro", uri=True)
        cls.rows = {i: (w, pos.split("\n"), s) for i, w, pos, s in
                    con.execute("SELECT id, word, pos, sentence FROM EnglishContentNew")}
        cls.blanks = [(r[0], [(r[1 + 2 * k], r[2 + 2 * k]) for k in range(4)])
                      for r in con.execute("SELECT * FROM SentenceBlank")]
        con.close()

    def answers(self):
        """(id, word, labels, sentence, the answer as the sentence has it, options)."""
        for i, picks in self.blanks:
            word, labels, sentence = self.rows[i]
            answer = (re.findall(r"<([^<>]*)>", sentence) or [word])[0].lower()
            yield i, word, labels, sentence, answer, picks

    def scowl(self, w):
        return self.size.get(w, self.size.get(w.lower(), 999))

    def test_no_option_keeps_a_stand_in(self):
        bad = [f"{i} {t}" for i, picks in self.blanks for _c, t in picks if STAND_IN.search(t)]
        self.assertEqual(bad, [])

    def test_a_plural_slot_takes_no_plural_english_does_not_write(self):
        bad = []
        for i, word, labels, _sentence, answer, picks in self.answers():
            if "n." not in labels or " " in word or answer == word.lower() or answer.endswith("'s") \
                    or self.scowl(answer) > 60 or "v." in labels:
                continue
            for cid, text in picks:
                option = self.rows[cid][0].lower()
                # camerae, logics, wools: a plural the word lists give only far out.
                if " " not in option and self.scowl(option) <= 60 and self.scowl(text) > 60:
                    bad.append(f"{i} {word}: {text}")
        self.assertEqual(bad, [])

    def test_an_inflected_idiom_takes_options_in_its_form(self):
        bad = []
        for i, word, labels, sentence, answer, picks in self.answers():
            if "v." not in labels or " " not in word or not STAND_IN.search(word) or \
                    answer.split(" ")[0] == word.split(" ")[0] or answer.split(" ")[0] in SAME_PAST:
                continue
            for cid, text in picks:
                option = self.rows[cid][0].lower().split(" ")
                if " " in text and text.lower().split(" ")[0] == option[0] and option[0] not in SAME_PAST:
                    bad.append(f"{i} {sentence}: {text}")
        self.assertEqual(bad, [])

    def test_beware_is_an_option_only_in_its_base_form(self):
        bad = [f"{i}: {t}" for i, picks in self.blanks for _c, t in picks
               if re.match(r"beware(d|s|ing)\b", t.lower())]
        self.assertEqual(bad, [])

    def test_a_noun_slot_after_a_determiner_or_ordinal_takes_nouns(self):
        # "Put the car in first <gear>", "a big <grin>": a card of a noun and a verb
        # offers nouns there, not verbs.
        slot = re.compile(r"\b(?:a|an|the|my|his|her|first|second|last)\s+(?:big|small|long|first|second)?\s*<([^<>]+)>\s*(?:[.,!?]|of\b|on\b|$)",
                          re.I)
        bad = []
        for i, word, labels, sentence, answer, picks in self.answers():
            if answer != word.lower() or not {"n.", "v."} <= set(labels) or not slot.search(sentence):
                continue
            if labels[0] != "n." or any("n." not in self.rows[cid][1] for cid, _t in picks):
                bad.append(f"{i} {sentence}: {labels} {[t for _c, t in picks]}")
        self.assertEqual(bad, [])

    def test_an_opening_verb_phrase_or_sentence_adverb_keeps_its_kind(self):
        # "<Chill out>, it's not a big problem.", "<TBH>, I didn't like the ending."
        bad = []
        for i, word, labels, sentence, answer, picks in self.answers():
            if i < 13000 or not re.match(r"\s*<[^<>]+>\s*[,;]", sentence) or labels[0] not in ("v.", "adv."):
                continue
            kinds = [self.rows[cid][1][0] for cid, _t in picks]
            if any(k != labels[0] for k in kinds):
                bad.append(f"{i} {sentence}: {[t for _c, t in picks]}")
        self.assertEqual(bad, [])


if __name__ == "__main__":
    unittest.main()
