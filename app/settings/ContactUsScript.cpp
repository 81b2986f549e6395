/*
 * Builds the contact page in code and runs it from typing to the thank-you view. Submit lets
 * ContactFormRules judge the trimmed fields and then shows alerts, asks for confirmation or calls
 * RealSend, which guards against a second send and waits for the cloud's answer. A delivered
 * message leads to SuccessDo, which swaps the form for the thanks behind a fading cover. The two
 * item arrays decide what belongs to each view, and onEnable brings the page back to an empty form
 * each time it is shown.
 */
#include "app/settings/ContactUsScript.h"

#include "app/cloud/CloudService.h"
#include "app/settings/ContactFormRules.h"
#include "app/settings/HelpUi.h"
#include "app/settings/SupportContactService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "app/words/WordsUi.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using L = engine::Localization;

namespace {
const Color kLeaf(0.30f, 0.62f, 0.36f);
const Color kGrey(0.75f, 0.74f, 0.7f);
const Color kAlert(0.86f, 0.27f, 0.24f);
constexpr float kWidth = 1000;

ui::Label* fieldLabel(Node* parent, const std::string& name, const std::string& text, float top) {
    ui::Label* l = WordsUi::topLabel(parent, name, text, 42, HelpUi::kInk, top, {kWidth, 70});
    l->hAlign = ui::HAlign::Left;
    l->bold = true;
    LocaleFontApplier::ApplyFont(l);
    return l;
}

Node* alertSign(Node* parent, const std::string& name, const std::string& text, float top) {
    ui::Label* l = WordsUi::topLabel(parent, name, text, 36, kAlert, top, {kWidth, 60});
    l->hAlign = ui::HAlign::Right;
    LocaleFontApplier::ApplyFont(l);
    return l->node();
}

ui::Button* wideButton(Node* parent, const std::string& name, const std::string& text, Color color, float top) {
    ui::Button* b = ui::UiFactory::button(parent, name, text, {700, 150}, color);
    // Half the height of 150, which makes the ends of the button round.
    b->node()->getComponent<ui::Image>()->cornerRadius = 75;
    WordsUi::atTop(b->node(), top, {700, 150});
    // The caption is a child found by its name; a button without one keeps its default look.
    if (Node* t = b->node()->find("Text")) {
        auto* l = t->getComponent<ui::Label>();
        l->color = Color::white();
        l->bold = true;
        l->fontSize = 52;
        LocaleFontApplier::ApplyFont(l);
    }
    return b;
}
}  // namespace

Node* ContactUsScript::build(Node* parent) {
    Node* root = ui::UiFactory::node(parent, kAsset);
    ui::RectTransform::of(root)->stretch();
    root->addComponent<ui::Image>()->color = HelpUi::kPaper;
    // The page is made inactive before the component is added, because onEnable uses widgets that
    // exist only after buildLayout.
    root->setActive(false);
    auto* c = root->addComponent<ContactUsScript>();
    c->buildLayout();
    return root;
}

void ContactUsScript::buildLayout() {
    Node* root = node();
    HelpUi::header(root, L::get("UI/Window_contactus"));
    Node* body = ui::UiFactory::node(root, "Body");
    ui::RectTransform::of(body)->stretch(0, 0, 0, HelpUi::kHeaderH);

    // Both info texts take the same place at the top of the body; they belong to different item
    // arrays, so one shows at a time.
    auto info = [&](const std::string& name, const std::string& term) {
        ui::Label* l = WordsUi::topLabel(body, name, L::get(term), 40, WordsUi::kMuted, 40, {kWidth, 160});
        l->wordWrap = true;
        l->hAlign = ui::HAlign::Left;
        l->node()->addComponent<TextFit>();
        LocaleFontApplier::ApplyFont(l);
        return l->node();
    };
    infoNormal = info("infoNormal", "ContactUs/Info_Normal");
    infoSucess = info("infoSucess", "ContactUs/Info_Success");

    // The form.
    Node* form = ui::UiFactory::node(body, "Form");
    ui::RectTransform::of(form)->stretch();
    fieldLabel(form, "EmailLabel", L::get("ContactUs/Email"), 230);
    // Shares a row with the field's label, the label at the left and the sign at the right. The
    // top is 5 lower because the box is 10 less high: 230 + 35 and 235 + 30 both put the centre at
    // 265.
    AlertSign_email = alertSign(form, "AlertSign_email", L::get("ContactUs/Alert_Email"), 235);
    InputField_email = ui::UiFactory::inputField(form, "InputField_email", L::get("ContactUs/Email_Placeholder"), {kWidth, 120});
    WordsUi::atTop(InputField_email->node(), 310, {kWidth, 120});
    fieldLabel(form, "ContentLabel", L::get("ContactUs/Content"), 480);
    AlertSign_content = alertSign(form, "AlertSign_content", L::get("ContactUs/Alert_Content"), 485);
    InputField_content = ui::UiFactory::inputField(form, "InputField_content", L::get("ContactUs/Content_Placeholder"), {kWidth, 440});
    InputField_content->multiLine = true;
    InputField_content->node()->getComponent<ui::Image>()->cornerRadius = 30;
    InputField_content->characterLimit = 2000;
    WordsUi::atTop(InputField_content->node(), 560, {kWidth, 440});
    // Typed text and placeholder get the same size and font, so the field does not change its look
    // when typing begins. Only the message field wraps and starts at the top.
    for (ui::InputField* f : {InputField_email, InputField_content})
        for (ui::Label* l : {f->textLabel.get(), f->placeholder.get()})
            if (l) {
                l->fontSize = 42;
                LocaleFontApplier::ApplyFont(l);
                if (f == InputField_content) {
                    l->vAlign = ui::VAlign::Top;
                    l->wordWrap = true;
                }
            }
    submitBTN = wideButton(form, "SubmitButton", L::get("ContactUs/Submit"), kLeaf, 1080);
    // Lies exactly where the live submit button is. Init and greyAfterAlert switch the two, so
    // they must keep the same place and size.
    ui::Button* grey = wideButton(form, "SubmitButton_Grey", L::get("ContactUs/Submit"), kGrey, 1080);
    grey->interactable = false;
    submitBTN_GreyGO = grey->node();
    SendEmailButton = wideButton(form, "SendEmailButton", L::get("ContactUs/SendEmail"), Color(0.31f, 0.55f, 0.75f), 1260);
    ui::Label* mailNote = WordsUi::topLabel(form, "SendEmailNote", L::get("ContactUs/SendEmail_Note"), 34, WordsUi::kMuted,
                                            1425, {kWidth, 110});
    mailNote->wordWrap = true;
    LocaleFontApplier::ApplyFont(mailNote);
    // The views are switched by these arrays alone. A new widget under the form node follows it
    // without being listed; one placed directly in the body has to be added here.
    Array_NormalItems = {form, infoNormal};

    // The thank-you view.
    Node* done = ui::UiFactory::node(body, "Success");
    ui::RectTransform::of(done)->stretch();
    ui::Image* art = ui::UiFactory::image(done, "SentArt", Color::white(), {420, 420});
    art->setSprite("help/Sent");
    art->raycastTarget = false;
    WordsUi::atTop(art->node(), 300, {420, 420});
    ui::Label* thanks = WordsUi::topLabel(done, "ThanksText", L::get("ContactUs/Thanks"), 48, HelpUi::kInk, 760, {kWidth, 200});
    thanks->wordWrap = true;
    LocaleFontApplier::ApplyFont(thanks);
    backBTN = wideButton(done, "BackButton", L::get("ContactUs/Back"), kLeaf, 1010);
    Array_SuccessItems = {done, infoSucess};

    // Paper-coloured like the page and leaving the header free, so at full alpha it hides the
    // change of views beneath it.
    ui::Image* cover = ui::UiFactory::image(root, "Cover", HelpUi::kPaper);
    cover->rectTransform()->stretch(0, 0, 0, HelpUi::kHeaderH);
    CoverCG = cover->node()->addComponent<ui::CanvasGroup>();

    // The click handlers hold a handle and test it, so a call that comes after the page is gone
    // does nothing.
    engine::Handle<ContactUsScript> self(this);
    submitBTN->onClick.add([self] {
        if (self) self->Submit();
    });
    SendEmailButton->onClick.add([] {
        SoundService::get().playClick();
        SupportContactService::OpenEmail("");
    });
    backBTN->onClick.add([] {
        SoundService::get().playClick();
        HubService::get().closeTopRight();
    });
    // Going back to either field takes the alerts away and brings the live submit button back;
    // false keeps what was typed.
    for (ui::InputField* f : {InputField_email, InputField_content})
        f->onSelected.add([self] {
            if (self) self->Init(false);
        });
}

void ContactUsScript::awake() { me = this; }

void ContactUsScript::onDestroy() {
    // Cleared only by the instance it points to, so an older page that is destroyed late cannot
    // wipe the pointer to a newer one.
    if (me == this) me = nullptr;
}

void ContactUsScript::onEnable() {
    // A delivered message leaves this flag set; showing the page again is what allows the next
    // one.
    isSending_ = false;
    Init(true);
    for (Node* n : Array_NormalItems) n->setActive(true);
    for (Node* n : Array_SuccessItems) n->setActive(false);
    // Puts the cover away in whatever state an earlier fade left it.
    CoverCG->node()->setActive(false);
}

void ContactUsScript::Init(bool empty_input) {
    if (empty_input) {
        InputField_email->setTextWithoutNotify("");
        InputField_content->setTextWithoutNotify("");
    }
    AlertSign_email->setActive(false);
    AlertSign_content->setActive(false);
    submitBTN->node()->setActive(true);
    submitBTN_GreyGO->setActive(false);
}

// Trimmed, so an address of spaces alone counts as not given and the message can be sent at once.
std::string ContactUsScript::GetEmail() const { return engine::utf8::trim(InputField_email->text()); }
std::string ContactUsScript::GetContent() const { return engine::utf8::trim(InputField_content->text()); }

void ContactUsScript::greyAfterAlert() {
    SoundService::get().playClick();
    // The live button stays up for 0.2 seconds before the grey one takes its place. The grey one
    // then remains until a field is selected or the page is shown again, both of which run Init.
    after(0.2f, [this] {
        submitBTN->node()->setActive(false);
        submitBTN_GreyGO->setActive(true);
    });
}

void ContactUsScript::Submit() {
    const auto check = ContactFormRules::Submit(GetEmail(), GetContent());
    switch (check.outcome) {
        case ContactFormRules::Outcome::ShowAlerts:
            // Both signs are set each time, so one left from an earlier submit goes out when its
            // field is now right. A malformed address with an empty message lights both; a good
            // address with an empty message lights only the second.
            AlertSign_email->setActive(check.emailAlert);
            AlertSign_content->setActive(check.contentAlert);
            greyAfterAlert();
            return;
        case ContactFormRules::Outcome::ConfirmEmail:
            // The confirmation's yes sends (through the settings facade).
            HubService::get().openSureToAction(1);
            return;
        case ContactFormRules::Outcome::SendNow:
            SoundService::get().playClick();
            RealSend();
            return;
    }
}

void ContactUsScript::RealSend() {
    // Stops a second call while a report is under way or after it was delivered; the flag is set
    // before anything is sent.
    if (isSending_) return;
    isSending_ = true;
    // The fields are read again here and not handed over by Submit, so the confirmed path needs no
    // copy of them.
    CloudService::ContactReport report{GetEmail(), GetContent(), SupportContactService::GetDiagnosticInfo(),
                                       SupportContactService::GetUsageNumbers()};
    HubService::get().busy(HubService::Busy::Show);
    // The answer may come after the page was destroyed, so the callback must not hold a plain
    // this.
    engine::Handle<ContactUsScript> self(this);
    CloudService::get().sendContactReport(report, [self](bool ok) {
        // The busy overlay is the hub's: it is answered even when the form has gone.
        HubService::get().busy(ok ? HubService::Busy::Close : HubService::Busy::Error);
        if (!ok) engine::Log::tagged(engine::LogLevel::Warning, SupportContactService::kTag, "the contact message was not delivered");
        if (!self) return;
        // A delivered form stays sending until it is shown again, so it is never sent twice.
        if (ok) self->SuccessDo();
        else self->isSending_ = false;
    });
}

void ContactUsScript::SuccessDo() {
    // The fields are emptied only after delivery. A failed send leaves the text in place, ready
    // for another try.
    Init(true);
    Node* coverNode = CoverCG->node();
    CoverCG->alpha = 0;
    coverNode->setActive(true);
    // The views change when the cover is fully opaque, so the switch itself is not seen. The cover
    // is then faded out and deactivated; the whole change takes 0.3 seconds.
    tween(ui::tweenAlpha(CoverCG, 1, 0.15f)).onComplete([this, coverNode] {
        for (Node* n : Array_NormalItems) n->setActive(false);
        for (Node* n : Array_SuccessItems) n->setActive(true);
        tween(ui::tweenAlpha(CoverCG, 0, 0.15f)).onComplete([coverNode] { coverNode->setActive(false); });
    });
}
