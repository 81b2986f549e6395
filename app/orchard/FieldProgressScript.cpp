/*
 * Lays out a row of seven round steps joined by six lines and repaints it for a given level.
 * create builds every child once; SetStatus then recolours them, either at once or with a flash on
 * the step just reached and a line growing towards it. Explode shows the burst where SetStatus
 * last put it, so it belongs after SetStatus, which also cancels a burst still waiting.
 */
#include "app/orchard/FieldProgressScript.h"

#include <string>

#include "app/core/ObjectInSceenInfo.h"
#include "app/orchard/FieldProgressExplodeItem.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

namespace {
const engine::Color kDone(0.36f, 0.72f, 0.30f);
const engine::Color kNo(0.82f, 0.82f, 0.78f);
const engine::Color kFlash(1.0f, 0.85f, 0.25f);
}  // namespace

FieldProgressScript* FieldProgressScript::create(engine::Node* parent, float width) {
    engine::Node* n = parent->createChild("FieldProgress");
    ui::RectTransform::ensure(n)->sizeDelta = {width, 60};
    auto* f = n->addComponent<FieldProgressScript>();
    // Steps sit one gap apart around the centre: a width of 700 gives a gap of 100 and steps from
    // -300 to 300.
    const float gap = width / 7;
    for (int i = 0; i < 6; ++i) {
        // Line i runs from step i to step i + 1 and grows from its left end.
        f->lines_[i] = ui::UiFactory::image(n, "Line" + std::to_string(i), kNo, {gap, 8});
        f->lines_[i]->rectTransform()->pivot = {0, 0.5f};
        f->lines_[i]->rectTransform()->anchoredPosition = {(i - 3.0f) * gap, 0};
        f->lines_[i]->raycastTarget = false;
    }
    for (int i = 0; i < 7; ++i) {
        f->steps_[i] = ui::UiFactory::image(n, "Step" + std::to_string(i), kNo, {44, 44});
        f->steps_[i]->cornerRadius = 22;
        f->steps_[i]->raycastTarget = false;
        f->steps_[i]->rectTransform()->anchoredPosition = {(i - 3.0f) * gap, 0};
    }
    f->sign_ = ui::UiFactory::image(n, "ActiveSign", kFlash, {20, 20});
    f->sign_->cornerRadius = 10;
    f->sign_->raycastTarget = false;
    f->sign_->node()->setActive(false);
    f->burst_ = n->createChild("ExplodeSign");
    ui::RectTransform::ensure(f->burst_)->sizeDelta = {0, 0};
    for (int k = 0; k < 8; ++k) f->rays_[k] = FieldProgressExplodeItem::create(f->burst_, k, k * 45.0f);
    f->burst_->setActive(false);
    return f;
}

void FieldProgressScript::SetStatus(int num, bool isAnimation, bool hasActiveSign) {
    ObjectInSceenInfo::KillTweener(explode_);
    burst_->setActive(false);
    if (num > 0 && num <= 7) ui::RectTransform::of(burst_)->anchoredPosition = steps_[num - 1]->rectTransform()->anchoredPosition;
    // Tweens left from an earlier animated call would paint over the colours set below, and a line
    // stopped while growing would stay short.
    for (int i = 0; i < 7; ++i) engine::killTweens(steps_[i]->node());
    for (int i = 0; i < 6; ++i) {
        engine::killTweens(lines_[i]->node());
        lines_[i]->node()->localScale = {1, 1, 1};
    }
    const int doneSteps = isAnimation ? num - 1 : num;
    for (int i = 0; i < 7; ++i) steps_[i]->color = i < doneSteps ? kDone : kNo;
    for (int i = 0; i < 6; ++i) lines_[i]->color = i < doneSteps - 1 ? kDone : kNo;
    if (isAnimation && num >= 1) {
        ui::Image* step = steps_[num - 1];
        // The line needs 0.5 s to arrive, so the flash waits for it; level 1 has no line. Either
        // way the flash colour holds for a second before turning green.
        ui::tweenColor(step, kFlash, 0.5f).setDelay(num == 1 ? 0.0f : 0.5f);
        ui::tweenColor(step, kDone, 1.5f).setDelay(num == 1 ? 1.5f : 2.0f);
        if (num >= 2) {
            engine::Node* line = lines_[num - 2]->node();
            line->localScale = {0, 1, 1};
            engine::tweenScaleX(line, 1, 0.5f);
            ui::tweenColor(lines_[num - 2], kDone, 0.3f).setDelay(0.5f);
        }
        return;  // the sign keeps its state
    }
    // num is also the index of the next step, which level 7 lacks.
    if (hasActiveSign && num < 7) {
        signStep_ = num;
        sign_->rectTransform()->anchoredPosition = steps_[num]->rectTransform()->anchoredPosition;
        sign_->node()->setActive(true);
    } else {
        signStep_ = -1;
        sign_->node()->setActive(false);
    }
}

void FieldProgressScript::Explode(float time_delay) {
    ObjectInSceenInfo::KillTweener(explode_);
    explode_ = ObjectInSceenInfo::getTweener(time_delay);
    explode_.setLink(*node()).onComplete([this] {
        SoundService::get().playEffect("upgrade", 0.8f);
        // Showing the burst shoots every ray once.
        burst_->setActive(false);
        // Off first, so that this is a real activation even if the burst was still shown.
        burst_->setActive(true);
    });
}

bool FieldProgressScript::burstShown() const { return burst_->activeSelf(); }

bool FieldProgressScript::stepDone(int index) const {
    // Judged by the painted colour, so a step still flashing is not done yet.
    return index >= 0 && index < 7 && steps_[index]->color.r == kDone.r && steps_[index]->color.g == kDone.g;
}
