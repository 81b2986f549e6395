/*
 * Connects the back buttons once, in start(), so backButton must be filled by then; null entries
 * are skipped. The sound belongs to onEnable(), which repeats.
 */
#include "app/settings/RightWindowScript.h"

#include "app/core/GameManager.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/ui/Button.h"

void RightWindowScript::start() {
    for (engine::ui::Button* b : backButton)
        if (b)
            b->onClick.add([] {
                HubService::get().closeTopRight();
                SoundService::get().playClick();
            });
}

void RightWindowScript::onEnable() { SoundService::get().playEffect("woosh3", GameManager::volume_woosh); }
