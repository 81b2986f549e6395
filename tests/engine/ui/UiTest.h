#pragma once
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

// A 400 x 800 screen and a canvas of one unit to the pixel, so positions in a
// test read as screen pixels (y up).
class UiTest : public testing_support::EngineTest {
protected:
    engine::ui::Canvas* canvas = nullptr;

    void SetUp() override {
        engine::ui::Screen::get().setSize(400, 800);
        canvas = makeCanvas("Canvas", 0);
    }
    engine::ui::Canvas* makeCanvas(const std::string& name, int order) {
        auto* c = engine::ui::UiFactory::canvas(name, order);
        c->scaleMode = engine::ui::Canvas::ScaleMode::ConstantPixelSize;
        return c;
    }
    engine::Input& input() { return engine->service<engine::Input>(); }
    void press(engine::Vec2 p) {
        input().pushPointer(engine::PointerPhase::Down, p);
        frame();
    }
    void moveTo(engine::Vec2 p) {
        input().pushPointer(engine::PointerPhase::Move, p);
        frame();
    }
    void release(engine::Vec2 p) {
        input().pushPointer(engine::PointerPhase::Up, p);
        frame();
    }
    void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    // Drags from a to b in `steps` frames.
    void drag(engine::Vec2 a, engine::Vec2 b, int steps = 10) {
        press(a);
        for (int i = 1; i <= steps; ++i) moveTo(a + (b - a) * (float(i) / steps));
        release(b);
    }
};
