#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// A flip-book: shows `sprites` one after another, `time_update` apart, after
// `time_startdelay`. An empty name is an empty slot: the interface image is
// hidden for that frame, the scene sprite keeps the one before. With
// `isRepeat` it starts over after the last entry; without, it stays on the
// last one, and a scene sprite's object puts itself away once it is shown.
//
// Each wait also turns the object back to no rotation, over the wait. Its
// waits keep running while the object is inactive; a new enabling starts over.
class Ani_Sprite : public engine::Component {
public:
    engine::ui::Image* image = nullptr;  // an interface image, set to each sprite's own size
    engine::ui::Image* sr = nullptr;     // a sprite in the scene, left at its size
    std::vector<std::string> sprites;
    float time_startdelay = 0;
    float time_update = 0.1f;
    bool isRepeat = false;
    int which = 0;  // state

    void onEnable() override;
    void onDestroy() override;
    std::string typeName() const override { return "Ani_Sprite"; }

private:
    int count() const { return static_cast<int>(sprites.size()); }
    void show(int k);
    enum class Then { Advance, Restart, AdvanceAndPutAway };
    void wait(float seconds, Then then);
    void advance();
};
