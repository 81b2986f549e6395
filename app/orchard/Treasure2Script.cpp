/*
 * Builds the page of six boxes and runs the one pick it allows. create() lays out everything, with
 * the amounts, the feedback and the Done button hidden. Pick() has RewardGrant store the box's
 * amount first, and only when that succeeds marks the pick, starts the flight to the counter and
 * turns the page to its revealed state.
 */
#include "app/orchard/Treasure2Script.h"

#include <string>

#include "app/core/Utilities.h"
#include "app/orchard/CheckinRules.h"
#include "app/sound/SoundService.h"
#include "app/orchard/OrchardUi.h"
#include "app/orchard/RewardGrant.h"
#include "app/orchard/TreasureBoxButton.h"
#include "app/orchard/ValueShowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

Treasure2Script* Treasure2Script::create(engine::Node* parent) {
    engine::Node* n = parent->createChild("TreasureBox");
    ui::RectTransform::ensure(n)->sizeDelta = {950, 1100};
    auto* t = n->addComponent<Treasure2Script>();
    const engine::Color ink(0.3f, 0.22f, 0.12f);
    t->caption_ = OrchardUi::centredLabel(n, "SelectText", engine::Localization::get("CheckIn/SelectBox"), 52, ink,
                                          {0, 400}, 860);
    for (int j = 0; j < 6; ++j) {
        // Two rows of three, 280 apart: box 4 has column 4 % 3 - 1 = 0 and the lower row, so it
        // sits at {0, -120}.
        const engine::Vec2 pos{(j % 3 - 1) * 280.0f, j < 3 ? 160.0f : -120.0f};
        ui::Button* b = ui::UiFactory::button(n, "Box" + std::to_string(j), "", {220, 220}, engine::Color::white());
        b->node()->getComponent<ui::Image>()->setSprite("orchard/treasure_box");
        // Placed before TreasureBoxButton is added, because its awake() takes this y as the height
        // the box rests at.
        ui::RectTransform::of(b->node())->anchoredPosition = pos;
        b->node()->addComponent<TreasureBoxButton>();
        b->onClick.add([t, j] { t->Pick(j); });
        t->buttons_[j] = b;
        // The box reaches 110 below its centre, so an offset of 140 puts the amount just under it.
        t->amounts_[j] = OrchardUi::centredLabel(n, "Amount" + std::to_string(j), "", 48, ink, pos + engine::Vec2{0, -140}, 240);
        t->amounts_[j]->node()->setActive(false);
    }
    t->feedback_ = OrchardUi::centredLabel(n, "FeedBackText", "", 52, engine::Color(0.85f, 0.42f, 0.08f), {0, -330}, 860);
    t->feedback_->node()->setActive(false);
    t->finish_ = OrchardUi::button(n, "Button_TreasureBox_Done", "CheckIn/Done", {0, -460});
    t->finish_->node()->setActive(false);
    return t;
}

void Treasure2Script::start() {
    reward_nums = CheckinRules::ShuffledTreasure();
    for (int j = 0; j < 6; ++j) amounts_[j]->setText(Utilities::FormatQuantity(reward_nums[j]));
}

bool Treasure2Script::amountShown(int j) const { return amounts_[j]->node()->activeSelf(); }

void Treasure2Script::Pick(int j) {
    if (picked >= 0 || j < 0 || j >= 6) return;
    // start() may not have run yet when the box is picked by a script in the same frame.
    if (reward_nums[0] == 0) start();
    const int amount = reward_nums[j];
    // When the grant is refused, picked stays -1 and the boxes stay enabled, so the same or
    // another box can be tapped again.
    if (!RewardGrant::CheckinTreasure(amount)) return;
    picked = j;
    OrchardUi::fadeOut(caption_->node(), 0.03f);
    SoundService::get().playEffect("upgrade", 0.8f);
    // The fruit is already stored here; without a counter on screen only the flight and the
    // floating number are left out.
    if (ValueShowScript::me) {
        ValueShowScript::me->FlyReward(ui::RectTransform::of(buttons_[j]->node())->worldCenter(), amount);
        ValueShowScript::me->ShowAddValue(amount);
    }
    feedback_->setText(engine::Localization::format("CheckIn/Treasure_Reward", Utilities::FormatQuantity(amount)));
    OrchardUi::fadeIn(feedback_->node(), 0.5f, 1.0f);
    OrchardUi::fadeIn(finish_->node(), 0.5f, 0.5f);
    ShowAllAmountGOs(j);
}

void Treasure2Script::ShowAllAmountGOs(int my_index) {
    for (int j = 0; j < 6; ++j) {
        // Besides stopping further clicks, this makes TreasureBoxButton::pickable() false, so the
        // boxes no longer squash or hop.
        buttons_[j]->interactable = false;
        buttons_[j]->node()->getComponent<ui::Image>()->color.a = j == my_index ? 1.0f : 0.4f;
        amounts_[j]->color = j == my_index ? engine::Color(0.85f, 0.42f, 0.08f) : engine::Color(0.55f, 0.5f, 0.45f);
        amounts_[j]->node()->setActive(true);
    }
    // The picked box stands open.
    buttons_[my_index]->node()->getComponent<ui::Image>()->setSprite("orchard/treasure_box_open");
}
