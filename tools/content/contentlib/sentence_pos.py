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
# Words that open a noun phrase: what follows them, past any adjectives, is its noun
# ("in first <gear>", "the first <draft>", "a big <grin>").
NOUN_OPENERS = DETERMINERS | {"these", "those", "some", "any", "another", "one", "two", "three", "four",
                              "five", "six", "seven", "eight", "nine", "ten", "first", "second",
                              "third", "fourth", "fifth", "last", "next"}
ORDINALS = {"first", "second", "third", "fourth", "fifth", "last", "next"}
# An 's that is "is" or "us" ("It's <normal> to ...", "Let's <go>"), not a possessive.
CONTRACTIONS = {"it's", "that's", "he's", "she's", "what's", "there's", "here's", "who's", "where's",
                "let's", "how's", "when's", "why's", "this's"}
# After a noun: a verb of the clause it is the subject of ("The first <draft> was ...").
AFTER_A_SUBJECT = {"is", "was", "are", "were", "has", "had", "have", "will", "would", "can",
                   "could", "should", "must", "may", "might", "does", "did", "looks", "looked",
                   "seems", "seemed"}
# Verbs after which an -ing form is the verb's own ("Stop <hollering>!").
ING_AFTER = {"stop", "stops", "stopped", "stopping", "keep", "keeps", "kept", "keeping", "start",
             "starts", "started", "starting", "while", "myself", "yourself", "himself", "herself",
             "itself", "ourselves", "yourselves", "themselves"}


def noun_slot(sentence, word, is_adjective):
    """n. where a determiner, possessive, number or ordinal stands before the word, with
    at most two adjectives between, and nothing follows that the word could describe;
    else None. The tagger reads "a big <grin>" as a verb now and then."""
    m = re.search(r"<([^<>]+)>", sentence)
    if not m or m.group(1).lower() != word.lower():
        return None
    before = re.findall(r"[a-z']+", sentence[:m.start()].lower().replace("\u2019", "'"))
    after = sentence[m.end():].lstrip().lower()
    after_word = (re.findall(r"[a-z']+", after) or [""])[0]
    # "the <aesthetic> and practical sides": and, or, but may join two adjectives.
    if not (after == "" or after[:1] in ".,;!?" or after_word in (AFTER_A_NOUN - {"and", "or", "but"}) | AFTER_A_SUBJECT):
        return None
    between = 0
    while before and between <= 2:
        w = before.pop()
        if w in NOUN_OPENERS or (w.endswith("'s") and len(w) > 2 and w not in CONTRACTIONS):
            return "n."
        if w in ORDINALS or not is_adjective(w):
            return None
        between += 1
    return None


def ing_verb(sentence, word, stem_is_verb):
    """v. for an -ing answer that is the word itself right after stop, keep, start,
    while or a reflexive pronoun ("He cut himself <shaving>"), when its stem is a verb."""
    m = re.search(r"<([^<>]+)>", sentence)
    if not m or m.group(1).lower() != word.lower() or not word.lower().endswith("ing") or " " in word:
        return None
    before = re.findall(r"[a-z']+", sentence[:m.start()].lower())
    return "v." if before and before[-1] in ING_AFTER and stem_is_verb(word.lower()) else None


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
        return {}, set(), "sentence parts of speech skipped: node or compromise is missing"
    out = {}
    is_adjective = lambda w: ((w, "a") in b.wn.senses or (w, "s") in b.wn.senses) and (w, "n") not in b.wn.senses \
        or w in ORDINALS
    stem_is_verb = lambda w: any((s, "v") in b.wn.senses for s in ing_stems(w))
    gerunds = set()
    for r, t in zip(rows, tags):
        # An -ing noun card whose sentence uses the verb: the card is the verb's.
        if r.labels == ["n."] and ing_verb(r.sentence, r.word, stem_is_verb):
            out[r.id] = "v."
            gerunds.add(r.id)
            continue
        tagged = next((lab for tag, lab in TAGS if tag in t), None)
        lab = noun_slot(r.sentence, r.word, is_adjective) or plain_reading(r.sentence, r.word, tagged)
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
    return out, gerunds, None


def ing_stems(w):
    """The verbs an -ing form may come from (shaving: shav, shave; meddling: meddle)."""
    stem = w[:-3]
    out = [stem, stem + "e"]
    if len(stem) > 2 and stem[-1] == stem[-2]:
        out.append(stem[:-1])
    return out
