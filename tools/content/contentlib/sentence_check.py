"""Finds example sentences that are not whole sentences: WordNet's noun-phrase
fragments ("A thick <swad> of plants."), clauses that lost their subject, ellipses,
a missing verb ("There no other alternative."), and marks on a word that is not the
row's. The grammar comes from compromise (npm), run once over all sentences."""
import json
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
RELATIVE = {"that", "which", "who", "whom", "whose", "where", "when"}
# Formulas a learner says as they are ("Nice to meet you.").
SHORT_FORMULA_WORDS = 4
FORMULA_STARTS = {"sorry", "thanks", "congratulations", "welcome", "cheers", "goodbye", "hello"}


def plain(sentence):
    return sentence.replace("<", "").replace(">", "")


def shapes(sentences):
    """compromise's reading of each sentence, or None when node or compromise is missing."""
    script = os.path.join(HERE, "sentence_shape.mjs")
    try:
        done = subprocess.run(["node", script], input=json.dumps(sentences).encode(),
                              capture_output=True, check=True, cwd=os.path.dirname(HERE))
    except (OSError, subprocess.CalledProcessError) as e:
        detail = getattr(e, "stderr", b"") or b""
        return None, f"sentence check skipped: {e} {detail.decode(errors='replace')[:200]}"
    return json.loads(done.stdout), None


def shape_fault(b, sentence, shape):
    """Why a sentence is not a whole sentence, or "" when it is one."""
    s = plain(sentence).strip()
    words = re.findall(r"[A-Za-z']+", s)
    if "..." in s or "\u2026" in s:
        return "ellipsis"
    if re.search(r"\(or |`|\be\.g\.", s):
        return "dictionary note in the sentence"
    if not words:
        return "no words"
    lw0 = words[0].lower()
    verbs = shape["verbs"]
    finite = [v for v in verbs if not v.get("infinitive") and v.get("form") != "gerund"]
    # compromise misses some verbs ("The restaurant serves Italian food."); an
    # exclamation needs none ("What a lovely day!").
    if not finite and not s.endswith("!") and lw0 not in FORMULA_STARTS \
            and not VerbScan(b).finds_verb(words):
        if not verbs:
            return "no verb"
        if len(words) > SHORT_FORMULA_WORDS:
            return "no finite verb"
    first = shape["first"]
    lw = [w.lower() for w in words]
    starts_finite = "Verb" in first and ("PastTense" in first or "Copula" in first
                                         or ("PresentTense" in first and lw[0].endswith("s")
                                             and not lw[0].endswith("ss")))
    # "Planes were flying", "Taken individually, the rooms were": the first word is
    # the subject, or a clause with its own subject follows the comma.
    subject_follows = (len(lw) > 1 and (lw[1] in AUX or VerbScan(b).base_verb(lw[1]))) or ("," in s and any(
        v.get("before") not in ("", "and", "or", "but") for v in finite[1:]))
    if starts_finite and "?" not in s and finite and finite[0].get("before") == "" \
            and finite[0].get("form") != "imperative" and not subject_follows \
            and lw[0] not in FORMULA_STARTS:
        return "no subject"
    if words and words[0].lower() in ("a", "an") and finite \
            and all(v.get("before") in RELATIVE for v in finite):
        return "noun phrase only"
    return ""


AUX = {"am", "is", "are", "was", "were", "has", "have", "had", "do", "does", "did", "will",
       "would", "can", "could", "shall", "should", "may", "might", "must"}
NOT_SUBJECT = {"a", "an", "the", "this", "that", "these", "those", "my", "your", "his", "her",
               "its", "our", "their", "of", "in", "on", "at", "by", "for", "with", "from", "to",
               "into", "between", "and", "or", "but", "so", "very", "too", "not", "no", "some",
               "any", "every", "each", "than", "as", "about", "over", "under", "after", "before"}
CONTRACTED = {"it", "he", "she", "that", "there", "here", "what", "who", "where", "everything",
              "something", "nothing", "everyone", "someone", "let"}
PRONOUNS = {"i", "you", "we", "they", "he", "she", "it", "people", "everyone", "nobody"}


class VerbScan:
    """A second look for a finite verb after a noun or pronoun, in the words
    compromise read as nouns: "-s" and "-ed" forms and irregular pasts of WordNet
    verbs, a plain verb after a plural, and an imperative at the start."""

    def __init__(self, b):
        self.b = b
        wn = b.wn
        self.is_verb = lambda w: (w, "v") in wn.senses
        self.is_noun = lambda w: (w, "n") in wn.senses or bool(wn.exc["n"].get(w))
        self.is_adj = lambda w: (w, "a") in wn.senses

    def base_verb(self, w):
        wn = self.b.wn
        for base in wn.exc["v"].get(w, []):
            if self.is_verb(base):
                return base
        for base, (past, pp) in self.b.data.irregular.items():
            if w in [x.strip() for x in (past + " or " + pp).split(" or ")]:
                return base
        cands = []
        if w.endswith("s"):
            cands += [w[:-1], w[:-2] if w.endswith("es") else "", w[:-3] + "y" if w.endswith("ies") else ""]
        if w.endswith("ed"):
            cands += [w[:-2], w[:-1], w[:-3] if len(w) > 4 and w[-3] == w[-4] else "",
                      w[:-3] + "y" if w.endswith("ied") else ""]
        for c in cands:
            if c and self.is_verb(c):
                return c
        return None

    def plural(self, w):
        if self.b.wn.exc["n"].get(w):
            return True
        return w.endswith("s") and any(self.is_noun(c) for c in (w[:-1], w[:-2], w[:-3] + "y"))

    def finds_verb(self, words):
        lw = [w.lower() for w in words]
        if any(w.endswith(("n't", "'re", "'m", "'ve", "'ll", "'d")) for w in lw) or any(
                w.endswith("'s") and w[:-2] in CONTRACTED for w in lw):
            return True
        if lw[0] == "please" or (self.is_verb(lw[0]) and not self.is_noun(lw[0])):
            return True
        # An imperative whose verb is also a noun: "Spread butter on the bread."
        if self.is_verb(lw[0]) and len(lw) > 2 and lw[1] not in ("of", "and", "or", "for", "in", "to"):
            return True
        for i in range(1, len(lw)):
            w, prev = lw[i], lw[i - 1].removesuffix("'s")
            if prev in NOT_SUBJECT or (self.is_adj(prev) and not self.is_noun(prev)):
                continue
            if not (self.is_noun(prev) or prev in PRONOUNS or self.plural(prev)):
                continue
            if w != lw[i] or w in NOT_SUBJECT:
                continue
            if w not in ("is", "was") and w.endswith(("s", "ed")) or self.b.wn.exc["v"].get(w):
                if self.base_verb(w):
                    return True
            elif self.is_verb(w) and (self.plural(prev) or prev in PRONOUNS) and not w.endswith("ing"):
                return True
            elif w in ("hurt", "cut", "put", "set", "spread", "let", "hit", "cost", "shut", "rose"):
                return True
        return False


def marked_fault(b, row):
    """A mark that holds no form of the row's word."""
    parts = re.findall(r"<([^<>]*)>", row.sentence)
    if not parts:
        return "word not marked"
    word = row.word.lower()
    if " " in word or "-" in word or "'" in word or word != row.word:
        return ""
    forms = {f.lower() for f in b.morph.all_forms(row.word, ["n.", "v."])}
    forms |= comparisons(word) | {word + "s", word + "es"}
    # American spelling keeps a single l where WordNet lists the British double.
    forms |= {f.replace("lled", "led").replace("lling", "ling") for f in forms}
    forms |= {f + "'s" for f in list(forms)} | {f + "'" for f in list(forms) if f.endswith("s")}
    for p in parts:
        if p.lower() not in forms:
            return f"marked <{p}> is not a form of {row.word}"
    return ""


def comparisons(w):
    stems = {w, w[:-1] + "i" if w.endswith("y") else w, w[:-1] if w.endswith("e") else w}
    if len(w) >= 3 and w[-1] not in "aeiouwxy" and w[-2] in "aeiou" and w[-3] not in "aeiou":
        stems.add(w + w[-1])
    return {s + e for s in stems for e in ("er", "est")} | {w + "ly"}


def broken_sentences(b, rows):
    """[(row, reason)] for every row whose sentence is not a whole sentence, and a log
    line when the grammar check could not run."""
    out = []
    for r in rows:
        if r.sources.get("sentence", "").startswith("missing"):
            out.append((r, "the builder's stand-in sentence"))
    flagged = {r.id for r, _ in out}
    rest = [r for r in rows if r.id not in flagged]
    read, problem = shapes([plain(r.sentence) for r in rest])
    for k, r in enumerate(rest):
        why = marked_fault(b, r)
        if not why and read is not None:
            why = shape_fault(b, r.sentence, read[k])
        if why:
            out.append((r, why))
    out.sort(key=lambda x: x[0].id)
    return out, problem
