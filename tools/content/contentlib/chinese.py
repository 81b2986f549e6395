"""Chinese text rules: mainland words in zh, Big5 characters only in zh-TW, and one
meaning item once per line."""
import os
import re

# zh-TW characters outside Big5 (dictionary variants, Japanese forms) and what
# Taiwan writes instead; a longer entry first. A meaning item that still holds one
# is dropped when its line has other items.
BIG5_SPELLING = [
    ("霍加狓", "歐卡皮鹿"), ("㹴犬", "梗犬"), ("㹴", "梗"), ("蟎蟲", "壁蝨"), ("蟎", "蝨"),
    ("咔", "喀"), ("噼", "劈"), ("〇", "零"), ("円", "日圓"), ("躙", "蹂躪"), ("鈎", "鉤"),
    ("殺手鐧", "王牌"), ("汫濙", "蜿蜒"), ("鋼鏰", "一角硬幣"),
    ("擀", "桿"), ("哐啷", "匡啷"), ("哐", "匡"),
]
ITEM_SPLIT = re.compile(r"(,|，)")


def in_big5(text):
    try:
        text.encode("big5")
        return True
    except UnicodeEncodeError:
        return False


def big5_text(text):
    for a, b in BIG5_SPELLING:
        text = text.replace(a, b)
    return text


def big5_meaning(lines):
    """Meaning lines with Taiwan's spellings, and no item outside Big5 where the
    line keeps another."""
    out = []
    for line in big5_text(lines).split("\n"):
        items = [x for x in line.split(",")]
        kept = [x for x in items if in_big5(x)]
        out.append(",".join(kept) if kept else line)
    return "\n".join(dedupe_items(x) for x in out)


# Taiwan quotes with corner brackets, the mainland with curly marks.
MAINLAND_QUOTES = str.maketrans({"「": "\u201c", "」": "\u201d", "『": "\u2018", "』": "\u2019"})


def dedupe_items(line):
    """A converted line can name one word twice (地铁,捷运 -> 地铁,地铁)."""
    seen, out = set(), []
    for x in line.split(","):
        if x.strip() and x.strip() in seen:
            continue
        seen.add(x.strip())
        out.append(x)
    return ",".join(out)


class Mainland:
    """Taiwan words the character conversion leaves, swapped for the mainland's
    (content/zh_mainland.tsv), leaving the listed phrases as they are."""

    def __init__(self, path):
        self.pairs, self.keep = [], []
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.split("\t")
                if len(fields) == 1:
                    self.keep.append(fields[0])
                else:
                    self.pairs.append((fields[0], fields[1]))
        self.pairs.sort(key=lambda p: -len(p[0]))
        words = [re.escape(a) for a, _ in self.pairs]
        keep = [re.escape(k) for k in sorted(self.keep, key=len, reverse=True)]
        self.pattern = re.compile("(" + "|".join(keep + words) + ")") if words else None
        self.to = dict(self.pairs)

    def text(self, text):
        if not text:
            return text
        if self.pattern:
            text = self.pattern.sub(lambda m: self.to.get(m.group(1), m.group(1)), text)
        return text.translate(MAINLAND_QUOTES)

    def meaning(self, lines):
        return "\n".join(dedupe_items(x) for x in self.text(lines).split("\n"))

    def taiwan_words_in(self, text):
        """The listed Taiwan words a text still holds (the phrases to keep aside)."""
        for k in self.keep:
            text = text.replace(k, "")
        return [a for a, _ in self.pairs if a in text]


def common_big5(c):
    """True for a character of Big5's common set (level 1, the 5,401 characters of
    everyday Taiwanese text) and for anything that is no Chinese character."""
    if not ("\u3400" <= c <= "\u9fff" or "\uf900" <= c <= "\ufaff"):
        return True
    try:
        code = int.from_bytes(c.encode("big5"), "big")
    except UnicodeEncodeError:
        return False
    return 0xA440 <= code <= 0xC67E


class RareCharacters:
    """CC-CEDICT and older batches give meaning items in rare or archaic characters
    (hunger 簻, taut 觩, milligram 兞). An item may hold a character outside Big5's
    common set only when content/zh_tw_characters.tsv lists it, and never as an item
    of that character alone (collar 枷)."""

    def __init__(self, path):
        self.allowed = set()
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    self.allowed.add(line.split("\t")[0].strip())

    def rare_in(self, item):
        return [c for c in item if not common_big5(c)]

    def item_ok(self, item):
        rare = self.rare_in(item)
        return not rare or (len(item.strip()) > 1 and all(c in self.allowed for c in rare))

    def keep(self, tw_lines, zh_lines):
        """The zh-TW and zh meaning lines without the zh-TW items that fail, the same
        items dropped from zh (made from the same items); a line of failing items alone
        stays as it is, for the check to list."""
        tw_out, zh_out = [], []
        zh_split = zh_lines.split("\n")
        for k, line in enumerate(tw_lines.split("\n")):
            items = line.split(",")
            good = [i for i, x in enumerate(items) if self.item_ok(big5_text(x))]
            zh_line = zh_split[k] if k < len(zh_split) else ""
            zh_items = zh_line.split(",")
            if not good or len(good) == len(items):
                tw_out.append(line)
                zh_out.append(zh_line)
                continue
            tw_out.append(",".join(items[i] for i in good))
            zh_out.append(",".join(zh_items[i] for i in good) if len(zh_items) == len(items) else zh_line)
        zh_out += zh_split[len(tw_out):]
        return "\n".join(tw_out), "\n".join(zh_out)


def default_rare(repo):
    return RareCharacters(os.path.join(repo, "content", "zh_tw_characters.tsv"))


def default_mainland(repo):
    return Mainland(os.path.join(repo, "content", "zh_mainland.tsv"))
