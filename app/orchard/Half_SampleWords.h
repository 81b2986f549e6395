#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Label;
}

// The sample words of an orchard the map chose, in two columns.
class Half_SampleWords : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_SampleWords";
    engine::ui::Label* TitleText = nullptr;
    engine::ui::Label* LeftText = nullptr;
    engine::ui::Label* RightText = nullptr;

    static engine::Node* build(engine::Node* parent, const std::string& key);
    void onEnable() override;
    std::string typeName() const override { return "Half_SampleWords"; }
};
