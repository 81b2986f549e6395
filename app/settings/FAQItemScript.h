#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/settings/FAQData.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// A question row of the help list: the question (the keyword coloured), an
// arrow, and when open the answer, the action button and the extra text, or
// the parts-of-speech panel. Its open state is the bound entry's, so a row
// reused for another entry shows that entry as it was left; it opens and
// closes with a height animation, telling the list its height at every step.
class FAQItemScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "FAQListItem";
    static constexpr const char* HighlightHex = "FE7E65";
    static constexpr float animDuration = 0.25f;

    // A row `width` wide under `parent`.
    static engine::Node* build(engine::Node* parent, float width);

    // The bound entry, by list row; the list's size callback, by list row.
    std::function<std::shared_ptr<FAQData>(int index)> getData;
    std::function<void(int index, float height)> onItemSizeChanged;

    void Init();
    void SetItemData(const std::shared_ptr<FAQData>& data, int index, const std::string& keyword);
    void SetExpanded(bool expanded, bool animate);
    void ToggleExpand();

    // Heights for the bound texts at the row's width: closed, and open.
    float MeasureCollapsedHeight() const;
    float LayoutExpandedAndMeasure() const;
    // Lays the parts out for the open state `s` (visibility and positions).
    void RebuildLayoutImmediate(bool s);

    int itemIndex = -1;
    bool hasAction = false, hasSupplementaryText = false, usePos = false;
    engine::ui::Label* questionText = nullptr;
    engine::ui::Label* answerText = nullptr;
    engine::ui::Button* toggleButton = nullptr;
    engine::Node* answerGO = nullptr;
    engine::Node* arrowIcon = nullptr;
    engine::Node* actionButtonGO = nullptr;
    engine::ui::Button* actionButton = nullptr;
    engine::ui::Label* actionButtonLabel = nullptr;
    engine::ui::Label* supplementaryText = nullptr;
    engine::Node* supplementaryTextGO = nullptr;
    engine::Node* pos_GO = nullptr;
    float width = 1000;

    std::string typeName() const override { return "FAQItemScript"; }

private:
    std::shared_ptr<FAQData> bound() const;
    float posHeight() const;
    std::function<void()> currentAction;
    engine::Tween heightTween, arrowTween;
    float shownHeight_ = 0;
    bool initialised_ = false;
};
