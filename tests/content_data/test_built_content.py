"""Checks of the committed word content over all 15,000 rows that need more than SQL:
Big5, the mainland word list, the word order against the words, the fixed ids, and a
sentence translation in every language for every row."""
import glob
import json
import re
import os
import sqlite3
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.environ.get("QUILLAMO_ASSETS_DIR", os.path.join(REPO, "assets"))
LANGS = ("zh-TW", "zh", "ja", "ko")
# Word order entries of ids 0-9 the app relies on.
FIXED_RANKS = [3422, 3451, 5222, 6367, 6410, 7594, 8022, 11067, 12280, 12315]
# The part-of-speech game's fallback set, in its stored order: the right pair, then
# the two wrong pairs.
FALLBACK = {256: "kind", 413: "cost", 255: "live", 818: "fill", 822: "tough", 473: "full"}


def project_rows(name, width):
    with open(os.path.join(REPO, "content", name), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if line.strip() and not line.startswith("#") and len(fields) >= width:
                yield fields


def placement_words():
    """The level test's words (also the placement test's), as the code lists them."""
    import re
    with open(os.path.join(REPO, "app", "learning", "LevelTestRule.cpp"), encoding="utf-8") as f:
        src = f.read()
    table = src[src.index("kWordRows"):src.index("}};")]
    return re.findall(r'"([^"]+)"', table)


def load_terms():
    terms = {}
    for path in sorted(glob.glob(os.path.join(ASSETS, "terms", "*.json"))):
        with open(path, encoding="utf-8") as f:
            terms.update(json.load(f)["terms"])
    return terms


def mainland_list():
    pairs, keep = [], []
    with open(os.path.join(REPO, "content", "zh_mainland.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            (keep if len(fields) == 1 else pairs).append(fields[0])
    return pairs, keep


class BuiltContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.terms = load_terms()
        con = sqlite3.connect(f"file:{os.path.join(ASSETS, 'quillamo_content.db')}?mode=ro", uri=True)
        cls.words = dict(con.execute("SELECT id, word FROM EnglishContentNew"))
        cls.pos = {i: [x.strip() for x in p.split("\n")] for i, p in con.execute("SELECT id, pos FROM EnglishContentNew")}
        con.close()
        with open(os.path.join(ASSETS, "ids_sort_value.json")) as f:
            cls.ranks = json.load(f)

    def word_texts(self, lang):
        for name, texts in self.terms.items():
            if name.startswith("englishcontent_"):
                yield name, texts.get(lang) or ""

    def test_verb_forms_term_exists_in_every_language(self):
        texts = self.terms.get("Word/String_VerbStatus", {})
        for lang in LANGS:
            self.assertIn("{1}", texts.get(lang) or "", lang)

    def test_traditional_chinese_keeps_to_big5(self):
        bad = []
        for name, text in self.word_texts("zh-TW"):
            try:
                text.encode("big5")
            except UnicodeEncodeError:
                bad.append(f"{name}: {text}")
        self.assertEqual(bad, [])

    def test_simplified_chinese_quotes_with_curly_marks(self):
        bad = [name for name, text in self.word_texts("zh") if any(c in text for c in "「」『』")]
        self.assertEqual(bad[:20], [], f"{len(bad)} zh texts with corner brackets")

    def test_simplified_chinese_has_no_word_of_the_taiwan_list(self):
        pairs, keep = mainland_list()
        self.assertGreater(len(pairs), 100)
        bad = []
        for name, text in self.word_texts("zh"):
            for k in keep:
                text = text.replace(k, "")
            bad += [f"{name}: {w}" for w in pairs if w in text]
        self.assertEqual(bad, [])

    def test_every_row_has_a_sentence_translation_in_every_language(self):
        missing = [f"{i} {w} {lang}" for i, w in sorted(self.words.items()) for lang in LANGS
                   if not (self.terms.get(f"englishcontent_sentence/{i}", {}).get(lang) or "").strip()]
        self.assertEqual(missing[:20], [], f"{len(missing)} missing")

    def test_word_order_is_out_of_place_only_at_its_fixed_entries(self):
        self.assertEqual(self.ranks[:10], FIXED_RANKS)
        self.assertEqual(sorted(self.ranks), list(range(15000)))
        rest = sorted(range(10, 15000), key=lambda i: self.ranks[i])
        keys = [(self.words[i].lower(), i) for i in rest]
        self.assertEqual(keys, sorted(keys))

    def test_map_placement_and_slang_words_sit_where_the_app_expects_them(self):
        level_orchard = {}
        for i in sorted(self.words, reverse=True):
            if i < 13000:
                level_orchard[self.words[i]] = i // 1000
        fixed = {w: int(o) for o, w in project_rows("fixed_words.tsv", 2)}
        for word in placement_words():
            self.assertIn(word, fixed, f"placement word {word} has no fixed orchard")
        for word, orchard in fixed.items():
            self.assertEqual(level_orchard.get(word), orchard, word)
        slang_ids = [(f[0], int(f[4])) for f in project_rows("slang.tsv", 5) if f[4]]
        self.assertGreater(len(slang_ids), 0)
        for word, wid in slang_ids:
            self.assertEqual(self.words.get(wid), word, wid)

    def test_the_part_of_speech_games_fallback_words_keep_their_ids(self):
        self.assertEqual({i: self.words[i] for i in FALLBACK}, FALLBACK)

    def test_the_part_of_speech_games_fallback_set_is_a_fair_game(self):
        a, b, c, d, e, f = FALLBACK
        first = lambda i: self.pos[i][0]
        # One pair shares the asked part of speech; each wrong pair shares another of
        # its own, and no wrong word has the asked one anywhere.
        self.assertEqual(first(a), first(b))
        self.assertEqual(first(c), first(d))
        self.assertEqual(first(e), first(f))
        self.assertNotEqual(first(c), first(e))
        for i in (c, d, e, f):
            self.assertNotIn(first(a), self.pos[i], self.words[i])

    def test_traditional_chinese_meanings_use_no_rare_character(self):
        allowed = set()
        with open(os.path.join(REPO, "content", "zh_tw_characters.tsv"), encoding="utf-8") as f:
            allowed = {line.split("\t")[0] for line in f if line.strip() and not line.startswith("#")}

        def rare(c):
            if not "\u3400" <= c <= "\u9fff":
                return False
            try:
                code = int.from_bytes(c.encode("big5"), "big")
            except UnicodeEncodeError:
                return True
            return not 0xA440 <= code <= 0xC67E

        bad = []
        for name, text in self.word_texts("zh-TW"):
            if not name.startswith("englishcontent_translate"):
                continue
            for item in text.replace("\n", ",").split(","):
                odd = [c for c in item if rare(c)]
                if odd and (len(item.strip()) == 1 or any(c not in allowed for c in odd)):
                    bad.append(f"{name}: {item}")
        self.assertEqual(bad, [])

    def test_verbs_in_ate_say_eit_and_some_is_unstressed(self):
        con = sqlite3.connect(f"file:{os.path.join(ASSETS, 'quillamo_content.db')}?mode=ro", uri=True)
        rows = con.execute("SELECT id, word, ipa_us, ipa_uk, kk FROM EnglishContentNew").fetchall()
        con.close()
        bad = []
        for i, word, us, uk, kk in rows:
            # A verb-first card of a word in -ate of two syllables or more (not ate, hate).
            if word.endswith("ate") and self.pos[i][0] == "v." and sum(c in "aeiouy" for c in word[:-3]) >= 1 \
                    and " " not in word:
                if not (us.endswith("eɪt/") and uk.endswith("eɪt/") and kk.endswith("et]")):
                    bad.append(f"{i} {word} {us} {uk} {kk}")
            if word.endswith("some") and len(word) > 6 and uk.endswith("sʌm/"):
                bad.append(f"{i} {word} {uk}")
        self.assertEqual(bad, [])


    def test_verb_forms_and_voicing_read_from_the_right_word(self):
        con = sqlite3.connect(f"file:{os.path.join(ASSETS, 'quillamo_content.db')}?mode=ro", uri=True)
        rows = con.execute("SELECT id, word, ipa_uk, verb_status FROM EnglishContentNew").fetchall()
        con.close()
        bad = []
        # A headword already in -ing or -ed shows its verb's forms, never itself with
        # another ending (slinginged, softeneded).
        for i, word, uk, status in rows:
            past = status.split("/")[0]
            # (wing, ping and need are verbs in their own right: winged, needed.)
            if " " not in word and past == word + "ed" and (
                    word.endswith("ing") and re.search(r"[aeiouy]", word[:-3]) or re.search(r"[^e]ed$", word)):
                bad.append(f"{i} {word}: {status}")
        # British dictionaries write /z/ in these, as CMUdict has it.
        said_z = {"husband": "ʌz", "resistance": "ɪˈz", "dissolve": "ɪˈz", "reside": "ɪˈz", "preside": "ɪˈz",
                  "symposium": "əʊz", "lesbian": "ɛz", "cheesy": "iːz"}
        for i, word, uk, status in rows:
            if word in said_z and said_z[word] not in uk:
                bad.append(f"{i} {word}: {uk}")
        self.assertEqual(bad, [])

if __name__ == "__main__":
    unittest.main()
