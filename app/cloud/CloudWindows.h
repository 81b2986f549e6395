#pragma once

// Registers the cloud dialogs' prefabs: "login_email", "backup_upload" and
// "backup_download" then open on the window hub.
class CloudWindows {
public:
    static void registerAll();
};
