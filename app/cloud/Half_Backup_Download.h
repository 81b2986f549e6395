#pragma once
#include <string>

#include "app/cloud/ManualBackup.h"
#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"

namespace engine::ui {
class InputField;
}

// Restore by code: the typed code replaces the local data with the copy kept
// under it; the only way on after a success is the reload. The real-time
// upload waits while the dialog is open.
class Half_Backup_Download : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Backup_Download";
    HalfDialogLayout layout;
    engine::ui::InputField* codeInput = nullptr;
    engine::ui::Label* description = nullptr;
    engine::ui::Label* noCode = nullptr;
    engine::Node* successBlock = nullptr;
    engine::Node* failBlock = nullptr;
    engine::ui::Label* failText = nullptr;
    engine::ui::Button* reloadButton = nullptr;
    engine::ui::Button* closeButton = nullptr;

    static engine::Node* build(engine::Node* parent, const std::string& key);
    void Restore();
    void Reload();
    void start() override;
    void onDisable() override;
    std::string typeName() const override { return "Half_Backup_Download"; }

private:
    void showResult(ManualBackup::RestoreOutcome o);
    bool sending_ = false;
    bool paused_ = false;
};
