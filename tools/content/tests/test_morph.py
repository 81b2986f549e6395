"""The word forms the builder puts sentence-blank options into, read with the WordNet
and SCOWL that setup.sh installs: python3 -m unittest discover tools/content/tests"""
import os
import sys
import types
import unittest

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, HERE)

from contentlib.morph import Morph  # noqa: E402
from contentlib.projectdata import DataError, read_tsv  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
READY = os.path.isdir("/usr/share/wordnet") and os.path.isdir("/usr/share/dict/scowl")


@unittest.skipUnless(READY, "needs WordNet and SCOWL: run tools/content/setup.sh")
class WordForms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from contentlib.wordnet import WordNet
        irregular = {f[0]: (f[1], f[2]) for _, f in
                     read_tsv(os.path.join(REPO, "content", "irregular_verbs.tsv"), 3, DataError())}
        cls.wn = WordNet()
        cls.m = Morph(cls.wn, irregular, {"benefit": "B EH1 N AH0 F IH0 T", "debut": "D EY0 B Y UW1"})

    def test_plurals_are_the_ones_english_writes_and_uncounted_nouns_have_none(self):
        cases = [
            # WordNet's exception list holds Latin, Italian and old forms beside the
            # English ones: the word lists decide.
            ("camera", "cameras"), ("crescendo", "crescendos"), ("serum", "serums"),
            ("banjo", "banjos"), ("taxi", "taxis"), ("pea", "peas"), ("gas", "gases"),
            ("bandit", "bandits"), ("commando", "commandos"), ("octopus", "octopuses"),
            ("cactus", "cacti"), ("criterion", "criteria"), ("knife", "knives"),
            ("child", "children"), ("person", "people"), ("quiz", "quizzes"), ("potato", "potatoes"),
            ("photo", "photos"), ("box", "boxes"), ("city", "cities"),
            # Already plural: no second ending (rayses).
            ("rays", "rays"), ("veggies", "veggies"), ("folks", "folks"),
            # Mass nouns: no plural, so no option for a plural slot.
            ("wool", None), ("logic", None), ("richness", None), ("cardboard", None),
            ("information", None), ("advice", None), ("furniture", None), ("news", None),
            # Phrases pluralise their head; an -ing head or an idiom's article has none.
            ("yes-man", "yes-men"), ("mother-in-law", "mothers-in-law"), ("passer-by", "passers-by"),
            ("piece of cake", "pieces of cake"), ("pink slip", "pink slips"),
            ("quiet quitting", None), ("a piece of cake", None), ("bite off more than one can chew", None),
        ]
        for word, plural in cases:
            self.assertEqual(self.m.plural(word), plural, word)

    def test_a_phrase_noun_takes_a_plural_only_when_some_text_counts_it(self):
        m = Morph(self.wn, {}, {})
        m.count_phrases(["They are such a power couple.", "Fifty workers got pink slips on Friday.",
                         "Stop the monkey business now!"])
        for word, plural in [("power couple", "power couples"), ("pink slip", "pink slips"),
                             ("monkey business", None), ("bucket list", None)]:
            self.assertEqual(m.plural(word), plural, word)

    def test_verb_forms_take_the_american_spelling_the_word_lists_give(self):
        cases = [
            # (verb, -s, -ing, past)
            ("benefit", "benefits", "benefiting", "benefited"),    # not WordNet's benefitted
            ("debut", "debuts", "debuting", "debuted"),
            ("taxi", "taxis", "taxiing", "taxied"),                 # not taxying
            ("coordinate", "coordinates", "coordinating", "coordinated"),
            ("singe", "singes", "singeing", "singed"),              # singing is sing's
            ("woo", "woos", "wooing", "wooed"), ("go", "goes", "going", "went"),
            ("veto", "vetoes", "vetoing", "vetoed"), ("quiz", "quizzes", "quizzing", "quizzed"),
            ("panic", "panics", "panicking", "panicked"), ("rid", "rids", "ridding", "rid"),
        ]
        for verb, third, ing, past in cases:
            got = (self.m.third(verb), self.m.ing(verb), self.m.past_forms(verb)[0].split(" or ")[0])
            self.assertEqual(got, (third, ing, past), verb)

    def test_an_idiom_with_a_stand_in_is_read_in_its_sentence_and_options_follow_it(self):
        options = ["take a break", "lose one's temper", "give sb a hand", "pull oneself together",
                   "cross that bridge when one comes to it"]
        cases = [
            ("gave me the cold shoulder", "give sb the cold shoulder", "past",
             ["took a break", None, "gave me a hand", None, None]),
            ("keeps her head above water", "keep one's head above water", "third",
             ["takes a break", "loses her temper", "gives someone a hand", "pulls herself together", None]),
            ("followed in her mother's footsteps", "follow in sb's footsteps", "past",
             ["took a break", None, "gave her mother a hand", None, None]),
            ("pulling your leg", "pull sb's leg", "ing",
             ["taking a break", None, "giving you a hand", None, None]),
            ("bit off more than I could chew", "bite off more than one can chew", "past",
             ["took a break", None, "gave someone a hand", None, None]),
            ("tighten our belts", "tighten one's belt", "base",
             ["take a break", "lose our temper", "give someone a hand", "pull ourselves together", None]),
            ("take clean water for granted", "take sth for granted", "base",
             ["take a break", None, "give someone a hand", None, None]),
        ]
        for answer, word, form, texts in cases:
            self.assertEqual(self.m.form_of(answer, word, ["v."]), form, answer)
            fillers = self.m.fillers(answer, word)
            self.assertEqual([self.m.inflect(o, form, fillers) for o in options], texts, answer)

    def test_lie_in_a_phrase_is_the_lie_of_lay_unless_it_tells_an_untruth(self):
        for phrase, form, text in [("lie down", "past", "lay down"), ("lie low", "pp", "lain low"),
                                   ("lie through one's teeth", "past", "lied through my teeth"),
                                   ("lie down", "ing", "lying down")]:
            self.assertEqual(self.m.inflect(phrase, form, {"one's": "my"}), text, phrase)

    def test_beware_has_no_forms_but_its_base(self):
        # SCOWL lists bewared and bewares; English writes neither.
        for form, text in [("past", None), ("pp", None), ("third", None), ("ing", None), ("base", "beware")]:
            self.assertEqual(self.m.inflect("beware", form), text, form)
        self.assertEqual(self.m.inflect("beware of", "past"), None)

    def test_after_have_or_a_passive_be_the_answer_is_a_participle(self):
        cases = [
            ("I've always <looked up to> my sister.", "looked up to", "look up to", "pp"),
            ("I've never <set foot in> that shop.", "set foot in", "set foot in", "pp"),
            ("Have you <heard from> him?", "heard from", "hear from", "pp"),
            ("The letters were <delivered> late.", "delivered", "deliver", "pp"),
            ("She <looked up to> her sister.", "looked up to", "look up to", "past"),
            ("Did you <set foot in> it?", "set foot in", "set foot in", "base"),
            ("We have to <hurry>.", "hurry", "hurry", "base"),
        ]
        for sentence, answer, word, form in cases:
            self.assertEqual(self.m.form_in(sentence, answer, word, ["v."]), form, sentence)
        # After be, a word that is first an adjective may be one.
        self.assertEqual(self.m.form_in("She was <upset>.", "upset", "upset", ["adj.", "v."]), "base")
        self.assertEqual(self.m.inflect("go to great lengths", "pp"), "gone to great lengths")

    def test_a_plural_answer_read_with_an_exception_spelling_is_still_a_plural(self):
        for answer, word in [("peas", "pea"), ("gases", "gas"), ("bandits", "bandit"), ("yes-men", "yes-man")]:
            self.assertEqual(self.m.form_of(answer, word, ["n."]), "plural", answer)


@unittest.skipUnless(READY, "needs WordNet and SCOWL: run tools/content/setup.sh")
class IdiomBlankOptions(unittest.TestCase):
    def test_an_inflected_idiom_takes_options_in_its_form_with_no_stand_in_left(self):
        import contentlib.assemble as assemble
        from contentlib.assemble import Row
        from contentlib.wordnet import WordNet
        wn = WordNet()
        irregular = {f[0]: (f[1], f[2]) for _, f in
                     read_tsv(os.path.join(REPO, "content", "irregular_verbs.tsv"), 3, DataError())}
        b = types.SimpleNamespace(wn=wn, morph=Morph(wn, irregular, {}),
                                  data=types.SimpleNamespace(function_words=[]))
        words = ["give sb the cold shoulder", "take a break", "lose one's temper", "give sb a hand",
                 "cross that bridge when one comes to it", "turn the tables", "kick the bucket",
                 "bite the bullet", "spill the beans", "hit the road"]
        rows = []
        for i, w in enumerate(words):
            r = Row(w)
            own = chr(ord("a") + i) * 3
            r.id, r.labels = 14000 + i, ["v."]
            r.sentence = "She <gave me the cold shoulder> at the party." if i == 0 else f"{own} <{w}> {own}."
            rows.append(r)
        assemble.rows_by_id = {r.id: r for r in rows}
        texts = [t for _i, t in dict(assemble.sentence_blanks(b, rows))[14000]]
        self.assertEqual(len(texts), 4, texts)
        for t in texts:
            self.assertNotRegex(t, r"\b(sb|one's|one comes)\b")
            self.assertIn(t.split(" ")[0], {"took", "lost", "gave", "turned", "kicked", "bit", "spilled", "hit"}, t)


if __name__ == "__main__":
    unittest.main()
