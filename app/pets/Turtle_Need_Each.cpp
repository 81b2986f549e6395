/*
 * Builds a counting game in which the fruits are all created up front, hidden, and revealed one
 * per tap. rules decides which fruit comes next and when the set is complete, so Fruits and
 * rules.count have to agree. No clock is involved: everything happens in Tap, and onEnable hides
 * the fruits again for a new round.
 */
#include "app/pets/Turtle_Need_Each.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
namespace ui = engine::ui;

Turtle_Need_Each* Turtle_Need_Each::build(engine::Node* parent, const std::string& fruitSprite, int count) {
    TapGamePanel p = TapGamePanel::build(parent, "Turtle_Need_Each", "Pets/Game_Fruits", "Pets/Game_Tap");
    auto* game = p.root->addComponent<Turtle_Need_Each>();
    game->panel = p;
    game->rules.count = count;
    for (int i = 0; i < count; ++i) {
        ui::Image* f = ui::UiFactory::image(p.card, "Fruit_" + std::to_string(i), Color::white(), {130, 130});
        f->setSprite(fruitSprite);
        f->raycastTarget = false;
        // Five fruits to a row, filled from the left. Fruit 7 gets column 2 and row 1, so x = -320
        // + 320 = 0 and y = 170 - 170 = 0.
        const int col = i % 5, row = i / 5;
        f->rectTransform()->anchoredPosition = {-320 + col * 160.0f, 170 - row * 170.0f};
        game->Fruits.push_back(f->node());
    }
    // The done button is the panel's close button: it shows once every fruit is out.
    game->doneButton = p.close->node();
    engine::Handle<Turtle_Need_Each> self(game);
    p.tap->onClick.add([self] {
        if (self) self->Tap();
    });
    p.close->onClick.add([self] {
        if (self) self->node()->setActive(false);
    });
    p.blackBG->onClick.add([self] {
        if (self) self->node()->setActive(false);
    });
    return game;
}

void Turtle_Need_Each::onEnable() {
    rules.reset();
    for (auto* f : Fruits) f->setActive(false);
    doneButton->setActive(false);
    panel.tap->node()->setActive(true);
}

void Turtle_Need_Each::Tap() {
    const int shown = rules.tap();
    // A negative index means there is no fruit to show; it has to be caught before the cast to
    // size_t, which would turn it into a huge index.
    if (shown < 0) return;
    Fruits[size_t(shown)]->setActive(true);
    if (!rules.done()) return;
    engine::Log::tagged(engine::LogLevel::Info, "Pets", "done");
    doneButton->setActive(true);
    panel.tap->node()->setActive(false);
}
