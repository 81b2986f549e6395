#pragma once
#include <functional>
#include <memory>
#include <string>

// What the message page needs of the settings and sharing screens, which are
// built with them: the share of the page and the in-app web view. Until they
// register theirs, the defaults stand in: the share hands the message's text
// to the system share sheet, and the web view opens the address in the
// system browser. Tests install a recording fake.
class PostSessionHooks {
public:
    virtual ~PostSessionHooks() = default;
    // Shares the message on screen; `done(ok, failure)` follows once.
    virtual void shareMessage(const std::string& subject, const std::string& text,
                              std::function<void(bool ok, const std::string& failure)> done);
    // Shows `url` under `title` in the web view over the activity layer.
    virtual void openWebView(const std::string& url, const std::string& title);

    static PostSessionHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<PostSessionHooks> hooks);
};
