"""American IPA from CMUdict, British IPA from espeak-ng, and KK from the American IPA.

Stress marks stand before the stressed syllable, whose onset is the longest run of
consonants before the vowel that can begin an English word.

KK is written from the American IPA by this mapping (Kenyon and Knott's letters):
  eɪ -> e, oʊ -> o, ɹ -> r, ɡ -> g, ˈ -> ˋ (primary), ˌ -> ˏ (secondary),
  unstressed ə + l at the end of a syllable after a consonant other than r -> ḷ,
  unstressed ə + n at the end of a syllable after t, d, s, z -> ṇ,
  every other symbol unchanged (ɑ æ ʌ ə ɚ ɝ ɪ i ʊ u ɛ ɔ aɪ aʊ ɔɪ θ ð ʃ ʒ tʃ dʒ ŋ j w h).
"""
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

ARPA_VOWELS = {
    "AA": "ɑ", "AE": "æ", "AH": "ʌ", "AO": "ɔ", "AW": "aʊ", "AY": "aɪ", "EH": "ɛ",
    "ER": "ɝ", "EY": "eɪ", "IH": "ɪ", "IY": "i", "OW": "oʊ", "OY": "ɔɪ", "UH": "ʊ", "UW": "u",
}
ARPA_CONS = {
    "B": "b", "CH": "tʃ", "D": "d", "DH": "ð", "F": "f", "G": "ɡ", "HH": "h", "JH": "dʒ",
    "K": "k", "L": "l", "M": "m", "N": "n", "NG": "ŋ", "P": "p", "R": "ɹ", "S": "s", "SH": "ʃ",
    "T": "t", "TH": "θ", "V": "v", "W": "w", "Y": "j", "Z": "z", "ZH": "ʒ",
}
# Onsets that may begin a syllable (in ARPAbet), longest first when matched.
ONSETS = {
    (), ("B",), ("CH",), ("D",), ("DH",), ("F",), ("G",), ("HH",), ("JH",), ("K",), ("L",),
    ("M",), ("N",), ("P",), ("R",), ("S",), ("SH",), ("T",), ("TH",), ("V",), ("W",), ("Y",),
    ("Z",), ("ZH",),
    ("B", "L"), ("B", "R"), ("D", "R"), ("D", "W"), ("F", "L"), ("F", "R"), ("G", "L"),
    ("G", "R"), ("G", "W"), ("K", "L"), ("K", "R"), ("K", "W"), ("P", "L"), ("P", "R"),
    ("S", "K"), ("S", "L"), ("S", "M"), ("S", "N"), ("S", "P"), ("S", "T"), ("S", "W"),
    ("SH", "R"), ("T", "R"), ("T", "W"), ("TH", "R"), ("TH", "W"), ("HH", "W"),
    ("K", "Y"), ("P", "Y"), ("B", "Y"), ("F", "Y"), ("M", "Y"), ("HH", "Y"), ("V", "Y"),
    ("S", "K", "R"), ("S", "K", "W"), ("S", "P", "L"), ("S", "P", "R"), ("S", "T", "R"),
    ("S", "K", "Y"),
}


def _split_onset(cluster):
    """Index in a consonant cluster where the next syllable's onset begins."""
    for i in range(len(cluster) + 1):
        if tuple(cluster[i:]) in ONSETS:
            return i
    return len(cluster)


# British vowels for CMUdict's phonemes (RP as British dictionaries write it): a
# vowel before an r that no vowel follows takes the r into it (car /kɑː/, fair /feə/).
UK_VOWELS = {"AA": "ɒ", "AO": "ɔː", "ER": "ɜː", "IY": "iː", "OW": "əʊ", "UW": "uː"}
UK_R_VOWELS = {"AA": "ɑː", "AO": "ɔː", "EH": "eə", "IH": "ɪə", "UH": "ʊə", "ER": "ɜː", "AY": "aɪə",
               "AW": "aʊə", "IY": "ɪə", "EY": "eə", "UW": "ʊə", "OW": "ɔː"}


def _er_before_vowel(phones):
    """CMUdict writes an unstressed ER before a stressed vowel (around ER0 AW1 N D,
    correct K ER0 EH1 K T), and a secondary one right after a stressed syllable
    before any vowel (liberate L IH1 B ER2 EY2 T, not undercurrent's); the r is that
    syllable's onset: /əˈraʊnd/, /ˈlɪbəˌreɪt/."""
    out = []
    for k, ph in enumerate(phones):
        nxt = phones[k + 1] if k + 1 < len(phones) else ""
        before = [p for p in phones[:k] if p[-1:] in "012"]
        if (ph == "ER0" and re.sub(r"[12]$", "", nxt) in ARPA_VOWELS
                or ph == "ER2" and re.sub(r"[012]$", "", nxt) in ARPA_VOWELS
                and before and before[-1][-1] in "12"):
            out += ["AH0", "R"]
        else:
            out.append(ph)
    return out


def arpabet_to_ipa(arpa, british=False):
    """IPA of one CMUdict reading; British (RP vowels, no r after a vowel) when asked."""
    phones = _er_before_vowel(arpa.split())
    if british:
        uk = []
        for k, ph in enumerate(phones):
            base = re.sub(r"\d", "", ph)
            nxt = re.sub(r"\d", "", phones[k + 1]) if k + 1 < len(phones) else ""
            after = re.sub(r"\d", "", phones[k + 2]) if k + 2 < len(phones) else ""
            if base == "R" and uk and re.sub(r"\d", "", uk[-1][0]) in ARPA_VOWELS and nxt not in ARPA_VOWELS:
                continue
            if base in ARPA_VOWELS:
                stress = ph[len(base):]
                if nxt == "R" and after not in ARPA_VOWELS:
                    v = UK_R_VOWELS.get(base, ARPA_VOWELS[base] + "ə")
                    if stress == "0" and base == "ER":
                        v = "ə"
                else:
                    v = UK_VOWELS.get(base, ARPA_VOWELS[base])
                    if stress == "0":
                        v = {"ʌ": "ə", "ɜː": "ə", "iː": "ɪ", "ɒ": "ə", "ɛ": "ɪ"}.get(v, v)
                uk.append((ph, v))
            else:
                uk.append((ph, None))
        return _syllables(uk)
    return _syllables([(ph, None) for ph in phones])


def _syllables(phones):
    """phones: (ARPAbet phone, vowel to write or None for CMUdict's American one)."""
    # Syllables: each vowel with its onset; stress mark before the onset.
    out = []
    cluster = []
    pending = []  # consonants after the last vowel
    for ph, written in phones:
        m = re.match(r"([A-Z]+)([012])?$", ph)
        base, stress = m.group(1), m.group(2)
        if base in ARPA_VOWELS:
            split = _split_onset(cluster) if out else 0
            coda, onset = cluster[:split], cluster[split:]
            out.extend(ARPA_CONS[c] for c in coda)
            mark = {"1": "ˈ", "2": "ˌ"}.get(stress, "")
            vowel = ARPA_VOWELS[base]
            if stress == "0":
                vowel = {"ʌ": "ə", "ɝ": "ɚ"}.get(vowel, vowel)
            if written:
                vowel = written
            out.append(mark + "".join(ARPA_CONS[c] for c in onset) + vowel)
            cluster = []
        else:
            cluster.append(base)
    out.extend(ARPA_CONS[c] for c in cluster)
    ipa = "".join(out)
    # A lone primary stress on a one-syllable word carries no information.
    return tidy_ipa(ipa)


def _vowel_count(arpa):
    return sum(1 for ph in arpa.split() if re.sub(r"\d", "", ph) in ARPA_VOWELS)


def ipa_to_kk(ipa):
    kk = ipa.replace("eɪ", "e").replace("oʊ", "o").replace("ɹ", "r").replace("ɡ", "g")
    kk = kk.replace("ɜː", "ɝ").replace("ː", "")
    kk = kk.replace("ˈ", "ˋ").replace("ˌ", "ˏ")
    # Syllabic l after any consonant but r (people [ˋpipḷ], table [ˋtebḷ], devil
    # [ˋdɛvḷ], little [ˋlɪtḷ]; moral keeps [əl]); syllabic n only after an alveolar
    # (button [ˋbʌtṇ], but ribbon [ˋrɪbən]).
    # The l must end its syllable: before a pause, a stress mark, a plural or past
    # ending, or the next syllable's onset (impulse keeps [ˋɪmpəls]).
    kk = re.sub(r"(?<=[bdfgkptvzsʃʒθðmnŋ])əl(?=$|[ ˈˌˋˏ]|[zd](?:$| )|[bdfgkmnprstvwzʃʒθð][aeiouæɑɔəɚɝɪʊɛʌ])",
                "ḷ", kk)
    kk = re.sub(r"(?<=[tdsz])ə(n)(?![aeiouæɑɔəɚɝɪʊɛʌ])", "ṇ", kk)
    return kk


IPA_VOWEL_CHARS = "aeiouæɑɒɔəɚɝɜɪʊɛʌɐ"
IPA_ONSET_OK = re.compile(
    r"^(?:|[bdfhjklmnprstvwzðθʃʒŋɡgɹ]|tʃ|dʒ|[bfgkpɡ][lɹr]|[bdfgkptθɡ][ɹr]|[dtθ]w|[gkɡ]w|"
    r"s[klmnptw]|ʃ[ɹr]|s[kpt][ɹr]|spl|skw|[kpbfmhv]j|tj|dj|nj|lj|sj|θj|stj|skj)$")


def espeak_stress_to_syllable(ipa):
    """espeak puts the stress mark before the vowel; move it before the onset."""
    out = ""
    i = 0
    s = ipa
    res = []
    for token in re.split(r"([ˈˌ])", s):
        res.append(token)
    text = "".join(res)
    chars = list(text)
    j = 0
    result = []
    while j < len(chars):
        c = chars[j]
        if c in "ˈˌ":
            # Walk back over consonants already emitted, keeping a legal onset.
            k = len(result)
            while k > 0 and result[k - 1] not in IPA_VOWEL_CHARS + "ːˈˌ ." and \
                    IPA_ONSET_OK.match("".join(result[k - 1:]).replace("ː", "")):
                k -= 1
            # Never strip the whole preceding syllable's only consonant off a vowel-final coda
            result.insert(k, c)
        else:
            result.append(c)
        j += 1
    return "".join(result)


class Espeak:
    """espeak-ng IPA, one process per text, cached on disk so reruns are quick."""

    def __init__(self, cache_path):
        self.cache_path = cache_path
        self.cache = {}
        if os.path.exists(cache_path):
            try:
                with open(cache_path, encoding="utf-8") as f:
                    self.cache = json.load(f)
            except (OSError, ValueError) as e:
                print(f"[phonetics] espeak cache unreadable, starting anew: {e}")
        try:
            subprocess.run(["espeak-ng", "--version"], capture_output=True, check=True)
        except (OSError, subprocess.CalledProcessError):
            raise SystemExit("espeak-ng is missing: run tools/content/setup.sh")

    @staticmethod
    def _run(voice, text):
        r = subprocess.run(["espeak-ng", "-q", "--ipa", "-v", voice, "--", text],
                           capture_output=True, text=True, timeout=30)
        ipa = " ".join(r.stdout.split())
        return ipa.replace("\u200d", "")

    def ipa(self, voice, texts):
        todo = sorted({t for t in texts if f"{voice}|{t}" not in self.cache})
        if todo:
            with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
                for t, ipa in zip(todo, ex.map(lambda t: self._run(voice, t), todo)):
                    self.cache[f"{voice}|{t}"] = ipa
            os.makedirs(os.path.dirname(self.cache_path), exist_ok=True)
            # A temporary file of its own: two builds at once must not rename each other's.
            fd, tmp = tempfile.mkstemp(dir=os.path.dirname(self.cache_path), suffix=".tmp")
            with os.fdopen(fd, "w", encoding="utf-8") as f:
                json.dump(self.cache, f, ensure_ascii=False, sort_keys=True)
            os.replace(tmp, self.cache_path)
        return {t: tidy_ipa(espeak_stress_to_syllable(self.cache[f"{voice}|{t}"])) for t in texts}


def tidy_us(ipa):
    """espeak-ng's American voice writes length marks and a barred i that the
    CMUdict transcriptions beside it never use: verbose /vɝˈboʊs/, not /vɜːˈboʊs/."""
    return last_short_i(ipa.replace("ɜː", "ɝ").replace("ː", "").replace("ᵻ", "ɪ"))


def tidy_uk(ipa):
    """espeak-ng's RP voice puts a secondary stress on an unstressed -tive
    (positive /ˈpɒzɪtɪv/, not /ˈpɒzɪˌtɪv/) and writes a barred i for /ɪ/."""
    ipa = re.sub(r"ˌ(tɪv)", r"\1", ipa).replace("ᵻ", "ɪ")
    # espeak-ng writes a stressed NEAR vowel iə (near /ˈniə/, read as two syllables);
    # RP is /ɪə/, one syllable (its unstressed iə, area /ˈeəriə/, is two).
    ipa = tidy_ipa(re.sub(r"([ˈˌ]" + NON_VOWEL + r")iə", r"\1ɪə", ipa))
    return last_short_i(ipa)


def last_short_i(ipa):
    """espeak-ng stresses a last short-i syllable that English leaves unstressed:
    sovereign /ˈsɒvərɪn/, adrenaline /əˈdrɛnəlɪn/, sovereignty /ˈsɒvərɪntɪ/ (a word
    with a primary stress before it)."""
    return re.sub(r"(ˈ[^ ˌ]*)ˌ([^aeiouæɑɒɔəɚɝɜɪʊɛʌ ˈˌ]*ɪ[^aeiouæɑɒɔəɚɝɜɪʊɛʌ ˈˌə]*(?:[tl]?ɪ)?)(?=$| )",
                  r"\1\2", ipa)


LETTER_NAMES = {
    "a": "EY", "b": "B IY", "c": "S IY", "d": "D IY", "e": "IY", "f": "EH F", "g": "JH IY",
    "h": "EY CH", "i": "AY", "j": "JH EY", "k": "K EY", "l": "EH L", "m": "EH M", "n": "EH N",
    "o": "OW", "p": "P IY", "q": "K Y UW", "r": "AA R", "s": "EH S", "t": "T IY", "u": "Y UW",
    "v": "V IY", "w": "D AH B AH L Y UW", "x": "EH K S", "y": "W AY", "z": "Z IY",
}


def spells_letters(word, arpa):
    """True when a reading says the word's letters (CMUdict's abs EY1 B IY1 EH1 S)."""
    if not word.isalpha() or not 2 <= len(word) <= 5:
        return False
    letters = " ".join(LETTER_NAMES[c] for c in word.lower())
    return re.sub(r"\d", "", arpa) == letters


NON_VOWEL = "[^aeiouæɑɒɔəɚɝɜɪʊɛʌɐ ˈˌ]*"
# A word whose first syllable is one of these prefixes before c, g, k, q or x.
NASAL_PREFIX = re.compile(r"^(in|en|con|un|syn)[cgkqx]")


def mend_uk(word, labels, uk, arpa=None, variants=()):
    """The British reading of one word with espeak-ng's known faults mended; arpa is
    the CMUdict reading the American one comes from, variants all of CMUdict's."""
    if " " in uk:
        return uk
    uk = mend_some(word, mend_ate(word, labels, uk, arpa, variants))
    # In-, en-, con-, un- keep their n before a velar when the prefix is unstressed
    # (include /ɪnˈkluːd/, enclosure /ɪnˈkləʊʒə/); ink, anger and conquer keep ŋ.
    if NASAL_PREFIX.match(word.lower()) and len(IPA_NUCLEUS.findall(uk)) > 1:
        uk = re.sub(r"^((?:ɪ|ɛ|ə|ʌ|kə|kɒ|sɪ))ŋ(?=[ˈˌ]?[kg])", r"\1n", uk)
    if not arpa:
        return uk
    from_cmu = tidy_ipa(arpabet_to_ipa(arpa, british=True))
    # A verb card of a noun-verb pair takes the verb's stress (present, transport):
    # espeak-ng reads the noun. British dictionaries mark no secondary stress beside
    # the primary (increase /ɪnˈkriːs/), and up- keeps its vowel (update /ʌpˈdeɪt/).
    # A pair whose readings only swap primary and secondary (improvise) is no such pair.
    k = primary_index(arpa) or 0
    nouns = [v for v in variants if primary_index(v) == 0
             and ("n." in labels or [p[-1] for p in v.split() if p[-1] in "012"][k:k + 1] != ["2"])]
    # A verb of one reading where espeak-ng stresses the first syllable: when the
    # vowels agree, only the stress moves (interrupt /ˌɪntəˈrʌpt/).
    strip = lambda x: [v.replace("ː", "") for v in IPA_NUCLEUS.findall(x.replace("ˈ", "").replace("ˌ", ""))]
    if labels[:1] == ["v."] and len(variants) <= 1 and k > 0 and stressed_syllable(uk) == 0 \
            and strip(uk) == strip(from_cmu):
        return move_primary(uk, k)
    if labels[:1] == ["v."] and k > 0 and nouns and stressed_syllable(uk) == 0 \
            and consonants(uk) == consonants(from_cmu):
        head, mark, tail = from_cmu.partition("ˈ")
        if len(IPA_NUCLEUS.findall(head)) == 1:
            head = head.replace("ˌ", "")
        verb = head + mark + tail.replace("ˌ", "")
        if word.lower().startswith("up"):
            verb = re.sub(r"^ə", "ʌ", verb)
        return verb
    # A full vowel where CMUdict has none (personify /pɜːˈsɒnɪfaɪ/), and a secondary
    # stress CMUdict gives on the re- of a longer word espeak-ng weakens (rehabilitate
    # /ˌriːhəˈbɪlɪteɪt/).
    _plain, marks = stress_marks(uk)
    _cplain, cmarks = stress_marks(from_cmu)
    ours, theirs = list(IPA_NUCLEUS.finditer(uk)), IPA_NUCLEUS.findall(_cplain)
    primary = stressed_syllable(uk) or 0
    if len(ours) != len(theirs):
        return uk
    for k in reversed(range(len(ours))):
        if ours[k].group(0) == "ɜː" and k not in marks and theirs[k] == "ə" and len(ours) > 2 and k < primary:
            uk = uk[:ours[k].start()] + "ə" + uk[ours[k].end():]
    if word.lower().startswith("re") and primary >= 2 and cmarks.get(0) == "ˌ" and theirs[0] == "iː" \
            and not any(m for i, m in marks.items() if i < primary):
        uk = re.sub(r"^([^aeiouæɑɒɔəɚɝɜɪʊɛʌɐ ˈˌ]*)ɪ", r"ˌ\1iː", uk)
    return uk


def mend_ate(word, labels, uk, arpa, variants=()):
    """espeak-ng reads -ate as the noun's /-ət/ (estimate /ˈɛstɪmət/, separate
    /ˈsɛprət/); a verb card whose CMUdict reading ends in /-eɪt/ takes the verb's."""
    if not (word.lower().endswith("ate") and arpa and labels):
        return uk
    if labels[0] != "v.":
        # A noun or adjective card of a word whose verb says /-eɪt/ (elaborate adj.
        # /ɪˈlæbərət/): the /-ət/ of CMUdict's reading, where it has both.
        if re.search(r"(AH0|IH0) T$", arpa) and any(v.endswith("EY2 T") for v in variants):
            return re.sub(r"ˌ?(" + NON_VOWEL + r")eɪt$", r"\1ət", uk)
        return uk
    if not arpa.endswith("EY2 T") or not re.search(r"(?<!e)[əɪ]t$", uk):
        return uk
    fixed = re.sub(r"[əɪ]t$", "eɪt", uk)
    from_cmu = tidy_ipa(arpabet_to_ipa(arpa, british=True))
    if len(IPA_NUCLEUS.findall(fixed)) != len(IPA_NUCLEUS.findall(from_cmu)):
        # espeak-ng also dropped a syllable (/ˈsɛprət/): CMUdict's whole reading.
        fixed = one_primary(from_cmu)
    return fixed


def mend_some(word, uk):
    """The ending -some is unstressed /-səm/ (wholesome /ˈhəʊlsəm/, troublesome
    /ˈtrʌbəlsəm/); espeak-ng writes /-sʌm/, some of them with a secondary stress."""
    if not re.search(r"[a-z]some(s|ness|ly)?$", word.lower()):
        return uk
    return re.sub(r"(?<!ˈ)ˌ?sʌm(?=(z|nəs|nɪs|li|lɪ)?$)", "səm", uk)


def mend_ex(us, uk):
    """Where the American reading starts with a stressed ex- (expiration
    /ˌɛkspəˈreɪʃən/), British dictionaries write /ˌekspə-/ too, not espeak-ng's /ɪk-/."""
    # Only an ex- that is a syllable of its own before an unstressed one (not
    # expiry /ɪkˈspaɪəri/, whose stress follows the ex-).
    own = r"^([ˈˌ]?)%s([kg][^aeiouæɑɒɔəɚɝɜɪʊɛʌɐˈ%s]*)[aeiouæɑɒɔəɚɝɜɪʊɛʌɐ]"
    # (the American may carry CMUdict's second secondary stress: existential /ˌɛgˌzɪ-/)
    m_us, m_uk = re.match(own % ("ɛ", ""), us), re.match(own % ("ɪ", "ˌ"), uk)
    if m_us and m_us.group(1) and m_uk:
        return (m_uk.group(1) or "ˌ") + "ɛ" + uk[m_uk.end(1) + 1:]
    return uk


# Prefixes that stand as words of their own: the syllable after them begins at the
# join (outrage /ˈaʊtˌreɪdʒ/, uproar /ˈʌpˌrɔr/), not where the longest onset would.
JOIN_PREFIXES = re.compile(r"^(out|up)(?=[^aeiouy]*[aeiouy])")
LETTER_ONE = re.compile(r"^(ch|sh|th|ph|wh|ck|kn|wr|gn|ng)")


def _spelled_onset(part):
    """How many consonants begin the spoken part: one, once /w/; qu /kw/; th /θ/."""
    p = part.lower()
    if re.match(r"^(one|once)", p):
        return 1
    n = 0
    while p and p[0] not in "aeiou" and not (p[0] == "y" and n):
        if p.startswith("qu"):
            return n + 2
        m = LETTER_ONE.match(p)
        p = p[len(m.group(0)):] if m else p[1:]
        n += 1
    return n


def _spelled_nuclei(part):
    """Vowel groups of a spelled part, a silent final e aside (home, rage)."""
    p = part.lower()
    groups = re.findall(r"[aeiou]+|(?<=[^aeiou])y", p)
    if re.search(r"[^aeiou]e$", p) and len(groups) > 1:
        groups = groups[:-1]
    return len(groups)


IPA_CONSONANT = re.compile(r"tʃ|dʒ|[^aeiouæɑɒɔəɚɝɜɪʊɛʌɐːˈˌ ]")


def _phone_base(ph):
    return re.sub(r"\d", "", ph)


def _is_vowel(ph):
    return _phone_base(ph) in ARPA_VOWELS


def _compound_phones(whole, parts):
    """True when a reading is its words' readings one after the other; a vowel the
    compound leaves unstressed may be reduced (postman's -mən)."""
    if len(whole) != len(parts):
        return False
    for w, p in zip(whole, parts):
        if _is_vowel(w) != _is_vowel(p):
            return False
        if _phone_base(w) != _phone_base(p) and not (
                _is_vowel(w) and w.endswith("0") and _phone_base(w) in ("AH", "IH", "ER")):
            return False
    return True


# Words that are also prefixes or suffixes: a word made with one is no compound
# (impact, interact, counteract; terrorism, innate, blockade, kindness).
NOT_FIRST = {"imp", "inter", "counter", "under", "over", "super", "trans", "dis", "mis", "non",
             "pre", "pro", "sub", "con", "com", "per", "ter"}
NOT_SECOND = {"ism", "isms", "ness", "less", "ate", "ates", "ade", "ane", "ion", "ions", "ive",
              "ist", "ists", "ent", "ant", "ure", "ice", "ity", "ous", "ize", "ise", "ant",
              "ess", "ette", "ling", "ster", "ward", "wards"}


def compound_split(word, variants, is_word, shortest=3, affixes=False):
    """The two words a closed compound is written of (bath + room), each of three
    letters or more (shortest), a dictionary word (is_word) that CMUdict reads and no
    prefix or suffix; longest first word first. A list of (first, second)."""
    w = word.lower()
    if not re.fullmatch(r"[a-z]{5,}", w):
        return []
    return [(w[:i], w[i:]) for i in range(len(w) - shortest, shortest - 1, -1)
            if is_word(w[:i]) and is_word(w[i:]) and w[:i] in variants and w[i:] in variants
            and (affixes or w[:i] not in NOT_FIRST and w[i:] not in NOT_SECOND)]


def compound_seam(word, arpa, variants, is_word):
    """Where a closed compound's second word begins, as (vowels before the join,
    consonants that begin the second word, consonants between the two words' vowels
    in America and in Britain), when CMUdict's reading is its two words'
    readings and each word keeps a stress (bathroom B AE1 TH R UW2 M: (1, 1, 2, 2), so
    /ˈbæθˌrum/, not /ˈbæˌθrum/). A prefix the word does not stress (distress,
    complain) is no such word; None then."""
    if not arpa:
        return None
    whole = arpa.split()
    found = set()
    # Two places the word splits at (its + elf, it + self; lips + tick, lip + stick):
    # the spelling does not tell which, so neither is taken.
    for a, b in compound_split(word, variants, is_word, shortest=2, affixes=True):
        for ra in variants[a]:
            for rb in variants[b]:
                pa, pb = ra.split(), rb.split()
                if not _compound_phones(whole, pa + pb):
                    continue
                first, second = whole[:len(pa)], whole[len(pa):]
                onset = 0
                while onset < len(pb) and not _is_vowel(pb[onset]):
                    onset += 1
                coda = 0
                while coda < len(pa) and not _is_vowel(pa[-1 - coda]):
                    coda += 1
                stressed = any(p[-1] in "12" for p in first) and any(p[-1] in "12" for p in second)
                # British says no r before a consonant (north + west: /nɔːθ/).
                r_dropped = 1 if coda and onset and pa[-coda] == "R" else 0
                found.add((len(pa), sum(map(_is_vowel, pa)), onset, coda + onset, coda + onset - r_dropped,
                           stressed and len(a) >= 3 and len(b) >= 3 and a not in NOT_FIRST
                           and b not in NOT_SECOND))
    if len({f[0] for f in found}) != 1:
        return None
    _at, k, onset, between, uk_between, ok = found.pop()
    return (k, onset, between, uk_between) if ok else None


def compound_parts_reading(word, variants, is_word, espeak_us):
    """A compound CMUdict lacks, which espeak-ng misreads: a silent e at the join read
    as a vowel (snoozefest /ˈsnuzɛfɪst/), or the diphthong of a last word of one
    syllable reduced (bigmouth /ˈbɪgməθ/, the -mouth of place names). Returns (first, second, the
    ARPAbet of the words, the second's primary made secondary) or None."""
    for a, b in compound_split(word, variants, is_word):
        ra, rb = variants[a][0], variants[b][0]
        want = sum(map(_is_vowel, ra.split())) + sum(map(_is_vowel, rb.split()))
        nuclei = IPA_NUCLEUS.findall(espeak_us.replace("ˈ", "").replace("ˌ", ""))
        silent_e = re.search(r"[^aeiou]e$", a) and len(nuclei) > want
        # A diphthong keeps its quality in a compound (-mouth, -mind, -day); only a
        # place name reduces it.
        vowels_b = [p for p in rb.split() if _is_vowel(p)]
        reduced = (len(vowels_b) == 1 and len(nuclei) == want and nuclei[-1] in ("ə", "ɪ")
                   and _phone_base(vowels_b[0]) in ("AW", "AY", "OY"))
        if silent_e or reduced:
            return a, b, ra + " " + rb.replace("1", "2")
    return None


def mark_at_join(word, ipa, seam=None):
    """The stress mark of the syllable after a compound's join stands at the join:
    yes-man /ˈjɛsˌmæn/, plus-one /ˈplʌsˌwʌn/, outrage /ˈaʊtˌreɪdʒ/, and a closed
    compound's seam (vowels before it, consonants of the second word) where given:
    network /ˈnɛtˌwɝk/."""
    if " " in ipa or " " in word:
        return ipa
    # A seam's consonants as CMUdict counts them: a reading that writes them otherwise
    # (sweatshop's t + ʃ as one tʃ, introduce's British /dj/) is left as it stands.
    joins = [seam] if seam else []
    parts = word.split("-")
    if len(parts) > 1 and all(parts):
        count = 0
        for a, b in zip(parts, parts[1:]):
            count += _spelled_nuclei(a)
            joins.append((count, _spelled_onset(b)))
    else:
        m = JOIN_PREFIXES.match(word.lower())
        if m and len(word) - m.end() >= 3:
            joins.append((1, _spelled_onset(word[m.end():])))
    for k, onset, *count in joins:
        plain, marks = stress_marks(ipa)
        nuclei = list(IPA_NUCLEUS.finditer(plain))
        if k < 1 or k >= len(nuclei) or k not in marks:
            continue
        between = plain[nuclei[k - 1].end():nuclei[k].start()]
        cons = [c.start() for c in IPA_CONSONANT.finditer(between)]
        if onset > len(cons) or count and count[0] != len(cons):
            continue
        at = nuclei[k - 1].end() + (cons[len(cons) - onset] if onset else len(between))
        out = plain
        for i in sorted(marks, reverse=True):
            pos = at if i == k else nuclei[i].start()
            if i != k:
                # Other marks keep their place before their syllable's onset.
                pos = _mark_pos(ipa, plain, nuclei, i)
            out = out[:pos] + marks[i] + out[pos:]
        ipa = out
    return ipa


def _mark_pos(ipa, plain, nuclei, i):
    """Where mark i stands in plain (the written word without its marks)."""
    rank = sorted(stress_marks(ipa)[1]).index(i)
    at = [j for j, c in enumerate(ipa) if c in "ˈˌ"][rank]
    return at - rank


def consonants(ipa):
    """The consonants of a reading, r and the nasal's place aside."""
    plain = re.sub(r"aɪ|aʊ|ɔɪ|eɪ|oʊ|əʊ|ɪə|eə|ʊə|[aeiouæɑɒɔəɚɝɜɪʊɛʌɐːˈˌrɹ]", "", ipa)
    return plain.replace("ŋ", "n")


def tidy_ipa(ipa):
    """Learner-dictionary letters (r, g) and no stress mark on a one-syllable word."""
    ipa = ipa.replace("ɹ", "r").replace("ɡ", "g").replace("ɐ", "ə")
    words = []
    for w in ipa.split(" "):
        # A diphthong is one syllable; two vowels side by side otherwise are two
        # (ruin /ˈruɪn/ keeps its stress).
        nuclei = re.findall(r"aɪ|aʊ|ɔɪ|eɪ|oʊ|əʊ|ɪə|eə|ʊə|[aeiouæɑɒɔəɚɝɜɪʊɛʌɐ]", w)
        if len(nuclei) <= 1 and w.count("ˈ") + w.count("ˌ") == 1 and w[:1] in "ˈˌ":
            w = w[1:]
        words.append(w)
    return " ".join(words)


def primary_index(arpa):
    """The syllable that carries the primary stress of an ARPAbet pronunciation."""
    k = 0
    for ph in arpa.split():
        if ph[-1:] in "012":
            if ph[-1] == "1":
                return k
            k += 1
    return None


def pick_variant(prons, labels, word=None):
    """CMUdict lists a noun-verb pair's readings in one order (compress: the noun's
    /ˈkɑmprɛs/ first). A verb card takes the reading with the latest primary stress,
    a noun or adjective card that is also a verb the earliest; other cards the first.
    A lowercase word skips a first reading that spells its letters (abs)."""
    if len(prons) > 1 and word and word.islower() and spells_letters(word, prons[0]):
        prons = prons[1:]
    if not prons or not labels:
        return prons[0] if prons else None
    same = [p for p in prons if _vowel_count(p) == _vowel_count(prons[0])]
    if word and word.lower().endswith("ate"):
        # An -ate word whose verb says /-eɪt/ and whose noun or adjective says /-ət/
        # (estimate, separate, graduate): the card's first part of speech decides.
        verb = [p for p in same if re.search(r"EY[12] T$", p)]
        other = [p for p in same if not re.search(r"EY[12] T$", p)]
        if verb and other:
            if labels[0] != "v.":
                return other[0]
            return max(verb, key=lambda p: (primary_index(p) or 0, -verb.index(p)))
        # A verb CMUdict only gives the adjective's reading (illuminate
        # /ɪˈlumɪnɪt/): the verb's /-eɪt/, on a word of three syllables or more.
        if labels[0] == "v." and not verb and _vowel_count(prons[0]) >= 3:
            return re.sub(r"(AH0|IH0) T$", "EY2 T", max(same, key=lambda p: (primary_index(p) or 0, -same.index(p))))
    if len(prons) < 2:
        return prons[0]
    # A borrowed ch- word CMUdict also reads with its /h/ (chutzpah): that reading.
    if word and word.lower().startswith("ch") and prons[0].startswith("CH"):
        said_h = [p for p in prons if p.startswith("HH ")]
        if said_h:
            return said_h[0]
    if labels[0] == "v.":
        return max(same, key=lambda p: (primary_index(p) or 0, -same.index(p)))
    if labels[0] in ("n.", "adj.") and "v." in labels:
        return min(same, key=lambda p: (primary_index(p) or 0, same.index(p)))
    return prons[0]


IPA_NUCLEUS = re.compile(r"aɪ|aʊ|ɔɪ|eɪ|oʊ|əʊ|ɪə|eə|ʊə|[aeiouæɑɒɔəɚɝɜɪʊɛʌɐ]ː?")


def one_primary(ipa, first=False):
    """One primary stress per word: CMUdict and espeak-ng give some words two
    (/ˈmænˈkaɪnd/, /məˈnɒpəlaɪˈzeɪʃən/); all but the last become secondary, or all
    but the first in a compound noun (nail-biter /ˈneɪlˌbaɪtə/)."""
    words = []
    for w in ipa.split(" "):
        n = w.count("ˈ")
        if n > 1 and first:
            head, sep, rest = w.partition("ˈ")
            w = head + sep + rest.replace("ˈ", "ˌ")
        elif n > 1:
            w = w.replace("ˈ", "ˌ", n - 1)
        words.append(w)
    return " ".join(words)


def stressed_syllable(word_ipa):
    """Index of the nucleus after the primary stress mark of one word, or None."""
    if "ˈ" not in word_ipa:
        return None
    return len(IPA_NUCLEUS.findall(word_ipa.split("ˈ")[0]))


def stress_marks(word_ipa):
    """The word without stress marks, and {nucleus index: mark}."""
    marks, plain, pending = {}, "", None
    i = 0
    while i < len(word_ipa):
        c = word_ipa[i]
        if c in "ˈˌ":
            pending = c
            i += 1
            continue
        m = IPA_NUCLEUS.match(word_ipa, i)
        if m:
            if pending:
                marks[len(IPA_NUCLEUS.findall(plain))] = pending
                pending = None
            plain += m.group(0)
            i = m.end()
        else:
            plain += c
            i += 1
    return plain, marks


def move_primary(word_ipa, k, old_to_secondary=False):
    """The word with its primary stress on nucleus k, the mark before the syllable's
    onset; the old primary becomes secondary or unstressed."""
    plain, marks = stress_marks(word_ipa)
    spans = [m.start() for m in IPA_NUCLEUS.finditer(plain)]
    if k >= len(spans):
        return word_ipa
    marks = {i: ("ˌ" if old_to_secondary else None) if m == "ˈ" else m for i, m in marks.items()}
    marks[k] = "ˈ"
    out = plain
    for i in sorted(marks, reverse=True):
        if marks[i]:
            out = out[:spans[i]] + marks[i] + out[spans[i]:]
    return espeak_stress_to_syllable(out)


# Endings after which English stress falls by rule, in Britain as in America
# (orchestral, monopolization, municipality): where espeak-ng's RP voice stresses
# another syllable than CMUdict with as many syllables, it follows CMUdict.
RULE_ENDINGS = re.compile(r"(ity|ities|ic|ics|ical|ically|ion|ions|ial|ian|ious|eous|ual|estral|ia)$")
# Verbs made with these prefixes stress the verb (overcome, outsmart, underline);
# CMUdict's first reading often stresses the prefix.
VERB_PREFIXES = re.compile(r"^(over|out|under|counter|inter)[a-z]{3,}")


def mend_stress(word, labels, us, uk, seam=None, british_stress=None):
    """The US and UK readings of one word with the faults above mended, the marks
    at a compound's join (seam: see compound_seam) and the British ex- as the
    American. The British reading takes the seam when it has as many syllables.
    british_stress: the words whose British stress differs from the American one
    (garage, adult); without it, the British primary stays where espeak-ng puts it
    except by the rules of RULE_ENDINGS."""
    us, uk = _mend_stress(word, labels, us, uk, british_stress)
    us_seam = seam[:3] if seam else None
    uk_seam = seam[:2] + seam[3:] if seam and len(IPA_NUCLEUS.findall(uk)) == len(IPA_NUCLEUS.findall(us)) else None
    return mark_at_join(word, us, us_seam), mend_ex(us, mark_at_join(word, uk, uk_seam))


AGAIN = re.compile(r"\b(again|anew|afresh|once more)\b")
AGAIN_WEAK = re.compile(r"\b(additional|more|previously|new|different|differently|repeat|repeated)\b")


def again_prefix(word, senses, forms):
    """True when a re- word means doing its stem again (rebuild, rewrite, rephrase),
    not a word fused with its re- (report, remind, review): one of its senses says so
    and names the stem, in its gloss (a form of it: "build again", "fill something
    that had previously been emptied") or, with again or anew, as its hypernym
    ("read anew" under read); "new", "more", "different" or "repeat" say it of a verb only
    (not of resource's "a new or reserve supply"). senses: (gloss, synset lemmas,
    hypernym lemmas, a verb sense, the stem's synonyms); a synonym of the same make
    whose stem is the stem's synonym counts as the stem too (rephrase, reword: phrase
    and word are one verb, "in different words"). forms(stem): the stem's word forms,
    or empty when it is no word."""
    w = word.lower()
    if not re.fullmatch(r"re[a-z]{3,}", w):
        return False
    for gloss, lemmas, hypernyms, verb, synonyms in senses:
        stems = {w[2:]} | {l[2:] for l in lemmas if re.fullmatch(r"re[a-z]{3,}", l) and l != w
                           and l[2:] in synonyms}
        toks = set(re.findall(r"[a-z]+", gloss.lower()))
        for stem in stems:
            f = forms(stem)
            if not f:
                continue
            if (AGAIN.search(gloss) or verb and AGAIN_WEAK.search(gloss)) and toks & f:
                return True
            if AGAIN.search(gloss) and stem in hypernyms:
                return True
    return False


def mend_again_uk(uk, us):
    """British dictionaries give re- "again" its own /ˌriː-/ (rephrase /ˌriːˈfreɪz/),
    as CMUdict's /ri-/ has it; espeak-ng reduces it to /rɪ-/."""
    if re.match(r"^[ˈˌ]?ri", us) and uk.startswith("rɪ") and "ˈ" in uk:
        return "ˌriː" + uk[2:]
    return uk


def _mend_stress(word, labels, us, uk, british_stress=None):
    # espeak-ng's American voice writes the flap of t and d (/ˈmoʊɾɚˌweɪ/); dictionaries
    # and KK write the letter.
    if "ɾ" in us:
        us = us.replace("ɾ", "d" if "d" in word.lower() and "t" not in word.lower() else "t")
    compound = "-" in word and labels[:1] == ["n."]
    us, uk = one_primary(us, compound), one_primary(uk, compound)
    if " " in word or " " in us or " " in uk:
        return us, uk
    ku, kb = stressed_syllable(us), stressed_syllable(uk)
    same_count = len(IPA_NUCLEUS.findall(us)) == len(IPA_NUCLEUS.findall(uk))
    if ku is not None and kb is not None and ku != kb and same_count:
        if RULE_ENDINGS.search(word.lower()):
            uk = move_primary(uk, ku)
            # espeak-ng weakened the vowel it did not stress (/ɔːˈkɪstrəl/): a stressed
            # short vowel is the one CMUdict gives.
            plain, _m = stress_marks(uk)
            spans = list(IPA_NUCLEUS.finditer(plain))
            us_vowels = IPA_NUCLEUS.findall(us.replace("ˈ", "").replace("ˌ", ""))
            if spans[ku].group(0) in ("ə", "ɪ") and us_vowels[ku] in ("ɛ", "æ", "ʌ", "ʊ"):
                at = uk.index("ˈ")
                rest = uk[at:]
                m = IPA_NUCLEUS.search(rest)
                uk = uk[:at] + rest[:m.start()] + us_vowels[ku] + rest[m.end():]
        elif VERB_PREFIXES.match(word.lower()) and labels[:1] == ["v."] and ku == 0 and "ˌ" in us:
            us = move_primary(us, kb, old_to_secondary=True)
        elif british_stress is not None and word.lower() not in british_stress and follows_cmudict(word, labels, us, uk):
            # espeak-ng's RP voice stresses many words on their first syllable that
            # British dictionaries stress as the American ones do (downstairs,
            # trustee, forthcoming); where its vowel there is a full one, only the
            # mark is misplaced. A compound's first part keeps a secondary stress
            # where the American reading has one (/ˌdaʊnˈsteəz/).
            _p, us_marks = stress_marks(us)
            uk = move_primary(uk, ku, old_to_secondary=us_marks.get(kb) == "ˌ")
            # The syllable that lost the stress keeps no full vowel the American reading
            # weakens (malarkey /məˈlɑːkɪ/, kerfuffle /kəˈfʌfəl/); up- keeps its /ʌ/.
            us_vowels = IPA_NUCLEUS.findall(stress_marks(us)[0])
            plain, marks = stress_marks(uk)
            spans = list(IPA_NUCLEUS.finditer(plain))
            if us_vowels[kb] in ("ə", "ɚ") and kb not in marks and not word.lower().startswith("up") \
                    and spans[kb].group(0) in ("æ", "ɛ", "ɜː", "ʌ"):
                at = list(IPA_NUCLEUS.finditer(uk))[kb]
                uk = uk[:at.start()] + "ə" + uk[at.end():]
            # An unstressed re- the American reading says /rɪ-/ (recall /rɪˈkɔːl/).
            if us.startswith("rɪ") and uk.startswith("riː"):
                uk = "rɪ" + uk[3:]
    return us, uk


# American vowels and the British ones dictionaries write for them.
VOWEL_PAIRS = {("oʊ", "əʊ"), ("ɑ", "ɒ"), ("ɔ", "ɒ"), ("ɑ", "ɔ"), ("ɝ", "ɜ"), ("ɛ", "eə"), ("æ", "ɑ"),
               ("ɪ", "ɪə"), ("ʊ", "ʊə"), ("i", "ɪə")}


def same_vowel(us, uk):
    us, uk = us.replace("ː", ""), uk.replace("ː", "")
    return us == uk or (us, uk) in VOWEL_PAIRS


FULL_VOWEL = re.compile(r"aɪ|aʊ|ɔɪ|eɪ|əʊ|ɪə|eə|ʊə|[aæɑɒɔɛʌʊ]|[iuɜɔɑ]ː")


def follows_cmudict(word, labels, us, uk):
    """True where the British reading should take the later American primary stress:
    its vowel at that syllable is a full one, and the word is none of the two-syllable
    loan nouns and adjectives whose British stress is on the first (ballet /ˈbæleɪ/
    beside /bæˈleɪ/, adult): those have no American secondary stress. A later British
    stress (magazine /ˌmæɡəˈziːn/, donate /dəʊˈneɪt/) is Britain's own."""
    ku, kb = stressed_syllable(us), stressed_syllable(uk)
    plain, _m = stress_marks(uk)
    nuclei = IPA_NUCLEUS.findall(plain)
    if ku is None or kb is None or kb >= ku or ku >= len(nuclei) or not FULL_VOWEL.fullmatch(nuclei[ku]):
        return False
    # The same vowel in both readings (a British one for an American: /ɛr/, /eə/), so
    # the syllables line up (grandiose's /ɪəʊ/ reads as /ɪə/ and /ʊ/).
    us_nuclei = IPA_NUCLEUS.findall(stress_marks(us)[0])
    if len(us_nuclei) != len(nuclei) or not same_vowel(us_nuclei[ku], nuclei[ku]):
        return False
    if len(nuclei) == 2 and "ˌ" not in us and labels[:1] != ["v."]:
        return False
    return True


def load_cmudict_variants(path):
    """word -> every ARPAbet pronunciation, in the dictionary's order."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text[text.index("= {") + 2:text.rindex("}") + 1])
    out = {}
    for w, p in data.items():
        out.setdefault(re.sub(r"\(\d+\)$", "", w), []).append(p)
    return out


def load_cmudict(path):
    """word -> first ARPAbet pronunciation, from the npm package's index.js."""
    if not os.path.exists(path):
        raise SystemExit(f"CMUdict is missing at {path}: run tools/content/setup.sh")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index("= {") + 2
    end = text.rindex("}")
    data = json.loads(text[start:end + 1])
    return {w: p for w, p in data.items() if "(" not in w}
