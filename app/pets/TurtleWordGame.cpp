/*
 * Times the shared steps of a question round. A game opens with PopTurtleIn and RiseQuestion,
 * passes an answer through TakeAnswer, then pairs RightLook with WinAfter or WrongLook with
 * LossAfter. The answered_ flag links them, and the game must clear it at each opening.
 */
#include "app/pets/TurtleWordGame.h"

#include "app/pets/ActivityAnswers.h"
#include "app/pets/ActivityLayout.h"
#include "app/pets/ActivityTurtle.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

Data_Pet* TurtleWordGame::pet() const {
    PetWalker* w = petPathScript_ref.get();
    return w ? &w->pet_data_ref() : nullptr;
}

void TurtleWordGame::BackgroundClose(bool canClose, engine::Node* pulse) {
    halfWindowScript->SetBG_close(canClose, pulse);
}

void TurtleWordGame::PopTurtleIn() {
    engine::Node* figure = turtle->node();
    // A shrink left over from the last closing would otherwise go on changing the scale set here.
    engine::killTweens(figure);
    figure->localScale = {0, 0, 1};
    figure->setActive(false);
    after(0.25, [this, figure] {
        figure->setActive(true);
        turtle->PlayAnim("Stand");
        tween(engine::tweenScale(figure, 1.0f, 0.2f));
    });
}

void TurtleWordGame::RightLook() {
    is_win = true;
    SoundService::get().playEffect("TA_success", 1);
    turtle->PlayAnim("Jump");
}

void TurtleWordGame::WrongLook() {
    SoundService::get().playEffect("wrong2", 1);
    turtle->PlayAnim("Rest1");
    turtle->ShowEyes("sad");
}

void TurtleWordGame::WinAfter(float wait, std::function<void()> showResult) {
    after(wait, [this, showResult] {
        WhiteFlash([this, showResult] {
            if (showResult) showResult();
            Won();
        });
    });
}

void TurtleWordGame::LossAfter(float wait, std::function<void()> showResult) {
    // Counted from the call, not from the flash: with a wait of 1 the sound comes 0.3 s after the
    // flash starts.
    after(1.3, [] { SoundService::get().playEffect("fail", 1); });
    after(wait, [this, showResult] {
        WhiteFlash([this, showResult] {
            if (showResult) showResult();
            Lost();
        });
    });
}

void TurtleWordGame::NoQuestion(engine::Node* text) {
    if (text) text->setActive(true);
    Lost();
}

void TurtleWordGame::RiseQuestion(engine::ui::CanvasGroup* card, ActivityAnswers& answers,
                                  std::function<void()> arrived) {
    namespace ui = engine::ui;
    auto* rt = ui::RectTransform::of(card->node());
    rt->anchoredPosition.y = ActivityLayout::kQuestionFrom;
    card->alpha = 0;
    tween(ui::tweenAlpha(card, 1, 0.35f)).setDelay(0.26f);
    BackgroundClose(false);
    // The card rises from 0.1 to 0.45 s, while its fade runs from 0.26 to 0.61 s, so the answers
    // start before the card is fully opaque.
    tween(ui::tweenAnchoredY(rt, ActivityLayout::kQuestionTo, 0.35f))
        .setDelay(0.1f)
        .onComplete([this, &answers, arrived] {
            // The answers are held by reference and must outlive this tween. The flag is tested
            // again because an answer may already have shut the backdrop, which must then stay
            // shut.
            answers.FadeIn(*this, [this] {
                if (!answered_) BackgroundClose(true);
            });
            if (arrived) arrived();
        });
}

bool TurtleWordGame::TakeAnswer() {
    if (answered_) return false;
    answered_ = true;
    BackgroundClose(false);
    return true;
}
