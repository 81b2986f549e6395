"""Every interface term the app's code asks for exists in all four languages, and
idioms and slang go by one name in each language on every screen.

A key counts as asked for when a source file passes it as a literal to a lookup
(get, format, term, ...) or writes it as a literal whose category is a terms
category; a literal joined with "+" is a prefix that some term must start with.
"""
import glob
import json
import os
import re
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANGS = ("zh-TW", "zh", "ja", "ko")
LITERAL = re.compile(r'(\w+)?\s*\(?\s*"([A-Z][A-Za-z0-9_]*)/([^"\\]*)"(\s*\)?\s*\+)?')
LOOKUPS = {"get", "format", "term", "bindTerm", "setTerm", "titleTerm"}


def interface_terms():
    terms = {}
    for path in sorted(glob.glob(os.path.join(REPO, "assets/terms/*.json"))):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if data.get("source", 0) != 0:
            continue
        for name, texts in data["terms"].items():
            terms.setdefault(name, {}).update({k: v for k, v in texts.items() if v})
    return terms


def asked_keys(categories):
    """(key, is_prefix, file) for every term key the app's sources name."""
    out = []
    files = glob.glob(os.path.join(REPO, "app/**/*.cpp"), recursive=True) + \
        glob.glob(os.path.join(REPO, "app/**/*.h"), recursive=True)
    for path in sorted(files):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in LITERAL.finditer(text):
            callee, cat, rest, plus = m.groups()
            if callee not in LOOKUPS and cat not in categories:
                continue
            out.append((f"{cat}/{rest}", bool(plus), os.path.relpath(path, REPO)))
    return out


class InterfaceTerms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.terms = interface_terms()
        cls.categories = {name.split("/", 1)[0] for name in cls.terms}

    def test_every_key_the_code_reads_exists_in_all_four_languages(self):
        asked = asked_keys(self.categories)
        self.assertGreater(len(asked), 200, "the scan finds the code's lookups")
        names = list(self.terms)
        faults = []
        for key, prefix, path in asked:
            if prefix:
                if not any(n.startswith(key) for n in names):
                    faults.append(f"{path}: no term starts with {key}")
                continue
            if key not in self.terms:
                faults.append(f"{path}: missing term {key}")
                continue
            lacking = [lang for lang in LANGS if lang not in self.terms[key]]
            if lacking:
                faults.append(f"{path}: {key} has no {', '.join(lacking)} text")
        self.assertEqual(faults, [])

    def test_verb_forms_line_has_both_forms(self):
        for lang in LANGS:
            text = self.terms["Word/String_VerbStatus"][lang]
            self.assertIn("{0}", text, lang)
            self.assertIn("{1}", text, lang)

    def test_idioms_and_slang_have_one_name_per_language(self):
        # The names the orchard map, the turtles and the windows use; the others
        # are words for the same thing that must not appear on any screen.
        other_names = {
            "zh-TW": ("慣用語", "俚語", "習語", "短語"),
            "zh": ("惯用语", "俚语", "片语", "短语"),
            "ja": ("慣用句", "フレーズ", "俗語"),
            "ko": ("속어", "관용구", "관용어"),
        }
        names = {"zh-TW": ("片語", "流行語"), "zh": ("习语", "流行语"),
                 "ja": ("イディオム", "スラング"), "ko": ("숙어", "슬랭")}
        for lang in LANGS:
            self.assertEqual((self.terms["Common/IDIOM"][lang], self.terms["Common/SLANG"][lang]),
                             names[lang])
            used = [(name, word) for name, texts in self.terms.items()
                    for word in other_names[lang] if word in texts.get(lang, "")]
            self.assertEqual(used, [], lang)


if __name__ == "__main__":
    unittest.main()
