"""Which words of the blank's part of speech could also fill it. A distractor must be
of the answer's kind and still plainly wrong in the sentence: a near-synonym, an
antonym or another word of the same sort fits the same slot ("It's <cold> outside":
hot, dead; "<Greed> led him to steal": sadness; "Cold weather <inhibits> the
growth": impedes). So options come from another sort of meaning than the answer's:

- nouns: states and feelings for a person, a thing, a place or a group ("Please
  close the <door>": not window but happiness), things for everything else
  ("<Greed> led him to steal": not sadness but hammer), by WordNet's noun files;
  where a singular noun stands without a determiner ("He wanted <revenge>"), only
  things seen after "a", which cannot stand so (boot, not clothing);
- verbs: from verb files far from the answer's (a verb of changing or having takes
  verbs of the body, thinking or saying; a verb of moving or touching takes verbs of
  thinking or saying; a verb of saying or feeling takes verbs of the body or weather);
- adjectives: before a noun, adjectives that never stand there (afraid, asleep:
  "She has asleep hair"); elsewhere relational adjectives, all of whose senses
  pertain to a noun (dental, lunar), which neither describe nor follow a verb
  ("It's lunar outside");
- adverbs: before an adjective (degree), adverbs of place and time ("She was
  <emotionally> tired": not very but upstairs); elsewhere, degree adverbs that
  modify only adjectives ("Hold the rope <firmly>": not equally but very).

The hand lists are short, so their words come back often; they are the only words
that are plainly wrong in those slots whatever the sentence says.

Besides, no option shares a WordNet synset, a similar-to cluster, an antonym pair, a
hypernym or a verb group with the answer."""
import re
import unicodedata

NOUN_LIVING = {5, 18}                      # animal, person
NOUN_PERSON = 18
NOUN_THING = {6, 8, 13, 17, 20, 27}        # artifact, body, food, object, plant, substance
NOUN_MIND = {7, 9, 12, 16, 26}             # attribute, cognition, feeling, motive, state
NOUN_PLACE = {14, 15}                      # group, location
# An act or event happens with tools, in shops and over food ("My sister has a new
# <job>": not shop), so its options are natural things only.
NOUN_TIME = 28
NOUN_ACT = {4, 11}                         # act, event
NOUN_NATURAL = {8, 17, 20, 27}             # body, object, plant, substance
# Verb frames (WordNet's sentence frames): those that stand with no object, or with a
# preposition ("Somebody ----s", "Somebody ----s PP"), and those taking somebody or
# something as the object.
FRAMES_NO_OBJECT = {1, 2, 3, 4, 12, 13, 22, 23, 27}
FRAMES_SOMEBODY = {9, 10, 14, 17, 18, 20, 24, 25, 30}
FRAMES_SOMETHING = {5, 8, 11, 15, 16, 19, 21, 31}
# After the verb, words that show it takes no object here ("He didn't even <blink> when
# he heard the news"), and object pronouns by their sort.
NO_OBJECT_NEXT = {"when", "because", "as", "while", "after", "before", "until", "till", "if",
                  "and", "but", "or", "so", "though", "although", "once", "since", "whenever",
                  "at", "with", "from", "about", "like", "than", "during", "again", "loudly", "quietly", "softly", "hard", "too", "now", "today", "then"}
PERSON_OBJECTS = {"me", "him", "her", "us", "them", "you", "everyone", "everybody", "someone",
                  "somebody", "anyone", "anybody", "nobody", "people", "myself", "himself",
                  "herself", "themselves", "yourself", "ourselves"}
# A place after the verb ("The children <hid> behind the door"): any verb that stands
# without an object could happen there (laughed, coughed), so none is offered.
PLACE_NEXT = {"behind", "beneath", "beside", "inside", "underneath", "below", "near"}
# A preposition or particle after the verb may belong to it (based on, give up).
PARTICLES = {"on", "in", "into", "onto", "over", "up", "down", "out", "off", "away", "back",
             "around", "round", "through", "to", "for", "of", "by", "under", "across", "along",
             "behind", "past", "toward", "towards", "upon", "apart", "together", "aside"}
QUANTIFIERS = {"both", "all", "another", "either", "neither", "much", "one", "two", "three", "four",
               "five", "six", "seven", "eight", "nine", "ten", "hundred", "thousand", "lots", "lot"}
PASSIVE_AUX = {"been", "being", "get", "gets", "got", "gotten", "be"}
# Words that put the object before the verb.
FRONTED = {"what", "which", "who", "whom", "whose", "that", "whatever", "whichever", "how"}
# "How long will our water <hold out>?": how asks of the time or manner, not the object.
HOW_ADVERBIAL = {"long", "often", "soon", "far", "fast", "late", "early", "well", "quickly"}
QUESTION_AUX = {"do", "does", "did", "will", "would", "can", "could", "should", "shall", "must",
                "may", "might", "are", "is", "was", "were", "have", "has", "had"}
SUBJECTS = {"i", "you", "he", "she", "we", "they", "it", "everyone", "nobody", "people"}
THING_OBJECTS = {"it", "something", "everything", "anything", "nothing"}
# Interjections by what they do: one of the same group nearly always fits the other's
# slot ("<No way>! You met the singer?": Holy moly), so options come from another.
INTERJECTION_KINDS = [
    # a feeling: surprise, dismay, relief, disgust, delight
    {"no way", "omg", "holy cow", "holy moly", "whoa", "blimey", "crikey", "gosh", "jeez",
     "sheesh", "man", "bruh", "yikes", "shoot", "dang", "darn", "rats", "ugh", "oof", "uh-oh",
     "whoops", "welp", "boo-hoo", "phew", "ew", "yuck", "yay", "woo-hoo", "booyah", "bingo",
     "ta-da", "boom", "yas", "yum", "gee", "wow", "oops", "smh", "tmi", "as if", "get real"},
    # an answer to what was said: yes, no, fine, sure, no problem
    {"gotcha", "okey-dokey", "alrighty", "righto", "copy that", "roger that", "bet", "deal",
     "sure thing", "uh-huh", "uh-uh", "word", "facts", "same", "preach", "right on",
     "cool beans", "no cap", "whatever", "no biggie", "no sweat", "no worries", "anytime",
     "fingers crossed", "meh", "duh", "idk", "my bad", "as if", "get real", "no way", "innit",
     "lol", "jk", "cheers", "ta"},
    # meeting and parting
    {"yo", "sup", "what's up", "hiya", "howdy", "g'day", "long time no see", "hey", "adios",
     "ciao", "bye-bye", "cheerio", "peace out", "ttyl", "brb", "cheers", "ta", "omw"},
    # telling someone to do something
    {"quit it", "beat it", "get lost", "scram", "zip it", "buzz off", "chop-chop",
     "hang in there", "you got this", "game on", "lmk", "get real"},
]
# Verb files: body, change, cognition, communication, competition, consumption,
# contact, creation, emotion, motion, perception, possession, social, stative, weather.
VERB_TARGETS = [
    ({30, 40, 41, 42, 36, 33}, {29, 31, 32, 43}),   # changing, having, social -> body, thinking, saying
    ({29, 34, 43}, {32, 41}),                       # body, eating, weather -> saying, social
    ({35, 38}, {31, 32}),                           # touching, moving -> thinking, saying
    ({31, 32, 37, 39}, {29, 43}),                   # thinking, saying, feeling, seeing -> body, weather
]
ADJ_PERT = 1
# What was said, as the object of a verb of saying ("<mumbled> something", "didn't
# <utter> a word", "<whispered> a prayer").
SAID = re.compile(r"\s*(?:something|anything|nothing|everything|(?:a|an|the|his|her|my|your|their|our|"
                  r"some|a few|one|single)\s+(?:\w+\s+)?(?:word|words|prayer|curse|apology|joke|reply|"
                  r"greeting|promise|lie|answer|thanks|goodbye|hello)\b|[\"“'‘])", re.I)
OBJECT_PREPOSITIONS = {"of", "from", "with", "into", "about", "at", "for", "upon", "onto"}
VERB_SAYING, VERB_FEELING = 32, 37
PERSON_GLOSS = re.compile(r"\b(person|people|someone|somebody|man|woman|men|women|friend|boy|girl|"
                          r"child|children|kid|guy|one who|brother|sister|mother|father|couple|parents?|family|"
                          r"relatives?)\b", re.I)
# A meaning that tells how a word is used, not what it names ("heck": used to make a
# question stronger): said on its own, it is a remark.
REMARK_GLOSS = re.compile(r"^\(?(used|said|an? (word|exclamation|cry|expression|remark)|a way of saying)\b", re.I)
GREETINGS = r"(?:hey|hi|hello|thanks|thank you|cheers|bye|goodbye|morning|night|yo|sup|oh|sorry|welcome)"
# The greeting opens its sentence or follows a mark ("Hey <dude>, ...", "Good morning,
# <class>!"), not "my morning <routine>".
ADDRESS = re.compile(r"(?:,\s*<[^<>]+>\s*(?:[!?.]|$)|(?:^|[.!?,;]\s*)\s*(?:good\s+)?" + GREETINGS +
                     r",?\s+<[^<>]+>\s*(?:[,!?.]|$))", re.I)
# "It takes <courage> to", "It took a lot of <nerve> to".
TAKES_A_QUALITY = re.compile(r"\b(?:it|that|this)\s+(?:[a-z']+\s+){0,2}?(?:take|takes|took|taken|taking)\s+(?:(?:a\s+lot|lots|plenty|a\s+bit|a\s+little)\s+of\s+"
                             r"|real\s+|great\s+|some\s+|guts\s+and\s+)?<[^<>]+>\s+to\b", re.I)
NEAR = {"!", "&", "^", "@", "@i", "~", "~i", "$", "=", "*", ">", "+", "\\"}
# Adverbs that modify only adjectives and adverbs, and adverbs of place and time,
# chosen by hand: each fails the other's slot.
# Only those that never follow or modify a verb ("Prices rose moderately", "I quite like
# it", "treat them fairly", "sang awfully" are all sound).
DEGREE_ONLY = {"very", "extremely", "exceedingly", "overly", "supremely", "infinitely"}
PLACE_TIME = {"abroad", "upstairs", "downstairs", "overseas", "indoors", "outdoors", "yesterday",
              "tomorrow", "tonight", "ashore", "aboard", "uphill", "downhill", "backstage",
              "offshore", "overnight", "afterward", "afterwards", "midweek", "overhead",
              "underground", "inland", "homeward", "westward", "eastward", "northward",
              "southward", "skyward", "upstream", "downstream", "outside", "inside"}
# Adjectives that never stand before a noun ("a long, asleep look"), by hand.
PREDICATIVE_ONLY = {"afraid", "alive", "alone", "asleep", "awake", "ashamed", "alike",
                    "unaware", "afloat", "akin", "ablaze", "adrift", "aglow", "ajar", "awash"}
DETERMINERS = {"a", "an", "the", "his", "her", "my", "your", "our", "their", "its", "this", "that",
               "these", "those", "some", "many", "few", "several", "no", "every", "each", "any",
               "more", "most", "such"}
# Words after which an adjective is a complement ("She was <emotionally> tired").
LINKING = {"is", "are", "was", "were", "be", "been", "being", "am", "'s", "'re", "seem", "seems",
           "seemed", "look", "looks", "looked", "feel", "feels", "felt", "get", "gets", "got",
           "become", "becomes", "became", "remain", "remains", "remained", "stay", "stays",
           "stayed", "sound", "sounds", "sounded", "it's", "that's", "he's", "she's", "they're",
           "we're", "you're", "i'm", "not"}
# Relational adjectives that today describe too ("The concert was electronic", "The
# video was viral", "The café is a bit nautical"), by hand.
DESCRIBING_TOO = {"viral", "electronic", "acoustic", "chemical", "digital", "organic", "nautical",
                  "musical", "tropical", "industrial", "urban", "rural", "suburban", "electric",
                  "electrical", "orchestral", "culinary", "architectural", "biblical"}
# Words of the right sort that a quiz should not put in a learner's sentence.
NOT_AN_OPTION = {"sire", "vomit", "bleed", "urinate", "defecate", "excrete", "menstruate",
                 "ejaculate", "copulate", "castrate", "heroin", "cocaine", "fart", "puke", "urine",
                 "feces", "semen", "pus", "phlegm", "mucus", "snot", "excrement", "dung"}
TOKEN = re.compile(r"[a-zà-ÿ]+(?:'[a-zà-ÿ]+)?")


class BlankFit:
    def __init__(self, wn):
        self.wn = wn
        self._rel = {}

    # ---------- WordNet ----------

    def senses(self, word, letter, top=4):
        key = word.replace(" ", "_").lower()
        return [(letter, off) for off, _c in self.wn.senses.get((key, letter), [])[:top]]

    def related(self, ss):
        """The synset, its neighbours, and for an adjective its cluster's head and the
        heads it is the antonym of."""
        if ss in self._rel:
            return self._rel[ss]
        syn = self.wn.synsets.get(ss)
        out = {ss}
        if syn:
            for sym, letter, off in getattr(syn, "pointers", ()):
                if sym in NEAR:
                    out.add((letter, off))
            if ss[0] == "a":
                heads = [ss] if getattr(syn, "pos", "a") == "a" else \
                    [(l, o) for s, l, o in syn.pointers if s == "&"]
                for h in heads:
                    out.add(h)
                    hs = self.wn.synsets.get(h)
                    if hs:
                        out.update((l, o) for s, l, o in getattr(hs, "pointers", ()) if s in ("!", "&"))
        self._rel[ss] = out
        return out

    def near(self, a_word, c_word, letter):
        a = self.senses(a_word, letter)
        c = self.senses(c_word, letter)
        for s in a:
            rs = self.related(s)
            for t in c:
                if t in rs or s in self.related(t) or (letter != "n" and rs & self.related(t)):
                    return True
        return False

    def lexfiles(self, word, letter, top=2):
        files = [getattr(self.wn.synset(l, o), "lexfile", None) for l, o in self.senses(word, letter, top)]
        return [f for f in files if f is not None]

    # ---------- slots ----------

    @staticmethod
    def neighbours(sentence):
        # WordNet spells without accents (cafe).
        sentence = "".join(c for c in unicodedata.normalize("NFKD", sentence) if not unicodedata.combining(c))
        m = re.search(r"<([^<>]*)>", sentence)
        if not m:
            return "", ""
        before = TOKEN.findall(sentence[:m.start()].lower())
        after = TOKEN.findall(sentence[m.end():].replace("<", "").replace(">", "").lower())
        return (before[-1] if before else ""), (after[0] if after else "")

    def mainly(self, word, letters):
        """True when the word's tagged senses are mostly of these parts of speech."""
        counts = {l: sum(c for _o, c in self.wn.senses.get((word, l), [])) or
                  (0.5 if (word, l) in self.wn.senses else 0) for l in "nvar"}
        mine = sum(counts[l] for l in letters)
        return mine > 0 and mine >= sum(counts.values()) - mine

    def kind(self, label, sentence, answer_word, form="", counted=None):
        test = self._kind(label, sentence, answer_word, form, counted)
        return None if test is None else (lambda w: w.lower() not in NOT_AN_OPTION and test(w))

    def _kind(self, label, sentence, answer_word, form="", counted=None):
        """What the blank wants of an option: a test on a candidate row's word. counted
        holds the nouns seen after "a" or "an": a singular noun standing without a
        determiner ("He wanted <revenge>") takes only those, which cannot stand so
        (boot, not clothing)."""
        left, right = self.neighbours(sentence)
        tail = TOKEN.findall(re.sub(r"^.*?<[^<>]*>", "", sentence).replace("<", "").replace(">", "").lower())
        second = tail[1] if len(tail) > 1 else ""
        # A mark right after the blank ends its phrase: the next word is no head.
        after = re.search(r"<[^<>]*>\s*(\S?)", sentence)
        joined = bool(after and after.group(1) and not after.group(1).isalnum())
        if label == "int.":
            mine = [k for k in INTERJECTION_KINDS if answer_word.lower() in k]
            if not mine:
                return None
            # A reply to someone's news may as well be a feeling ("I got the job!"
            # "<Right on>!": Phew, Gee).
            if INTERJECTION_KINDS[1] in mine:
                mine.append(INTERJECTION_KINDS[0])
            return lambda w: not any(w.lower() in k for k in mine)
        if label == "n.":
            files = self.lexfiles(answer_word, "n", 1)
            if not files:
                return None
            want = NOUN_MIND if files[0] in NOUN_LIVING | NOUN_THING | NOUN_PLACE else \
                NOUN_NATURAL if files[0] in NOUN_ACT else NOUN_THING
            if TAKES_A_QUALITY.search(sentence):
                # "It took a lot of <nerve> to do that": the slot asks for a quality or an
                # effort whatever the word's first sense is (nerve's is the body's), and
                # any feeling, attribute or thought fits it (passion): only things.
                want = NOUN_THING
            if counted is not None and form != "plural" and left not in DETERMINERS and \
                    left not in ("of", "'s") and want is NOUN_THING:
                return lambda w: self._all_in(w, "n", want) and w.lower() in counted
            return lambda w: self._all_in(w, "n", want)
        if label == "v.":
            files = self.lexfiles(answer_word, "v", 1)
            if not files:
                return None
            want = next((t for src, t in VERB_TARGETS if files[0] in src), None)
            if want is None:
                return None
            taken = self.object_frames(sentence, form)
            if not taken:
                return lambda w: self._all_in(w, "v", want)
            if files[0] == VERB_SAYING and taken == FRAMES_SOMETHING and SAID.match(re.sub(r"^.*?<[^<>]*>", "", sentence)):
                # What was said follows ("He <mumbled> something"): a sound of the voice
                # says it too ("sobbed something", "giggled something").
                return lambda w: self._all_in(w, "v", want) and not self.verb_frames(w) & taken \
                    and not self.voices(w)
            return lambda w: self._all_in(w, "v", want) and not self.verb_frames(w) & taken
        if label == "adj.":
            if self.attributive(left, right) and not joined:
                return lambda w: w.lower() in PREDICATIVE_ONLY
            return self._relational
        if label == "adv.":
            # A place or time adverb never takes a degree adverb's slot, nor the other way.
            if answer_word.lower() in PLACE_TIME:
                return lambda w: w.lower() in DEGREE_ONLY
            if answer_word.lower() in DEGREE_ONLY:
                return lambda w: w.lower() in PLACE_TIME
            if self.degree_slot(left, right, second) and not joined:
                return lambda w: w.lower() in PLACE_TIME
            return lambda w: w.lower() in DEGREE_ONLY
        return None

    def phrase_kind(self, sentence, form="", answer=""):
        """For a verb phrase with an object after it ("The flowers <give off> a lovely
        scent"): no phrase that takes one too (show off, light up). For one with none
        ("How long will our water <hold out>?", "I <fell asleep> on the sofa": nothing
        follows, or a preposition after a phrase that never takes an object): only
        phrases that cannot stand without an object (look over, not light up, which
        also means lighting a cigarette). None when the slot does not tell."""
        taken = self.object_frames(sentence, form)
        own = self.verb_frames(answer) if answer else set()
        if taken == FRAMES_NO_OBJECT or not taken and own and not own & (FRAMES_SOMETHING | FRAMES_SOMEBODY):
            return self.needs_object
        if not taken or taken == FRAMES_SOMETHING | FRAMES_SOMEBODY:
            return None
        return lambda w: not self.takes_object(w)

    def needs_object(self, phrase):
        """A verb phrase that never stands without an object: WordNet's frames of its
        commoner senses all take one, it holds a stand-in (sb, sth), or it ends in a
        preposition that cannot close a clause (make the most of, run out of)."""
        words = phrase.lower().split()
        if {"sb", "sth", "sb's"} & set(words) or len(words) > 1 and words[-1] in OBJECT_PREPOSITIONS:
            return True
        frames = self.verb_frames(phrase)
        return bool(frames & (FRAMES_SOMETHING | FRAMES_SOMEBODY)) and not frames & FRAMES_NO_OBJECT

    def voices(self, word):
        """A verb of the body that is a sound of the voice or the breath (sob, giggle,
        sigh, gasp): its commoner senses lead up, within three steps, to expressing a
        feeling, communicating or breathing."""
        todo = [(ss, 0) for ss in self.senses(word, "v", 3)]
        while todo:
            ss, depth = todo.pop()
            syn = self.wn.synsets.get(ss)
            if not syn:
                continue
            if depth and (syn.lexfile in (VERB_SAYING, VERB_FEELING) or "breathe" in syn.lemmas):
                return True
            if depth < 3:
                todo += [((l, o), depth + 1) for sym, l, o in syn.pointers if sym == "@"]
        return False

    def person(self, word, gloss=""):
        """A noun for a person (or people): WordNet files its first sense so, or its
        own meaning says so ("a clever person", "the person in charge")."""
        return NOUN_PERSON in self.lexfiles(word, "n", 1) or bool(PERSON_GLOSS.search(gloss or ""))

    @staticmethod
    def address_slot(sentence):
        """The blank is a noun of address: after a comma or a greeting, before the
        sentence's end ("Good job, <kiddo>!", "Hey <dude>, how's it going?")."""
        return bool(ADDRESS.search(sentence))

    @staticmethod
    def head_slot(sentence):
        """The blank opens the sentence and a comma or semicolon follows ("<Get lost>,
        I'm busy!"): whatever stands alone there reads as a remark of its own."""
        return bool(re.match(r"\s*<[^<>]+>\s*[,;]", sentence))

    def takes_object(self, phrase):
        words = phrase.lower().split()
        return bool(self.verb_frames(phrase) & (FRAMES_SOMETHING | FRAMES_SOMEBODY)) or \
            words[-1] in PARTICLES or bool({"sb", "sth", "sb's"} & set(words))

    def verb_frames(self, word, top=3):
        """The sentence frames of a verb's commoner senses."""
        key = word.replace(" ", "_").lower()
        out = set()
        for l, o in self.senses(word, "v", top):
            ss = self.wn.synset(l, o)
            lemmas = [x.lower() for x in ss.lemmas]
            at = lemmas.index(key) + 1 if key in lemmas else 0
            out.update(f for f, n in getattr(ss, "frames", ()) if n in (0, at))
        return out

    def object_frames(self, sentence, form=""):
        """The frames a verb in the blank's slot stands in, judged by what follows it:
        nothing, a clause or a preposition (no object), or a noun phrase whose head is
        a person or a thing. Empty when the slot does not tell (a particle, "to", a
        passive, a word of unclear sort)."""
        m = re.search(r"<[^<>]*>", sentence)
        if not m:
            return set()
        before = TOKEN.findall(sentence[:m.start()].lower())
        # A passive, or an object put before the verb ("What did you <say>?", "the
        # book that I <read>", "the book I <read>"): what follows says nothing.
        if before and before[-1] in LINKING | PASSIVE_AUX and form in ("past", "pp"):
            return set()
        if before and before[0] in FRONTED and len(before) > 2 and before[1] in QUESTION_AUX \
                and sentence.rstrip().endswith("?"):
            # "What did you <say>?": the object is asked for, so no verb that takes one.
            return FRAMES_SOMETHING | FRAMES_SOMEBODY
        fronted = set(before) & FRONTED
        if before[:1] == ["how"] and before[1:2] and before[1] in HOW_ADVERBIAL:
            fronted.discard("how")
        if fronted:
            return set()
        # "the book I <read>": a noun, then a subject. A modal is no noun there, though
        # WordNet files will, can and may as nouns too ("Will you <marry> me?").
        if len(before) > 1 and before[-1] in SUBJECTS and before[-2] not in SUBJECTS and \
                before[-2] not in QUESTION_AUX and (self.lemma(before[-2]), "n") in self.wn.senses:
            return set()
        rest = sentence[m.end():].replace("<", "").replace(">", "")
        stripped = rest.lstrip()
        if not stripped or stripped[0] in ".!?;:,)\"”":
            return FRAMES_NO_OBJECT
        words = TOKEN.findall(rest.lower())
        if not words:
            return set()
        if words[0] in NO_OBJECT_NEXT or words[0] in PLACE_NEXT:
            return FRAMES_NO_OBJECT
        if words[0] in PARTICLES:
            return set()
        if words[0] in PERSON_OBJECTS:
            return FRAMES_SOMEBODY
        if words[0] in THING_OBJECTS:
            return FRAMES_SOMETHING
        for w in words[:4]:
            if w in DETERMINERS or w in QUANTIFIERS or w.isdigit():
                continue
            n = self.lemma(w)
            if (n, "n") in self.wn.senses and not ((n, "a") in self.wn.senses and self.mainly(n, "a")):
                if (n, "v") in self.wn.senses and self.mainly(n, "v") or (n, "r") in self.wn.senses:
                    return set()
                files = self.lexfiles(n, "n", 1)
                if not files:
                    return set()
                if files[0] == NOUN_TIME:
                    # "sleep eight hours": a measure of time, not an object.
                    return set()
                return FRAMES_SOMEBODY if files[0] in NOUN_LIVING | {14} else FRAMES_SOMETHING
            if (w, "a") in self.wn.senses:
                continue
            return set()
        return set()

    def _all_in(self, word, letter, files):
        # A verb's third sense is often its common one too (revive: come to, restore).
        got = self.lexfiles(word, letter, 3 if letter == "v" else 2)
        return bool(got) and all(f in files for f in got)

    def _relational(self, word):
        """A relational adjective: every sense pertains to a noun (dental, lunar), so
        it neither describes nor stands after a verb."""
        ss = self.senses(word, "a", 3)
        if not ss or not all(getattr(self.wn.synset(*x), "lexfile", None) == ADJ_PERT for x in ss):
            return False
        # One named after a kind of person describes as well ("It sounded fascist").
        return NOUN_PERSON not in self.lexfiles(word, "n", 3) and word.lower() not in DESCRIBING_TOO

    def proper_only(self, word):
        """A noun whose every sense is a name ("pacific" is only "the Pacific"): it is
        no common noun to offer."""
        key = word.replace(" ", "_").lower()
        ss = self.senses(word, "n", 9)
        if not ss:
            return False
        for l, o in ss:
            names = [x for x in self.wn.synset(l, o).lemmas if x.lower() == key]
            if any(not x[:1].isupper() for x in names):
                return False
        return True

    def lemma(self, word):
        """The word, or the noun it is a plural of (drugs, documents, purposes)."""
        if not word or (word, "n") in self.wn.senses or (word, "a") in self.wn.senses:
            return word
        listed = getattr(self.wn, "exc", {}).get("n", {}).get(word, [])
        for base in listed + [word[:-1], word[:-2], word[:-3] + "y"]:
            if word.endswith("s") and (base, "n") in self.wn.senses:
                return base
        return word

    def attributive(self, left, right):
        """Before a noun, or after a determiner before another adjective ("a
        <benevolent> old man")."""
        plural = self.lemma(right) != right
        right = self.lemma(right)
        if not right:
            return False
        # A plural or a sentence's first noun is plainly a noun there ("<manufactured>
        # goods", "<Prolonged> use of the phone").
        if (right, "n") in self.wn.senses and (left in DETERMINERS or not left or plural or
                                               self.mainly(right, "n")):
            return True
        return left in DETERMINERS and (right, "a") in self.wn.senses

    def degree_slot(self, left, right, second=""):
        """Before an adjective or an adverb of manner: after a linking verb or a determiner any adjective ("was
        <emotionally> tired", "an <extremely> cold day"), elsewhere one WordNet mostly tags
        as an adjective, no verb form, and not one that opens a noun phrase ("study
        <abroad> next year")."""
        # Before an adverb of manner a degree adverb fits as well ("speak <more> slowly").
        if right.endswith("ly") and (right, "r") in self.wn.senses and self.mainly(right, "r"):
            return True
        if not right or (right, "a") not in self.wn.senses:
            return False
        if left in LINKING or left in DETERMINERS:
            return True
        if right.endswith(("ed", "ing")) or (self.lemma(second), "n") in self.wn.senses:
            return False
        return self.mainly(right, "a") and sum(c for _o, c in self.wn.senses[(right, "a")]) > 0
