#include "app/settings/SettingsFacade.h"

#include "app/settings/ContactUsScript.h"
#include "app/settings/RightAccountScript.h"
#include "app/settings/SettingsScript.h"
#include "app/settings/SupportContactService.h"

bool SettingsFacade::closeSettingsWindow() {
    SettingsScript* page = SettingsScript::me.get();
    if (!page) return false;
    page->CloseWindow();
    return true;
}

void SettingsFacade::refreshLoginDisplay() {
    if (SettingsScript* page = SettingsScript::me.get()) page->RefreshLoginUI();
}

void SettingsFacade::accountDeletionFinished(bool deleted) {
    if (RightAccountScript* panel = RightAccountScript::me.get())
        panel->SetInfoAndRefreshUI(deleted ? RightAccountScript::Deleted : RightAccountScript::CantDelete);
}
std::string SettingsFacade::contactEmail() const {
    return ContactUsScript::me ? ContactUsScript::me->GetEmail() : std::string();
}

void SettingsFacade::sendContact() {
    if (ContactUsScript::me) ContactUsScript::me->RealSend();
}

void SettingsFacade::saveSupportSnapshot(bool mirrored) { SupportContactService::SaveSnapshotToUserDb(mirrored); }

void SettingsFacade::openSupportEmail(const std::string& leadingBody) { SupportContactService::OpenEmail(leadingBody); }
