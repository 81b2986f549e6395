#pragma once
#include "app/learning/StarToggle.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class CheckStarEffect;
class CheckStarEffect_Uncheck;
class Data_EnglishContent;
namespace engine::ui {
class Image;
}

// The star of a word on a card or a word row: a tap cycles its state, plays
// its effect and saves the word's learning row; press and release squash it.
class Check_Multiple_Script : public engine::Component,
                              public engine::ui::PointerDownHandler,
                              public engine::ui::PointerUpHandler,
                              public engine::ui::PointerClickHandler {
public:
    // A star button "name" under `parent`, `size` across.
    static Check_Multiple_Script* build(engine::Node* parent, const std::string& name, float size = 110);

    void Init(Data_EnglishContent* word);
    void Refresh(Data_EnglishContent* word);
    void ChangeStyle(bool withEffect);
    // 1: word-book mode (a star change brings the word book up to date).
    void SetFlag(int flag) { toggle_.SetFlag(flag); }
    const StarToggle& toggle() const { return toggle_; }

    float scale = 0.85f;
    // The star's burst and its reverse (either may be left out).
    CheckStarEffect* CSE = nullptr;
    CheckStarEffect_Uncheck* CSE_Uncheck = nullptr;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void onPointerClick(engine::ui::PointerEvent& e) override;
    void onDestroy() override;
    std::string typeName() const override { return "Check_Multiple_Script"; }

private:
    StarToggle toggle_;
    engine::ui::Image* top_ = nullptr;
    engine::Node* starOff_ = nullptr;
    engine::Node* starOn_ = nullptr;
};
