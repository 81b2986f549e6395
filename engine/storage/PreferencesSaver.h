#pragma once
#include "engine/core/Component.h"

namespace engine {

// Writes the preference store when the app is paused, when it quits and when
// this component goes away, so a setting changed without an explicit save is
// not lost. The app puts one on a node that lives for the whole run.
class PreferencesSaver : public Component {
public:
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;
};

}  // namespace engine
