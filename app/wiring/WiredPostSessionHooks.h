#pragma once
#include "app/messages/PostSessionHooks.h"

// The message page's share and web view, as the settings subsystem builds
// them: a screenshot of the page to the share sheet, and the web view panel.
class WiredPostSessionHooks : public PostSessionHooks {
public:
    void shareMessage(const std::string& subject, const std::string& text,
                      std::function<void(bool ok, const std::string& failure)> done) override;
    void openWebView(const std::string& url, const std::string& title) override;
};
