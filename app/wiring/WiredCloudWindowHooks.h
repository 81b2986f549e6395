#pragma once
#include "app/cloud/CloudWindowHooks.h"

// The cloud dialogs' pause of the real-time upload, on the orchard's timer.
// The reload after a restore waits for the hub's warm reload.
class WiredCloudWindowHooks : public CloudWindowHooks {
public:
    void pauseRealtimeUpload(bool pause) override;
};
