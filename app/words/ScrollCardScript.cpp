/*
 * Pages through a ring of words with two cards: the main one in view and the vice one, placed on
 * the side the content moves towards and filled with that neighbour's word. update turns changes
 * of the drag state into pointerDown and pointerUp and measures the distance from theAnchorY, the
 * content position at rest. A release or an arrow slides the content, and the end of the slide
 * swaps the cards' roles as needed, moves the anchor and renews the label. SetInitialData must
 * follow build before paging does anything.
 */
#include "app/words/ScrollCardScript.h"

#include <cmath>

#include "app/core/Utilities.h"
#include "app/sound/SoundService.h"
#include "app/words/CardCover.h"
#include "app/words/CardPagerRules.h"
#include "app/words/WordCardScript.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Handle;
using engine::Node;
namespace R = CardPagerRules;

ScrollCardScript* ScrollCardScript::build(Node* parent) {
    Node* root = ui::UiFactory::node(parent, "ScrollCard");
    ui::RectTransform::of(root)->stretch();
    auto* p = root->addComponent<ScrollCardScript>();
    p->SR = ui::UiFactory::scrollView(root, "CardArea", {WordCardScript::kWidth, p->theHeight});
    auto* srt = ui::RectTransform::of(p->SR->node());
    srt->setAnchors({0.5f, 1}, {0.5f, 1});
    srt->pivot = {0.5f, 1};
    srt->anchoredPosition = {0, -170};
    // The content has to run past both ends for the ring to work, and inertia is off because
    // pointerUp decides where it lands.
    p->SR->movement = ui::ScrollView::Movement::Unrestricted;
    p->SR->inertia = false;
    p->contentRect = p->SR->content.get();
    p->contentRect->sizeDelta = {0, p->theHeight};
    for (WordCardScript** c : {&p->card1_, &p->card2_}) {
        *c = WordCardScript::build(p->contentRect->node(), c == &p->card1_ ? "Trans_Card1" : "Trans_Card2");
        auto* rt = ui::RectTransform::of((*c)->node());
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->pivot = {0.5f, 1};
        (*c)->getComponent<CardCover>()->isScrolling = [h = Handle<ScrollCardScript>(p)] { return h && h->isScrolling(); };
    }
    // The bar under the cards: previous, "p / N", next.
    p->BottomGO = ui::UiFactory::node(root, "BottomGO");
    auto* brt = ui::RectTransform::of(p->BottomGO);
    brt->setAnchors({0.5f, 0}, {0.5f, 0});
    brt->pivot = {0.5f, 0};
    brt->sizeDelta = {900, 140};
    brt->anchoredPosition = {0, 60};
    p->Text_Page = ui::UiFactory::label(p->BottomGO, "Text_Page", "", 48, WordsUi::kInk);
    p->Text_Page->rectTransform()->sizeDelta = {400, 120};
    p->Text_Page->hAlign = ui::HAlign::Center;
    p->Text_Page->vAlign = ui::VAlign::Middle;
    p->Button_Prev = WordsUi::iconButton(p->BottomGO, "Button_Prev", "words/Arrow", 130);
    ui::RectTransform::of(p->Button_Prev->node())->anchoredPosition = {-330, 0};
    p->Button_Next = WordsUi::iconButton(p->BottomGO, "Button_Next", "words/Arrow", 130);
    ui::RectTransform::of(p->Button_Next->node())->anchoredPosition = {330, 0};
    // Both arrows use the same picture; this one is turned round.
    p->Button_Next->node()->find("Icon")->localRotationZ = 180;
    Handle<ScrollCardScript> self(p);
    p->Button_Next->onClick.add([self] {
        if (self) self->NextPage(true);
    });
    p->Button_Prev->onClick.add([self] {
        if (self) self->PreviousPage();
    });
    // A clear sheet over the cards, active during an arrow's slide so that a drag cannot begin on
    // them meanwhile.
    ui::Image* block = ui::UiFactory::image(root, "GO_BLOCK", Color::clear(), {WordCardScript::kWidth, p->theHeight});
    ui::RectTransform::of(block->node())->setAnchors({0.5f, 1}, {0.5f, 1});
    ui::RectTransform::of(block->node())->pivot = {0.5f, 1};
    ui::RectTransform::of(block->node())->anchoredPosition = {0, -170};
    p->GO_BLOCK = block->node();
    p->GO_BLOCK->setActive(false);
    return p;
}

float ScrollCardScript::contentY() const { return contentRect->anchoredPosition.y; }

float ScrollCardScript::cardY(WordCardScript* c) const { return ui::RectTransform::of(c->node())->anchoredPosition.y; }

void ScrollCardScript::placeCard(WordCardScript* c, float y) { ui::RectTransform::of(c->node())->anchoredPosition.y = y; }

Data_EnglishContent* ScrollCardScript::GetMainCardData() const { return main_ ? main_->cache_data : nullptr; }

int ScrollCardScript::CurrentPage() const { return R::CurrentPage(contentY(), TotalCardNum, theHeight); }

bool ScrollCardScript::isScrolling() const {
    return !isOnePage_ && std::fabs(contentY() - theAnchorY) > stablePositionThreshold;
}

void ScrollCardScript::SetInitialData(std::shared_ptr<const WordRefs> list, int which) {
    // A null list counts as an empty one. With no words the function returns before main_ is set,
    // and the paging methods return early on TotalCardNum == 0.
    list_ = list ? std::move(list) : std::make_shared<const WordRefs>();
    TotalCardNum = int(list_->size());
    isOnePage_ = TotalCardNum == 1;
    if (TotalCardNum == 0) return;
    which = std::clamp(which, 0, TotalCardNum - 1);
    main_ = card1_;
    vice_ = card2_;
    main_->SetData((*list_)[size_t(which)].get());
    // A card is in view when its y and the content's y add up to 0: for word 4 the card lies at -4
    // heights and the content at +4.
    placeCard(main_, -float(which) * theHeight);
    // The second card gets only a place here; ChangeViceCard gives it a word when the content
    // first moves.
    placeCard(vice_, -float(which + 1) * theHeight);
    contentRect->anchoredPosition.y = float(which) * theHeight;
    // Set together, so the first update sees neither a distance from rest nor a speed.
    theAnchorY = posY = contentY();
    Handle<ScrollCardScript> self(this);
    after(0.25f, [self] {
        if (self) self->Pronounce();
    });
    if (isOnePage_) {
        BottomGO->setActive(false);
        SR->setEnabled(false);
    }
    SetPageLabel();
}

std::string ScrollCardScript::pageLabel() const { return Text_Page->text; }

void ScrollCardScript::SetPageLabel() {
    const int p = R::LabelPage(CurrentPage(), TotalCardNum);
    Text_Page->setText(Utilities::FormatQuantity(p) + " / " + Utilities::FormatQuantity(TotalCardNum));
}

// The sign of the distance from the anchor picks the side, and a distance of exactly 0 counts as
// backwards. On the last of 5 words, page 4, a small forward move loads word 0 and puts the card
// one height below the main one.
void ScrollCardScript::ChangeViceCard() {
    if (TotalCardNum == 0) return;
    const float d = contentY() - theAnchorY;
    const int c = CurrentPage();
    const int n = R::Neighbour(d, c, TotalCardNum);
    placeCard(vice_, cardY(main_) + (d > 0 ? -theHeight : theHeight));
    if (n >= 0 && n < TotalCardNum) vice_->SetData((*list_)[size_t(n)].get());
}

void ScrollCardScript::SetCardMainVice() {
    const float y = contentY();
    // Each sum is a card's distance from the view; the nearer card becomes the main one.
    const float d1 = std::fabs(y + cardY(card1_)), d2 = std::fabs(y + cardY(card2_));
    main_ = d1 < d2 ? card1_ : card2_;
    vice_ = main_ == card1_ ? card2_ : card1_;
}

void ScrollCardScript::Pronounce() {
    // play_id is the last word spoken, so a drag that falls back to the same page does not say it
    // again.
    if (!main_ || !main_->cache_data || play_id == main_->cache_id) return;
    main_->PlaySound();
    play_id = main_->cache_id;
}

void ScrollCardScript::update() {
    if (isOnePage_ || TotalCardNum == 0) return;
    const bool drag = SR->isDragging();
    if (drag && !dragging_) pointerDown();
    // Runs before speed is renewed below, so the release is judged by the movement of the last
    // dragged frame. speed is the distance per update, not per second.
    if (!drag && dragging_) pointerUp();
    dragging_ = drag;
    const float y = contentY();
    speed = y - posY;
    posY = y;
    const float d = y - theAnchorY;
    // The vice card is refilled only when the content crosses to the other side of the anchor, not
    // on every frame of a drag.
    if (d > 0 && Condition != 1) {
        Condition = 1;
        ChangeViceCard();
    } else if (d < 0 && Condition != 2) {
        Condition = 2;
        ChangeViceCard();
    } else if (d == 0) {
        Condition = 0;
    }
    const int c2 = R::Condition2(d, theHeight);
    // The label is rewritten when the drag passes half a page, the point where CurrentPage rounds
    // to the other word.
    if (c2 != Condition2) {
        Condition2 = c2;
        SetPageLabel();
    }
}

void ScrollCardScript::pointerDown() {
    engine::TweenManager::get().killAll(contentRect);
    moving_ = false;
    Button_Next->interactable = Button_Prev->interactable = true;
    // A drag can catch the content in mid-slide, so the anchor is worked out afresh from where it
    // is: at 2.6 heights it becomes 3.
    theAnchorY = theHeight * float(R::Nearest(contentY() / theHeight));
    SetCardMainVice();
}

void ScrollCardScript::pointerUp() {
    engine::TweenManager::get().killAll(contentRect);
    const auto r = R::OnRelease(contentY(), theAnchorY, speed, theHeight);
    Handle<ScrollCardScript> self(this);
    moveTo(r.target, 0.25f, r.easeOut, [self, target = r.target] {
        if (!self) return;
        self->SetCardMainVice();
        // The anchor moves only once the slide is over. Until then the distance keeps its sign and
        // the vice card stays on the side being shown.
        self->theAnchorY = target;
        self->Condition2 = 0;
        self->SetPageLabel();
        self->Pronounce();
    });
}

void ScrollCardScript::moveTo(float y, float seconds, bool easeOut, std::function<void()> done) {
    moving_ = true;
    auto t = ui::tweenAnchoredY(contentRect, y, seconds);
    if (easeOut) t.setEase(engine::Ease::OutQuad);
    tween(t).onComplete([this, done] {
        // Cleared before `done`, which therefore sees the slide as finished.
        moving_ = false;
        if (done) done();
    });
}

void ScrollCardScript::NextPage(bool playsound) {
    if (isOnePage_ || TotalCardNum == 0) return;
    if (playsound) SoundService::get().playClick();
    engine::TweenManager::get().killAll(contentRect);
    Button_Next->interactable = Button_Prev->interactable = false;
    GO_BLOCK->setActive(true);
    // At rest the distance is 0, which ChangeViceCard would take as backwards. The tiny nudge
    // makes it positive without changing the rounded page, and the position is put back before the
    // slide.
    contentRect->anchoredPosition.y = theAnchorY + 0.01f;  // towards the next word
    ChangeViceCard();
    contentRect->anchoredPosition.y = theAnchorY;
    Handle<ScrollCardScript> self(this);
    moveTo(theAnchorY + theHeight, 0.325f, false, [self, playsound] {
        if (!self) return;
        self->Button_Next->interactable = self->Button_Prev->interactable = true;
        // The anchor is never folded back: after the last of 5 words it stands at 5 heights, which
        // CurrentPage reads as page 0.
        self->theAnchorY += self->theHeight;
        self->SetCardMainVice();
        self->GO_BLOCK->setActive(false);
        self->Condition2 = 0;
        self->SetPageLabel();
        // Auto-play turns pages silently and speaks the word itself. The word is still noted as
        // spoken, so a later drag that returns to it stays quiet.
        if (playsound) self->Pronounce();
        else if (self->main_) self->play_id = self->main_->cache_id;
    });
}

void ScrollCardScript::PreviousPage() {
    if (isOnePage_ || TotalCardNum == 0) return;
    SoundService::get().playClick();
    engine::TweenManager::get().killAll(contentRect);
    Button_Next->interactable = Button_Prev->interactable = false;
    GO_BLOCK->setActive(true);
    // The nudge goes the other way here, to load the previous word. From page 0 of 5 the content
    // slides to -1 height, which CurrentPage reads as page 4.
    contentRect->anchoredPosition.y = theAnchorY - 0.01f;
    ChangeViceCard();
    contentRect->anchoredPosition.y = theAnchorY;
    Handle<ScrollCardScript> self(this);
    moveTo(theAnchorY - theHeight, 0.325f, false, [self] {
        if (!self) return;
        self->Button_Next->interactable = self->Button_Prev->interactable = true;
        self->theAnchorY -= self->theHeight;
        self->SetCardMainVice();
        self->GO_BLOCK->setActive(false);
        self->Condition2 = 0;
        self->SetPageLabel();
        self->Pronounce();
    });
}

Node* ScrollCardScript::nextControl() const { return Button_Next->node(); }

Node* ScrollCardScript::previousControl() const { return Button_Prev->node(); }
