/*
 * Shows a web address and passes it to the desktop browser shortly after the panel starts. The
 * opener leaves title and address in static fields, start() reads them, and both the timer and the
 * button go through OpenInBrowser(), which writes the outcome to the status line.
 */
#include "app/settings/RightWebViewScript.h"

#include "app/messages/MessageLinks.h"
#include "app/settings/RightPanelLayout.h"
#include "app/settings/SettingsLook.h"
#include "app/settings/TermLabels.h"
#include "app/sound/SoundService.h"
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
// The panel has slid in by then.
constexpr double kOpenDelay = 0.3;
}  // namespace

Node* RightWebViewScript::build(Node* parent) {
    RightPanelLayout p = RightPanelLayout::build(parent, "webview");
    auto* page = p.root->addComponent<RightWebViewScript>();
    page->terms_ = p.root->addComponent<TermLabels>();
    page->title = p.title;
    page->terms_->bind(p.title, "UI/Window_webview");

    Image* c = SettingsLook::card(p.body, "Page", 200, 900);
    SettingsLook::picture(c->node(), "Globe", "settings/Globe", {260, 260}, {0, 250});
    page->address = SettingsLook::line(c->node(), "Address", 40, 470, 140, SettingsLook::kMuted);
    page->status = SettingsLook::line(c->node(), "Status", 46, 620, 200, SettingsLook::kInk);
    page->openAgain = UiFactory::button(p.body, "OpenAgain_Button", "", {620, 140}, SettingsLook::kLeaf);
    auto* rt = RectTransform::of(page->openAgain->node());
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -1180};
    if (Node* t = page->openAgain->node()->find("Text")) page->terms_->bind(t->getComponent<Label>(), "WebView/OpenAgain");
    return p.root;
}

std::string RightWebViewScript::Url() { return WebViewUrl.empty() ? MessageLinks::SchoolPage() : WebViewUrl; }

// The address is worked out anew at each call, so a changed WebViewUrl is what opens next, even
// though the address line was filled only in start().
bool RightWebViewScript::OpenInBrowser() {
    const bool opened = MessageLinks::OpenHttps(Url());
    terms_->bind(status, opened ? "WebView/OpenedInBrowser" : "WebView/NotOpened");
    return opened;
}

void RightWebViewScript::start() {
    if (!titleText.empty()) {
        // The opener's title, not a term: it must not turn back on a language change.
        terms_->bind(title, "UI/Window_webview");
        // Set after the binding, so that the opener's title is the one that stays.
        title->setText(titleText);
        // The title is copied into the callback, because the static titleText may since have been
        // changed for another opening.
        terms_->onRelocalised = [this, t = titleText] { title->setText(t); };
    }
    address->setText(RichText::escape(Url()));
    terms_->bind(status, "WebView/Opening");
    openAgain->onClick.add([this] {
        SoundService::get().playClick();
        OpenInBrowser();
    });
    // Until the delay of 0.3 is over the status reads as opening; then OpenInBrowser() replaces it
    // with the result.
    after(kOpenDelay, [this] { OpenInBrowser(); });
}
