/*
 * Builds the account page and moves it between three states: the account cards, the logout
 * question laid over the e-mail card, and a lone feedback card. build() makes every node and
 * stores its pointer, which start() relies on when it fills in the account's data, sets what shows
 * first and connects the buttons. A confirmed logout ends in SetInfoAndRefreshUI(), which looks
 * the outcome up in a small table. Showing and hiding the panel brackets a pause of the orchard's
 * upload, with paused_ remembering whether this panel holds it.
 */
#include "app/settings/RightAccountScript.h"

#include "app/core/GameManager.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/RightPanelLayout.h"
#include "app/settings/SettingsLook.h"
#include "app/settings/SettingsService.h"
#include "app/settings/TermLabels.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

namespace {
// One outcome: `type` is matched against the Feedback values, `status` goes to LogoutFinish() if
// someone is still logged in, and `term` is the text shown on the feedback card.
struct FeedbackRow {
    int type;
    int status;
    const char* term;
};
// A Feedback value needs a row here to have any effect beyond switching the cards: without one
// there is no logout and no new text.
constexpr FeedbackRow kFeedback[] = {
    {RightAccountScript::LoggedOut, 0, "Setting/Logout"},
    {RightAccountScript::Deleted, 0, "Setting/DeleteAcount"},
    {RightAccountScript::CantDelete, -1, "Setting/CantDelete"},
};

// Anchor and pivot are both at top centre, so `at` runs from the middle of the parent's top edge
// and a negative y goes down. With {0, -400} and a height of 130 the button covers 400 to 530
// below that edge.
Button* button(Node* parent, const char* name, TermLabels* terms, const char* term, engine::Vec2 size, engine::Color color,
               engine::Vec2 at) {
    Button* b = UiFactory::button(parent, name, "", size, color);
    auto* rt = RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = at;
    // The button is made with an empty caption because the term supplies it; with no "Text" child
    // it simply stays without one.
    if (Node* t = b->node()->find("Text")) terms->bind(t->getComponent<Label>(), term);
    return b;
}
}  // namespace

Node* RightAccountScript::build(Node* parent) {
    RightPanelLayout p = RightPanelLayout::build(parent, "account");
    auto* a = p.root->addComponent<RightAccountScript>();
    a->terms_ = p.root->addComponent<TermLabels>();
    a->terms_->bind(p.title, "UI/Window_account");
    a->Info_Text = SettingsLook::line(p.body, "Info_Text", 44, 40, 260, SettingsLook::kInk);

    Image* email = SettingsLook::card(p.body, "GO_Email", 340, 700);
    a->GO_Email = email->node();
    // The order must follow login_type, since start() compares the index of each icon with it, and
    // there must be at least as many entries as Status_Icons has.
    static const char* const icons[] = {"settings/Login_Email", "settings/Login_Google", "settings/Login_Apple"};
    // The icons are stacked on one spot, as start() leaves at most one of them active.
    for (size_t i = 0; i < a->Status_Icons.size(); ++i)
        a->Status_Icons[i] = SettingsLook::picture(email->node(), ("Status_Icon_" + std::to_string(i)).c_str(), icons[i],
                                                   {140, 140}, {0, 230})
                                 ->node();
    a->Email_Text = SettingsLook::line(email->node(), "Email_Text", 50, 250, 100, SettingsLook::kInk);
    a->Button_Logout = button(email->node(), "Button_Logout", a->terms_, "Setting/Btn_Logout", {560, 130},
                              SettingsLook::kLeaf, {0, -400});
    // The question is a child of the e-mail card, so hiding GO_Email hides it too;
    // SetInfoAndRefreshUI() relies on that and does not close it separately.
    Node* sure = UiFactory::node(email->node(), "GO_SureToLogout");
    a->GO_SureToLogout = sure;
    auto* srt = RectTransform::of(sure);
    srt->stretch();
    Image* shade = UiFactory::image(sure, "Shade", SettingsLook::kCard);
    shade->cornerRadius = 36;
    shade->rectTransform()->stretch();
    a->terms_->bind(SettingsLook::line(sure, "Question", 50, 120, 160, SettingsLook::kInk), "Setting/SureToLogout");
    // Each button is 380 wide and centred 220 from the middle, so they cover -410 to -30 and 30 to
    // 410, with a gap of 60 between them.
    a->Button_Logout_Yes = button(sure, "Button_Logout_Yes", a->terms_, "Setting/Btn_LogoutYes", {380, 130}, SettingsLook::kWarn, {-220, -400});
    a->Button_Logout_No = button(sure, "Button_Logout_No", a->terms_, "Setting/Btn_LogoutNo", {380, 130}, SettingsLook::kLeaf, {220, -400});

    Image* del = SettingsLook::card(p.body, "GO_Delete", 1100, 420);
    a->GO_Delete = del->node();
    a->terms_->bind(SettingsLook::line(del->node(), "Caption", 40, 40, 160, SettingsLook::kMuted), "Setting/DeleteInfo");
    a->Button_Delete = button(del->node(), "Button_Delete", a->terms_, "Setting/Btn_DeleteAccount", {620, 130},
                              SettingsLook::kWarn, {0, -240});

    // Given the same first number, 340, as the e-mail card, whose place it takes: the two are
    // never active together.
    Image* fb = SettingsLook::card(p.body, "GO_FeedBack", 340, 600);
    a->GO_FeedBack = fb->node();
    SettingsLook::picture(fb->node(), "Leaf", "settings/Feedback_Leaf", {200, 200}, {0, 130});
    a->Text_FeedBack = SettingsLook::line(fb->node(), "Text_FeedBack", 50, 330, 200, SettingsLook::kInk);
    return p.root;
}

// An unknown kind is only logged: nobody is logged out and the old feedback text stays, yet the
// cards still switch. For CantDelete the row gives status -1, passed on only if the login is still
// active.
void RightAccountScript::SetInfoAndRefreshUI(int type) {
    const FeedbackRow* row = nullptr;
    for (const auto& r : kFeedback)
        if (r.type == type) row = &r;
    if (row) {
        auto& login = GameManager::User_Data_Login;
        // A deletion's reply has logged out already; the status it chose stays.
        if (login && login->is_login()) login->LogoutFinish(row->status);
        terms_->bind(Text_FeedBack, row->term);
    } else {
        engine::Log::tagged(engine::LogLevel::Warning, "Settings", "account panel: no feedback of kind " + std::to_string(type));
    }
    // Comes after LogoutFinish(), so that the login block is redrawn from the state the logout
    // left behind.
    SettingsService::get().refreshLoginDisplay();
    GO_Email->setActive(false);
    GO_Delete->setActive(false);
    GO_FeedBack->setActive(true);
}

void RightAccountScript::start() {
    me = engine::Handle<RightAccountScript>(this);
    terms_->bind(Info_Text, "Setting/Info_Login");
    GO_Email->setActive(true);
    GO_Delete->setActive(true);
    GO_SureToLogout->setActive(false);
    GO_FeedBack->setActive(false);
    const auto& login = GameManager::User_Data_Login;
    // The address is the learner's own text: shown, never read as markup.
    Email_Text->setText(RichText::escape(login ? login->email : std::string()));
    // Without login data the type is -1, which equals no index, so all icons are hidden. With type
    // 1 only Status_Icons[1] is shown.
    const int type = login ? login->login_type : -1;
    for (size_t i = 0; i < Status_Icons.size(); ++i) Status_Icons[i]->setActive(static_cast<int>(i) == type);
    // The first tap only opens the question; nothing is logged out until Button_Logout_Yes is
    // pressed.
    Button_Logout->onClick.add([this] {
        SoundService::get().playClick();
        GO_SureToLogout->setActive(true);
    });
    Button_Logout_Yes->onClick.add([this] {
        SoundService::get().playClick();
        SetInfoAndRefreshUI(LoggedOut);
    });
    Button_Logout_No->onClick.add([this] {
        SoundService::get().playClick();
        GO_SureToLogout->setActive(false);
    });
    // Nothing is deleted here and the cards stay as they are: the tap only asks the hub to open
    // its confirmation.
    Button_Delete->onClick.add([] {
        SoundService::get().playClick();
        HubService::get().openSureToAction(3);
    });
}

// paused_ makes the calls pair up: however often this runs in a row, one pauseUpload(true) is
// sent, and onDisable() answers it with one pauseUpload(false).
void RightAccountScript::onEnable() {
    if (paused_) return;
    paused_ = true;
    OrchardService::get().pauseUpload(true);
}

void RightAccountScript::onDisable() {
    if (!paused_) return;
    paused_ = false;
    OrchardService::get().pauseUpload(false);
}

// Gives the pause back if the panel goes while still holding it; after an ordinary onDisable() the
// flag is already clear and the call does nothing.
void RightAccountScript::onDestroy() {
    onDisable();
    // Cleared only when it still points here, so a newer panel that has registered itself keeps
    // its handle.
    if (me.get() == this) me = {};
}
