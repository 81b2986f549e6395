/*
 * Plain string passes over rich text, with no state kept between calls. Highlight cuts the text
 * into runs between tags, copies each tag through untouched and hands each run to
 * AppendHighlighted, which does the matching on a lowered copy but writes out the original
 * letters. A keyword is therefore matched only within one run, not across a tag.
 */
#include "app/settings/FAQTextUtil.h"

std::string FAQTextUtil::Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string FAQTextUtil::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                // The loop's own increment then steps past the '>'.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void FAQTextUtil::AppendHighlighted(std::string& out, const std::string& run, const std::string& lowerKeyword,
                                    const std::string& hex) {
    // Only ASCII letters change case, so byte offsets in the lowered copy are
    // the text's own and a match never splits a character.
    const std::string lower = Lower(run);
    size_t from = 0;
    for (size_t at = lower.find(lowerKeyword); at != std::string::npos; at = lower.find(lowerKeyword, from)) {
        out.append(run, from, at - from);
        out += "<color=#" + hex + ">";
        out.append(run, at, lowerKeyword.size());
        out += "</color>";
        // Resuming after the match keeps matches from overlapping: "aa" in "aaa" is wrapped once,
        // and the last "a" is copied plain.
        from = at + lowerKeyword.size();
    }
    out.append(run, from, std::string::npos);
}

std::string FAQTextUtil::Highlight(const std::string& text, const std::string& keyword, const std::string& hex) {
    // An empty keyword must stop here, since it would match at every position without moving the
    // search forward.
    if (keyword.empty() || text.empty()) return text;
    const std::string lowerKeyword = Lower(keyword);
    std::string out;
    out.reserve(text.size() + 32);
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('>', open + 1);
        if (open == std::string::npos || close == std::string::npos) {
            AppendHighlighted(out, text.substr(i), lowerKeyword, hex);
            break;
        }
        AppendHighlighted(out, text.substr(i, open - i), lowerKeyword, hex);
        out.append(text, open, close - open + 1);
        i = close + 1;
    }
    return out;
}
