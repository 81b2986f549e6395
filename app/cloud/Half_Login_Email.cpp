/*
 * Runs the e-mail login dialog as a set of pages on one card that changes its height. build()
 * creates the pages at once and wire() binds the buttons; start() then opens either the address
 * page or the first confirmation, depending on halfType(). From the address page, Next() requests
 * a code and slides the code page in, and Verify() hands the typed code on; the login flow calls
 * back through LoginDialog to show later pages. Clicks and replies go through a Handle, because a
 * reply may come after the dialog is gone. Closing the dialog stops its countdown and drops the
 * pending login.
 */
#include "app/cloud/Half_Login_Email.h"

#include <utility>

#include "app/ui/HubService.h"
#include "app/cloud/EmailLoginRequests.h"
#include "app/cloud/LoginFlowService.h"
#include "app/core/GameManager.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "app/sound/SoundService.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Localization;
using engine::Node;
namespace ui = engine::ui;

namespace {
constexpr Color kAlertRed(0.86f, 0.30f, 0.27f);
constexpr Color kGrey(0.62f, 0.62f, 0.60f);
constexpr Color kOnboardingGreen(162 / 255.f, 205 / 255.f, 87 / 255.f);

// Uses ensure() rather than of(), so it also serves a node that has no RectTransform yet.
void place(Node* n, float x, float y) { ui::RectTransform::ensure(n)->anchoredPosition = {x, y}; }

Node* page(Node* parent, const char* name) {
    Node* p = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(p)->sizeDelta = {950, 1100};
    return p;
}

ui::Label* text(Node* parent, const char* name, const std::string& s, float y, float size = 44) {
    ui::Label* l = ui::UiFactory::label(parent, name, s, size, Color(0.17f, 0.20f, 0.18f));
    l->hAlign = ui::HAlign::Center;
    l->rectTransform()->sizeDelta = {850, 200};
    place(l->node(), 0, y);
    LocaleFontApplier::ApplyFont(l);
    return l;
}

ui::Button* button(Node* parent, const char* name, const char* term, float x, float y,
                   Color c = Color(0.30f, 0.62f, 0.36f)) {
    ui::Button* b = ui::UiFactory::button(parent, name, Localization::get(term), {380, 120}, c);
    place(b->node(), x, y);
    if (auto* l = b->node()->find("Text")->getComponent<ui::Label>()) LocaleFontApplier::ApplyFont(l);
    return b;
}

// A radius of 30 on a 60 by 60 image makes a round sign. It starts hidden, so a page that wants it
// from the outset has to switch it on itself.
Node* alertSign(Node* parent, const char* name, float x, float y) {
    ui::Image* i = ui::UiFactory::image(parent, name, kAlertRed, {60, 60});
    i->cornerRadius = 30;
    place(i->node(), x, y);
    i->node()->setActive(false);
    return i->node();
}
}  // namespace

// The page has to be stored before the hub opens the dialog, because start() takes no argument and
// reads it from halfType(). The value stays until the next Open().
void Half_Login_Email::Open(int page) {
    halfType() = page;  // the page it opens on
    HubService::get().openHalf("login_email");
}

// Reuses the common half dialog for its window and panel only: title, subtitle, body and the yes
// button are hidden, and the pages bring their own. wire() comes last because it binds buttons and
// inputs that must already exist.
Node* Half_Login_Email::build(Node* parent, const std::string& key) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, key, false);
    for (auto* l : {d.title, d.subtitle, d.body}) l->node()->setActive(false);
    d.yes->node()->setActive(false);
    d.window->closeButtons.clear();
    auto* s = d.root->addComponent<Half_Login_Email>();
    s->window = d.window;
    Node* panel = d.window->WindowTrans;
    s->container = ui::RectTransform::of(panel);
    Node* pages = ui::UiFactory::node(panel, "Pages");

    s->emailPage = page(pages, "EmailPage");
    text(s->emailPage, "Title", Localization::get("Cloud/Login_EmailTitle"), 300, 56)->bold = true;
    s->emailInput = ui::UiFactory::inputField(s->emailPage, "Email_InputField", Localization::get("Cloud/Login_EmailHint"),
                                              {760, 120});
    place(s->emailInput->node(), 0, 150);
    s->emailAlert = alertSign(s->emailPage, "Sign_Alert", 420, 150);
    // A child of the sign, so the message shows and hides together with emailAlert.
    text(s->emailAlert, "Text_Invalid", Localization::get("Cloud/Login_EmailInvalid"), -70, 36)->color = kAlertRed;

    s->codePage = page(pages, "CodePage");
    s->codeSentTo = text(s->codePage, "Text_Email", "", 300);
    s->codeInput = ui::UiFactory::inputField(s->codePage, "Code_InputField", Localization::get("Cloud/Login_CodeHint"),
                                             {760, 120});
    // The field takes no more characters than a code has; a shorter entry is still possible and is
    // caught in Verify().
    s->codeInput->characterLimit = static_cast<int>(EmailLoginRequests::kCodeLength);
    place(s->codeInput->node(), 0, 130);
    s->codeAlert = alertSign(s->codePage, "Sign_Alert", 420, 130);
    s->goFail = text(s->codePage, "GO_Fail", Localization::get("Cloud/Login_WrongCode"), 0, 36)->node();
    s->goFail->getComponent<ui::Label>()->color = kAlertRed;
    s->goFail->setActive(false);
    // The button's own image is fully transparent, so only its text and underline are seen.
    // SetResendInteractable() has to change both to show whether it can be pressed.
    s->resend = button(s->codePage, "Resend_Button", "Cloud/Login_Resend", -120, -150, Color(0, 0, 0, 0));
    s->resendText = s->resend->node()->find("Text")->getComponent<ui::Label>();
    s->resendText->color = Color(0.30f, 0.62f, 0.36f);
    s->underline = ui::UiFactory::image(s->resend->node(), "Underline", s->resendText->color, {220, 4})->node();
    place(s->underline, 0, -36);
    s->countDown = text(s->codePage, "Text_CountDown", "", -150, 40);
    s->countDown->color = kGrey;
    place(s->countDown->node(), 160, -150);

    s->surePage = page(pages, "SureToDownloadPage");
    // ApplyOnboardingLoadPrompt() finds this node and its two children by name, so a name changed
    // here must be changed there too.
    Node* sureGo = ui::UiFactory::node(s->surePage, "GameObject");
    s->sureText = text(sureGo, "Text_Description (3)", Localization::get("Setting/SureToLoad"), 250);
    s->sureEmail = text(s->surePage, "Text_Email", "", 120);
    alertSign(sureGo, "Sign_Alert", -440, 250)->setActive(true);
    s->sureYes = button(s->surePage, "Yes_Button", "Cloud/Login_Yes", 220, -300);
    s->sureNo = button(s->surePage, "No_Button", "Cloud/Login_No", -220, -300, kGrey);

    s->doublePage = page(pages, "DoubleCheckPage");
    s->doubleText = text(s->doublePage, "Text_Description", "", 200);
    s->doubleYes = button(s->doublePage, "Yes_Button", "Cloud/Login_Yes", 220, -250);
    s->doubleNo = button(s->doublePage, "No_Button", "Cloud/Login_No", -220, -250, kGrey);

    s->reloadPage = page(pages, "ReloadPage");
    text(s->reloadPage, "Text_Description", Localization::get("Cloud/Login_ReloadPrompt"), 200);
    s->reloadButton = button(s->reloadPage, "Reload_Button", "Cloud/Reload", 0, -200);

    // Inside the card at its smallest (800 high).
    s->next = button(panel, "Next_Button", "Cloud/Login_Next", 0, -280);
    // Next and Verify share one spot on the panel, outside the pages. Each page change must
    // therefore leave at most one of them active.
    s->verify = button(panel, "Verify_Button", "Cloud/Login_Verify", 0, -280);
    s->previous = button(s->codePage, "Previous_Button", "Cloud/Login_Previous", -330, 450, kGrey);
    s->wire();
    return d.root;
}

// Every click passes the same wrapper: it stops if the dialog is gone, plays the click sound, then
// calls the handler. The lambdas get the dialog as a reference and so need no check of their own.
void Half_Login_Email::wire() {
    engine::Handle<Half_Login_Email> self(this);
    auto on = [self](ui::Button* b, std::function<void(Half_Login_Email&)> fn) {
        b->onClick.add([self, fn] {
            if (!self) return;
            SoundService::get().playClick();
            fn(*self.get());
        });
    };
    on(next, [](Half_Login_Email& h) { h.Next(); });
    on(previous, [](Half_Login_Email& h) { h.Previous(); });
    on(verify, [](Half_Login_Email& h) { h.Verify(); });
    on(resend, [](Half_Login_Email& h) { h.Resend(); });
    on(sureNo, [](Half_Login_Email& h) { h.Decline(); });
    on(doubleNo, [](Half_Login_Email& h) { h.Decline(); });
    // The first yes normally leads to a second confirmation. When the login was begun with the
    // skip flag, it sends the login at once. The false tells the flow that the account already
    // exists, so its copy is to be restored.
    on(sureYes, [](Half_Login_Email& h) {
        if (LoginFlowService::SkipOverwriteConfirmation())
            LoginFlowService::SendTotalLoginData(false, &h);
        else
            h.Show_DoubleCheck();
    });
    on(doubleYes, [](Half_Login_Email& h) { LoginFlowService::SendTotalLoginData(false, &h); });
    on(reloadButton, [](Half_Login_Email& h) { h.ReloadAfterLogin(); });
    // Returning to a field clears its old error mark, so the mark stands only for the last
    // attempt.
    emailInput->onSelected.add([self] {
        if (self) self->emailAlert->setActive(false);
    });
    codeInput->onSelected.add([self] {
        if (self) self->ShowOrHideGO_Fail(false);
    });
}

// The colour is read before a page is shown, because Show_EmailLogin() can lead to Previous() and
// Resend(), which restore the link from it. Any page number other than 1 opens the address page.
void Half_Login_Email::start() {
    resendColor_ = resendText->color;
    if (halfType() == 1)
        Show_SureToDownload();
    else
        Show_EmailLogin();
}

// Advances the countdown each frame but touches the label only when remaining() differs from the
// value last drawn. Once the count has run out, the label is hidden and the link can be pressed
// again.
void Half_Login_Email::update() {
    if (!countdown.running()) return;
    countdown.advance(engine::Engine::current().time().deltaTime);
    if (countdown.remaining() == lastShown_) return;
    lastShown_ = countdown.remaining();
    countDown->setText(countdown.label());
    countDown->node()->setActive(countdown.running());
    if (!countdown.running()) SetResendInteractable(true);
}

void Half_Login_Email::onDisable() {
    // The reply of a request still out no longer reaches this dialog, so the
    // overlay it raised closes here.
    if (std::exchange(awaitingReply_, false)) HubService::get().busy(HubService::Busy::Close);
    // Dropped along with the pending login, so nothing that was waiting on this dialog fires after
    // it has closed.
    reloadCompleted_ = nullptr;
    countdown.stop();
    LoginFlowService::CancelPendingLogin();
}

// The login flow keeps a plain pointer to the dialog, which would dangle if it were not told here.
void Half_Login_Email::onDestroy() { LoginFlowService::DialogGone(this); }

// Sets the height at once. A resize still running is stopped first, or its next step would
// overwrite the new height.
void Half_Login_Email::setSize(float h) {
    sizeTween_.kill();
    container->sizeDelta = {container->sizeDelta.x, h};
}

// Returns the tween so that the caller can add a delay or a completion step. Stopping the earlier
// one leaves a single tween in charge of the height.
engine::Tween Half_Login_Email::resize(float h, float seconds) {
    sizeTween_.kill();
    sizeTween_ = ui::tweenSizeDelta(container, {container->sizeDelta.x, h}, seconds);
    return sizeTween_;
}

// Earlier tweens on the page are stopped, so a slide reversed halfway starts from where the page
// is instead of two tweens pulling it apart.
void Half_Login_Email::slide(Node* page, float x, float seconds) {
    engine::killTweens(page);
    ui::tweenAnchoredPosition(ui::RectTransform::ensure(page), {x, 0}, seconds);
}

// Next and Verify hang on the panel and not on a page, so they have to be hidden separately. A
// page that needs one switches it on after this call.
void Half_Login_Email::showOnly(Node* shown) {
    for (Node* p : {emailPage, codePage, surePage, doublePage, reloadPage}) p->setActive(p == shown);
    next->node()->setActive(false);
    verify->node()->setActive(false);
}

// Keeps two pages active, with the code page parked to the right. At kWidth 1200 and a page width
// of 950 there is a gap of 250 between them. Running slides are stopped before placing, or they
// would move the pages away again.
void Half_Login_Email::Show_EmailLogin() {
    showOnly(emailPage);
    codePage->setActive(true);
    next->node()->setActive(true);
    ShowOrHideGO_Fail(false);
    for (Node* p : {emailPage, codePage}) engine::killTweens(p);
    place(emailPage, 0, 0);
    place(codePage, kWidth, 0);
    setSize(800);
}

// Refuses a bad address before any request is made. The trimmed address is captured by the
// callbacks, so the code page names the address the code was requested for, even if the field is
// edited meanwhile.
void Half_Login_Email::Next() {
    const std::string address = EmailLoginRequests::Trim(emailInput->text());
    if (!EmailLoginRequests::IsAcceptedAddress(address)) {
        emailAlert->setActive(true);
        return;
    }
    // A code typed for an earlier address must not be left in the field.
    codeInput->setText("");
    engine::Handle<Half_Login_Email> self(this);
    // Set before the call, so the reply clears it whenever it comes. While it is set, onDisable()
    // closes the busy overlay.
    awaitingReply_ = true;
    EmailLoginRequests::RequestCode(this, address, [self, address](bool ok) {
        if (self) self->awaitingReply_ = false;
        if (!ok || !self) return;
        auto* h = self.get();
        h->ResetCountDownTimer();
        // The card grows, then the code page slides in over the address page.
        h->resize(1100, 0.3f).onComplete([self, address] {
            if (!self) return;
            auto* d = self.get();
            d->slide(d->emailPage, -kWidth, 0.3f);
            d->slide(d->codePage, 0, 0.3f);
            d->next->node()->setActive(false);
            d->verify->node()->setActive(true);
            // The address is the learner's own typing: shown as text, never as markup.
            d->codeSentTo->setText(Localization::format("Cloud/Login_CodeSentTo", ui::RichText::escape(address)));
            d->codeInput->activate();
        });
    });
}

// Undoes what Next() did and can be pressed while the countdown is running. Stopping the count
// means update() will no longer free the resend link, so that is done here.
void Half_Login_Email::Previous() {
    countdown.stop();
    countDown->node()->setActive(false);
    SetResendInteractable(true);
    slide(codePage, kWidth, 0.3f);
    slide(emailPage, 0, 0.3f);
    next->node()->setActive(true);
    verify->node()->setActive(false);
    ShowOrHideGO_Fail(false);
    // The card shrinks back once the address page is in place.
    resize(800, 0.2f).setDelay(0.3f);
}

// lastShown_ is set along with the label, so update() doesn't draw the same value a second time.
void Half_Login_Email::ResetCountDownTimer() {
    countdown.start();
    lastShown_ = countdown.remaining();
    countDown->setText(countdown.label());
    countDown->node()->setActive(true);
    SetResendInteractable(false);
}

void Half_Login_Email::SetResendInteractable(bool on) {
    resend->interactable = on;
    resendText->color = on ? resendColor_ : countDown->color;
    underline->setActive(on);
}

void Half_Login_Email::ShowOrHideGO_Fail(bool on) {
    codeAlert->setActive(on);
    goFail->setActive(on);
}

// The link is locked before the request leaves, so a second press cannot send another. On success
// the new countdown keeps it locked; on failure it is freed at once for another try.
void Half_Login_Email::Resend() {
    if (!resend->interactable) return;
    SetResendInteractable(false);
    ShowOrHideGO_Fail(false);
    engine::Handle<Half_Login_Email> self(this);
    EmailLoginRequests::Resend(this, [self](bool ok) {
        if (!self) return;
        if (ok)
            self->ResetCountDownTimer();
        else
            self->SetResendInteractable(true);
    });
}

// A code of the wrong form gets the same mark as one that was refused, but without a request. On
// success nothing is done here, as the login flow decides what follows.
void Half_Login_Email::Verify() {
    if (!EmailLoginRequests::IsAcceptedCode(codeInput->text())) {
        ShowOrHideGO_Fail(true);
        return;
    }
    engine::Handle<Half_Login_Email> self(this);
    awaitingReply_ = true;
    EmailLoginRequests::Verify(this, codeInput->text(), this, [self](bool ok) {
        if (self) self->awaitingReply_ = false;
        if (!ok && self) self->ShowOrHideGO_Fail(true);
    });
}

void Half_Login_Email::Decline() { LoginFlowService::DeclineOverwrite(this); }

void Half_Login_Email::Show_SureToDownload() {
    showOnly(surePage);
    // The login record is optional; without one the address line stays empty.
    const std::string email = GameManager::User_Data_Login ? GameManager::User_Data_Login->email : std::string();
    sureEmail->setText(ui::RichText::escape(email));
    ApplyOnboardingLoadPrompt();
    setSize(1200);
}

// Changes the first confirmation only for a login begun with the skip flag: the text turns green
// and the alert sign goes. Nodes that are not found are left out quietly.
void Half_Login_Email::ApplyOnboardingLoadPrompt() {
    if (!LoginFlowService::SkipOverwriteConfirmation()) return;
    Node* go = surePage->find("GameObject");
    if (!go) return;
    if (auto* l = go->find("Text_Description (3)")) {
        auto* label = l->getComponent<ui::Label>();
        label->setText(Localization::get("Setting/SureToLoad"));
        label->color = kOnboardingGreen;
    }
    if (auto* a = go->find("Sign_Alert")) a->setActive(false);
}

void Half_Login_Email::Show_DoubleCheck() {
    showOnly(doublePage);
    const std::string email = GameManager::User_Data_Login ? GameManager::User_Data_Login->email : std::string();
    doubleText->setText(Localization::format("Setting/ReplaceWarning", ui::RichText::escape(email)));
    LocaleFontApplier::ApplyFont(doubleText);
    setSize(900);
}

// The button is made interactable again because ReloadAfterLogin() locks it, and the page may be
// shown more than once. An empty function means the normal reload.
void Half_Login_Email::Show_Reload(std::function<void()> completed) {
    reloadCompleted_ = std::move(completed);
    reloadButton->interactable = true;
    showOnly(reloadPage);
    setSize(800);
    window->SetBG_close(false, reloadButton->node());
}

// Works once for each Show_Reload(). A stored action takes the place of both the hub reload and
// the closing of the window, so it has to see to whatever should follow.
void Half_Login_Email::ReloadAfterLogin() {
    if (!reloadButton->interactable) return;
    reloadButton->interactable = false;
    // Moved out before the call: if the action disables the dialog, onDisable() clears the member,
    // and the function must not be destroyed while it runs.
    if (auto action = std::exchange(reloadCompleted_, nullptr)) {
        action();
        return;
    }
    HubService::get().reloadAfterRestore();
    window->CloseWindow();
}

void Half_Login_Email::Close() { window->CloseWindow(); }
