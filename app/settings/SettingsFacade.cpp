/*
 * Forwards window and login calls to whichever settings page and account panel are alive at the
 * moment. When one is absent the call does nothing, and only closing reports that, by returning
 * false.
 */
#include "app/settings/SettingsFacade.h"

#include "app/settings/RightAccountScript.h"
#include "app/settings/SettingsScript.h"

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
