/*
 * Passes both calls straight to DataBaseScript; a reload restores the variables before it sets the
 * language.
 */
#include "app/core/StoreService.h"

#include "app/core/DataBaseScript.h"

void StoreService::saveUserValue(const std::string& key, const std::string& value) {
    DataBaseScript::SaveUserValue(key, value, true);
}

void StoreService::reloadStoredState() {
    DataBaseScript::InitializeVariables();
    DataBaseScript::SetLanguage();
}
