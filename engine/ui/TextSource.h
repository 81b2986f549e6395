#pragma once
#include <string>

namespace engine::ui {

// A component that shows a text (a label, an input field), so that scripts and
// tests can read what the learner sees.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string shownText() const = 0;
};

}  // namespace engine::ui
