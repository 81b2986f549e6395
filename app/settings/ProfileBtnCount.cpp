/*
 * Puts a small pill with the check-in streak on the profile button and keeps it current. The
 * enabled badge registers itself in the static handle me, through which RefreshCount reaches it
 * from code that holds no pointer. Refresh reads the login figures afresh on each call, so nothing
 * is cached but the label.
 */
#include "app/settings/ProfileBtnCount.h"

#include "app/core/GameManager.h"
#include "app/core/Utilities.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

ProfileBtnCount* ProfileBtnCount::attach(engine::Node* profileButton) {
    if (!profileButton) return nullptr;
    // A second call finds the existing badge by its node name and returns it instead of stacking
    // another.
    if (engine::Node* had = profileButton->find("StreakBadge")) return had->getComponent<ProfileBtnCount>();
    ui::Image* pill = ui::UiFactory::image(profileButton, "StreakBadge", engine::Color(0.11f, 0.25f, 0.30f, 0.92f), {96, 60});
    pill->cornerRadius = 30;
    pill->raycastTarget = false;
    auto* rt = pill->rectTransform();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->anchoredPosition = {4, 4};
    ui::Label* l = ui::UiFactory::centredLabel(pill->node(), "Count", "0", 38, notCheckedInColor, {0, 0}, {96, 60});
    l->bold = true;
    return pill->node()->addComponent<ProfileBtnCount>();
}

void ProfileBtnCount::onEnable() {
    me = engine::Handle<ProfileBtnCount>(this);
    Refresh();
}

void ProfileBtnCount::start() { Refresh(); }

void ProfileBtnCount::onDisable() {
    // Clears the handle only if it still points here, so a badge enabled later keeps its
    // registration.
    if (me.get() == this) me = {};
}

void ProfileBtnCount::Refresh() {
    if (!count) {
        engine::Node* n = node()->find("Count");
        count = n ? n->getComponent<ui::Label>() : nullptr;
    }
    if (!count) return;
    bool today = false;
    int streak = 0;
    // With no start date the login days are not asked for, and the badge shows a streak of 0 in
    // the dimmer colour.
    if (!GameManager::startDate.empty()) GameManager::GetLoginDays(today, streak);
    count->setText(Utilities::FormatQuantity(streak));
    count->color = today ? checkedInColor : notCheckedInColor;
}

void ProfileBtnCount::RefreshCount() {
    if (ProfileBtnCount* b = me.get()) b->Refresh();
}
