#pragma once
#include "app/core/CoreHooks.h"

// The store's calls into the hub: the profile button's look and the no-sync
// button. The app installs it (or forwards these two from its own hooks).
class HubCoreHooks : public CoreHooks {
public:
    void setProfileImage(bool checkedInToday) override;
    void setNoSyncButton(bool shown) override;
};
