/*
 * Maps interaction events to clips listed in playerModules. The handlers all go through choose(),
 * which selects the module for the timing and tries to play it at once. Clips are handed to a
 * shared event, so this component needs no audio channel of its own.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

// Announces an effect clip when its element is enabled, disabled, hovered,
// pressed, released or scrolled. Nothing sounds unless something listens to
// OnPlaySfx (a bridge to SimpleAudio::PlaySFX, for one).
class SimpleSFXPlayer : public engine::Component,
                        public engine::ui::PointerEnterHandler,
                        public engine::ui::PointerExitHandler,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::ScrollHandler {
public:
    // DontPlay never matches a module in choose(), so a module left at this default stays silent.
    enum class PlayTiming { OnEnable = 0, OnDisable, OnHoverEnter, OnHoverExit, OnClickUp, OnClickDown, OnScroll, DontPlay };
    struct PlayerModule {
        PlayTiming playTiming = PlayTiming::DontPlay;
        std::shared_ptr<engine::AudioClip> clip;
    };

    // Gates every timing, not just the first enable; start() turns it on.
    bool playOnAwake = false;
    std::vector<PlayerModule> playerModules;
    bool m_Interactable = true;

    // The listeners of the current engine run.
    static engine::ui::Event<std::shared_ptr<engine::AudioClip>>& OnPlaySfx();

    // Announces the chosen module and clears it. If interaction is forbidden the module is kept,
    // so a later call can still announce it until another event replaces it.
    void Play();
    virtual bool IsInteractable() const;
    const PlayerModule* currentModule() const { return current_; }

    void onEnable() override { choose(PlayTiming::OnEnable); }
    void onDisable() override { choose(PlayTiming::OnDisable); }
    void start() override;
    void onPointerEnter(engine::ui::PointerEvent&) override { choose(PlayTiming::OnHoverEnter); }
    void onPointerExit(engine::ui::PointerEvent&) override { choose(PlayTiming::OnHoverExit); }
    void onPointerUp(engine::ui::PointerEvent&) override { choose(PlayTiming::OnClickUp); }
    void onPointerDown(engine::ui::PointerEvent&) override { choose(PlayTiming::OnClickDown); }
    void onScroll(engine::ui::PointerEvent&) override { choose(PlayTiming::OnScroll); }

private:
    void choose(PlayTiming timing);
    bool groupsAllowInteraction() const;
    // Points into playerModules, so that vector must not be changed while a module is chosen.
    const PlayerModule* current_ = nullptr;
    engine::Handle<engine::ui::Selectable> selectable_;
};
