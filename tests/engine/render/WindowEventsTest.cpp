/*
 * Feeds made-up SDL events to a real Display window and checks what reaches Input and the
 * components. Events go onto SDL's queue, pumpEvents() takes them in, and stepManual() runs the
 * frame whose results are read, so the checks follow those two calls in that order. Display is
 * shared by the whole process, so each test opens its own window and closes it at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps pauses, focus changes and the quit in one list, so their order across kinds can be checked
// too.
class AppEvents : public Component {
public:
    std::vector<std::string> calls;
    void onApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void onApplicationQuit() override { calls.push_back("quit"); }
};

// SDL copies the event into its queue, so the address of a parameter is enough.
void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

// A real window on SDL's dummy video driver: no display needed.
TEST(WindowEventsTest, WindowEventsBecomePointerKeysAndAppEvents) {
    // Has to come before the window opens, because SDL picks its driver when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto clock = std::make_shared<ManualClock>();
    Engine e(clock);
    Display& d = Display::get();
    ASSERT_TRUE(d.open({false, 200, 400, "test"}));
    ASSERT_FALSE(d.headless());
    auto* app = Node::create("App")->addComponent<AppEvents>();
    e.stepManual();

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 50;
    down.button.y = 100;  // from the top
    push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    d.pumpEvents();
    e.stepManual();
    Input& in = e.service<Input>();
    EXPECT_TRUE(in.pointerDownThisFrame());
    // The window is 400 high, so 100 from the top is 400 - 100 = 300 from the bottom.
    EXPECT_EQ(in.pointerPosition(), Vec2(50, 300));  // ours are from the bottom
    EXPECT_TRUE(in.backPressed());
    EXPECT_TRUE(e.paused());

    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    d.pumpEvents();
    e.stepManual();
    EXPECT_TRUE(e.isQuitting());
    EXPECT_EQ(app->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    d.close();
}

TEST(WindowEventsTest, FingersBecomeTouchesInScreenPixelsAndLiftWhenTheFocusGoes) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto clock = std::make_shared<ManualClock>();
    Engine e(clock);
    Display& d = Display::get();
    ASSERT_TRUE(d.open({false, 200, 400, "test"}));
    e.stepManual();
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.touchId = 1;
        f.tfinger.fingerId = id;
        f.tfinger.x = x;  // fractions of the window, from the top
        f.tfinger.y = y;
        push(f);
    };
    finger(SDL_FINGERDOWN, 4, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Finger 4 ends at x = 0.5 * 200 = 100 and y = 400 - 0.75 * 400 = 100; its earlier place is
    // not reported, as one frame covers both events.
    finger(SDL_FINGERMOTION, 4, 0.5f, 0.75f);
    d.pumpEvents();
    e.stepManual();
    Input& in = e.service<Input>();
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].id, 4);
    EXPECT_EQ(in.touches()[0].position, Vec2(100, 100));
    EXPECT_EQ(in.touches()[1].position, Vec2(100, 200));

    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    d.pumpEvents();
    e.stepManual();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 4);

    // Finger 4 is still down and no finger-up is sent for it; losing the focus alone must lift it.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    d.pumpEvents();
    e.stepManual();
    EXPECT_TRUE(in.touches().empty());
    d.close();
}
