/*
 * Builds the restore dialog and takes it from an input stage to a result stage. build() creates
 * the parts of both stages and hides those of the result; start() fills in the texts and pauses
 * the upload timer. Restore() hands the typed code to ManualBackup, whose outcome comes back to
 * showResult(), which swaps the stages. After a success Reload() reloads the app's data and closes
 * the window. `sending_` guards against a second request, and `paused_` pairs the pause with its
 * resume in onDisable().
 */
#include "app/cloud/Half_Backup_Download.h"

#include "app/cloud/CloudText.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"
#include "app/core/Data_Others.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "app/sound/SoundService.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Localization;
using engine::Node;
namespace ui = engine::ui;

namespace {
// The lines share one size and differ in height `y` alone; the font is applied last, once the
// label has its text.
ui::Label* line(Node* parent, const char* name, const std::string& s, float y) {
    ui::Label* l = ui::UiFactory::label(parent, name, s, 44, Color(0.17f, 0.20f, 0.18f));
    l->hAlign = ui::HAlign::Center;
    l->rectTransform()->sizeDelta = {850, 200};
    l->rectTransform()->anchoredPosition = {0, y};
    LocaleFontApplier::ApplyFont(l);
    return l;
}
}  // namespace

Node* Half_Backup_Download::build(Node* parent, const std::string& key) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, key, false);
    d.subtitle->node()->setActive(false);
    auto* s = d.root->addComponent<Half_Backup_Download>();
    s->layout = d;
    Node* panel = d.window->WindowTrans;
    s->description = d.body;
    d.yes->node()->setName("Restore_Button");
    s->codeInput = ui::UiFactory::inputField(panel, "Code_InputField", Localization::get("Cloud/Restore_Input"), {760, 120});
    ui::RectTransform::of(s->codeInput->node())->anchoredPosition = {0, 20};
    s->noCode = line(panel, "Text_NoCode", Localization::get("Cloud/Restore_NoCode"), -80);
    s->noCode->color = Color(0.86f, 0.30f, 0.27f, 0);
    s->noCode->node()->setActive(false);
    s->successBlock = ui::UiFactory::node(panel, "Success");
    line(s->successBlock, "Text_Success", Localization::get("Cloud/Restore_Success"), 100);
    s->failBlock = ui::UiFactory::node(panel, "Fail");
    s->failText = line(s->failBlock, "Text_Fail", Localization::get("Cloud/Restore_Failed"), 100);
    s->reloadButton = ui::UiFactory::button(panel, "Reload_Button", Localization::get("Cloud/Reload"), {420, 130});
    s->closeButton = ui::UiFactory::button(panel, "Close_Button", Localization::get("Cloud/Login_Yes"), {420, 130});
    // Both buttons can share one position because showResult() activates exactly one of them.
    for (auto* b : {s->reloadButton, s->closeButton}) ui::RectTransform::of(b->node())->anchoredPosition = {0, -350};
    // Only the failure button closes the window directly. The reload button has work to do first
    // and closes it from Reload().
    d.window->closeButtons = {s->closeButton};
    // The result parts start hidden; without this they would lie over the input stage until an
    // outcome arrives.
    for (Node* n : {s->successBlock, s->failBlock, s->reloadButton->node(), s->closeButton->node()}) n->setActive(false);
    // The listeners hold a handle and test it before use, so a click or selection that arrives
    // after the component is gone does nothing.
    engine::Handle<Half_Backup_Download> self(s);
    d.yes->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->Restore();
    });
    s->reloadButton->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->Reload();
    });
    // Going back to the input field takes the hint away, so it does not stay beside a code that is
    // being typed.
    s->codeInput->onSelected.add([self] {
        if (self) self->noCode->node()->setActive(false);
    });
    return d.root;
}

void Half_Backup_Download::start() {
    layout.title->setText(Localization::get("Cloud/Restore_Button"));
    layout.yesText->setText(Localization::get("Cloud/Restore_Button"));
    const Data_Others last = Data_Others::GetData();
    // The last backup is shown only when both its code and its date are known; with one of them
    // missing the line stays empty.
    if (!last.backup_password.empty() && !last.backup_date.empty()) {
        // Both values go into a rich text line, so they are escaped to appear as plain characters
        // instead of being read as markup.
        description->setText(Localization::format("Setting/Last_Backup", ui::RichText::escape(last.backup_password),
                                                  ui::RichText::escape(last.backup_date)));
        description->color = description->color.withAlpha(0.7f);
    } else {
        description->setText("");
    }
    for (auto* l : {layout.title, description, layout.yesText}) LocaleFontApplier::ApplyFont(l);
    // The pause must be matched by one resume. `paused_` records that it was made, so onDisable()
    // does not resume a timer that this dialog never paused.
    OrchardService::get().pauseUpload(true);
    paused_ = true;
}

void Half_Backup_Download::onDisable() {
    // Closed by any path (button, backdrop, hub): the upload timer resumes.
    if (!paused_) return;
    // Cleared before the call, so being disabled again does not resume the timer a second time.
    paused_ = false;
    OrchardService::get().pauseUpload(false);
}

void Half_Backup_Download::Restore() {
    // Further clicks are ignored while a restore is under way; showResult() opens the way again.
    if (sending_) return;
    // White space alone counts as no code. The hint then fades in from alpha 0 over 0.3 seconds,
    // and each empty try starts the fade anew.
    if (CloudText::Trim(codeInput->text()).empty()) {
        noCode->node()->setActive(true);
        noCode->color = noCode->color.withAlpha(0);
        ui::tweenAlpha(noCode, 1, 0.3f);
        return;
    }
    sending_ = true;
    engine::Handle<Half_Backup_Download> self(this);
    // The outcome may arrive when the dialog is already closed, so the callback goes through a
    // handle and not through `this`.
    ManualBackup::Restore(this, codeInput->text(), [self](ManualBackup::RestoreOutcome o) {
        if (self) self->showResult(o);
    });
}

void Half_Backup_Download::showResult(ManualBackup::RestoreOutcome o) {
    // Reset for every outcome, because after NoCode the input stage stays and the learner can send
    // again.
    sending_ = false;
    if (o == ManualBackup::RestoreOutcome::NoCode) {
        noCode->node()->setActive(true);
        return;
    }
    const bool ok = o == ManualBackup::RestoreOutcome::Restored;
    // From here the input stage is gone for good. Restored shows the success block with the reload
    // button; Refused, for example, shows the fail block with its own text and the close button.
    for (Node* n : {layout.title->node(), description->node(), codeInput->node(), noCode->node(), layout.yes->node()})
        n->setActive(false);
    successBlock->setActive(ok);
    failBlock->setActive(!ok);
    // A copy that came but could not be used is not the code's fault.
    failText->setText(Localization::get(o == ManualBackup::RestoreOutcome::Refused ? "Cloud/Restore_Refused"
                                                                                   : "Cloud/Restore_Failed"));
    LocaleFontApplier::ApplyFont(failText);
    reloadButton->node()->setActive(ok);
    closeButton->node()->setActive(!ok);
    layout.window->SetBG_close(false, ok ? reloadButton->node() : closeButton->node());
}

void Half_Backup_Download::Reload() {
    // The button doubles as a once-only guard: it is switched off at the first click and not
    // switched on again, so a second click before the window has closed cannot start another
    // reload.
    if (!reloadButton->interactable) return;
    reloadButton->interactable = false;
    HubService::get().reloadAfterRestore();
    layout.window->CloseWindow();
}
