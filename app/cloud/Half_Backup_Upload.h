#pragma once
#include <string>

#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"

// The manual backup: the backups left in this run, the last code while it
// is kept, and the upload that answers with a new code.
class Half_Backup_Upload : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Backup_Upload";
    HalfDialogLayout layout;
    engine::ui::Label* remain = nullptr;
    engine::ui::Label* description = nullptr;
    engine::Node* greyButton = nullptr;
    engine::Node* successBlock = nullptr;
    engine::ui::Label* codeLabel = nullptr;
    engine::Node* failBlock = nullptr;
    engine::ui::Button* closeButton = nullptr;

    static engine::Node* build(engine::Node* parent, const std::string& key);
    void Upload();
    void start() override;
    std::string typeName() const override { return "Half_Backup_Upload"; }

private:
    void showResult(bool ok);
    bool sending_ = false;
};
