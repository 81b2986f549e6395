"""The phonetics rules, one table of cases per kind of fault: python3 -m unittest discover tools/content/tests"""
import os
import sys
import types
import unittest

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, HERE)

from contentlib.assemble import said_as  # noqa: E402
from contentlib.phonetics import (arpabet_to_ipa, mark_at_join, mend_ex, mend_some,  # noqa: E402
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


if __name__ == "__main__":
    unittest.main()
