/*
 * Declares a component that pages through a shared word list using pointers to two cards, with a
 * main and a vice pointer of the same card type beside them. SetInitialData hands over the list.
 * Code that knows only AutoPlayPager can turn the page, fetch the main card and ask whether the
 * pager stands on the last or the single page.
 */
#pragma once
#include <memory>

#include "app/words/AutoPlayCards.h"
#include "app/words/WordCardScript.h"
#include "app/words/WordsService.h"
#include "engine/core/Component.h"

namespace engine::ui {
// Forward declarations are enough here because the class only holds pointers to these types; code
// that calls into them needs their full headers.
class Button;
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine::ui


// The word detail's vertical pager: two cards over the whole list, dragged,
// flicked or turned by buttons, round from the last word to the first.
class ScrollCardScript : public engine::Component, public AutoPlayPager {
public:
    float stablePositionThreshold = 100;
    float theHeight = 1500;

    static ScrollCardScript* build(engine::Node* parent);

    void SetInitialData(std::shared_ptr<const WordRefs> list, int which);
    void NextPage(bool playsound) override;
    void PreviousPage();
    int CurrentPage() const;
    // Pages count from 0: with TotalCardNum at 10, page 9 is the last, since 9 + 1 == 10.
    bool IsLastPage() const override { return CurrentPage() + 1 == TotalCardNum; }
    WordCardScript* GetMainCard() const override { return main_; }
    Data_EnglishContent* GetMainCardData() const;
    bool isScrolling() const;
    bool isOnePage() const override { return isOnePage_; }
    int TotalCardNum = 0;
    float theAnchorY = 0;
    int Condition = 0, Condition2 = 0;
    float contentY() const;
    std::string pageLabel() const;
    // The next and previous buttons, which hands-free play hides while it runs.
    engine::Node* nextControl() const;
    engine::Node* previousControl() const;

    void update() override;
    std::string typeName() const override { return "ScrollCardScript"; }

private:
    void pointerDown();
    void pointerUp();
    void moveTo(float y, float seconds, bool easeOut, std::function<void()> done);
    void ChangeViceCard();
    void SetCardMainVice();
    void SetPageLabel();
    void Pronounce();
    float cardY(WordCardScript* c) const;
    void placeCard(WordCardScript* c, float y);

    // Shared ownership keeps the list alive while the pager holds it, and the const type stops the
    // pager from adding or removing words.
    std::shared_ptr<const WordRefs> list_;
    engine::ui::ScrollView* SR = nullptr;
    engine::ui::RectTransform* contentRect = nullptr;
    WordCardScript* card1_ = nullptr;
    WordCardScript* card2_ = nullptr;
    WordCardScript* main_ = nullptr;
    WordCardScript* vice_ = nullptr;
    engine::ui::Label* Text_Page = nullptr;
    engine::ui::Button* Button_Next = nullptr;
    engine::ui::Button* Button_Prev = nullptr;
    engine::Node* BottomGO = nullptr;
    engine::Node* GO_BLOCK = nullptr;
    bool isOnePage_ = false;
    bool dragging_ = false;
    bool moving_ = false;
    float posY = 0, speed = 0;
    int play_id = -1;
};
