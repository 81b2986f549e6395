#pragma once
#include "engine/core/Component.h"

// The about page ("aboutus"): the app's, the partner studio's and the
// developer studio's logos. The first two have a Chinese variant, shown in a
// Chinese interface; the developer studio always shows its English one.
class AboutUsScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Right_AboutUs";

    engine::Node* quillamo_cn = nullptr;
    engine::Node* quillamo_en = nullptr;
    engine::Node* brinmoor_cn = nullptr;
    engine::Node* brinmoor_en = nullptr;
    engine::Node* orvanta_en = nullptr;

    static engine::Node* build(engine::Node* parent);
    // Chooses the variants for the interface language `code`.
    void ShowLogos(const std::string& code);

    void start() override;
    std::string typeName() const override { return "AboutUsScript"; }
};
