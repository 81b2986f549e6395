#pragma once
#include "app/cloud/CloudWindowHooks.h"

// The cloud dialogs' pause of the real-time upload, on the orchard's timer,
// and the hub's warm reload after a restore.
class WiredCloudWindowHooks : public CloudWindowHooks {
public:
    void reloadAfterRestore() override;
    void pauseRealtimeUpload(bool pause) override;
};
