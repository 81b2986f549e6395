#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

// The in-app web page ("webview"). A desktop has no embedded browser: the
// panel shows the page's title and address and opens the address in the
// desktop browser (https only), with a button to open it again.
class RightWebViewScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Right_WebView";
    // Set by the opener just before the panel opens; an empty title keeps the
    // panel's own, an empty address is the school page.
    static inline std::string titleText;
    static inline std::string WebViewUrl;

    engine::ui::Label* title = nullptr;
    engine::ui::Label* address = nullptr;
    engine::ui::Label* status = nullptr;
    engine::ui::Button* openAgain = nullptr;

    static engine::Node* build(engine::Node* parent);
    // The address the panel opens: WebViewUrl, or the school page.
    static std::string Url();
    // Opens the address in the browser and says so; false when it was refused.
    bool OpenInBrowser();

    void start() override;
    std::string typeName() const override { return "RightWebViewScript"; }

private:
    class TermLabels* terms_ = nullptr;
};
