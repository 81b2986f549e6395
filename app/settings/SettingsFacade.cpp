#include "app/settings/SettingsFacade.h"

#include "app/settings/ContactUsScript.h"
#include "app/settings/SupportContactService.h"

std::string SettingsFacade::contactEmail() const {
    return ContactUsScript::me ? ContactUsScript::me->GetEmail() : std::string();
}

void SettingsFacade::sendContact() {
    if (ContactUsScript::me) ContactUsScript::me->RealSend();
}

void SettingsFacade::saveSupportSnapshot(bool mirrored) { SupportContactService::SaveSnapshotToUserDb(mirrored); }

void SettingsFacade::openSupportEmail(const std::string& leadingBody) { SupportContactService::OpenEmail(leadingBody); }
