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
        if not self.pattern or not text:
            return text
        return self.pattern.sub(lambda m: self.to.get(m.group(1), m.group(1)), text)

    def meaning(self, lines):
        return "\n".join(dedupe_items(x) for x in self.text(lines).split("\n"))

    def taiwan_words_in(self, text):
        """The listed Taiwan words a text still holds (the phrases to keep aside)."""
        for k in self.keep:
            text = text.replace(k, "")
        return [a for a, _ in self.pairs if a in text]


def default_mainland(repo):
    return Mainland(os.path.join(repo, "content", "zh_mainland.tsv"))
