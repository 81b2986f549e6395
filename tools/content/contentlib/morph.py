"""English inflection: the forms a word takes in a sentence, for marking the word in
its example and for putting wrong options into the same form as the answer."""
import re

VOWELS = "aeiou"
PREFIXES = ("counter", "inter", "under", "over", "with", "fore", "down", "out", "mis", "pre",
            "off", "for", "re", "un", "up", "be", "by", "in")


def _double_final(word, stressed_last):
    return (len(word) >= 3 and word[-1] not in "wxy" + VOWELS and word[-2] in VOWELS
            and word[-3] not in VOWELS and stressed_last)


class Morph:
    def __init__(self, wordnet, irregular, cmu):
        self.wn = wordnet
        self.irregular = irregular   # base -> (past, participle)
        self.cmu = cmu

    def _stressed_last(self, word):
        pron = self.cmu.get(word)
        if not pron:
            return len(re.findall(r"[aeiouy]+", word)) <= 1
        vowels = [p for p in pron.split() if p[-1].isdigit()]
        return len(vowels) <= 1 or vowels[-1].endswith("1")

    def _american_single_l(self, w, ending):
        """traveled, but rebelled: CMUdict's own spelling when it has one, else the stress."""
        single, double = w + ending, w + "l" + ending
        if (single in self.cmu) != (double in self.cmu):
            return single in self.cmu
        return not self._stressed_last(w)

    def _exc(self, pos, base, test):
        for form in self.wn.base_of[pos].get(base, []):
            if test(form):
                return form
        return None

    def plural(self, w):
        irr = self._exc("n", w, lambda f: True)
        if irr:
            return irr
        if re.search(r"(s|x|z|ch|sh)$", w):
            return w + "es"
        if re.search(r"[^aeiou]y$", w):
            return w[:-1] + "ies"
        return w + "s"

    def third(self, w):
        if w == "be":
            return "is"
        if w == "have":
            return "has"
        if re.search(r"(s|x|z|ch|sh|o)$", w):
            return w + "es"
        if re.search(r"[^aeiou]y$", w):
            return w[:-1] + "ies"
        return w + "s"

    def ing(self, w):
        if "-" in w:
            head, last = w.rsplit("-", 1)
            return f"{head}-{self.ing(last)}"
        irr = self._exc("v", w, lambda f: f.endswith("ing"))
        if irr and irr == w + "ling" and w.endswith("l") and self._american_single_l(w, "ing"):
            irr = None
        if irr:
            return irr
        if w.endswith("ie"):
            return w[:-2] + "ying"
        if w.endswith("e") and not w.endswith(("ee", "ye", "oe")) and len(w) > 2:
            return w[:-1] + "ing"
        if _double_final(w, self._stressed_last(w)):
            return w + w[-1] + "ing"
        return w + "ing"

    def regular_past(self, w):
        # WordNet's spellings with a doubled consonant (travelled), not its respellings
        # of the stem (co-ordinated for coordinate).
        stem = w[:-1] if w[-1] in "ey" else w
        irr = self._exc("v", w, lambda f: f.endswith("ed") and f.startswith(stem))
        # American spelling, as the word lists: traveled, totaled, not WordNet's travelled.
        if irr and irr == w + "led" and w.endswith("l") and self._american_single_l(w, "ed"):
            irr = None
        if irr:
            return irr
        if w.endswith("e"):
            return w + "d"
        if re.search(r"[^aeiou]y$", w):
            return w[:-1] + "ied"
        if _double_final(w, self._stressed_last(w)):
            return w + w[-1] + "ed"
        return w + "ed"

    def past_forms(self, w):
        """(past, participle); alternatives joined with " or "."""
        if w in self.irregular:
            return self.irregular[w]
        if "-" in w:
            # name-drop, test-drive: the last part takes the ending.
            head, last = w.rsplit("-", 1)
            return tuple(" or ".join(f"{head}-{x.strip()}" for x in f.split(" or "))
                         for f in self.past_forms(last))
        derived = self.prefixed_irregular(w)
        if derived:
            return derived
        p = self.regular_past(w)
        return p, p

    def prefixed_irregular(self, w):
        """rebuild, undo, withhold, overhear: a prefix on an irregular verb keeps its forms,
        when WordNet lists the prefixed form (so relay and behave stay regular)."""
        listed = set(self.wn.base_of["v"].get(w, []))
        for prefix in PREFIXES:
            base = w[len(prefix):]
            if not w.startswith(prefix) or len(base) < 2:
                continue
            forms = self.irregular.get(base) or self.prefixed_irregular(base)
            if not forms:
                continue
            past, pp = (" or ".join(prefix + x.strip() for x in f.split(" or ")) for f in forms)
            # WordNet lists no form that equals the base (reset, input, forecast).
            unchanged = forms == (base, base)
            if unchanged or listed & {x.strip() for x in (past + " or " + pp).split(" or ")}:
                return past, pp
        return None

    def verb_forms(self, w):
        past, pp = self.past_forms(w)
        # WordNet's own spellings too (travelled), so its examples keep their marks.
        forms = {w, self.third(w), self.ing(w)} | set(self.wn.base_of["v"].get(w, []))
        for f in (past, pp):
            forms.update(x.strip() for x in f.split(" or "))
        if w == "be":
            forms.update(["am", "is", "are", "was", "were", "been", "being"])
        return forms

    def all_forms(self, w, labels):
        forms = {w}
        if "v." in labels:
            forms |= self.verb_forms(w)
        if "n." in labels:
            forms.add(self.plural(w))
        return forms

    def form_of(self, surface, base, labels):
        """Which form of base the surface text is: base, s, ing, past, pp, plural."""
        s = surface.lower()
        if s == base.lower():
            return "base"
        if "v." in labels and " " in base:
            # A phrase inflects its head: "broke the ice" is the past of "break the ice".
            for form in ("past", "pp", "ing", "third"):
                if s == self.inflect(base.lower(), form):
                    return form
        if "v." in labels:
            past, pp = self.past_forms(base)
            if s in [x.strip() for x in past.split(" or ")]:
                return "past"
            if s in [x.strip() for x in pp.split(" or ")]:
                return "pp"
            if s == self.ing(base):
                return "ing"
            if s == self.third(base):
                return "third"
            # WordNet's other spellings (marvelled): still a past or an -ing form.
            if s in self.wn.base_of["v"].get(base, []):
                if s.endswith("ing"):
                    return "ing"
                if s.endswith("ed"):
                    return "past"
        if "n." in labels and s == self.plural(base):
            return "plural"
        return "other"

    def inflect(self, base, form):
        """base put into form; phrases inflect their first word."""
        head, sep, rest = base.partition(" ")
        if form == "base" or form == "other":
            out = head
        elif form == "plural":
            words = base.split(" ")
            return " ".join(words[:-1] + [self.plural(words[-1])])
        elif form == "third":
            out = self.third(head)
        elif form == "ing":
            out = self.ing(head)
        elif form == "past":
            out = self.past_forms(head)[0].split(" or ")[0]
        elif form == "pp":
            out = self.past_forms(head)[1].split(" or ")[0]
        else:
            out = head
        return out + sep + rest
