#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct TextStyle {
    bool bold = false;
    bool hasColor = false;
    Color color;
    float size = 0;  // 0: the label's size
    int link = -1;   // index into RichText::links
    bool operator==(const TextStyle&) const = default;
};

struct RichChar {
    char32_t cp = 0;
    TextStyle style;
};

struct RichLink {
    std::string id;
    int firstChar = 0;
    int charCount = 0;
};

// Text with the markup taken out: <b>, <color=#RRGGBB[AA]>, <size=N> and
// <link="id"> (each closed by </b>, </color>, </size>, </link>). A tag that
// is not one of these, or is malformed, stays in the text as written; an
// unclosed tag lasts to the end; a stray closing tag is dropped. "&lt;" and
// "&amp;" stand for "<" and "&".
struct RichText {
    std::vector<RichChar> chars;
    std::vector<RichLink> links;

    static RichText parse(std::string_view utf8, bool rich = true);
    // Text from outside (what a learner typed, a name from a server) made safe
    // to put inside rich text: it shows as written and opens no tag.
    static std::string escape(std::string_view text);
    std::string plainText() const;
};

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool parseHexColor(std::string_view s, Color& out);

}  // namespace engine::ui
