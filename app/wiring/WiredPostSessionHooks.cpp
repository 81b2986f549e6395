#include "app/wiring/WiredPostSessionHooks.h"

#include "app/settings/RightWebViewScript.h"
#include "app/settings/ScreenshotShareScript.h"
#include "app/ui/HubService.h"

void WiredPostSessionHooks::shareMessage(const std::string& /*subject*/, const std::string& /*text*/,
                                         std::function<void(bool, const std::string&)> done) {
    // The page itself is the message: its picture carries the texts.
    ScreenshotShareScript::CaptureAndShare(
        nullptr, [done] { if (done) done(true, {}); },
        [done](const std::string& failure) {
            if (done) done(false, failure);
        });
}

void WiredPostSessionHooks::openWebView(const std::string& url, const std::string& title) {
    RightWebViewScript::titleText = title;
    RightWebViewScript::WebViewUrl = url;
    // The message page is on the activity layer: the panel goes over it.
    HubService::get().openRightOverActivity("webview");
}
