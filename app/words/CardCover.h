#pragma once
#include <functional>
#include <vector>

#include "app/core/RunState.h"
#include "app/words/CardCoverState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
class CardCover;

// The covers every card shares while a word detail page is open.
struct CardCovers : engine::Service {
    CardCoverState state{6};
    std::vector<engine::Handle<CardCover>> instances;
    engine::Handle<engine::ui::CanvasGroup> info_Canvas;  // the peek hint
    static CardCovers& get() { return runState<CardCovers>(); }
};

// A card's covers: opaque strips over its fields that a tap closes or opens
// for every card at once; the peek button opens them all while held.
class CardCover : public engine::Component {
public:
    struct CoverObject {
        engine::Node* cover = nullptr;  // the strip, scaled in x (1 covering)
        engine::ui::Image* icon = nullptr;
        bool visualStatus = true;  // open
    };
    static constexpr const char* kTerms[6] = {"Word/Cover_En",       "Word/Cover_Def", "Word/Cover_PP",
                                              "Word/Cover_Stands",   "Word/Cover_Sentence",
                                              "Word/Cover_Def_Sentence"};

    // A cover over the rectangle (`top` down from the card's top, `height`
    // high) of the card, index `i`.
    void addCover(int i, float top, float height, float width);
    std::function<bool()> isScrolling;

    static void Reset();
    static void ShowAllCard();
    static void SetAllCard();
    static void ShowInfo();
    static void HideInfo();
    void ShowAll();
    void SetAll();
    const std::vector<CoverObject>& coverObjects() const { return coverObjects_; }

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "CardCover"; }

private:
    void ShowTween(CoverObject& c);
    void HideTween(CoverObject& c);
    std::vector<CoverObject> coverObjects_;
};
