#pragma once
#include "app/core/CoreHooks.h"

// The store's calls into the hub: the profile button's look, the no-sync
// button and the back key's quit confirmation. The app installs it (or
// forwards these from its own hooks).
class HubCoreHooks : public CoreHooks {
public:
    void setProfileImage(bool checkedInToday) override;
    void setNoSyncButton(bool shown) override;
    bool hasHalfWindowOpen() const override;
    void openSureToQuit() override;
};
