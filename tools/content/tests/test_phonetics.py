"""The phonetics rules, one table of cases per kind of fault: python3 -m unittest discover tools/content/tests"""
import os
import sys
import types
import unittest

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, HERE)

from contentlib.assemble import said_as  # noqa: E402
from contentlib.phonetics import (again_prefix, arpabet_to_ipa, compound_parts_reading,  # noqa: E402
                                  compound_seam, mark_at_join, mend_again_uk, mend_ex, mend_some,
                                  mend_stress, mend_uk, pick_variant)
from contentlib.projectdata import ProjectData  # noqa: E402

# CMUdict's readings of the words below, in its order.
CMU = {
    "graduate": ["G R AE1 JH AH0 W AH0 T", "G R AE1 JH AH0 W EY2 T", "G R AE1 JH UW0 W AH0 T",
                 "G R AE1 JH UW0 EY2 T"],
    "estimate": ["EH1 S T AH0 M AH0 T", "EH1 S T AH0 M EY2 T"],
    "separate": ["S EH1 P ER0 EY2 T", "S EH1 P ER0 IH0 T", "S EH1 P R AH0 T"],
    "advocate": ["AE1 D V AH0 K AH0 T", "AE1 D V AH0 K EY2 T"],
    "underestimate": ["AH1 N D ER0 EH1 S T AH0 M EY2 T", "AH1 N D ER0 EH1 S T AH0 M AH0 T"],
    "moderate": ["M AA1 D ER0 AH0 T", "M AA1 D ER0 EY2 T"],
    "create": ["K R IY0 EY1 T"],
    "elaborate": ["IH0 L AE1 B R AH0 T", "IH0 L AE1 B ER0 EY2 T"],
    "indicate": ["IH1 N D AH0 K EY2 T"],
    "illuminate": ["IH2 L UW1 M IH0 N IH0 T"],
    "dictate": ["D IH1 K T EY2 T", "D IH0 K T EY1 T"],
    "liberate": ["L IH1 B ER2 EY2 T"],
}


class AteVerbs(unittest.TestCase):
    def test_a_verb_first_card_says_eit_and_a_noun_or_adjective_first_card_et(self):
        # word, labels, espeak-ng's British reading, US wanted, UK wanted
        cases = [
            ("graduate", ["v.", "n.", "adj."], "ˈgrædjuːət", "ˈgrædʒəˌweɪt", "ˈgrædjuːeɪt"),
            ("estimate", ["v.", "n."], "ˈɛstɪmət", "ˈɛstəˌmeɪt", "ˈɛstɪmeɪt"),
            ("estimate", ["n.", "v."], "ˈɛstɪmət", "ˈɛstəmət", "ˈɛstɪmət"),
            # espeak-ng drops a syllable too: CMUdict's verb reading in British vowels.
            ("separate", ["v.", "adj."], "ˈsɛprət", "ˈsɛpəˌreɪt", "ˈsɛpəˌreɪt"),
            ("advocate", ["v.", "n."], "ˈædvəˌkeɪt", "ˈædvəˌkeɪt", "ˈædvəˌkeɪt"),
            ("advocate", ["n.", "v."], "ˈædvəkət", "ˈædvəkət", "ˈædvəkət"),
            ("underestimate", ["v."], "ˌʌndəˈrɛstɪmət", "ˌʌndəˈrɛstəˌmeɪt", "ˌʌndəˈrɛstɪmeɪt"),
            ("moderate", ["adj.", "v."], "ˈmɒdərət", "ˈmɑdɚət", "ˈmɒdərət"),
            ("elaborate", ["adj.", "v."], "ɪˈlæbəˌreɪt", "ɪˈlæbrət", "ɪˈlæbərət"),
            ("create", ["v."], "kriːˈeɪt", "kriˈeɪt", "kriːˈeɪt"),
            # Only the verb's reading: espeak-ng's /-eɪt/ stays as it is.
            ("indicate", ["v."], "ˈɪndɪˌkeɪt", "ˈɪndəˌkeɪt", "ˈɪndɪˌkeɪt"),
            # CMUdict has the adjective's only.
            ("illuminate", ["v."], "ɪˈluːmɪˌneɪt", "ˌɪˈlumɪˌneɪt", "ɪˈluːmɪˌneɪt"),
            # Both readings say /-eɪt/: the verb's latest stress, as for any verb.
            ("dictate", ["v.", "n."], "dɪkˈteɪt", "dɪkˈteɪt", "dɪkˈteɪt"),
            # CMUdict's secondary ER after a stressed syllable is unstressed.
            ("liberate", ["v."], "ˈlɪbəˌreɪt", "ˈlɪbəˌreɪt", "ˈlɪbəˌreɪt"),
        ]
        for word, labels, uk, us_want, uk_want in cases:
            arpa = pick_variant(CMU[word], labels, word)
            uk_got = mend_uk(word, labels, uk, arpa, CMU[word])
            us_got, uk_got = mend_stress(word, labels, arpabet_to_ipa(arpa), uk_got)
            self.assertEqual((us_got, uk_got), (us_want, uk_want), (word, labels))


class Phonetics(unittest.TestCase):
    def test_unstressed_some_is_a_weak_vowel(self):
        cases = [
            ("wholesome", "ˈhəʊlsʌm", "ˈhəʊlsəm"), ("troublesome", "ˈtrʌbəlsʌm", "ˈtrʌbəlsəm"),
            ("handsomely", "ˈhænsʌmli", "ˈhænsəmli"), ("awesome", "ˈɔːsʌm", "ˈɔːsəm"),
            # A stressed some, and some that is no ending, keep their vowel.
            ("cumbersome", "ˈkʌmbəˌsʌm", "ˈkʌmbəsəm"),
            ("somersault", "ˈsʌməsɔːlt", "ˈsʌməsɔːlt"), ("some", "sʌm", "sʌm"),
            ("handsome", "ˈhænsəm", "ˈhænsəm"),
        ]
        for word, uk, want in cases:
            self.assertEqual(mend_some(word, uk), want, word)

    def test_the_stress_mark_stands_at_a_compounds_join(self):
        cases = [
            ("yes-man", "ˈjɛˌsmæn", "ˈjɛsˌmæn"), ("plus-one", "ˈplʌˌswʌn", "ˈplʌsˌwʌn"),
            ("outrage", "ˈaʊˌtreɪdʒ", "ˈaʊtˌreɪdʒ"), ("uproar", "ˈʌˌprɔr", "ˈʌpˌrɔr"),
            ("outreach", "ˈaʊˌtriːtʃ", "ˈaʊtˌriːtʃ"), ("home-made", "ˌhəʊmˈmeɪd", "ˌhəʊmˈmeɪd"),
            ("self-esteem", "ˌsɛlfɪˈstiːm", "ˌsɛlfɪˈstiːm"), ("ice-cream", "ˌaɪsˈkriːm", "ˌaɪsˈkriːm"),
            ("make-up", "ˈmeɪˌkʌp", "ˈmeɪkˌʌp"), ("check-in", "ˈtʃɛˌkɪn", "ˈtʃɛkˌɪn"),
            ("break-through", "ˈbreɪkˌθruː", "ˈbreɪkˌθruː"), ("know-it-all", "ˈnəʊɪˌtɔːl", "ˈnəʊɪtˌɔːl"),
            ("heads-up", "ˈhɛdˌzʌp", "ˈhɛdzˌʌp"), ("uproot", "ʌˈpruːt", "ʌpˈruːt"),
            # Not a join: the longest onset stands (outrageous has no mark after out).
            ("outrageous", "aʊtˈreɪdʒəs", "aʊtˈreɪdʒəs"), ("upset", "ʌpˈsɛt", "ʌpˈsɛt"),
            ("estate", "ɪˈsteɪt", "ɪˈsteɪt"), ("hello", "həˈloʊ", "həˈloʊ"),
        ]
        for word, ipa, want in cases:
            self.assertEqual(mark_at_join(word, ipa), want, word)

    def test_british_ex_follows_the_american_stressed_ex(self):
        cases = [
            ("ˌɛkspəˈreɪʃən", "ɪkspəˈreɪʃən", "ˌɛkspəˈreɪʃən"),
            ("ˌɛgzəˈbɪʃən", "ɪgzɪˈbɪʃən", "ˌɛgzɪˈbɪʃən"),
            ("ˈɛkstrəˌkeɪt", "ˈɪkstrɪˌkeɪt", "ˈɛkstrɪˌkeɪt"),
            ("ˌɛgˌzɪˈstɛnʃəl", "ɪgzɪˈstɛnʃəl", "ˌɛgzɪˈstɛnʃəl"),
            # The stress right after ex- leaves it weak (expiry).
            ("ˌɛkˈspaɪri", "ɪkˈspaɪərɪ", "ɪkˈspaɪərɪ"),
            # An unstressed American ex- leaves the British /ɪk-/ (explain).
            ("ɪkˈspleɪn", "ɪkˈspleɪn", "ɪkˈspleɪn"),
        ]
        for us, uk, want in cases:
            self.assertEqual(mend_ex(us, uk), want, us)

    def test_a_borrowed_word_is_not_read_by_its_spelling(self):
        # CMUdict's other reading, with the /h/ (chutzpah).
        chutzpah = ["CH AH1 T S P AA2", "HH UH1 T S P AA2"]
        self.assertEqual(arpabet_to_ipa(pick_variant(chutzpah, ["n."], "chutzpah")), "ˈhʊtˌspɑ")
        self.assertEqual(arpabet_to_ipa(pick_variant(["CH ER1 P"], ["v."], "chirp")), "tʃɝp")
        # Or a respelling in the project's file, where CMUdict has no right reading.
        data = ProjectData(os.path.join(HERE, "..", "..", "content"))
        b = types.SimpleNamespace(data=data)
        for word in ("desecrate", "handkerchief"):
            self.assertTrue(said_as(b, word), word)


# CMUdict's readings of the compounds below and of their words.
COMPOUND_CMU = {
    "worthwhile": ["W ER1 TH W AY1 L"], "worth": ["W ER1 TH"], "while": ["W AY1 L", "HH W AY1 L"],
    "noteworthy": ["N OW1 T W ER2 DH IY0"], "note": ["N OW1 T"], "worthy": ["W ER1 DH IY0"],
    "bathroom": ["B AE1 TH R UW2 M"], "bath": ["B AE1 TH"], "room": ["R UW1 M"],
    "weekend": ["W IY1 K EH2 N D"], "week": ["W IY1 K"], "end": ["EH1 N D"],
    "northwest": ["N AO1 R TH W EH1 S T"], "north": ["N AO1 R TH"], "west": ["W EH1 S T"],
    "sweatshop": ["S W EH1 T SH AA2 P"], "sweat": ["S W EH1 T"], "shop": ["SH AA1 P"],
    "distress": ["D IH0 S T R EH1 S"], "dis": ["D IH1 S"], "tress": ["T R EH1 S"],
    "lipstick": ["L IH1 P S T IH2 K"], "lip": ["L IH1 P"], "stick": ["S T IH1 K"],
    "lips": ["L IH1 P S"], "tick": ["T IH1 K"],
    "impact": ["IH1 M P AE0 K T", "IH0 M P AE1 K T"], "imp": ["IH1 M P"], "act": ["AE1 K T"],
    "terrorism": ["T EH1 R ER0 IH2 Z AH0 M"], "terror": ["T EH1 R ER0"], "ism": ["IH1 Z AH0 M"],
    "snooze": ["S N UW1 Z"], "fest": ["F EH1 S T"], "big": ["B IH1 G"], "mouth": ["M AW1 TH"],
    "home": ["HH OW1 M"], "precious": ["P R EH1 SH AH0 S"], "ness": ["N EH1 S"],
}


class Compounds(unittest.TestCase):
    def test_the_stress_mark_of_a_closed_compound_stands_at_the_seam_of_its_words(self):
        # word, espeak-ng's British reading, US wanted, UK wanted
        cases = [
            ("worthwhile", "wɜːˈθwaɪl", "ˌwɝθˈwaɪl", "wɜːθˈwaɪl"),
            ("noteworthy", "ˈnəʊˌtwɜːðɪ", "ˈnoʊtˌwɝði", "ˈnəʊtˌwɜːðɪ"),
            ("bathroom", "ˈbɑːθruːm", "ˈbæθˌrum", "ˈbɑːθruːm"),
            ("weekend", "wiːˈkɛnd", "ˈwikˌɛnd", "wiːkˈɛnd"),
            # British drops the r of north: the seam is counted without it.
            ("northwest", "nɔːˈθwɛst", "ˌnɔrθˈwɛst", "nɔːθˈwɛst"),
            # t + ʃ written as one tʃ: the seam cannot be told, so the reading stays.
            ("sweatshop", "ˈswɛtʃɒp", "ˈswɛtˌʃɑp", "ˈswɛtʃɒp"),
            # An unstressed prefix, a prefix or suffix that is also a word, and a word
            # that splits two ways are no such compounds.
            ("distress", "dɪˈstrɛs", "dɪˈstrɛs", "dɪˈstrɛs"),
            ("impact", "ɪmˈpækt", "ɪmˈpækt", "ɪmˈpækt"),
            ("terrorism", "ˈtɛrəˌrɪzəm", "ˈtɛrəˌrɪzəm", "ˈtɛrəˌrɪzəm"),
            ("lipstick", "ˈlɪpstɪk", "ˈlɪpˌstɪk", "ˈlɪpstɪk"),
        ]
        is_word = lambda w: w in COMPOUND_CMU
        for word, uk, us_want, uk_want in cases:
            arpa = pick_variant(COMPOUND_CMU[word], ["v."] if word == "impact" else ["n."], word)
            seam = compound_seam(word, arpa, COMPOUND_CMU, is_word)
            got = mend_stress(word, ["n."], arpabet_to_ipa(arpa), uk, seam)
            self.assertEqual(got, (us_want, uk_want), word)

    def test_a_compound_espeak_misreads_takes_its_words_readings(self):
        is_word = lambda w: w in COMPOUND_CMU
        cases = [
            # A silent e read as a vowel, a diphthong reduced as in a place name.
            ("snoozefest", "ˈsnuzɛfɪst", ("snooze", "fest", "S N UW1 Z F EH2 S T")),
            ("bigmouth", "ˈbɪgməθ", ("big", "mouth", "B IH1 G M AW2 TH")),
            # Read right, or a suffix that is weak anyway.
            ("homeroom", "ˈhoʊmrum", None),
            ("preciousness", "ˈprɛʃəsnəs", None),
        ]
        for word, espeak_us, want in cases:
            self.assertEqual(compound_parts_reading(word, COMPOUND_CMU, is_word, espeak_us), want, word)
        self.assertEqual(arpabet_to_ipa("S N UW1 Z F EH2 S T"), "ˈsnuzˌfɛst")

    def test_british_re_again_keeps_its_long_vowel(self):
        # (gloss, synset lemmas, hypernyms, a verb sense, the stem's synonyms)
        forms = {"build": {"build", "built", "building"}, "cycle": {"cycle"}, "phrase": {"phrase", "phrases"},
                 "word": {"word", "words"}, "mind": {"mind", "minds"}, "view": {"view"},
                 "source": {"source"}, "read": {"read"}}
        cases = [
            ("rebuild", [("build again", ["rebuild"], {"construct", "build"}, True, set())], True),
            ("reread", [("read anew", ["reread"], {"read"}, True, set())], True),
            ("recycle", [("cause to repeat a cycle", ["recycle"], {"cycle"}, True, set())], True),
            # reword's stem is phrase's synonym: "in different words" says it.
            ("rephrase", [("express the same message in different words",
                           ["paraphrase", "rephrase", "reword"], {"repeat"}, True, {"phrase", "word"})], True),
            # A gloss that names the stem without "again" (remind), "again" without the
            # stem (review), "new" of a noun (resource): fused words.
            ("remind", [("put in the mind of someone", ["remind"], set(), True, set())], False),
            ("review", [("look at again; examine again", ["review", "reexamine"], {"analyze"}, True, {"view"})],
             False),
            ("resource", [("a new or reserve supply that can be drawn upon", ["resource"], set(), False, set())],
             False),
        ]
        for word, senses, want in cases:
            self.assertEqual(again_prefix(word, senses, lambda w: forms.get(w, set())), want, word)
        self.assertEqual(mend_again_uk("rɪˈfreɪz", "riˈfreɪz"), "ˌriːˈfreɪz")
        # The American has a weak re- too: the British stays.
        self.assertEqual(mend_again_uk("rɪˈnjuː", "rɪˈnu"), "rɪˈnjuː")

    def test_british_stress_follows_the_american_where_espeak_ng_misplaces_it(self):
        british = {"garage"}
        # word, labels, US, espeak-ng's British reading, British wanted
        cases = [
            ("downstairs", ["adv."], "ˌdaʊnˈstɛrz", "ˈdaʊnsteəz", "ˌdaʊnˈsteəz"),
            ("trustee", ["n."], "ˌtrʌˈsti", "ˈtrʌstiː", "ˌtrʌˈstiː"),
            ("forthcoming", ["adj."], "ˌfɔrθˈkʌmɪŋ", "ˈfɔːθkʌmɪŋ", "ˌfɔːθˈkʌmɪŋ"),
            ("fourteen", ["num."], "ˌfɔrˈtin", "ˈfɔːtiːn", "ˌfɔːˈtiːn"),
            # The syllable that lost the stress takes the American weak vowel.
            ("malarkey", ["n."], "məˈlɑrki", "ˈmælɑːkɪ", "məˈlɑːkɪ"),
            ("kerfuffle", ["n."], "kɚˈfʌfəl", "ˈkɜːfʌfəl", "kəˈfʌfəl"),
            # A verb: the unstressed re- is the American /rɪ-/.
            ("recall", ["v."], "rɪˈkɔl", "ˈriːkɔːl", "rɪˈkɔːl"),
            # A two-syllable loan noun with no American secondary: Britain's own stress.
            ("ballet", ["n."], "bæˈleɪ", "ˈbæleɪ", "ˈbæleɪ"),
            # The listed British stress, a reduced vowel there, a later British stress.
            ("garage", ["n."], "ˌgəˈrɑʒ", "ˈgærɑːʒ", "ˈgærɑːʒ"),
            ("banal", ["adj."], "bəˈnɑl", "ˈbeɪnəl", "ˈbeɪnəl"),
            ("magazine", ["n."], "ˈmægəˌzin", "ˌmægəˈziːn", "ˌmægəˈziːn"),
            # Syllables that do not line up (/ɪəʊ/ read as /ɪə/ + /ʊ/): left alone.
            ("grandiose", ["adj."], "ˌgrændiˈoʊs", "ˈgrændɪˌəʊs", "ˈgrændɪˌəʊs"),
        ]
        for word, labels, us, uk, want in cases:
            self.assertEqual(mend_stress(word, labels, us, uk, None, british)[1], want, word)

    def test_the_pronunciation_file_names_british_stresses_apart_from_respellings(self):
        import tempfile
        root = tempfile.mkdtemp()
        self.addCleanup(__import__("shutil").rmtree, root)
        with open(os.path.join(root, "pronunciations.tsv"), "w", encoding="utf-8") as f:
            f.write("# test\nFOMO\tfoe moe\ngarage\t(British stress)\n")
        data = ProjectData(root, lambda s: False)
        self.assertEqual((data.spoken, data.british_stress), ({"FOMO": "foe moe"}, {"garage"}))


if __name__ == "__main__":
    unittest.main()
