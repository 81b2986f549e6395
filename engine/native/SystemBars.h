#pragma once

namespace engine {

// The look of the system's status and navigation bars around the app.
class SystemBars {
public:
    virtual ~SystemBars() = default;
    // Applies the app's bar settings again (at start and on every regained focus).
    virtual void apply() = 0;
};

}  // namespace engine
