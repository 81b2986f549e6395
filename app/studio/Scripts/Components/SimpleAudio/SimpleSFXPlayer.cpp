/*
 * Turns element events into clip announcements. Each event goes through choose(), which picks a
 * module and calls Play(); that checks interactability and passes the clip to the listeners of
 * OnPlaySfx.
 */
#include "app/studio/Scripts/Components/SimpleAudio/SimpleSFXPlayer.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace {
// Held as an engine service, so the listeners belong to the engine run and not to a player.
struct SfxEvent : engine::Service {
    engine::ui::Event<std::shared_ptr<engine::AudioClip>> event;
};
}  // namespace

engine::ui::Event<std::shared_ptr<engine::AudioClip>>& SimpleSFXPlayer::OnPlaySfx() {
    return engine::Engine::current().service<SfxEvent>().event;
}

void SimpleSFXPlayer::start() {
    // Until this is set, Play() announces nothing, so an enable that comes before start() only
    // leaves its module chosen.
    playOnAwake = true;
    selectable_ = getComponent<engine::ui::Selectable>();
}

void SimpleSFXPlayer::choose(PlayTiming timing) {
    current_ = nullptr;
    if (timing != PlayTiming::DontPlay)
        for (const auto& m : playerModules)
            if (m.playTiming == timing) {
                // The first module with the timing wins; later duplicates are ignored.
                current_ = &m;
                break;
            }
    Play();
}

// Walks up from the element: a group that is not interactable stops the
// walk and forbids; a group that ignores its parents stops it too.
bool SimpleSFXPlayer::groupsAllowInteraction() const {
    bool allowed = true;
    for (const engine::Node* n = node(); n; n = n->parent()) {
        bool stop = false;
        for (const auto& c : n->components())
            if (auto* g = dynamic_cast<engine::ui::CanvasGroup*>(c.get()); g && c->alive()) {
                if (!g->interactable) allowed = false, stop = true;
                if (g->ignoreParentGroups) stop = true;
            }
        if (stop) break;
    }
    return allowed;
}

bool SimpleSFXPlayer::IsInteractable() const {
    const engine::ui::Selectable* s = selectable_.get();
    return groupsAllowInteraction() && m_Interactable && (!s || s->interactable);
}

void SimpleSFXPlayer::Play() {
    if (!IsInteractable()) return;  // the module stays chosen
    if (!current_ || !playOnAwake) return;
    auto& event = OnPlaySfx();
    // Without listeners the clip is skipped, yet the module is still cleared below.
    if (event.size() > 0) event.invoke(current_->clip);
    current_ = nullptr;
}
