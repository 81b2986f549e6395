/*
 * Each hook calls Preferences::save(), which skips a clean store, so pause, quit and destroy can
 * follow one another cheaply.
 */
#include "engine/storage/PreferencesSaver.h"

#include "engine/storage/Preferences.h"

namespace engine {

void PreferencesSaver::onApplicationPause(bool paused) {
    if (paused) Preferences::save();
}

void PreferencesSaver::onApplicationQuit() { Preferences::save(); }

void PreferencesSaver::onDestroy() { Preferences::save(); }

}  // namespace engine
