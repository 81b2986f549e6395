/*
 * Keeps the one set of hooks in use, created with the defaults on first access and replaced whole
 * by install().
 */
#include "app/sound/SoundHooks.h"

#include "app/core/DataBaseScript.h"
#include "engine/core/Log.h"

namespace {
std::shared_ptr<SoundHooks>& installed() {
    static std::shared_ptr<SoundHooks> hooks = std::make_shared<SoundHooks>();
    return hooks;
}
}  // namespace

void SoundHooks::saveUserValue(const std::string& key, const std::string& value) {
    DataBaseScript::SaveUserValue(key, value, true);
}

void SoundHooks::openDownloadSound() {
    engine::Log::tagged(engine::LogLevel::Warning, "Sound", "no download dialog to open yet");
}

SoundHooks& SoundHooks::get() { return *installed(); }

void SoundHooks::install(std::shared_ptr<SoundHooks> hooks) {
    // The pointer is never left null, so get() needs no check. Installing may free the former
    // object, so call get() anew for each use.
    installed() = hooks ? std::move(hooks) : std::make_shared<SoundHooks>();
}
