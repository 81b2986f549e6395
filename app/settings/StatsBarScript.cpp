/*
 * Draws one day's pair of bars over a date label and grows them by tween. build makes the bars
 * with no height, SetData stores the two counts, and Setup then turns them into target heights, so
 * SetData has to come first. Disabling the component stops the tweens.
 */
#include "app/settings/StatsBarScript.h"

#include "app/settings/ProfileLook.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Node;
namespace ui = engine::ui;

namespace {

ui::Image* bar(Node* parent, const char* name, engine::Color color, float x) {
    ui::Image* b = ui::UiFactory::image(parent, name, color, {40, 0});
    b->cornerRadius = 12;
    b->raycastTarget = false;
    auto* rt = b->rectTransform();
    // Anchor and pivot sit at the foot, so a growing height extends the bar upward; the 70 below
    // it leaves room for the 60-high date.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {x, 70};
    rt->sizeDelta = {40, 0};
    return b;
}

}  // namespace

StatsBarScript* StatsBarScript::build(Node* parent, const std::string& name) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::ensure(n)->sizeDelta = {kWidth, kFullHeight + 80};
    auto* s = n->addComponent<StatsBarScript>();
    s->image1 = bar(n, "NewBar", ProfileLook::kLeaf, -22);
    s->image2 = bar(n, "ReviewBar", ProfileLook::kWater, 22);
    s->text_date = ui::UiFactory::label(n, "Date", "", 34, ProfileLook::kMuted);
    s->text_date->hAlign = ui::HAlign::Center;
    auto* rt = s->text_date->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {20, 60};
    return s;
}

void StatsBarScript::SetData(const std::string& txt, int newWords, int reviewWords) {
    text_date->setText(txt);
    num1 = newWords;
    num2 = reviewWords;
}

// With a total of 200, a value of 50 gives 50 * 400 / 200 = 100. A total of zero or less gives 0,
// which avoids the division.
float StatsBarScript::HeightFor(int value, int total) {
    if (total <= 0) return 0;
    return static_cast<float>(value) * kFullHeight / static_cast<float>(total);
}

void StatsBarScript::Setup(int total) {
    for (auto [img, value] : {std::pair{image1, num1}, std::pair{image2, num2}}) {
        if (!img) continue;
        auto* rt = img->rectTransform();
        // Starts from the bar's present height, so a second call grows or shrinks it from there.
        tween(ui::tweenSizeDelta(rt, {rt->sizeDelta.x, HeightFor(value, total)}, 1.0f)).setEase(engine::Ease::Linear);
    }
}

void StatsBarScript::onDisable() {
    // Tweens are keyed by the node they move.
    auto& tweens = engine::TweenManager::get();
    for (Node* n : {text_date ? text_date->node() : nullptr, image1 ? image1->node() : nullptr,
                    image2 ? image2->node() : nullptr})
        if (n) tweens.killAll(n);
}
