#pragma once
#include "engine/core/Handle.h"
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextSource.h"

namespace engine::ui {

// A one-line (or multi-line) text the learner types. Tapping it takes the
// focus and brings up the keyboard; Enter submits a one-line field.
class InputField : public Selectable, public PointerClickHandler, public SelectHandler, public TextSource {
public:
    Handle<Label> textLabel;
    Handle<Label> placeholder;
    int characterLimit = 0;  // code points; 0: none
    bool multiLine = false;
    // Shown as dots; the text itself is never put in a label.
    bool password = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;
    Event<> onSelected;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void activate();    // takes the focus
    void deactivate();  // gives it up
    int caretPosition() const { return caret_; }
    void setCaretPosition(int cp);
    // The caret's rectangle in the text label's space.
    Rect caretRect() const;
    std::string shownText() const override { return text_; }

    void onPointerClick(PointerEvent& e) override;
    void onSelect() override;
    void onDeselect() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    std::string typeName() const override { return "InputField"; }

private:
    void set(std::string t, bool notify);
    void insert(const std::string& utf8);
    void refreshLabels();
    std::string display() const;

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    double blink_ = 0;
    Node* caretNode_ = nullptr;
};

}  // namespace engine::ui
