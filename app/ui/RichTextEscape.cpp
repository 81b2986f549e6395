#include "app/ui/RichTextEscape.h"

std::string RichTextEscape::escape(const std::string& text) {
    // The engine's rich text has no escape sequence, so '<' becomes the
    // full-width sign, which reads the same and opens no tag.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "\xEF\xBC\x9C";  // U+FF1C
        else
            out += c;
    }
    return out;
}
