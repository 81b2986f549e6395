// The drawn figure and its clips. Sprites live in assets/sprites/turtle/.

#include "app/ui/T2D_eyeWink.h"
#include "app/ui/Turtle2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::AnimKey;
using engine::AnimProperty;
using engine::Node;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::UiFactory;

// Makes one sprite image and returns its node, so callers can nest further parts under it or
// mirror it. Overlays pass active = false and stay hidden until a clip or the face component turns
// them on.
Node* part(Node* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 at, bool active = true) {
    auto* img = UiFactory::image(parent, name, engine::Color::white(), size);
    img->setSprite("turtle/" + sprite);
    img->raycastTarget = false;  // the figure never takes a tap meant for the card under it
    RectTransform::of(img->node())->anchoredPosition = at;
    img->node()->setActive(active);
    return img->node();
}

// A node without an image: moving or hiding it acts on all the parts under it at once.
Node* group(Node* parent, const std::string& name, Vec2 at = {}) {
    Node* n = UiFactory::node(parent, name);
    RectTransform::of(n)->anchoredPosition = at;
    return n;
}

// Keys for a number track: {time, value} pairs.
std::vector<AnimKey> keys(std::initializer_list<std::pair<float, float>> kv) {
    std::vector<AnimKey> out;
    for (auto [t, v] : kv) out.push_back({t, v, {}});
    return out;
}
// On from `from` to `to`, off outside.
std::vector<AnimKey> shown(float from, float to) { return keys({{0, 0}, {from, 1}, {to, 0}}); }
std::vector<AnimKey> on() { return keys({{0, 1}}); }
std::vector<AnimKey> off() { return keys({{0, 0}}); }

// Eye overlays on both sides.
void eyes(engine::AnimClip& c, const std::string& overlay) {
    // Clip paths start below the animator's node "Body" and are joined from names, so an overlay
    // name here must match one that createFigure gives to a part under "EyeFx_L" and "EyeFx_R".
    c.add("Head/Face/EyeFx_L/" + overlay, AnimProperty::Active, on());
    c.add("Head/Face/EyeFx_R/" + overlay, AnimProperty::Active, on());
}
void mouth(engine::AnimClip& c, const std::string& name) {
    // "smile" is the one mouth createFigure leaves on, so it must go off or two mouths would show.
    // Pass another name than "smile", or the same property gets both an off track and an on track.
    c.add("Head/Face/Mouth/smile", AnimProperty::Active, off());
    c.add("Head/Face/Mouth/" + name, AnimProperty::Active, on());
}
// Angles are given as lift, the same for both arms: 45 becomes -45 on "Arm_L" and stays 45 on
// "Arm_R". A negative lift lowers them, as in "Sad01", where -30 gives 30 and -30.
void arms(engine::AnimClip& c, std::initializer_list<std::pair<float, float>> leftUp) {
    std::vector<AnimKey> l = keys(leftUp), r = l;
    for (auto& k : l) k.value = -k.value;  // the left arm raises clockwise, the mirrored right one the other way
    c.add("Arm_L", AnimProperty::RotationZ, l);
    c.add("Arm_R", AnimProperty::RotationZ, r);
}

// Registers one state per trigger. The names must match what CorrectTrigger and WrongTrigger
// return, letter for letter. CorrectEffect sends "Idle01" after 1.2 s, so the right-answer clips
// keep their last key at or before that; the longest, "Horray01", ends at 1.0 s.
void addClips(engine::Animator& a) {
    using C = engine::AnimClip;
    {  // Rest: a slow breath.
        C c;
        c.loop = true;
        // 62 is the height createFigure gives the head. The loop starts and ends on it, so the
        // breath has no jump where it wraps; a new rest height has to be changed in every head
        // track.
        c.add("Head", AnimProperty::PositionY, keys({{0, 62}, {1, 66}, {2, 62}}));
        c.add("Shell", AnimProperty::ScaleY, keys({{0, 1}, {1, 1.03f}, {2, 1}}));
        a.addState({"Idle01", c, ""});
    }
    {  // Two hops with a grin.
        C c;
        // The empty path is the animator's own node, so the whole body hops, arms and effects
        // included. The arms peak at 0.15 and 0.45 s, together with the two hops.
        c.add("", AnimProperty::PositionY, keys({{0, 0}, {0.15f, 34}, {0.3f, 0}, {0.45f, 22}, {0.6f, 0}}));
        arms(c, {{0, 0}, {0.15f, 45}, {0.3f, 10}, {0.45f, 45}, {0.6f, 10}});
        eyes(c, "happy1");
        mouth(c, "open");
        a.addState({"Happy04", c, ""});
    }
    {  // Waves both arms, sparkles.
        C c;
        arms(c, {{0, 0}, {0.15f, 60}, {0.3f, 20}, {0.45f, 60}, {0.6f, 20}, {0.75f, 60}, {0.9f, 30}});
        c.add("Fx/Sparkle_L", AnimProperty::Active, shown(0.1f, 0.9f));
        // Scaling starts at 0.1 s, the moment the sparkle is switched on, so it appears small and
        // grows.
        c.add("Fx/Sparkle_L", AnimProperty::ScaleX, keys({{0.1f, 0.4f}, {0.3f, 1.2f}, {0.5f, 0.8f}, {0.7f, 1.2f}}));
        c.add("Fx/Sparkle_L", AnimProperty::ScaleY, keys({{0.1f, 0.4f}, {0.3f, 1.2f}, {0.5f, 0.8f}, {0.7f, 1.2f}}));
        mouth(c, "open");
        a.addState({"Happy02", c, ""});
    }
    {  // Rocks its head side to side, blushing.
        C c;
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.2f, 12}, {0.45f, -12}, {0.7f, 8}, {0.9f, 0}}));
        c.add("Head/Face/Blush", AnimProperty::Active, on());
        eyes(c, "happy1");
        a.addState({"Happy03", c, ""});
    }
    {  // Jumps with both arms up.
        C c;
        // A dip of 8 before the leap to 48 gives the jump its wind-up; the arms drop by 10 in the
        // same tenth of a second.
        c.add("", AnimProperty::PositionY, keys({{0, 0}, {0.1f, -8}, {0.3f, 48}, {0.55f, 0}}));
        arms(c, {{0, 0}, {0.1f, -10}, {0.3f, 75}});
        c.add("Fx/Sparkle_L", AnimProperty::Active, shown(0.25f, 1.0f));
        // Comes on 0.1 s after the left sparkle, so the two do not pop up as one.
        c.add("Fx/Sparkle_R", AnimProperty::Active, shown(0.35f, 1.0f));
        eyes(c, "happy1");
        mouth(c, "open");
        a.addState({"Horray01", c, ""});
    }
    {  // A propeller cap lifts it off the ground.
        C c;
        c.loop = false;
        c.add("Head/Propeller", AnimProperty::Active, on());
        std::vector<AnimKey> spin;
        // Flipping the blades between 1 and -1 reads as a spin: i = 3 gives -1 at 0.24 s. The last
        // key, i = 12, falls at 0.96 s, where the rise below ends too.
        for (int i = 0; i <= 12; ++i) spin.push_back({i * 0.08f, (i % 2) ? -1.f : 1.f, {}});
        c.add("Head/Propeller/Blades", AnimProperty::ScaleX, spin);
        c.add("", AnimProperty::PositionY, keys({{0, 0}, {0.4f, 40}, {0.8f, 34}, {0.96f, 40}}));
        c.add("Foot_L", AnimProperty::RotationZ, keys({{0, 0}, {0.4f, -15}}));
        c.add("Foot_R", AnimProperty::RotationZ, keys({{0, 0}, {0.4f, 15}}));
        mouth(c, "open");
        a.addState({"Prop", c, ""});
    }
    {  // Hangs its head.
        C c;
        // The head sinks 12 below its rest height of 62 while it tilts and the arms drop, all done
        // by 0.3 s.
        c.add("Head", AnimProperty::PositionY, keys({{0, 62}, {0.3f, 50}}));
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.3f, -6}}));
        arms(c, {{0, 0}, {0.3f, -30}});
        eyes(c, "sad1");
        mouth(c, "frown");
        a.addState({"Sad01", c, ""});
    }
    {  // A bead of sweat runs down.
        C c;
        c.add("Fx/Sweat", AnimProperty::Active, on());
        // Starts at 120, the place createFigure gives the drop, and slides 30 down.
        c.add("Fx/Sweat", AnimProperty::PositionY, keys({{0, 120}, {0.8f, 90}}));
        c.add("Head", AnimProperty::PositionY, keys({{0, 62}, {0.3f, 56}}));
        eyes(c, "sad1");
        mouth(c, "wavy");
        a.addState({"Sad02", c, ""});
    }
    {  // Starts back with a "!".
        C c;
        c.add("", AnimProperty::PositionY, keys({{0, 0}, {0.1f, 18}, {0.25f, 0}}));
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.1f, 6}, {0.25f, 0}}));
        c.add("Fx/Exclaim", AnimProperty::Active, on());
        // Grows past full height to 1.2 and settles at 1, so the sign seems to spring up as the
        // body lands.
        c.add("Fx/Exclaim", AnimProperty::ScaleY, keys({{0, 0.2f}, {0.12f, 1.2f}, {0.22f, 1}}));
        mouth(c, "open");
        a.addState({"Surprise01", c, ""});
    }
    {  // Tilts its head under a "?".
        C c;
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.3f, 14}, {0.6f, 10}, {0.9f, 14}}));
        c.add("Fx/Question", AnimProperty::Active, on());
        c.add("Fx/Question", AnimProperty::RotationZ, keys({{0, -10}, {0.45f, 10}, {0.9f, -10}}));
        eyes(c, "dizzy1");
        mouth(c, "wavy");
        a.addState({"Confused01", c, ""});
    }
    {  // Falls in from above and lands.
        C c;
        // Starts 360 up, more than the figure's own height of 300, touches down at 0.35 s and
        // bounces once by 16.
        c.add("", AnimProperty::PositionY, keys({{0, 360}, {0.35f, 0}, {0.45f, 16}, {0.55f, 0}}));
        // The shell is pressed flat right after the landing at 0.35 s, so these times must move
        // along with the fall above.
        c.add("Shell", AnimProperty::ScaleY, keys({{0.35f, 1}, {0.4f, 0.88f}, {0.5f, 1}}));
        a.addState({"Drop", c, "Idle01"});
    }
    {  // Cheers on and on.
        C c;
        c.loop = true;
        // The two zero keys at 0.4 and 0.6 s keep it on the ground for a moment before the loop
        // starts the next hop.
        c.add("", AnimProperty::PositionY, keys({{0, 0}, {0.2f, 36}, {0.4f, 0}, {0.6f, 0}}));
        arms(c, {{0, 50}, {0.2f, 80}, {0.4f, 50}, {0.6f, 50}});
        c.add("Fx/Sparkle_L", AnimProperty::Active, on());
        c.add("Fx/Sparkle_R", AnimProperty::Active, on());
        c.add("Fx/Sparkle_R", AnimProperty::RotationZ, keys({{0, 0}, {0.6f, 90}}));
        eyes(c, "happy1");
        mouth(c, "open");
        a.addState({"Horray03", c, ""});
    }
    // Reactions other windows ask for: the session result, the guide, the statistics.
    {  // Cheers with both arms, on and on.
        C c;
        c.loop = true;
        c.add("", AnimProperty::PositionY, keys({{0, 0}, {0.25f, 28}, {0.5f, 0}, {0.8f, 0}}));
        // Two arm waves fit into one hop of 0.8 s. All tracks of this clip end at 0.8 s with their
        // starting values, so the loop closes without a jerk.
        arms(c, {{0, 40}, {0.2f, 75}, {0.4f, 40}, {0.6f, 75}, {0.8f, 40}});
        c.add("Fx/Sparkle_L", AnimProperty::Active, on());
        c.add("Fx/Sparkle_L", AnimProperty::ScaleX, keys({{0, 0.6f}, {0.4f, 1.2f}, {0.8f, 0.6f}}));
        c.add("Fx/Sparkle_L", AnimProperty::ScaleY, keys({{0, 0.6f}, {0.4f, 1.2f}, {0.8f, 0.6f}}));
        eyes(c, "happy1");
        mouth(c, "open");
        a.addState({"Horray02", c, ""});
    }
    {  // Puzzles over it, on and on.
        C c;
        c.loop = true;
        // The tilt holds at 12 from 0.5 to 1.2 s as a pause for thought, then swings to the other
        // side. Head and question mark both take 2.4 s and so wrap together.
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.5f, 12}, {1.2f, 12}, {1.7f, -8}, {2.4f, 0}}));
        c.add("Fx/Question", AnimProperty::Active, on());
        c.add("Fx/Question", AnimProperty::RotationZ, keys({{0, -10}, {1.2f, 10}, {2.4f, -10}}));
        eyes(c, "dizzy1");
        mouth(c, "wavy");
        a.addState({"Confused_Loop", c, ""});
    }
    {  // Waves its right arm.
        C c;
        // Written straight to the track because arms() would lift both sides. It ends at 0, the
        // arm's rest angle, as the clip hands over to "Idle01".
        c.add("Arm_R", AnimProperty::RotationZ,
              keys({{0, 0}, {0.15f, 70}, {0.3f, 40}, {0.45f, 70}, {0.6f, 40}, {0.75f, 70}, {0.95f, 0}}));
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.3f, -5}, {0.95f, 0}}));
        mouth(c, "open");
        a.addState({"WaveHand1", c, "Idle01"});
    }
    // Chats: the mouth opens and closes with a nod; the guide's other talks
    // add a gesture of their own to it.
    auto chat = [] {
        C c;
        // Two opposite tracks, so exactly one of the two mouths is on at each step. The chat clips
        // must not call mouth() as well, since that would add a second track for the same nodes.
        std::vector<AnimKey> open, smile;
        for (int i = 0; i < 8; ++i) {
            // Even steps open the mouth and odd ones close it: i = 2 opens at 0.3 s, i = 3 closes
            // at 0.45 s.
            open.push_back({i * 0.15f, float(i % 2 == 0), {}});
            smile.push_back({i * 0.15f, float(i % 2 == 1), {}});
        }
        // The closing keys at 1.2 s leave the smile on, which is the figure's rest mouth. Gestures
        // added to a chat end by then too.
        open.push_back({1.2f, 0, {}});
        smile.push_back({1.2f, 1, {}});
        c.add("Head/Face/Mouth/open", AnimProperty::Active, open);
        c.add("Head/Face/Mouth/smile", AnimProperty::Active, smile);
        return c;
    };
    {
        C c = chat();
        c.add("Head", AnimProperty::PositionY, keys({{0, 62}, {0.3f, 58}, {0.6f, 62}, {0.9f, 58}, {1.2f, 62}}));
        a.addState({"Talk4", c, "Idle01"});
    }
    {  // Tilts its head from side to side.
        C c = chat();
        c.add("Head", AnimProperty::RotationZ, keys({{0, 0}, {0.3f, 6}, {0.6f, 0}, {0.9f, -6}, {1.2f, 0}}));
        a.addState({"Talk1", c, "Idle01"});
    }
    {  // Both arms up, glad.
        C c = chat();
        arms(c, {{0, 0}, {0.25f, 60}, {0.95f, 60}, {1.2f, 0}});
        eyes(c, "happy1");
        a.addState({"Talk2", c, "Idle01"});
    }
    {  // Points with its right arm.
        C c = chat();
        c.add("Arm_R", AnimProperty::RotationZ, keys({{0, 0}, {0.2f, 45}, {1.0f, 45}, {1.2f, 0}}));
        a.addState({"Talk3", c, "Idle01"});
    }
    {  // Bounces as it speaks.
        C c = chat();
        c.add("Head", AnimProperty::PositionY, keys({{0, 62}, {0.2f, 70}, {0.4f, 62}, {0.6f, 70}, {0.8f, 62}, {1.2f, 62}}));
        // A raised left arm is a negative angle here, because the sign change in arms() is
        // bypassed.
        c.add("Arm_L", AnimProperty::RotationZ, keys({{0, 0}, {0.2f, -25}, {0.4f, 0}, {0.6f, -25}, {0.8f, 0}}));
        a.addState({"Talk5", c, "Idle01"});
    }
}

}  // namespace

// Parts are drawn in the order they are made, later ones in front, so moving a line changes what
// covers what. The node names are also the clip paths in addClips.
Turtle2D* Turtle2D::createFigure(engine::Node& parent) {
    Node* root = UiFactory::node(&parent, "Turtle2D");
    RectTransform::of(root)->sizeDelta = {300, 300};
    // "Rig" has no picture, but it puts "Body" two levels below the root, which is where
    // squashTarget looks. Without it the squash would scale the parent outside the figure.
    Node* rig = UiFactory::stretched(root, "Rig");
    Node* body = UiFactory::stretched(rig, "Body");

    part(body, "Foot_L", "foot", {58, 40}, {-56, -128});
    part(body, "Foot_R", "foot", {58, 40}, {56, -128})->localScale.x = -1;
    part(body, "Shell", "shell", {230, 190}, {0, -50});
    // In front of the shell, so a raised arm shows.
    Node* armL = part(body, "Arm_L", "arm", {64, 40}, {-90, -38});
    // Turns the arm about its inner edge, the shoulder: with the pivot at -90, the arm, 64 wide,
    // reaches out to -154.
    RectTransform::of(armL)->pivot = {1, 0.5f};
    Node* armR = part(body, "Arm_R", "arm", {64, 40}, {90, -38});
    RectTransform::of(armR)->pivot = {1, 0.5f};
    // Mirrored about the same pivot edge, it reaches from 90 out to 154, and a positive angle
    // lifts it.
    armR->localScale.x = -1;

    Node* head = part(body, "Head", "head", {184, 158}, {0, 62});
    // Blades and cap share a group, so one Active track shows both while the flipping touches the
    // blades alone.
    Node* prop = group(head, "Propeller", {0, 84});
    part(prop, "Blades", "propeller_blades", {96, 22}, {0, 12});
    part(prop, "Cap", "propeller_cap", {44, 26}, {0, -4});
    prop->setActive(false);

    Node* faceNode = UiFactory::stretched(head, "Face");
    part(faceNode, "Blush", "blush", {150, 24}, {0, -22}, false);
    Node* eyeNodes[2];
    Node* fx[2];
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "_L" : "_R";
        const float x = side == 0 ? -36.f : 36.f;
        Node* eye = part(faceNode, "Eye" + s, "eye_white", {36, 44}, {x, 8});
        // The pupils sit 3 towards the nose, at -33 and 33 from the face's middle.
        part(eye, "Black", "eye_black", {22, 28}, {side == 0 ? 3.f : -3.f, -3});
        eyeNodes[side] = eye;
        fx[side] = group(faceNode, "EyeFx" + s, {x, 8});
    }
    Node* mouthNode = group(faceNode, "Mouth", {0, -36});

    // This component owns the overlay tables; the body's own tables stay empty, so eye and mouth
    // calls have to reach this one.
    auto* face = faceNode->addComponent<Turtle2D>();
    for (int side = 0; side < 2; ++side) {
        auto& dict = side == 0 ? face->eyesDict_L : face->eyesDict_R;
        for (const char* name : {"surprise1", "happy1", "sad1", "dizzy1"}) {
            Node* o = part(fx[side], name, std::string("eye_") + name, {58, 58}, {}, false);
            if (side == 1) o->localScale.x = -1;  // mirrored, so the two eyes face each other
            dict[name] = o;
        }
        // The wink gets the pupil by its name "Black", so that name must stay the same as in the
        // eye loop above.
        auto* wink = eyeNodes[side]->addComponent<T2D_eyeWink>();
        wink->blackTrans = eyeNodes[side]->find("Black");
    }
    for (const char* name : {"smile", "open", "frown", "wavy"})
        face->mouthDict[name] = part(mouthNode, name, std::string("mouth_") + name, {52, 30}, {}, std::string(name) == "smile");

    // Hangs under "Body" and not under "Head", so the effects hop with the figure but do not tilt
    // with the head.
    Node* fxNode = UiFactory::stretched(body, "Fx");
    part(fxNode, "Sparkle_L", "sparkle", {44, 44}, {-122, 118}, false);
    part(fxNode, "Sparkle_R", "sparkle", {36, 36}, {124, 92}, false);
    part(fxNode, "Exclaim", "exclaim", {30, 64}, {112, 150}, false);
    part(fxNode, "Question", "question", {40, 64}, {112, 150}, false);
    part(fxNode, "Sweat", "sweat", {22, 30}, {80, 120}, false);

    // The animator must be added before Turtle2D, whose awake() looks for one on its own node.
    auto* animator = body->addComponent<engine::Animator>();
    addClips(*animator);
    auto* turtle = body->addComponent<Turtle2D>();
    // Without this link face() would return the body component, and resetting the eyes would clear
    // empty tables.
    turtle->T2D_Face = face;
    return turtle;
}
