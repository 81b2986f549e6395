/*
 * Sends every call made through get() to the installed object, or to one default instance while
 * none is installed.
 */
#include "app/messages/PostSessionHooks.h"

#include "app/messages/MessageLinks.h"
#include "engine/native/Platform.h"
#include "engine/native/Share.h"

namespace {
std::shared_ptr<PostSessionHooks>& installed() {
    static std::shared_ptr<PostSessionHooks> h;
    return h;
}
}  // namespace

void PostSessionHooks::shareMessage(const std::string& subject, const std::string& text,
                                    std::function<void(bool, const std::string&)> done) {
    engine::Platform::share().shareText(subject, text);
    // Runs before shareMessage returns; true means only that the text was handed over.
    if (done) done(true, {});
}

void PostSessionHooks::openWebView(const std::string& url, const std::string&) { MessageLinks::OpenHttps(url); }

// The reference may dangle after a later install(), which drops the slot's hold on the old object.
PostSessionHooks& PostSessionHooks::get() {
    static PostSessionHooks defaults;
    return installed() ? *installed() : defaults;
}

void PostSessionHooks::install(std::shared_ptr<PostSessionHooks> hooks) { installed() = std::move(hooks); }
