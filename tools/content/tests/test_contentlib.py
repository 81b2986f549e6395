"""Unit tests of the content builder's rules: python3 -m unittest discover tools/content/tests"""
import os
import shutil
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, HERE)

from contentlib.assemble import Row, project_sentence  # noqa: E402
from contentlib.glossaries import clean_ja  # noqa: E402
from contentlib.morph import Morph  # noqa: E402
from contentlib.phonetics import ipa_to_kk, tidy_uk, tidy_us  # noqa: E402
from contentlib.projectdata import ProjectData, chinese_punctuation, sentence_text  # noqa: E402


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class ChinesePunctuation(unittest.TestCase):
    def test_marks_turn_full_width_except_inside_numbers_and_times(self):
        cases = [
            ("我問他,你好嗎?", "我問他，你好嗎？"),
            ("人口有12,345人,很多。", "人口有12,345人，很多。"),
            ("電影7:30開始:快點!", "電影7:30開始：快點！"),
            ("重2.5公斤", "重2.5公斤"),
            ("他說:1, 2, 3", "他說：1， 2， 3"),
        ]
        for typed, shown in cases:
            self.assertEqual(chinese_punctuation(typed), shown, typed)


    def test_japanese_takes_full_width_question_and_exclamation_marks_only(self):
        cases = [
            ("ja", "何て言ったの?", "何て言ったの？"),
            ("ja", "あっ、鍵を忘れた!", "あっ、鍵を忘れた！"),
            ("ja", "五分で着きます。", "五分で着きます。"),
            ("ko", "뭐라고 했어?", "뭐라고 했어?"),
        ]
        for lang, typed, shown in cases:
            self.assertEqual(sentence_text(lang, typed), shown, typed)


class SentencesPerSense(unittest.TestCase):
    """A word's level sentence speaks of its ordinary sense; slang and idiom rows of the
    same word have their own."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        write(self.root, "sentences/orchard-03.tsv", "crash\tThe car <crashed> into a tree.\n")
        write(self.root, "sentences/orchard-13.tsv", "crash\tCan I <crash> at your place?\n")
        write(self.root, "words/orchard-00-a.tsv",
              "gross\tThe <gross> income rose.\t\t\t\t\t\t\n"
              "turn down\tShe <turned down> the job.\t\t\t\t\t\t\n")
        self.data = ProjectData(self.root)
        self.b = types.SimpleNamespace(data=self.data)

    def test_orchard_files_of_slang_and_idioms_stay_apart(self):
        self.assertEqual(self.data.sentences["crash"], "The car <crashed> into a tree.")
        self.assertEqual(self.data.orchard_sentences[13]["crash"], "Can I <crash> at your place?")

    def test_each_row_takes_the_sentence_of_its_sense(self):
        level = {"crash", "gross"}
        slang_with_own = Row("gross")
        slang_with_own.sentence = "The old milk smelled <gross>."   # from slang.tsv
        cases = [
            (3, Row("crash"), "The car <crashed> into a tree."),
            (13, Row("crash"), "Can I <crash> at your place?"),
            (13, Row("gross"), None),                # WordNet's slang sense instead
            (13, slang_with_own, None),              # keeps its own
            (14, Row("turn down"), "She <turned down> the job."),   # no level row
        ]
        for orchard, row, want in cases:
            self.assertEqual(project_sentence(self.b, orchard, row, level), want,
                             (orchard, row.word))


    def test_a_later_slang_batch_with_meanings_only_keeps_the_earlier_sentence_translation(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        write(root, "words/orchard-01-a.tsv", "rude\tHe was <rude> to me.\t無禮的\t他對我很無禮。\t失礼な\t\t무례한\t\n")
        write(root, "slang_words/slang-a.tsv",
              "flunk\tI <flunked> my test.\t被當\t我考試被當了。\t落ちる\t試験に落ちた。\t떨어지다\t시험에 떨어졌다.\n")
        write(root, "slang_words/zz-review.tsv", "flunk\t\t考不及格,被當\t\t\t\t\t\n")
        data = ProjectData(root)
        self.assertEqual(data.slang_translations["zh-TW"]["flunk"], ("考不及格,被當", "", "我考試被當了。"))
        self.assertEqual(data.slang_translations["ja"]["flunk"], ("落ちる", "", "試験に落ちた。"))


class SentenceCorrections(unittest.TestCase):
    """A line of content/sentences corrects a sentence a batch carries: the correction wins
    whichever file is read first, and only translations of the winning sentence stay."""

    OLD = "The <char> will clean the carpet."
    NEW = "By morning, the campfire had burned down to <char> and ash."

    def build(self, fix_name, old_name):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        write(root, "sentences/orchard-02.tsv", f"char\t{self.NEW}\n")
        write(root, f"words/{old_name}.tsv",
              f"char\t{self.OLD}\t\t清潔婦會來清洗地毯。\t\t掃除婦さんが来る。\t\t청소부가 온다.\n")
        write(root, f"words/{fix_name}.tsv",
              f"char\t{self.NEW}\t\t到了早上,營火已經燒成了木炭和灰燼。\t\t朝には炭と灰になった。\t\t숯과 재만 남았다.\n")
        write(root, "words/orchard-02-gaps.tsv", "char\t\t木炭,焦炭\t\t炭\t\t숯\t\n")
        return ProjectData(root)

    def test_the_correction_and_its_translations_win_in_either_file_order(self):
        cases = [("orchard-01-02-fix", "orchard-02-s2c"),    # the fix is read first
                 ("orchard-02-zz-fix", "orchard-02-s2c")]    # the old batch is read first
        for fix_name, old_name in cases:
            data = self.build(fix_name, old_name)
            self.assertEqual(data.sentences["char"], self.NEW, fix_name)
            self.assertEqual(data.translated_sentence["char"], self.NEW, fix_name)
            self.assertEqual(data.translations["zh-TW"]["char"],
                             ("木炭,焦炭", "", "到了早上，營火已經燒成了木炭和灰燼。"),
                             fix_name)
            self.assertEqual(data.translations["ja"]["char"][2], "朝には炭と灰になった。", fix_name)
            self.assertEqual(data.translations["ko"]["char"][2], "숯과 재만 남았다.", fix_name)
            self.assertEqual(data.overridden, [f"{old_name}.tsv:1: char: {self.OLD}"], fix_name)

    def test_an_overridden_sentence_leaves_no_translation_when_none_names_the_correction(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        write(root, "sentences/orchard-02.tsv", f"char\t{self.NEW}\n")
        write(root, "words/orchard-02-s2c.tsv",
              f"char\t{self.OLD}\t炭\t清潔婦會來清洗地毯。\t\t\t\t\n")
        data = ProjectData(root)
        self.assertEqual(data.sentences["char"], self.NEW)
        self.assertNotIn("char", data.translated_sentence)
        self.assertEqual(data.translations["zh-TW"]["char"], ("炭", "", ""))   # meanings stay


class JapaneseGlossary(unittest.TestCase):
    def test_coarse_items_go_and_words_that_only_contain_their_letters_stay(self):
        self.assertEqual(clean_ja(["犬", "狗", "ぶす"]), ["犬", "狗"])
        self.assertEqual(clean_ja(["気違いじみる", "狂乱した"]), ["狂乱した"])
        self.assertEqual(clean_ja(["定期購読", "サブスク", "ギブス", "時間をつぶす"]),
                         ["定期購読", "サブスク", "ギブス", "時間をつぶす"])


class FakeWordNet:
    """Only what Morph and the blank options read: irregular forms, senses, synsets."""

    def __init__(self, verb_forms, synsets=()):
        self.base_of = {"v": verb_forms, "n": {}}
        self.senses, self.synsets = {}, {}
        for k, (letter, lemmas) in enumerate(synsets):
            off = f"{k:08d}"
            self.synsets[(letter, off)] = types.SimpleNamespace(lemmas=lemmas, examples=[])
            for lemma in lemmas:
                self.senses.setdefault((lemma, letter), []).append((off, 0))

    def synset(self, letter, off):
        return self.synsets[(letter, off)]


class BlankOptions(unittest.TestCase):
    def test_a_synonym_of_the_answer_is_never_an_option(self):
        import contentlib.assemble as assemble
        # Mostly synonyms, so an unfiltered pick of four would almost surely take one.
        synonyms = ["large", "huge", "great", "vast", "giant", "enormous"]
        words = ["big"] + synonyms + ["small", "red", "old", "new"]
        wn = FakeWordNet({}, [("a", ["big", "large", "huge", "great"]), ("a", ["big", "vast", "giant", "enormous"])])
        b = types.SimpleNamespace(wn=wn, morph=Morph(wn, {}, {}), data=types.SimpleNamespace(function_words=[]))
        rows = []
        for i, w in enumerate(words):
            r = Row(w)
            # Other frames than the answer's: an option seen in its frame would fit it.
            r.id, r.labels, r.sentence = i, ["adj."], f"It is <{w}>." if i == 0 else f"A <{w}> cat sat."
            rows.append(r)
        assemble.rows_by_id = {r.id: r for r in rows}
        picks = dict(assemble.sentence_blanks(b, rows))[0]
        texts = [t for _i, t in picks]
        self.assertEqual(sorted(texts), ["new", "old", "red", "small"])

    def test_an_option_the_rejects_file_lists_for_the_word_is_never_offered(self):
        import contentlib.assemble as assemble
        words = ["apple", "pear", "plum", "stone", "chair", "cloud", "road", "hat"]
        wn = FakeWordNet({})
        data = types.SimpleNamespace(function_words=[], blank_rejects={"apple": {"pear", "plum"}})
        b = types.SimpleNamespace(wn=wn, morph=Morph(wn, {}, {}), data=data)
        rows = []
        for i, w in enumerate(words):
            r = Row(w)
            # Each in frames of its own, so no option is one seen in another's slot.
            own = chr(ord("a") + i) * 3
            r.id, r.labels, r.sentence = i, ["n."], f"I ate an <{w}>." if i == 0 else f"{own} <{w}> {own}."
            rows.append(r)
        assemble.rows_by_id = {r.id: r for r in rows}
        blanks = dict(assemble.sentence_blanks(b, rows))
        self.assertEqual(len(blanks[0]), 4)
        self.assertFalse({"pear", "plum"} & {t for _i, t in blanks[0]})
        # The lines bind only their own word.
        self.assertIn("pear", {t for r in rows[2:] for _i, t in blanks[r.id]})

    def test_the_rejects_and_zh_meanings_files_are_read(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        write(root, "blank_rejects.tsv", "# word, option\njob\tshop\nno way\tHoly moly\nbroken line\n")
        write(root, "zh_meanings.tsv", "vid\t视频\nabort\t中止 // 中止,终止\n")
        data = ProjectData(root)
        self.assertEqual(data.blank_rejects, {"job": {"shop"}, "no way": {"holy moly"}})
        self.assertEqual(data.zh_meanings, {"vid": "视频", "abort": "中止\n中止,终止"})
        self.assertTrue(any("blank_rejects.tsv:4" in e for e in data.errors))

    def test_an_answer_in_a_verb_form_takes_verbs_even_when_the_word_is_mainly_a_noun(self):
        import contentlib.assemble as assemble
        wn = FakeWordNet({})
        b = types.SimpleNamespace(wn=wn, morph=Morph(wn, {}, {}), data=types.SimpleNamespace(function_words=[]))
        nouns = ["sailor", "dusk", "omen", "ramrod", "table", "window", "garden", "river", "cloud"]
        verbs = ["jump", "kick", "laugh", "wash", "paint"]
        rows = []
        for i, (w, labels) in enumerate([("shovel", ["n.", "v."])] + [(w, ["n."]) for w in nouns]
                                        + [(w, ["v."]) for w in verbs]):
            r = Row(w)
            r.id, r.labels, r.sentence = i, labels, f"They <{w}> it."
            rows.append(r)
        rows[0].sentence = "He <shoveled> snow all morning."
        assemble.rows_by_id = {r.id: r for r in rows}
        texts = [t for _i, t in dict(assemble.sentence_blanks(b, rows))[0]]
        self.assertEqual(len(texts), 4)
        self.assertLessEqual(set(texts), {"jumped", "kicked", "laughed", "washed", "painted"}, texts)


class PastForms(unittest.TestCase):
    def setUp(self):
        irregular = {"build": ("built", "built"), "do": ("did", "done"), "hold": ("held", "held"),
                     "go": ("went", "gone"), "lay": ("laid", "laid"), "set": ("set", "set"),
                     "drive": ("drove", "driven"), "understand": ("understood", "understood")}
        listed = {"rebuild": ["rebuilt"], "undo": ["undid", "undone"], "withhold": ["withheld"],
                  "forego": ["foregone", "forewent"], "misunderstand": ["misunderstood"],
                  "coordinate": ["co-ordinated", "co-ordinating"], "travel": ["travelled"],
                  "control": ["controlled"], "rebel": ["rebelled"]}
        cmu = {"travel": "T R AE1 V AH0 L", "control": "K AH0 N T R OW1 L",
               "rebel": "R EH1 B AH0 L", "rebelled": "R IH0 B EH1 L D"}   # the noun's stress first
        self.m = Morph(FakeWordNet(listed), irregular, cmu)

    def test_prefixed_and_compound_verbs_keep_the_irregular_forms(self):
        cases = [
            ("rebuild", ("rebuilt", "rebuilt")),
            ("undo", ("undid", "undone")),
            ("withhold", ("withheld", "withheld")),
            ("forego", ("forewent", "foregone")),
            ("misunderstand", ("misunderstood", "misunderstood")),
            ("reset", ("reset", "reset")),          # WordNet lists no unchanged form
            ("relay", ("relayed", "relayed")),      # not re + lay: WordNet lists no "relaid"
            ("test-drive", ("test-drove", "test-driven")),
            ("name-drop", ("name-dropped", "name-dropped")),
            ("coordinate", ("coordinated", "coordinated")),   # not WordNet's co-ordinated
            ("travel", ("traveled", "traveled")),      # American, as the word lists
            ("control", ("controlled", "controlled")),  # stress on the last syllable
            ("rebel", ("rebelled", "rebelled")),        # CMUdict spells the verb's past
        ]
        for verb, forms in cases:
            self.assertEqual(self.m.past_forms(verb), forms, verb)


NODE_READY = os.path.isdir(os.path.join(HERE, "node_modules", "compromise"))


@unittest.skipUnless(NODE_READY and os.path.isdir("/usr/share/wordnet"),
                     "needs WordNet and compromise: run tools/content/setup.sh")
class BrokenSentences(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from contentlib.wordnet import WordNet
        cls.b = types.SimpleNamespace(wn=WordNet(), data=types.SimpleNamespace(irregular={}))

    def test_fragments_are_found_and_whole_sentences_pass(self):
        from contentlib.sentence_check import shape_fault, shapes
        cases = [
            ("A thick <swad> of plants.", "no verb"),
            ("There no other <alternative>.", "no verb"),
            ("Was <aware> of his opponent's hostility.", "no subject"),
            ("A mistake that could <easily> have ended in disaster.", "noun phrase only"),
            ("His <failure> to pass the test.", "no finite verb"),
            ("You are a <clever> man...you reason well.", "ellipsis"),
            ("The boat was 5 miles <off> (or away).", "dictionary note in the sentence"),
            ("The restaurant <serves> Italian food.", ""),
            ("Spread <butter> on the bread.", ""),
            ("Prices rose <marginally>.", ""),
            ("\"Are you ready?\" \"<Yes>, I am.\"", ""),
            ("Nice to <meet> you.", ""),
            ("What a <lovely> day!", ""),
            ("Taken <individually>, the rooms were square.", ""),
        ]
        read, problem = shapes([c[0].replace("<", "").replace(">", "") for c in cases])
        self.assertIsNone(problem)
        for (sentence, want), shape in zip(cases, read):
            self.assertEqual(shape_fault(self.b, sentence, shape), want, sentence)

class Phonetics(unittest.TestCase):
    def test_kk_writes_syllabic_l_after_a_consonant_and_n_after_an_alveolar(self):
        cases = [
            ("ˈpipəl", "ˋpipḷ"), ("ˈteɪbəl", "ˋtebḷ"), ("ˈdɛvəl", "ˋdɛvḷ"), ("ˈlɪtəl", "ˋlɪtḷ"),
            ("ˈsɪgnəl", "ˋsɪgnḷ"), ("ˈmɛdəkəl", "ˋmɛdəkḷ"), ("ˈbɑtəlˌnɛk", "ˋbɑtḷˏnɛk"),
            ("ˈmɔrəl", "ˋmɔrəl"), ("dɪˈvɛləp", "dɪˋvɛləp"), ("ˈbʌtən", "ˋbʌtṇ"),
            ("ˈrɪbən", "ˋrɪbən"), ("ˈɡoʊ", "ˋgo"), ("ˈɪmpəls", "ˋɪmpəls"),
            ("ˈteɪbəlz", "ˋtebḷz"), ("ˈsaɪkəld", "ˋsaɪkḷd"),
        ]
        for ipa, kk in cases:
            self.assertEqual(ipa_to_kk(ipa), kk, ipa)

    def test_espeak_quirks_are_tidied(self):
        self.assertEqual(tidy_uk("ˈpɒzɪˌtɪv"), "ˈpɒzɪtɪv")
        self.assertEqual(tidy_uk("kəmˈpærəˌtɪvlɪ"), "kəmˈpærətɪvlɪ")
        self.assertEqual(tidy_uk("ˈdiːˌbʌgə"), "ˈdiːˌbʌgə")
        self.assertEqual(tidy_us("vɜːˈboʊs"), "vɝˈboʊs")
        self.assertEqual(tidy_us("ˈstɑːlɪdli"), "ˈstɑlɪdli")
        self.assertEqual(tidy_us("rᵻˈkɜːʃən"), "rɪˈkɝʃən")


if __name__ == "__main__":
    unittest.main()


class ChineseText(unittest.TestCase):
    def test_mainland_words_replace_taiwan_words_but_not_inside_kept_phrases(self):
        from contentlib.chinese import Mainland
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        write(root, "zh.tsv", "# taiwan\tmainland\n网路\t网络\n网际网路\t互联网\n程式\t程序\n方程式\n"
                              "捷运\t地铁\n")
        m = Mainland(os.path.join(root, "zh.tsv"))
        self.assertEqual(m.text("我在网路上看到，网际网路很大。"), "我在网络上看到，互联网很大。")
        self.assertEqual(m.text("这个程式会解方程式。"), "这个程序会解方程式。")
        self.assertEqual(m.meaning("地铁,捷运\n捷运"), "地铁\n地铁")
        self.assertEqual(m.taiwan_words_in("解方程式"), [])
        self.assertEqual(m.taiwan_words_in("用程式解方程式"), ["程式"])
        # Corner-bracket quotes become the mainland's curly ones, with or without a word list.
        self.assertEqual(m.text("他说：「她叫我『老师』。」"), "他说：\u201c她叫我\u2018老师\u2019。\u201d")
        empty = os.path.join(root, "none.tsv")
        write(root, "none.tsv", "# nothing listed\n")
        self.assertEqual(Mainland(empty).text("「好」"), "\u201c好\u201d")

    def test_traditional_meanings_keep_to_big5(self):
        from contentlib.chinese import big5_meaning, in_big5
        self.assertEqual(big5_meaning("拿來,払,取"), "拿來,取")
        self.assertEqual(big5_meaning("円"), "日圓")
        self.assertEqual(big5_meaning("發出咔嗒聲\n咔嗒聲"), "發出喀嗒聲\n喀嗒聲")
        self.assertTrue(in_big5(big5_meaning("鋼鏰,鏰")))


class BlankRules(unittest.TestCase):
    def test_function_words_offer_only_kinds_that_cannot_take_the_slot(self):
        from contentlib.assemble import slot_kinds
        the, its, under, before, can = ["art."], ["pron.", "det."], ["prep."], ["prep.", "conj."], ["aux."]
        self.assertTrue(slot_kinds(the) & slot_kinds(its))
        self.assertTrue(slot_kinds(under) & slot_kinds(before))
        self.assertFalse(slot_kinds(the) & slot_kinds(under))
        self.assertFalse(slot_kinds(can) & slot_kinds(its))

    def test_an_option_seen_between_the_blanks_neighbours_fits(self):
        from contentlib.assemble import Corpus
        wn = types.SimpleNamespace(synsets={"x": types.SimpleNamespace(
            examples=["What's the role?", "They held a noisy vote today."])})
        c = Corpus(types.SimpleNamespace(wn=wn), [])
        left, right = Corpus.neighbours("What's the <score>?")
        self.assertEqual((left, right), ("the", "</s>"))
        self.assertTrue(c.fits(left, "role", right))
        self.assertFalse(c.fits(left, "genius", right))
        # Beside both neighbours, when neither is a common word.
        self.assertTrue(c.fits("noisy", "vote", "today"))
        self.assertTrue(c.fits("a", "noisy", "vote"))
        self.assertFalse(c.fits("the", "vote", "</s>"))

    def test_the_sentences_part_of_speech_needs_neighbours_that_say_so(self):
        from contentlib.sentence_pos import plain_reading
        self.assertEqual(plain_reading("The parrot can <mimic> my voice.", "mimic", "v."), "v.")
        self.assertEqual(plain_reading("He fell with a <thump>.", "thump", "n."), "n.")
        self.assertEqual(plain_reading("They called for a <boycott> of the company.", "boycott", "n."), "n.")
        self.assertIsNone(plain_reading("They live in the <western> part.", "western", "n."))
        self.assertIsNone(plain_reading("<Rejoicing> crowds filled the streets.", "rejoicing", "v."))
        self.assertIsNone(plain_reading("She <mimicked> him.", "mimic", "v."))
        self.assertEqual(plain_reading("He was a <scout> as a boy.", "scout", "n."), "n.")
        # "listens to <jazz>": to is a preposition.
        self.assertIsNone(plain_reading("My father listens to <jazz> while he cooks.", "jazz", "v."))
        self.assertEqual(plain_reading("I want to <jazz> it up.", "jazz", "v."), "v.")
        # A verb after the word: it is an adverb there.
        self.assertIsNone(plain_reading("I <plumb> forgot about the meeting.", "plumb", "v."))

    def test_the_words_before_the_blank_make_it_a_noun_or_an_ing_verb(self):
        from contentlib.sentence_pos import ing_stems, ing_verb, noun_slot
        adjectives = {"big", "old", "small", "first", "second"}
        verbs = {"shave", "holler", "meddle", "fish"}
        noun = lambda sentence, word: noun_slot(sentence, word, lambda w: w in adjectives)
        ing = lambda sentence, word: ing_verb(sentence, word, lambda w: any(s in verbs for s in ing_stems(w)))
        cases = [
            (noun, "Put the car in first <gear>.", "gear", "n."),
            (noun, "I wrote the first <draft> of my essay.", "draft", "n."),
            (noun, "He gave me a big <grin>.", "grin", "n."),
            (noun, "She has a big <bruise> on her knee.", "bruise", "n."),
            (noun, "My sister's <bruise> was purple.", "bruise", "n."),
            (noun, "The first <draft> was too long.", "draft", "n."),
            # A noun after the word, or another adjective joined to it: the word may describe it.
            (noun, "The <draft> horse pulled the cart.", "draft", None),
            (noun, "She liked both the <aesthetic> and practical sides.", "aesthetic", None),
            # It's and let's are no possessives.
            (noun, "It's <normal> to feel nervous.", "normal", None),
            (noun, "Let's <go> to the beach.", "go", None),
            # No opener, or a noun between it and the word; too many adjectives; another form.
            (noun, "They <grin> at each other.", "grin", None),
            (noun, "I bought a car <gear> shift.", "gear", None),
            (noun, "Please <draft> a reply.", "draft", None),
            (noun, "A big old small <grin>.", "grin", None),
            (noun, "He <grinned> at me.", "grin", None),
            (ing, "He cut himself <shaving>.", "shaving", "v."),
            (ing, "Stop <hollering>!", "hollering", "v."),
            (ing, "Stop <meddling> in my business.", "meddling", "v."),
            (ing, "He kept <fishing> while it rained.", "fishing", "v."),
            # "go fishing" is the noun of an activity, and a stem that is no verb stays.
            (ing, "We went <fishing> at the lake.", "fishing", None),
            (ing, "Stop the <ceiling> from leaking.", "ceiling", None),
            (ing, "Stop <ceiling>!", "ceiling", None),
        ]
        for reading, sentence, word, want in cases:
            self.assertEqual(reading(sentence, word), want, sentence)

    def test_a_card_leads_with_its_sentences_part_of_speech_and_its_lines_follow(self):
        from contentlib.assemble import add_sentence_labels
        from contentlib.output import card_order
        import contentlib.assemble as assemble
        rows = []
        # word, WordNet's labels and tag counts, sentence
        for i, (word, labels, counts, sentence) in enumerate([
                ("scout", ["v.", "n."], [2, 1], "He was a <scout> as a boy."),
                ("ferry", ["v."], [1], "We took the <ferry> to the island."),
                # Counts that rank the parts of speech: the sentence's is added after.
                ("walk", ["v."], [90], "We went for a <walk> after dinner."),
                # The part-of-speech game's words keep their order.
                ("kind", ["n.", "adj."], [0, 0], "She is very <kind>.")]):
            r = Row(word)
            r.id, r.labels, r.sentence, r.sources = i, labels, sentence, {"pos": "WordNet"}
            r.senses = [(lab, lab[0], [("0", c)]) for lab, c in zip(labels, counts)]
            rows.append(r)
        # An -ing noun card whose sentence uses the verb: a verb's card.
        r = Row("shaving")
        r.id, r.labels, r.sentence, r.sources = 4, ["n."], "He cut himself <shaving>.", {"pos": "WordNet"}
        r.senses = [("n.", "n", [("0", 9)])]
        rows.append(r)
        found = {0: "n.", 1: "n.", 2: "n.", 3: "adj.", 4: "v."}
        real = assemble.sentence_labels
        assemble.sentence_labels = lambda b, rs: (found, {4}, None)
        self.addCleanup(setattr, assemble, "sentence_labels", real)
        wn = FakeWordNet({}, [("v", ["shave"])])
        b = types.SimpleNamespace(log=[], wn=wn, verb_status=lambda w, labels: f"{w}d/{w}d")
        add_sentence_labels(b, rows)
        self.assertEqual([r.labels for r in rows],
                         [["n.", "v."], ["n.", "v."], ["v.", "n."], ["n.", "adj."], ["v."]])
        self.assertEqual([r.written_order for r in rows], [["v.", "n."], ["v.", "n."], None, None, None])
        # It shows the forms of the verb it comes from, and its options are in -ing.
        self.assertEqual((rows[4].gerund, rows[4].verb_status), ("shave", "shaved/shaved"))
        # The meaning lines, written in WordNet's order, take the card's.
        self.assertEqual(card_order(["偵察", "童子軍"], rows[0].written_order, rows[0].labels), ["童子軍", "偵察"])


class WordOrder(unittest.TestCase):
    def test_fixed_entries_take_their_ranks_and_no_other_word_moves(self):
        from contentlib.assemble import sort_table
        from build import FIXED_RANKS
        words = [f"w{i:05d}" for i in range(15000)]
        rows = [types.SimpleNamespace(id=i, word=w) for i, w in enumerate(reversed(words))]
        rank = sort_table(rows)
        self.assertEqual(rank[:10], FIXED_RANKS)
        self.assertEqual(sorted(rank), list(range(15000)))
        rest = sorted(rows[10:], key=lambda r: rank[r.id])
        self.assertEqual([r.word for r in rest], sorted(r.word for r in rest))


class BatchPrecedence(unittest.TestCase):
    def test_our_translated_sentence_wins_over_a_copy_whatever_the_file_names(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        copied = "A <bitter> wind."
        # The rewrite's file sorts first; the old batch with the dictionary's line after it.
        write(root, "words/a-rewrite.tsv",
              "bitter\tThe coffee tasted <bitter>.\t苦的\t咖啡很苦。\t苦い\tコーヒーは苦かった。\t쓴\t커피가 썼다.\n"
              "rude\tHe was <rude> to me.\t無禮的\t他對我很無禮。\t失礼な\t彼は私に失礼だった。\t무례한\t그는 나에게 무례했다.\n")
        write(root, "words/orchard-02-a.tsv",
              f"bitter\t{copied}\t苦的,怨恨的\t一陣寒風。\t苦い\t冷たい風。\t쓴\t찬 바람.\n"
              "rude\tShe was <rude> again.\t無禮的\t\t失礼な\t\t무례한\t\n")
        data = ProjectData(root, is_copy=lambda s: s == copied)
        self.assertEqual(data.sentences["bitter"], "The coffee tasted <bitter>.")
        self.assertEqual(data.translations["zh-TW"]["bitter"], ("苦的,怨恨的", "", "咖啡很苦。"))
        # Both ours: the translated one holds against an untranslated later one.
        self.assertEqual(data.sentences["rude"], "He was <rude> to me.")
        self.assertEqual(data.translations["ja"]["rude"][2], "彼は私に失礼だった。")


class OneSyllableStress(unittest.TestCase):
    def test_only_a_one_syllable_word_loses_its_stress_mark(self):
        from contentlib.phonetics import tidy_ipa
        self.assertEqual(tidy_ipa("ˈruən"), "ˈruən")
        self.assertEqual(tidy_ipa("ˈpaʊɚ"), "ˈpaʊɚ")
        self.assertEqual(tidy_ipa("ˈneɪm"), "neɪm")
        self.assertEqual(tidy_ipa("ˈfaɪn"), "faɪn")


class BlankKinds(unittest.TestCase):
    """Options of the answer's part of speech that its slot still rejects, read with the
    WordNet that setup.sh installs."""

    @classmethod
    def setUpClass(cls):
        from contentlib.blank_fit import BlankFit
        from contentlib.wordnet import WordNet
        cls.fit = BlankFit(WordNet())

    def test_each_slot_takes_options_of_another_sort_of_meaning(self):
        cases = [
            ("adj.", "It's <cold> outside.", "cold", [("dental", True), ("dead", False), ("hot", False)]),
            ("adj.", "She has <long> hair.", "long", [("asleep", True), ("dental", False), ("short", False)]),
            ("adj.", "The museum has many <historical> documents.", "historical",
             [("afraid", True), ("postal", False)]),
            ("adj.", "We had lunch at a <nearby> café.", "nearby", [("asleep", True), ("marine", False)]),
            ("adj.", "These are <manufactured> goods.", "manufactured", [("asleep", True), ("suburban", False)]),
            ("adj.", "<Prolonged> use of the phone can hurt your eyes.", "prolonged",
             [("asleep", True), ("arterial", False)]),
            ("adv.", "Please speak <more> slowly.", "more", [("upstairs", True), ("very", False)]),
            ("adv.", "Prices rose <sharply> after the storm.", "sharply", [("very", True), ("moderately", False)]),
            ("adv.", "Hold the rope <firmly> with both hands.", "firmly",
             [("very", True), ("equally", False), ("now", False)]),
            ("adv.", "<Nowadays>, most people have a smartphone.", "nowadays",
             [("very", True), ("afterwards", False)]),
            ("adv.", "She was <emotionally> tired.", "emotionally", [("upstairs", True), ("very", False)]),
            ("n.", "<Greed> led him to steal.", "greed", [("hammer", True), ("sadness", False)]),
            ("n.", "Please close the <door>.", "door", [("happiness", True), ("window", False)]),
            ("v.", "Cold weather <inhibits> the growth of the plants.", "inhibit",
             [("sneeze", True), ("impede", False)]),
            # No object after the verb: verbs that stand without one fit too.
            ("v.", "He didn't even <blink> when he heard the news.", "blink",
             [("mock", True), ("whisper", False), ("holler", False)]),
            ("v.", "The little boy <bawled> when his ice cream fell on the ground.", "bawl",
             [("sterilize", True), ("scowl", False), ("doze", False)]),
            # A thing as the object: verbs that take something fit; a person: somebody.
            ("v.", "He <collects> old coins.", "collect", [("harangue", True), ("advertise", False)]),
            ("v.", "The program helps <rehabilitate> patients after serious sports injuries.",
             "rehabilitate", [("divulge", True), ("evaluate", False)]),
            # The object stands before the verb: asked for, it wants a verb without one;
            # in a relative clause the frame is not read.
            ("v.", "What did you <say>?", "say", [("laugh", True), ("sterilize", False)]),
            ("v.", "This is the book that I <read>.", "read", [("sterilize", True)]),
            ("n.", "My sister has a new <job>.", "job", [("neck", True), ("shop", False), ("coffee", False)]),
            ("int.", "<No way>! You met the singer?", "no way",
             [("Ciao", True), ("Holy moly", False), ("Roger that", False)]),
            # A modal is no noun before its subject: the object is read.
            ("v.", "Will you <marry> me?", "marry", [("sneeze", True), ("understand", False), ("blame", False)]),
            ("v.", "Can you <help> me?", "help", [("sneeze", True), ("blame", False)]),
            ("v.", "The children <hid> behind the door.", "hide", [("don", True), ("laugh", False), ("cough", False)]),
            # A relational adjective named after a kind of person describes too.
            ("adj.", "The name sounded <unfamiliar> to me.", "unfamiliar",
             [("lunar", True), ("fascist", False), ("communist", False)]),
            # What was said follows a verb of saying: a sound of the voice says it too.
            ("v.", "He <mumbled> something and left the room.", "mumble",
             [("sneeze", True), ("sob", False), ("giggle", False), ("sigh", False), ("chuckle", False)]),
            # A reply to news may be a feeling.
            ("int.", '"I got the job!" "<Right on>!"', "right on",
             [("Ciao", True), ("Phew", False), ("Gee", False), ("Gotcha", False)]),
        ]
        for label, sentence, answer, options in cases:
            kind = self.fit.kind(label, sentence, answer)
            for option, takes in options:
                self.assertEqual(bool(kind(option)), takes, f"{sentence} / {option}")

    def test_a_verb_phrase_with_an_object_takes_phrases_that_take_none(self):
        kind = self.fit.phrase_kind("The flowers <give off> a lovely scent.")
        for option, takes in [("think twice", True), ("hit the jackpot", True), ("show off", False),
                              ("light up", False), ("take apart", False)]:
            self.assertEqual(kind(option), takes, option)
        self.assertIsNone(self.fit.phrase_kind("He <gave up> on the plan.", "", "give up"))

    def test_a_verb_phrase_without_an_object_takes_phrases_that_need_one(self):
        # Nothing follows, or a preposition after a phrase that never takes an object:
        # a phrase standing alone would fit ("I lit up on the sofa").
        for sentence, answer in [("I <fell asleep> on the sofa while watching TV.", "fall asleep"),
                                 ("How long will our water <hold out>?", "hold out"),
                                 ("The party <got out of hand> after midnight.", "get out of hand")]:
            kind = self.fit.phrase_kind(sentence, "", answer)
            for option, takes in [("run across", True), ("make the most of", True), ("pick on sb", True),
                                  ("light up", False), ("sell out", False), ("drop the ball", False)]:
                self.assertEqual(kind(option), takes, f"{sentence} / {option}")

    def test_an_address_or_a_person_takes_no_person_and_an_opening_remark_no_interjection(self):
        import contentlib.assemble as assemble
        wn = self.fit.wn
        b = types.SimpleNamespace(wn=wn, morph=Morph(wn, {}, {}), data=types.SimpleNamespace(function_words=[]))
        # word, labels, meaning, sentence
        slang = [
            ("kiddo", ["n."], "a child (used in a friendly way)", "Good job, <kiddo>!"),
            ("head honcho", ["n."], "the person in charge", "Who's the <head honcho> here?"),
            ("get lost", ["int."], "go away", "<Get lost>, I'm busy!"),
            ("smart cookie", ["n."], "a clever person", "She's a <smart cookie>, she'll work it out."),
            ("heartthrob", ["n."], "a famous man many people find attractive", "He was a teen <heartthrob>."),
            ("sweetie", ["n."], "a lovable thing", "Thanks, <sweetie>, that's very kind."),
            ("sheesh", ["int."], "a cry of annoyance", "<Sheesh>, that's expensive!"),
            ("crikey", ["int."], "a cry of surprise", "<Crikey>, that was close!"),
            ("hiya", ["int."], "hello", "<Hiya>, how are you?"),
            ("BTW", ["adv."], "by the way", "<BTW>, the shop is shut."),
            ("classy", ["adj."], "stylish", "That dress is <classy>."),
            ("chill out", ["v."], "relax", "Just <chill out> at home."),
            ("oomph", ["n."], "energy and excitement", "This soup needs more <oomph>."),
            ("curveball", ["n."], "something unexpected", "Life threw me a <curveball>."),
            ("telly", ["n."], "a television set", "We watched the <telly>."),
            ("haul", ["n."], "the things someone bought", "Look at my shopping <haul>."),
            ("dough", ["n."], "money", "I need some <dough>."),
            ("cuppa", ["n."], "a cup of tea", "Fancy a <cuppa>?"),
            ("freebie", ["n."], "something given for free", "The pen was a <freebie>."),
            ("fix sth up", ["v."], "mend", "He <fixed up> the old bike."),
        ]
        rows = []
        for i, (w, labels, gloss, sentence) in enumerate(slang):
            r = Row(w)
            r.id, r.labels, r.gloss, r.sentence = 13000 + i, labels, gloss, sentence
            rows.append(r)
        assemble.rows_by_id = {r.id: r for r in rows}
        blanks = {i: {t.lower() for _c, t in p} for i, p in assemble.sentence_blanks(b, rows)}
        people = {"kiddo", "head honcho", "smart cookie", "heartthrob", "sweetie"}
        for answer in (13000, 13001):
            self.assertEqual(len(blanks[answer]), 4)
            self.assertFalse(blanks[answer] & people, blanks[answer])
        for sentence, address in [("Hey <dude>, how's it going?", True), ("Good morning, <class>!", True),
                                  ("It's part of my morning <routine>.", False),
                                  ("I bought apples, pears and <bananas>.", False)]:
            self.assertEqual(self.fit.address_slot(sentence), address, sentence)
        remarks = {"sheesh", "crikey", "hiya", "btw", "classy", "chill out", "get lost"} | people
        self.assertFalse(blanks[13002] & remarks, blanks[13002])
        self.assertTrue(blanks[13002])

    def test_an_opening_verb_or_adverb_keeps_its_kind_and_takes_options_that_cannot_open(self):
        import contentlib.assemble as assemble
        wn = self.fit.wn
        b = types.SimpleNamespace(wn=wn, morph=Morph(wn, {}, {}), data=types.SimpleNamespace(function_words=[]))
        # word, labels, sentence
        slang = [("chill out", ["v."], "<Chill out>, it's not a big problem."),
                 ("TBH", ["adv."], "<TBH>, I didn't like the ending."),
                 ("look after", ["v."], "She will <look after> the kids."),
                 ("figure out", ["v."], "I can't <figure out> this puzzle."),
                 ("carry out", ["v."], "They <carried out> the plan."),
                 ("get over", ["v."], "He can't <get over> her."),
                 ("give sb a break", ["v."], "<Give me a break>!"),
                 ("calm down", ["v."], "Please <calm down>."),
                 ("very", ["adv."], "It is <very> cold."),
                 ("extremely", ["adv."], "It is <extremely> cold."),
                 ("overly", ["adv."], "He is <overly> careful."),
                 ("exceedingly", ["adv."], "She is <exceedingly> kind."),
                 ("honestly", ["adv."], "<Honestly>, I forgot."),
                 ("cosplay", ["n."], "She loves <cosplay>."),
                 ("pic", ["n."], "Send me a <pic>.")]
        rows = []
        for i, (w, labels, sentence) in enumerate(slang):
            r = Row(w)
            r.id, r.labels, r.gloss, r.sentence = 13000 + i, labels, "", sentence
            rows.append(r)
        assemble.rows_by_id = {r.id: r for r in rows}
        blanks = {i: {t.lower() for _c, t in p} for i, p in assemble.sentence_blanks(b, rows)}
        self.assertEqual(blanks[13000], {"look after", "figure out", "carry out", "get over"})
        self.assertEqual(blanks[13001], {"very", "extremely", "overly", "exceedingly"})

    def test_it_takes_a_quality_to_asks_for_no_feeling_attribute_or_thought(self):
        # nerve's first sense is the body's: the frame, not the sense, decides.
        for sentence in ("It took a lot of <nerve> to do that.", "It takes <courage> to speak up."):
            kind = self.fit.kind("n.", sentence, "nerve" if "nerve" in sentence else "courage")
            for option, takes in [("passion", False), ("value", False), ("theory", False),
                                  ("hammer", True), ("salt", True)]:
                self.assertEqual(kind(option), takes, f"{sentence} / {option}")
        # Elsewhere a body part still takes feelings and thoughts.
        self.assertTrue(self.fit.kind("n.", "He damaged a <nerve> in his arm.", "nerve")("passion"))

    def test_a_noun_that_is_only_a_name_is_no_common_noun(self):
        for word, proper in [("pacific", True), ("atlantic", True), ("door", False), ("china", False),
                             ("turkey", False)]:
            self.assertEqual(self.fit.proper_only(word), proper, word)

    def test_a_plural_answer_takes_only_nouns_that_are_counted(self):
        import contentlib.assemble as assemble
        mass = ["urgency", "paranoia", "secrecy", "anarchy"]
        counted = ["dream", "idea", "belief", "hope", "doubt", "thought", "memory"]
        b = types.SimpleNamespace(wn=self.fit.wn, morph=Morph(self.fit.wn, {}, {}),
                                  data=types.SimpleNamespace(function_words=[]))
        rows = []
        for i, w in enumerate(["foe"] + mass + counted):
            r = Row(w)
            own = chr(ord("a") + i) * 3
            r.id, r.labels = i, ["n."]
            r.sentence = "The two old <foes> finally made peace." if i == 0 else f"{own} <{w}> {own}."
            rows.append(r)
        assemble.rows_by_id = {r.id: r for r in rows}
        texts = {t for _i, t in dict(assemble.sentence_blanks(b, rows))[0]}
        self.assertEqual(len(texts), 4)
        self.assertLessEqual(texts, {"dreams", "ideas", "beliefs", "hopes", "doubts", "thoughts", "memories"})

    def test_antonyms_and_near_synonyms_are_near(self):
        self.assertTrue(self.fit.near("cold", "hot", "a"))
        self.assertTrue(self.fit.near("big", "large", "a"))
        self.assertFalse(self.fit.near("cold", "dental", "a"))


class StressFixes(unittest.TestCase):
    def test_a_verb_card_takes_the_verbs_reading_and_a_word_one_primary_stress(self):
        from contentlib.phonetics import mend_stress, one_primary, pick_variant
        compress = ["K AA1 M P R EH0 S", "K AH0 M P R EH1 S"]
        self.assertEqual(pick_variant(compress, ["v.", "n."]), compress[1])
        self.assertEqual(pick_variant(compress, ["n.", "v."]), compress[0])
        self.assertEqual(pick_variant(["R EH1 K ER0 D", "R IH0 K AO1 R D"], ["n."]), "R EH1 K ER0 D")
        self.assertEqual(one_primary("məˈnɒpəlaɪˈzeɪʃən"), "məˌnɒpəlaɪˈzeɪʃən")
        self.assertEqual(one_primary("ˈkʌt ˈbæk"), "ˈkʌt ˈbæk")
        cases = [
            # word, labels, US and UK as read, as mended
            ("orchestral", ["adj."], "ɔrˈkɛstrəl", "ˈɔːkɪstrəl", "ɔrˈkɛstrəl", "ɔːˈkɛstrəl"),
            ("overcome", ["v."], "ˈoʊvɚˌkʌm", "ˌəʊvəˈkʌm", "ˌoʊvɚˈkʌm", "ˌəʊvəˈkʌm"),
            # A British stress of its own stays.
            ("laboratory", ["n."], "ˈlæbrəˌtɔri", "ləˈbɒrətrɪ", "ˈlæbrəˌtɔri", "ləˈbɒrətrɪ"),
            ("mankind", ["n."], "ˈmænˈkaɪnd", "mæŋˈkaɪnd", "ˌmænˈkaɪnd", "mæŋˈkaɪnd"),
            ("nail-biter", ["n."], "ˈneɪlˈbaɪɾɚ", "ˈneɪlˈbaɪtə", "ˈneɪlˌbaɪtɚ", "ˈneɪlˌbaɪtə"),
        ]
        for word, labels, us, uk, want_us, want_uk in cases:
            self.assertEqual(mend_stress(word, labels, us, uk), (want_us, want_uk), word)


class RareCharacterItems(unittest.TestCase):
    def test_items_in_rare_characters_go_from_both_chinese_lines(self):
        from contentlib.chinese import RareCharacters
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        write(root, "chars.tsv", "# listed\n噁\t噁心\n")
        rare = RareCharacters(os.path.join(root, "chars.tsv"))
        cases = [
            (("毫克,兞", "毫克,兞"), ("毫克", "毫克")),
            (("生病的,噁心的", "生病的,恶心的"), ("生病的,噁心的", "生病的,恶心的")),
            # A listed character alone is a dictionary's odd item all the same.
            (("再見,噁", "再见,恶"), ("再見", "再见")),
            # Nothing else on the line: it stays for the check to list.
            (("簻", "簻"), ("簻", "簻")),
            (("飢餓,簻\n渴望", "饥饿,簻\n渴望"), ("飢餓\n渴望", "饥饿\n渴望")),
        ]
        for given, kept in cases:
            self.assertEqual(rare.keep(*given), kept, given)


class JapaneseSenses(unittest.TestCase):
    def test_later_senses_come_only_when_they_share_a_kanji_and_stems_go(self):
        from contentlib.glossaries import FreeDictJa
        self.assertEqual(FreeDictJa.main_sense([["宣誓"], ["わいせつ"], ["誓い", "宣誓", "誓約"]]),
                         ["宣誓", "誓い", "誓約"])
        self.assertEqual(FreeDictJa.main_sense([["除去"], ["抹殺", "殺す", "殺害"]]), ["除去"])
        self.assertEqual(FreeDictJa.main_sense([["うっかり", "何気", "何気無く"]]), ["うっかり", "何気無く"])
        self.assertEqual(FreeDictJa.main_sense([["旗", "旗幟", "フラグ"]]), ["旗", "旗幟", "フラグ"])
