/*
 * Builds a full-screen cover with one text and runs it from the summed frame times. Each update
 * computes the opacities afresh from the elapsed time, while the camera, the music and the removal
 * sit behind one-time flags. A long frame may thus jump over a phase and still run its step. The
 * orchard id is read at the first frame and again when the music starts, so it must stay set until
 * then.
 */
#include "app/core/LoadingSceneScript.h"

#include <algorithm>

#include "app/core/ObjectInSceenInfo.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

LoadingSceneScript* LoadingSceneScript::build(engine::Node* parent) {
    using namespace engine::ui;
    engine::Node* root = UiFactory::stretched(parent, "LoadingScene");
    Image* cover = UiFactory::image(root, "Cover", engine::Color(0.98f, 0.96f, 0.90f, 1));
    RectTransform::of(cover->node())->stretch(0, 0, 0, 0);
    engine::Node* textGroup = UiFactory::stretched(root, "Loading");
    Label* text = UiFactory::label(textGroup, "Text", "", 54, engine::Color(0.25f, 0.35f, 0.25f, 1));
    RectTransform::of(text->node())->stretch(80, 0, 80, 0);
    auto* self = root->addComponent<LoadingSceneScript>();
    self->CG = root->addComponent<CanvasGroup>();
    self->loadingCG = textGroup->addComponent<CanvasGroup>();
    self->loadingText = text;
    // Transparent from the start, so the cover doesn't flash up before the first update.
    self->CG->alpha = 0;
    return self;
}

std::string LoadingSceneScript::AnnouncementText(int orchardId) {
    return engine::Localization::formatText("{0}{1} ...", {ObjectInSceenInfo::GetLanguage("前往"),
                                                           ObjectInSceenInfo::GetOrchardText(orchardId, true, false)});
}

void LoadingSceneScript::awake() { me = this; }

void LoadingSceneScript::start() {
    if (announced_) return;
    announced_ = true;
    if (CG) CG->alpha = 0;
    if (loadingText) loadingText->setText(AnnouncementText(orchard_id()));
    SoundService::get().fadeMusic(0, 1);
}

void LoadingSceneScript::update() {
    if (gone_) return;
    elapsed_ += engine::Engine::current().time().deltaTime;
    const double t = elapsed_;
    if (CG) {
        // Half visible at 0.15 s on the way in, and again at 2.3 s on the way out: 1 - (2.3 -
        // 1.75) / 1.1 = 0.5.
        if (t < kFadeIn) CG->alpha = static_cast<float>(t / kFadeIn);
        else if (t < kFadeOutAt) CG->alpha = 1;
        else CG->alpha = static_cast<float>(std::max(0.0, 1 - (t - kFadeOutAt) / kFadeOut));
    }
    if (t >= kTextFadeAt) {
        if (!recentred_) {
            recentred_ = true;
            OrchardService::get().recentreCamera();
        }
        if (loadingCG) loadingCG->alpha = static_cast<float>(std::max(0.0, 1 - (t - kTextFadeAt) / kTextFade));
        if (!musicStarted_ && t >= kTextFadeAt + kTextFade) {
            musicStarted_ = true;
            SoundService::get().startMusic(orchard_id());
        }
    }
    // The flag makes further updates return at once after the node has been handed over for
    // destruction.
    if (t >= kFadeOutAt + kFadeOut) {
        gone_ = true;
        engine::Node::destroy(node());
    }
}

void LoadingSceneScript::onDestroy() {
    // A newer overlay may already have taken `me`; its pointer must stay.
    if (me == this) me = nullptr;
}
