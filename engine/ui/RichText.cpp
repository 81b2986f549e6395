/*
 * Turns marked-up text into a flat list of code points, each carrying its full style, and a list
 * of links with the range of characters they cover. parse() goes through the text once with a list
 * of open tags; each accepted tag recomputes the current style, which is copied into the
 * characters that follow. Markup it does not accept stays in the output as ordinary text, so
 * parsing has no failure result. escape() prepares plain text for a rich parse, and plainText()
 * drops the styles again.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/locale/Utf8.h"

namespace engine::ui {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view unquote(std::string_view v) {
    // The quotes must match at both ends; a lone or mismatched quote stays part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

bool parseHexColor(std::string_view s, Color& out) {
    s = unquote(s);
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha stays 1 when only six digits are given.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        // Pairs start at i = 0, 2, 4 and, with alpha, 6. For #FF8000 they give 1, 128/255 (about
        // 0.5) and 0.
        ch[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has passed, so a refused colour leaves the caller's value
    // alone.
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

RichText RichText::parse(std::string_view text, bool rich) {
    RichText out;
    // Open tags, innermost last; the style in force is all of them applied in order.
    struct Open {
        std::string kind;
        TextStyle value;
    };
    std::vector<Open> open;
    TextStyle current;
    auto restyle = [&] {
        // Rebuilt from nothing so that closing a tag brings back what an outer one set. Later
        // entries overwrite earlier ones, so the innermost colour, size or link wins.
        current = TextStyle{};
        for (const Open& o : open) {
            if (o.kind == "b") current.bold = true;
            if (o.kind == "color") {
                current.hasColor = true;
                current.color = o.value.color;
            }
            if (o.kind == "size") current.size = o.value.size;
            if (o.kind == "link") current.link = o.value.link;
        }
    };
    auto closeLink = [&](int link) {
        if (link >= 0) out.links[link].charCount = int(out.chars.size()) - out.links[link].firstChar;
    };
    auto pop = [&](std::string_view kind) {
        // Closes the innermost tag of that kind even when others were opened after it: opening b,
        // then size, then closing b leaves the size in force. A closing tag with no partner
        // changes nothing and is still left out of the text.
        for (size_t i = open.size(); i-- > 0;)
            if (open[i].kind == kind) {
                // The link's length must be set before the erase, which removes the entry holding
                // its index.
                if (kind == "link") closeLink(open[i].value.link);
                open.erase(open.begin() + long(i));
                restyle();
                return;
            }
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (rich && text[pos] == '<') {
            const size_t close = text.find('>', pos);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(pos + 1, close - pos - 1);
                bool handled = true;
                TextStyle v;
                if (tag == "b") {
                    open.push_back({"b", v});
                } else if (tag.rfind("color=", 0) == 0) {
                    if ((handled = parseHexColor(tag.substr(6), v.color))) open.push_back({"color", v});
                } else if (tag.rfind("size=", 0) == 0) {
                    const std::string_view n = unquote(tag.substr(5));
                    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v.size);
                    // The number must fill the whole value, so 20px is refused, as are 0 and
                    // anything above 1000.
                    handled = ec == std::errc() && end == n.data() + n.size() && v.size > 0 && v.size <= 1000;
                    if (handled) open.push_back({"size", v});
                } else if (tag.rfind("link=", 0) == 0) {
                    v.link = int(out.links.size());
                    // The link starts at the next character to be added; its length stays 0 until
                    // it is closed.
                    out.links.push_back({std::string(unquote(tag.substr(5))), int(out.chars.size()), 0});
                    open.push_back({"link", v});
                } else if (tag == "/b" || tag == "/color" || tag == "/size" || tag == "/link") {
                    pop(tag.substr(1));
                } else {
                    // An unknown or malformed tag leaves pos on the opening bracket, which is then
                    // added as a character like the rest of the tag.
                    handled = false;
                }
                if (handled) {
                    restyle();
                    pos = close + 1;
                    continue;
                }
            }
        }
        if (rich && text[pos] == '&') {
            // These two are the only entities known; any other ampersand is kept as typed.
            if (text.substr(pos, 4) == "&lt;") {
                out.chars.push_back({U'<', current});
                pos += 4;
                continue;
            }
            if (text.substr(pos, 5) == "&amp;") {
                out.chars.push_back({U'&', current});
                pos += 5;
                continue;
            }
        }
        const char32_t cp = utf8::next(text, pos);
        out.chars.push_back({cp, current});
    }
    // Links still open at the end of the text run to its last character.
    for (const Open& o : open)
        if (o.kind == "link") closeLink(o.value.link);
    return out;
}

std::string RichText::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound in UTF-8, where neither character can occur inside a multi-byte
    // sequence. A closing bracket needs no escape, since it means nothing without an opening one.
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string RichText::plainText() const {
    std::string s;
    for (const RichChar& c : chars) utf8::append(s, c.cp);
    return s;
}

}  // namespace engine::ui
