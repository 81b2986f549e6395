/*
 * Builds and runs the dialog that uploads a manual backup and then shows the code it was answered
 * with. build() creates the nodes and hides the result parts; start() fills in the texts and picks
 * the live or the grey button from the remaining count. A click runs Upload(), whose reply ends in
 * showResult(), which swaps the offer for the success or the fail block. Click and reply hold a
 * Handle, so they do nothing once the dialog is gone.
 */
#include "app/cloud/Half_Backup_Upload.h"

#include "app/cloud/ManualBackup.h"
#include "app/core/Data_Others.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "app/sound/SoundService.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTweens.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Localization;
using engine::Node;
namespace ui = engine::ui;

namespace {
ui::Label* line(Node* parent, const char* name, float y, float size = 44) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, Color(0.17f, 0.20f, 0.18f));
    l->hAlign = ui::HAlign::Center;
    l->rectTransform()->sizeDelta = {850, 200};
    l->rectTransform()->anchoredPosition = {0, y};
    return l;
}
}  // namespace

Node* Half_Backup_Upload::build(Node* parent, const std::string& key) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, key, false);
    d.subtitle->node()->setActive(false);
    auto* s = d.root->addComponent<Half_Backup_Upload>();
    s->layout = d;
    Node* panel = d.window->WindowTrans;
    s->description = d.body;
    s->remain = d.subtitle;
    s->remain->node()->setActive(true);
    d.yes->node()->setName("Upload_Button");
    auto* grey = ui::UiFactory::button(panel, "Upload_Button_Grey", "", {420, 130}, Color(0.72f, 0.72f, 0.70f));
    grey->interactable = false;
    // The grey twin sits exactly where the live button is, so start() can swap the two without the
    // layout moving.
    ui::RectTransform::of(grey->node())->anchoredPosition = ui::RectTransform::of(d.yes->node())->anchoredPosition;
    s->greyButton = grey->node();
    s->successBlock = ui::UiFactory::node(panel, "Success");
    line(s->successBlock, "Text_Success", 150)->setText(Localization::get("Cloud/Backup_Success"));
    s->codeLabel = line(s->successBlock, "Text_Code", 0, 72);
    s->codeLabel->bold = true;
    s->failBlock = ui::UiFactory::node(panel, "Fail");
    line(s->failBlock, "Text_Fail", 100)->setText(Localization::get("Cloud/Backup_Failed"));
    s->closeButton = ui::UiFactory::button(panel, "Close_Button", Localization::get("Cloud/Login_Yes"), {420, 130});
    ui::RectTransform::of(s->closeButton->node())->anchoredPosition = {0, -350};
    d.window->closeButtons = {s->closeButton};
    for (Node* n : {s->successBlock, s->failBlock, s->closeButton->node()}) n->setActive(false);
    engine::Handle<Half_Backup_Upload> self(s);
    d.yes->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->Upload();
    });
    return d.root;
}

void Half_Backup_Upload::start() {
    layout.title->setText(Localization::get("Cloud/Backup_Upload"));
    layout.yesText->setText(Localization::get("Cloud/Backup_Upload"));
    greyButton->find("Text")->getComponent<ui::Label>()->setText(Localization::get("Cloud/Backup_Upload"));
    remain->setText(Localization::format("Cloud/Backup_Remain", ManualBackup::remain_count()));
    // With 0 left the live button goes and the grey one, which is not interactable, takes its
    // place; with 1 or more it is the other way round.
    const bool left = ManualBackup::remain_count() > 0;
    layout.yes->node()->setActive(left);
    greyButton->setActive(!left);
    // Read through the record, which forgets a code older than 30 days.
    const Data_Others last = Data_Others::GetData();
    // Both parts must be present, since the sentence names the code together with its date;
    // otherwise the line stays blank.
    if (!last.backup_password.empty() && !last.backup_date.empty()) {
        description->setText(Localization::format("Cloud/Backup_Last", ui::RichText::escape(last.backup_password),
                                                  ui::RichText::escape(last.backup_date)));
        // Fades in once the window has opened.
        description->color = description->color.withAlpha(0);
        // With the 0.25 delay and the 0.3 duration the text reaches its 0.7 alpha about 0.55
        // seconds after start().
        ui::tweenAlpha(description, 0.7f, 0.3f).setDelay(0.25f);
    } else {
        description->setText("");
    }
    for (auto* l : {layout.title, remain, description, layout.yesText}) LocaleFontApplier::ApplyFont(l);
}

void Half_Backup_Upload::Upload() {
    // The count is checked again because Upload() is public and can be called without the button.
    // sending_ stays set after the reply, so one dialog sends at most one upload.
    if (sending_ || ManualBackup::remain_count() <= 0) return;
    sending_ = true;
    engine::Handle<Half_Backup_Upload> self(this);
    ManualBackup::Upload(this, [self](std::optional<std::string> code) {
        if (!self) return;
        // An empty optional means failure: the code label is left alone and the fail block is
        // shown.
        if (code) self->codeLabel->setText(ui::RichText::escape(*code));
        self->showResult(code.has_value());
    });
}

// Both upload buttons go, whatever the count, so Close_Button is what remains after success and
// failure alike.
void Half_Backup_Upload::showResult(bool ok) {
    description->setText("");
    description->node()->setActive(false);
    remain->node()->setActive(false);
    layout.yes->node()->setActive(false);
    greyButton->setActive(false);
    successBlock->setActive(ok);
    failBlock->setActive(!ok);
    closeButton->node()->setActive(true);
}
