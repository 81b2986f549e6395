/*
 * Ties each cloud dialog's asset key to a factory that builds the dialog under the parent it is
 * given. The text passed to build() is the dialog's key. Registration has to come before the first
 * of these dialogs is opened.
 */
#include "app/cloud/CloudWindows.h"

#include "app/cloud/Half_Backup_Download.h"
#include "app/cloud/Half_Backup_Upload.h"
#include "app/cloud/Half_Login_Email.h"
#include "engine/assets/Prefabs.h"

void CloudWindows::registerAll() {
    engine::Prefabs::registerFactory(Half_Login_Email::kAsset,
                                     [](engine::Node* parent) { return Half_Login_Email::build(parent, "login_email"); });
    engine::Prefabs::registerFactory(Half_Backup_Upload::kAsset, [](engine::Node* parent) {
        return Half_Backup_Upload::build(parent, "backup_upload");
    });
    engine::Prefabs::registerFactory(Half_Backup_Download::kAsset, [](engine::Node* parent) {
        return Half_Backup_Download::build(parent, "backup_download");
    });
}
