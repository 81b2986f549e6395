"""English inflection: the forms a word takes in a sentence, for marking the word in
its example and for putting wrong options into the same form as the answer."""
import glob
import os
import re

VOWELS = "aeiou"
SCOWL = "/usr/share/dict/scowl"
# Sizes up to this are words in common use; an inflection SCOWL lists only further out
# (informations, logics, camerae, wools) is not one English writes.
COMMON_SIZE = 60
# The few irregular plurals WordNet's exception list leaves out.
PLURALS = {"person": "people"}
# Words that open a noun phrase that is a whole idiom ("a piece of cake", "the last
# straw"): it has no plural of its own.
NP_OPENERS = ("a", "an", "the", "my", "your", "his", "her", "its", "our", "their", "one's",
              "sb's", "no", "some", "all")
# A noun phrase whose head stands before such a word pluralises the head:
# pieces of cake, mothers-in-law, passers-by.
HEAD_BEFORE = ("of", "in", "on", "for", "to", "with", "at", "from", "by", "under", "over")
# What a sentence puts in place of an idiom's one's and oneself.
POSSESSIVES = ("my", "your", "his", "her", "its", "our", "their")
REFLEXIVES = ("myself", "yourself", "himself", "herself", "itself", "ourselves", "yourselves",
              "themselves", "oneself")
# What stands before a participle: have, and a passive's be.
PERFECT = {"have", "has", "had", "having", "been", "was", "were", "be", "being", "is", "are", "am"}
ADVERBS_BEFORE_VERB = {"always", "never", "just", "already", "ever", "not", "n't", "finally", "really",
                       "recently", "also", "only", "still", "often", "all", "you", "we", "they", "i",
                       "he", "she", "it"}
# Determiners that count what follows them.
COUNTING = {"a", "an", "one", "each", "every", "another", "two", "three", "four", "five",
            "several", "many", "few", "these", "those"}
# "one" as a subject inside an idiom: bite off more than one can chew.
GENERIC_ONE = re.compile(r"\bone (can|could|comes|has|is|does|will|would|goes|gets|knows)\b")
# Stand-ins for the object, the possessor or a clause in an idiom's dictionary form.
PLACEHOLDER = re.compile(r"\b(sb|sb's|sth|one's|oneself|someone|someone's|somebody|somebody's|"
                         r"something)\b")


def scowl_sizes(root=SCOWL):
    """Word -> the smallest SCOWL size that lists it (English and American spellings;
    the British-only lists are left out, so travelled loses to traveled)."""
    size = {}
    for path in glob.glob(os.path.join(root, "english-words.*")) + \
            glob.glob(os.path.join(root, "american-words.*")):
        lv = int(path.rsplit(".", 1)[1])
        with open(path, encoding="utf-8", errors="replace") as f:
            for w in f:
                w = w.strip()
                if w and size.get(w, 999) > lv:
                    size[w] = lv
    return size
PREFIXES = ("counter", "inter", "under", "over", "with", "fore", "down", "out", "mis", "pre",
            "off", "for", "re", "un", "up", "be", "by", "in")


def _double_final(word, stressed_last):
    return (len(word) >= 3 and word[-1] not in "wxy" + VOWELS and word[-2] in VOWELS
            and word[-3] not in VOWELS and stressed_last)


class Morph:
    def __init__(self, wordnet, irregular, cmu, sizes=None):
        self.wn = wordnet
        self.irregular = irregular   # base -> (past, participle)
        self.cmu = cmu
        self._sizes = sizes
        # Phrases seen counted ("a power couple") and plurals seen ("got pink slips");
        # None: no texts read.
        self.counted_phrases = None

    @property
    def sizes(self):
        if self._sizes is None:
            self._sizes = scowl_sizes()
        return self._sizes

    def _size(self, form):
        return self.sizes.get(form, self.sizes.get(form.lower(), 999))

    def _listed_or(self, first, *others):
        """first, unless SCOWL lists it at no common size and lists one of the others
        there (benefitting, debutting, taxying lose; singeing keeps its e)."""
        if self._size(first) <= COMMON_SIZE:
            return first
        best = self._commonest(list(others)) if others else first
        return best if self._size(best) <= COMMON_SIZE else first

    def _commonest(self, candidates):
        """The spelling SCOWL lists at the smallest size; on a tie, or where it lists
        none, the first (the rule's own)."""
        best = candidates[0]
        for c in candidates[1:]:
            if self._size(c) < self._size(best):
                best = c
        return best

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

    def _regular_plural(self, w):
        if re.search(r"[aeiou]z$", w):
            return self._listed_or(w + "zes", w + "es")     # quizzes, whizzes
        if re.search(r"(s|x|z|ch|sh)$", w):
            return w + "es"
        if re.search(r"[^aeiou]y$", w):
            return w[:-1] + "ies"
        return w + "s"

    def plural_candidates(self, w):
        """Every plural spelling the word may take: the table's (people), WordNet's
        exceptions (knives, cacti, camerae, pease), then the rule's. A form equal to the
        word (WordNet's gas) is none: SCOWL cannot tell sheep from wool."""
        out = [PLURALS[w]] if w in PLURALS else []
        out += [f for f in self.wn.base_of["n"].get(w, []) if f != w]
        out.append(self._regular_plural(w))
        if w.endswith("o") and not w.endswith(("oo", "eo", "io")):
            out.append(w + "es")    # potatoes, heroes; the exceptions list has most
        return list(dict.fromkeys(out))

    def is_plural(self, w):
        """rays, veggies, folks: already the plural of a noun WordNet knows."""
        if w.lower() != w or not w.endswith("s") or w.endswith(("ss", "us", "is")):
            return False
        for stem in (w[:-1], w[:-2], w[:-3] + "y", w[:-3] + "f", w[:-3] + "fe"):
            if len(stem) > 2 and self.wn.senses.get((stem, "n")) and w in self.plural_candidates(stem):
                return True
        listed = getattr(self.wn, "exc", {}).get("n", {}).get(w, [])
        return any(self.wn.senses.get((b, "n")) for b in listed if b != w)

    def count_phrases(self, texts):
        """Reads which phrases of two to four words the texts count: after a, an, one,
        each, every or another, or after a number; and which they write in the plural.
        A phrase noun takes a plural only when seen so, since SCOWL lists no phrases
        (monkey business, small talk are not counted)."""
        counted, seen = set(), set()
        for t in texts:
            words = re.findall(r"[a-z]+(?:[-'][a-z]+)*", t.lower())
            for i, w in enumerate(words):
                for n in (2, 3, 4):
                    gram = words[i + 1:i + 1 + n]
                    if len(gram) == n and w in COUNTING:
                        counted.add(" ".join(gram))
                    gram = words[i:i + n]
                    if len(gram) == n and gram[-1].endswith("s"):
                        seen.add(" ".join(gram))
        self.counted_phrases = (counted, seen)

    def plural(self, w):
        """The plural English writes, or None for a noun it does not count (wool,
        richness, quiet quitting, a piece of cake).

        One word: of the rule's spelling and the exception lists', the one SCOWL lists
        at the smallest size (cameras, not camerae; cacti; crescendos); none when SCOWL
        lists the plural only far rarer than the word itself (informations, logics).
        A word already plural (rays) stays as it is. A phrase pluralises its head:
        its last word, or the word before a linking preposition (pieces of advice,
        mothers-in-law); a phrase opening with an article or a possessive is an idiom
        with none, and so is one whose head is an -ing word (quiet quitting)."""
        if " " in w or re.search(r"-(" + "|".join(HEAD_BEFORE) + r")(-|$)", w):
            sep = " " if " " in w else "-"
            words = w.split(sep)
            if words[0].lower() in NP_OPENERS or PLACEHOLDER.search(w) or GENERIC_ONE.search(w):
                return None
            k = len(words) - 1
            for i, x in enumerate(words[1:], 1):
                if x in HEAD_BEFORE:
                    k = i - 1
                    break
            head = words[k]
            if head.endswith("ing") or not re.fullmatch(r"[A-Za-z]+(-[A-Za-z]+)?", head):
                return None
            p = self.plural(head)
            if p is None:
                return None
            out = sep.join(words[:k] + [p] + words[k + 1:])
            if sep == " " and self.counted_phrases is not None and \
                    w.lower() not in self.counted_phrases[0] and out.lower() not in self.counted_phrases[1]:
                return None
            return out
        if "-" in w:
            head, last = w.rsplit("-", 1)
            p = self.plural(last) if last.isalpha() else None
            return None if p is None else f"{head}-{p}"
        if self.is_plural(w):
            return w
        best = self._commonest(self.plural_candidates(w))
        size, own = self._size(best), self._size(w)
        if size > COMMON_SIZE and size > own:
            return None
        return best

    def third(self, w):
        if w == "be":
            return "is"
        if w == "have":
            return "has"
        if re.search(r"[aeiou]z$", w):
            return self._listed_or(w + "zes", w + "es")     # quizzes, whizzes
        if re.search(r"(s|x|z|ch|sh)$", w):
            return w + "es"
        if re.search(r"[^aeiou]y$", w):
            return w[:-1] + "ies"
        if w.endswith("o"):
            # goes, echoes, vetoes; but woos, radios, tattoos
            return self._listed_or(w + "es", w + "s") if w[-2:-1] not in VOWELS else w + "s"
        return w + "s"

    def ing(self, w):
        if "-" in w:
            head, last = w.rsplit("-", 1)
            return f"{head}-{self.ing(last)}"
        irr = self._exc("v", w, lambda f: f.endswith("ing"))
        if w.endswith("e") and self._size(w + "ing") <= COMMON_SIZE:
            return w + "ing"        # singeing: singing is sing's
        if irr and irr == w + "ling" and w.endswith("l") and self._american_single_l(w, "ing"):
            irr = None
        if irr:
            # WordNet's British doubling (benefitting, worshipping) and respellings
            # (co-ordinating, taxying) lose to the spelling the word lists give.
            return self._listed_or(irr, self._regular_ing(w), w + "ing")
        ing = self._regular_ing(w)
        # debuting, not debutting: a doubling the word lists do not know loses.
        return self._listed_or(ing, w + "ing") if ing == w + w[-1] + "ing" else ing

    def _regular_ing(self, w):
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
            return self._listed_or(irr, self._regular_ed(w), w + "ed")
        ed = self._regular_ed(w)
        return self._listed_or(ed, w + "ed") if ed == w + w[-1] + "ed" else ed

    def _regular_ed(self, w):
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
            # Every spelling, so a sentence's "peas" or "gases" is still marked.
            forms.update(self.plural_candidates(w) if " " not in w else [])
            p = self.plural(w)
            if p:
                forms.add(p)
        return forms

    def head_forms(self, head):
        """form -> the spellings of a verb in it (all alternatives, WordNet's too)."""
        past, pp = self.past_forms(head)
        listed = self.wn.base_of["v"].get(head, [])
        return {
            "base": {head},
            "past": {x.strip() for x in past.split(" or ")} | {f for f in listed if f.endswith("ed")},
            "pp": {x.strip() for x in pp.split(" or ")},
            "ing": {self.ing(head)} | {f for f in listed if f.endswith("ing")},
            "third": {self.third(head)},
        }

    def _phrase_match(self, surface, base):
        """(form, fillers) where surface is base with its head inflected and its
        stand-ins filled ("gave me the cold shoulder" for "give sb the cold shoulder":
        past, {"sb": "me"}); None where it is not."""
        words = base.lower().split(" ")
        parts, groups = [], []
        for i, w in enumerate(words[1:], 1):
            prev = words[i - 1]
            if w in ("sb", "sth", "someone", "somebody", "something") or (
                    w == "one" and GENERIC_ONE.search(" ".join(words[i:i + 2]))):
                groups.append("sth" if w in ("sth", "something") else "one" if w == "one" else "sb")
                parts.append(r"(?:\s+(.+?))?")
            elif w in ("sb's", "someone's", "somebody's"):
                groups.append("sb's")
                parts.append(r"\s+(.+?'s|" + "|".join(POSSESSIVES) + ")")
            elif w == "one's":
                groups.append("one's")
                parts.append(r"\s+(" + "|".join(POSSESSIVES + ("one's",)) + ")")
            elif w == "oneself":
                groups.append("oneself")
                parts.append(r"\s+(" + "|".join(REFLEXIVES) + ")")
            elif prev == "one" and GENERIC_ONE.search(prev + " " + w):
                parts.append(r"\s+\S+")      # can -> could, comes -> come
            else:
                # tighten one's belt: tighten our belts
                parts.append(r"\s+" + re.escape(w) + r"(?:e?s)?")
        if not groups:
            return None
        rest = "".join(parts)
        for form, spellings in self.head_forms(words[0]).items():
            head = "|".join(re.escape(x) for x in sorted(spellings, key=len, reverse=True))
            m = re.fullmatch(r"(?:" + head + ")" + rest, surface, flags=re.IGNORECASE)
            if m:
                fillers = {}
                for g, value in zip(groups, m.groups()):
                    if value and g not in fillers:
                        fillers[g] = value
                return form, fillers
        return None

    def fillers(self, surface, base):
        """What the answer puts in place of its dictionary form's sb, sth, one's and
        oneself; options with a stand-in of their own take the same."""
        if " " not in base:
            return {}
        found = self._phrase_match(surface, base)
        return found[1] if found else {}

    def form_of(self, surface, base, labels):
        """Which form of base the surface text is: base, s, ing, past, pp, plural."""
        s = surface.lower()
        if s == base.lower():
            return "base"
        if "v." in labels and " " in base:
            found = self._phrase_match(surface, base)
            if found:
                return found[0]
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
        if "n." in labels and (s == self.plural(base) or " " not in base and s in
                               [c.lower() for c in self.plural_candidates(base)]):
            return "plural"
        return "other"

    def form_in(self, sentence, surface, base, labels):
        """form_of, with the words before the blank read: after a form of have (or a
        passive be) a past that is also the participle is the participle ("I've always
        <looked up to>", "I've never <set foot in>"), so options take theirs (gone, not
        went)."""
        form = self.form_of(surface, base, labels)
        if form not in ("past", "base") or "v." not in labels:
            return form
        m = re.search(r"<[^<>]*>", sentence)
        before = re.findall(r"[a-z']+", sentence[:m.start()].lower()) if m else []
        while before and before[-1] in ADVERBS_BEFORE_VERB:
            before.pop()
        if not before or not (before[-1] in PERFECT or before[-1].endswith("'ve")):
            return form
        if form == "base" and before[-1] not in ("have", "has", "had", "having") and \
                not before[-1].endswith("'ve") and labels[0] != "v.":
            return form     # "She was <upset>": the adjective, as likely as the verb
        head = surface.lower().split(" ")[0]
        return "pp" if head in self.head_forms(base.lower().split(" ")[0])["pp"] else form

    def fill(self, phrase, fillers):
        """An option phrase with its stand-ins given the answer's words ("pull sb's leg"
        beside "gave me the cold shoulder": "pull my leg"), or None where the answer
        gives nothing that reads right in their place (one's, a generic one)."""
        out = []
        words = phrase.split(" ")
        for i, w in enumerate(words):
            low = w.lower()
            sb, poss = fillers.get("sb"), fillers.get("sb's")
            own = fillers.get("one's") or _possessive(fillers.get("oneself"))
            if low == "sb":
                w = sb or _object(poss) or "someone"
            elif low == "sb's":
                w = poss or _possessive(sb) or "someone's"
            elif low == "sth":
                w = fillers.get("sth") or "something"
            elif low == "one's":
                if not own or own == "one's":
                    return None
                w = own
            elif low == "oneself":
                w = fillers.get("oneself") or _reflexive(own)
                if not w:
                    return None
            elif low == "one" and GENERIC_ONE.search(" ".join(words[i:i + 2])):
                return None
            out.append(w)
        return " ".join(out)

    def inflect(self, base, form, fillers=None):
        """base put into form; phrases inflect their first word, and their stand-ins
        (sb, one's) take the answer's fillers. None where the form does not exist: a
        noun English does not count has no plural, a phrase's stand-in no filler."""
        if " " in base and (PLACEHOLDER.search(base) or GENERIC_ONE.search(base)):
            base = self.fill(base, fillers or {})
            if base is None:
                return None
        head, sep, rest = base.partition(" ")
        if head.lower() in BASE_ONLY and form in ("third", "ing", "past", "pp"):
            return None
        if form == "base" or form == "other":
            out = head
        elif form == "plural":
            return self.plural(base)
        elif form == "third":
            out = self.third(head)
        elif form == "ing":
            out = self.ing(head)
        elif form in ("past", "pp"):
            forms = self.past_forms(head)[0 if form == "past" else 1].split(" or ")
            # lie down, lie low, lie ahead: the lie of lay and lain, not of lied
            lying_down = head == "lie" and rest and not rest.startswith(("to ", "through ", "about "))
            out = forms[-1 if lying_down else 0].strip()
        else:
            out = head
        return out + sep + rest


# Verbs English uses in the base form only ("Beware of the dog"): SCOWL lists bewared
# and bewares, but no one writes them.
BASE_ONLY = {"beware"}

PRONOUN_FORMS = [("me", "my", "myself"), ("you", "your", "yourself"), ("him", "his", "himself"),
                 ("her", "her", "herself"), ("it", "its", "itself"), ("us", "our", "ourselves"),
                 ("them", "their", "themselves")]


def _possessive(word):
    if not word:
        return None
    low = word.lower()
    for obj, poss, refl in PRONOUN_FORMS:
        if low in (obj, refl):
            return poss
    return None if low in REFLEXIVES else word + "'s"


def _object(possessive):
    if not possessive:
        return None
    low = possessive.lower()
    for obj, poss, _refl in PRONOUN_FORMS:
        if low == poss:
            return obj
    return possessive[:-2] if low.endswith("'s") else None


def _reflexive(possessive):
    if not possessive:
        return None
    for _obj, poss, refl in PRONOUN_FORMS:
        if possessive.lower() == poss:
            return refl
    return None
