#pragma once
#include <functional>
#include <string>

#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"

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
    static inline std::string title_, content_, buttonText_, sprite_;
    static inline std::function<void()> onConfirm_;
};
