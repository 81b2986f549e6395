#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Node;
}  // namespace engine

// One turtle drawn as assets/sprites/turtles/rig.json puts it together:
// "Turtle" / "Body" (the animator) / one view each for the side, the front
// and the back, each with its parts in draw order, its eye sets and its
// effect pieces. Facing +x or -x shows the side (mirrored for -x), facing
// the camera the front, facing away the back.
class TurtleFigure {
public:
    enum View { Side = 0, Front = 1, Back = 2 };
    // The box of the rig, in its own units, and where its feet stand in it.
    static constexpr float kBox = 240;
    static constexpr float kGroundY = -102;

    engine::Node* root = nullptr;
    engine::Animator* animator = nullptr;
    std::array<engine::Node*, 3> views{};

    // Builds kind `petId` under `parent`. A rig that cannot be read leaves a
    // bare box (logged once), so the turtle still walks and takes touches.
    static TurtleFigure build(engine::Node* parent, int petId);

    // Shows the view of a facing direction (0 +z away, 1 +x, 2 -z toward the camera, 3 -x).
    void face(int direction);
    // Hides every eye set of every view, then shows the one named where a view has it.
    void showEyes(const std::string& name);
    // The eye set shown ("" when none is).
    const std::string& eyes() const { return eyes_; }

private:
    struct Eye {
        engine::Node* node;
        std::string name;
    };
    std::vector<Eye> eyeNodes_;
    std::string eyes_;
};
