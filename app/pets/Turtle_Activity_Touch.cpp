/*
 * Runs a game in which taps fill a bar and fixed steps update it until rules reports it full.
 * AddValue then locks the background and shows the reward button; GetReward swaps the bar for the
 * reward view behind a white flash and brings up the close button. Both ways out lead through
 * closeGame, which shrinks the turtle and switches the node off. onDisable then tells the walker
 * that its activity is over. onEnable undoes what each of these stages hid, faded or locked.
 */
#include "app/pets/Turtle_Activity_Touch.h"

#include "app/pets/PetWalker.h"
#include "app/pets/TurtlePictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
namespace ui = engine::ui;

Turtle_Activity_Touch* Turtle_Activity_Touch::build(engine::Node* parent, int petId) {
    TapGamePanel p = TapGamePanel::build(parent, "Turtle_Activity_Touch", "Pets/Game_Fill", "Pets/Game_Tap");
    auto* game = p.root->addComponent<Turtle_Activity_Touch>();
    game->panel = p;
    ui::Image* t = ui::UiFactory::image(p.card, "Turtle", Color::white(), {300, 300});
    t->setSprite(TurtlePictures::portrait(petId));
    t->raycastTarget = false;
    t->rectTransform()->anchoredPosition = {0, 150};
    game->turtle = t->node();
    ui::Image* frame = ui::UiFactory::image(p.card, "Bar", Color::white(), {780, 96});
    frame->setSprite("turtles/minigames/bar_frame");
    frame->raycastTarget = false;
    frame->rectTransform()->anchoredPosition = {0, -80};
    game->fillBackground = frame->node();
    game->fillImage = ui::UiFactory::image(frame->node(), "Fill", Color::white(), {750, 66});
    game->fillImage->setSprite("turtles/minigames/bar_fill");
    game->fillImage->raycastTarget = false;
    game->fillImage->fillMethod = ui::Image::FillMethod::Horizontal;
    game->text_explain = TapGamePanel::text(p.card, "ExplainText", 40, {0, -190}, {820, 110});
    game->text_explain->setText(engine::Localization::get("Pets/Game_FillExplain"));
    // AddValue fades the explanation through this group and onEnable restores it, both without a
    // null check.
    game->text_explain->node()->addComponent<ui::CanvasGroup>();
    game->GetRewardButton = ui::UiFactory::button(p.card, "GetReward_Button", engine::Localization::get("Pets/Game_GetReward"),
                                                  {380, 130}, Color(0.95f, 0.62f, 0.20f));
    auto* grt = ui::RectTransform::of(game->GetRewardButton->node());
    grt->anchorMin = grt->anchorMax = {0.5f, 0};
    grt->pivot = {0.5f, 0};
    grt->anchoredPosition = {0, 60};
    // It takes the bar's place at {0, -80}; GetReward hides the bar at the moment it shows this
    // text.
    ui::Label* reward = TapGamePanel::text(p.card, "RewardView", 52, {0, -80}, {820, 120});
    reward->bold = true;
    reward->setText(engine::Localization::get("Pets/Game_FillDone"));
    game->rewardView = reward->node();
    // Starts fully transparent and is stretched over the whole root, so the flash covers the card
    // as well. It takes no taps itself.
    game->whiteCover = ui::UiFactory::image(p.root, "WhiteCover", Color(1, 1, 1, 0));
    game->whiteCover->rectTransform()->stretch();
    game->whiteCover->raycastTarget = false;
    engine::Handle<Turtle_Activity_Touch> self(game);
    p.tap->onClick.add([self] {
        if (self) self->AddValue();
    });
    game->GetRewardButton->onClick.add([self] {
        if (self) self->GetReward();
    });
    auto close = [self] {
        if (self) self->closeGame();
    };
    p.close->onClick.add(close);
    p.blackBG->onClick.add(close);
    return game;
}

void Turtle_Activity_Touch::onEnable() {
    panel.close->node()->setActive(false);
    GetRewardButton->node()->setActive(false);
    rewardView->setActive(false);
    whiteCover->node()->setActive(false);
    // AddValue switches this off when the bar is full, so without this line a second opening could
    // not be left by the background.
    panel.blackBG->interactable = true;
    panel.card->setActive(true);
    turtle->localScale = {0, 0, 0};
    turtle->setActive(true);
    tween(engine::tweenScale(turtle, 1, 0.2f).setDelay(0.3f));
    rules.reset();
    clock_.reset();
    fillImage->fillAmount = 0;
    // The previous round may have faded the text to 0.
    text_explain->node()->getComponent<ui::CanvasGroup>()->alpha = 1;
    fillBackground->setActive(true);
    panel.tap->node()->setActive(true);
}

void Turtle_Activity_Touch::onDisable() {
    // This runs however the node is switched off, so the walker is told even if the game ends
    // before the bar is full. The pointer is static and shared by all instances, and null means
    // there is no walker to tell.
    if (petPathScript_ref) petPathScript_ref->StartOrEndActivity(false, false);
}

void Turtle_Activity_Touch::update() {
    for (int n = clock_.advance(engine::Engine::current().time().deltaTime); n > 0; --n) Step();
}

void Turtle_Activity_Touch::Step() {
    // Once finished, the bar is frozen; otherwise the next step would overwrite the full amount
    // set in AddValue with rules.shown().
    if (rules.isFinish) return;
    rules.step();
    fillImage->fillAmount = rules.shown();
}

void Turtle_Activity_Touch::AddValue() {
    // A false result means the bar is not to be completed by this tap; its effect on the picture
    // comes with the next Step.
    if (!rules.AddValue()) return;
    // From here on the background cannot close the game, so the learner has to go through the
    // reward button to reach the close button.
    panel.blackBG->interactable = false;
    // Written directly because Step no longer updates the picture after the finish.
    fillImage->fillAmount = 1;
    GetRewardButton->node()->setActive(true);
    panel.tap->node()->setActive(false);
    tween(ui::tweenAlpha(text_explain->node()->getComponent<ui::CanvasGroup>(), 0, 0.2f));
}

void Turtle_Activity_Touch::GetReward() {
    whiteCover->node()->setActive(true);
    whiteCover->color.a = 0;
    // The views are swapped in the completion callback, when the cover is opaque and hides the
    // change. With time_transition at 0.35, the cover takes 0.35 seconds to close, holds for 0.35
    // * 0.15 = 0.0525 and takes 0.35 to clear, about 0.75 in all.
    tween(ui::tweenAlpha(whiteCover, 1, time_transition)).onComplete([this] {
        GetRewardButton->node()->setActive(false);
        fillBackground->setActive(false);
        rewardView->setActive(true);
        panel.close->node()->setActive(true);
        tween(ui::tweenAlpha(whiteCover, 0, time_transition).setDelay(time_transition * 0.15f)).onComplete([this] {
            whiteCover->node()->setActive(false);
        });
    });
    // Runs alongside the flash; at 0.2 seconds it ends before the cover is opaque at the default
    // transition time.
    tween(engine::tweenScale(turtle, 0, 0.2f));
}

void Turtle_Activity_Touch::closeGame() {
    GetRewardButton->node()->setActive(false);
    rewardView->setActive(false);
    // Switching the node off triggers onDisable, so the walker hears of the end only after the
    // shrink.
    tween(engine::tweenScale(turtle, 0, 0.1f)).onComplete([this] { node()->setActive(false); });
}
