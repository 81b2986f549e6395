#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Label;
}

// A letter sign that runs through the alphabet, one letter a second: "A"
// a second after it starts, "Z" at 26 s, then "A" again.
class Effect_ChangeABC : public engine::Component {
public:
    engine::ui::Label* Text3D = nullptr;
    std::vector<std::string> allchars;

    Effect_ChangeABC();
    int index() const { return index_; }
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "Effect_ChangeABC"; }

private:
    int index_ = -1;
    engine::Tween tweener_;
};
