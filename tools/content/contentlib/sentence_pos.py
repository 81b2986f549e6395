"""The part of speech a row's sentence gives its word, where the sentence says it
plainly: a determiner before the word and nothing after it that it could describe
("He fell with a <thump>."), a modal, "to" or a subject pronoun before the bare
word ("The parrot can <mimic> my voice."), or the word's past form ("<percolated>"). compromise (npm) tags the words; the
builder only trusts its tag when the neighbours agree and WordNet has the word in
that part of speech."""
import json
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
TAGS = (("Verb", "v."), ("Adjective", "adj."), ("Adverb", "adv."), ("Noun", "n."))
WN = {"n.": "n", "v.": "v", "adj.": "a", "adv.": "r"}
DETERMINERS = {"a", "an", "the", "his", "her", "my", "your", "our", "their", "its", "this",
               "that", "no", "every", "each"}
AFTER_A_NOUN = {"of", "about", "at", "in", "on", "to", "with", "from", "for", "over", "and",
                "or", "but", "that", "as", "by", "into", "during", "after", "before", "like",
                "near", "under", "behind", "when", "who", "which"}
BEFORE_A_VERB = {"to", "can", "could", "will", "would", "should", "must", "may", "might", "not",
                 "don't", "didn't", "let's", "i", "you", "we", "they", "please", "won't",
                 "can't", "never"}
# Words after which "to" is a preposition before a noun.
TO_A_NOUN = {"listen", "listens", "listened", "listening", "belong", "belongs", "belonged", "go",
             "goes", "went", "going", "come", "comes", "came", "coming", "talk", "talks", "talked",
             "talking", "speak", "speaks", "spoke", "reply", "replied", "thanks", "next", "due",
             "according", "close", "similar", "addicted", "married", "related", "welcome", "back"}
PAST_FORMS = {"forgot", "went", "came", "saw", "knew", "got", "made", "took", "said", "told",
              "thought", "felt", "left", "lost", "ran", "gave", "found", "did", "had", "was", "were"}
AROUND = re.compile(r"(\S*)\s*<([^>]+)>\s*(\S*)")


def tags_of(sentences):
    """compromise's tags of each sentence's first marked word (None without node)."""
    script = os.path.join(HERE, "blank_pos.mjs")
    try:
        done = subprocess.run(["node", script], input=json.dumps(sentences).encode(),
                              capture_output=True, check=True, cwd=os.path.dirname(HERE))
        return json.loads(done.stdout)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return None


def plain_reading(sentence, word, tagged):
    """The label the neighbours of the marked word confirm, or None."""
    m = AROUND.search(sentence)
    if not m or not tagged:
        return None
    before = re.sub(r"[^a-z']", "", m.group(1).lower().replace("\u2019", "'"))
    after = m.group(3).lower()
    after_word = re.sub(r"[^a-z']", "", after)
    if tagged == "n." and before in DETERMINERS and \
            (after_word == "" or after_word in AFTER_A_NOUN or after[:1] in ".,;!?"):
        return "n."
    if tagged == "v." and before in BEFORE_A_VERB and m.group(2).lower() == word.lower():
        # "listens to <jazz>": to is a preposition there.
        prior = re.search(r"(\S+)\s+to\s*<", sentence)
        if before == "to" and prior and prior.group(1).lower() in TO_A_NOUN:
            return None
        # "I <plumb> forgot": a past form follows, so the word is an adverb of it (an
        # -ed form may be an adjective: "You <seem> tired").
        if after_word in PAST_FORMS:
            return None
        return "v."
    # An adverb standing first before a comma, or last in its clause ("<Nowadays>,
    # most people ...", "call me <beforehand> if ...").
    if tagged == "adv." and m.group(2).lower() == word.lower() and \
            ((before == "" and after[:1] == ",") or after[:1] in ".,;!?" or after_word in ADVERB_AFTER):
        return "adv."
    return None


ADVERB_AFTER = {"if", "when", "because", "before", "after", "and", "but", "so", "than"}


def adverb_place(sentence, word):
    """adv. for a word that opens its sentence before a comma, or closes its clause
    after no determiner; else None."""
    m = AROUND.search(sentence)
    if not m or m.group(2).lower() != word.lower():
        return None
    before = re.sub(r"[^a-z']", "", m.group(1).lower())
    after = m.group(3).lower()
    after_word = re.sub(r"[^a-z']", "", after)
    if before in DETERMINERS or before in ("of", "to", "for", "in", "on", "at", "with"):
        return None
    if (before == "" and after[:1] == ",") or (before and (after[:1] in ".,;!?" or after == ""
                                                         or after_word in ADVERB_AFTER)):
        return "adv."
    return None


def sentence_labels(b, rows):
    """{row id: label} for the rows whose sentence plainly uses the word as a part of
    speech WordNet knows for it; also the problem text when compromise cannot run."""
    tags = tags_of([r.sentence for r in rows])
    if tags is None:
        return {}, "sentence parts of speech skipped: node or compromise is missing"
    out = {}
    for r, t in zip(rows, tags):
        tagged = next((lab for tag, lab in TAGS if tag in t), None)
        lab = plain_reading(r.sentence, r.word, tagged)
        # A past form of the word is its verb ("The news <percolated> through").
        m = AROUND.search(r.sentence)
        if not lab and tagged == "v." and "PastTense" in t and m and m.group(2).lower() != r.word.lower() \
                and b.morph.form_of(m.group(2), r.word, ["v."]) in ("past", "pp"):
            lab = "v."
        key = r.word.replace(" ", "_")
        # compromise reads some adverbs WordNet cannot rank as nouns or verbs
        # ("<Nowadays>, most ...", "call me <beforehand> if ..."): where WordNet has no
        # tagged sense of the word, its place in the sentence decides.
        if not lab and not b.wn.frequency(key) and (key, "r") in b.wn.senses:
            lab = adverb_place(r.sentence, r.word)
        if lab and any(letter == WN[lab] or (lab == "adj." and letter == "s")
                       for letter, _t, _s in b.wn.lemma_pos(key)):
            out[r.id] = lab
    return out, None
