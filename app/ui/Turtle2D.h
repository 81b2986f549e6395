#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

// The turtle mascot of the learning windows. A figure has a body component
// (holding the animator and a reference to the face) and a face component
// (holding the eye and mouth overlays); they may be one and the same.
// Reactions play their sound through the sound facade.
class Turtle2D : public engine::Component {
public:
    // Overlay objects by name.
    using StringObjectDictionary = std::map<std::string, engine::Handle<engine::Node>>;

    StringObjectDictionary eyesDict_L;
    StringObjectDictionary eyesDict_R;
    StringObjectDictionary mouthDict;
    // Taken from the component's own node when empty at creation.
    engine::Handle<engine::Animator> T2D_Animator;
    engine::Handle<Turtle2D> T2D_Face;

    // Where the reactions draw r from: [0, max], both ends included. Tests
    // replace it to hit exact values.
    std::function<float(float max)> draw;

    void awake() override;

    // On the face: hides every eye overlay now and, 0.1 s later, shows the one
    // named in each table when that table has it ("none" shows nothing).
    // Shows are never cancelled: two calls within 0.1 s can leave both sets on.
    void ShowEyes(const std::string& name_L, const std::string& name_R);
    // The same for the mouth overlays.
    void ShowMouth(const std::string& name);
    // On the body: the right-answer reaction (sound, random animation, squash,
    // back to "Idle01" 1.2 s later).
    void CorrectEffect();
    // On the body: the wrong-answer reaction; `isFinish` when it ends the
    // challenge ("pop_dumdum" follows 0.2 s after "wrong2").
    void WrongEffect(bool isFinish);

    // The trigger for a draw r; "" at the upper bound (5 right, 4 wrong).
    static std::string CorrectTrigger(float r);
    static std::string WrongTrigger(float r);

    // The node the squash scales: two levels above the animator's node.
    engine::Node* squashTarget() const;
    // The face whose overlays the reactions reset (this one when unset).
    Turtle2D* face();

    // Builds the whole drawn figure as a UI subtree "Turtle2D" (300 x 300)
    // under `parent`, with every trigger's clip, and returns the body
    // component. Root "Turtle2D" / "Rig" / "Body" (animator) / "Head" / "Face".
    // Triggers: the reactions' ones and "Idle01", "Drop", "Horray03",
    // "Horray02", "Confused_Loop" (held until the next), "WaveHand1", "Talk1" to "Talk5".
    static Turtle2D* createFigure(engine::Node& parent);

    std::string typeName() const override { return "Turtle2D"; }

    // The eyes reset ("none") and the animator sent to `trigger` ("" does nothing).
    void setTrigger(const std::string& trigger);

private:
    void squash();
    static void showLater(StringObjectDictionary& dict, const std::string& name, engine::Component& owner);
};
