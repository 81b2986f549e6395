#pragma once
#include <string>

// Text that a learner typed or a server sent, made safe to place inside rich
// text: a '<' could otherwise open a tag of its own.
struct RichTextEscape {
    static std::string escape(const std::string& text);
};
