#pragma once
#include <functional>
#include <string>

#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"
#include "app/core/RunState.h"

namespace engine::ui {
class Image;
}

// A title, a text, a picture and one button, handed over by SetPage before
// "image" opens. The backdrop does not dismiss it: the button pulses instead.
class Half_Image : public engine::Component {
public:
    HalfDialogLayout layout;
    engine::ui::Image* image = nullptr;

    static void SetPage(const std::string& title, const std::string& content, const std::string& buttonText,
                        const std::string& sprite, std::function<void()> onConfirm);
    static engine::Node* build(engine::Node* parent);
    void start() override;
    std::string typeName() const override { return "Half_Image"; }

private:
    // The page the next opening shows, set by its opener; it belongs to the run.
    struct Page : engine::Service {
        std::string title, content, buttonText, sprite;
        std::function<void()> onConfirm;
    };
    static Page& page() { return runState<Page>(); }
};
