#pragma once
#include <string>

// Text helpers of the help search: what a text reads without its rich-text
// tags, and a keyword coloured wherever it stands outside them.
struct FAQTextUtil {
    // Drops every '<' ... '>' tag; a '<' with no later '>' stays as text.
    static std::string StripTags(const std::string& text);
    // Wraps each occurrence of `keyword` outside tags, found ignoring case, in
    // "<color=#HEX>" ... "</color>", keeping the text's own letters.
    static std::string Highlight(const std::string& text, const std::string& keyword, const std::string& hex);
    // Lower case for ASCII letters; other characters as they are.
    static std::string Lower(const std::string& text);

private:
    static void AppendHighlighted(std::string& out, const std::string& run, const std::string& lowerKeyword,
                                  const std::string& hex);
};
