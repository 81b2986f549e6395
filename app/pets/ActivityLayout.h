#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui

// The pieces the word games' panels share: text in the games' ink, a white
// card, and the line that says there is no question today.
struct ActivityLayout {
    static engine::ui::Label* Text(engine::Node* parent, const std::string& name, float size, engine::Vec2 pos,
                                   engine::Vec2 box);
    static engine::Node* Card(engine::Node* parent, const std::string& name, engine::Vec2 size);
    static engine::ui::Label* NoQuestion(engine::Node* parent);
    // The game's own area "GAME", filling `root`.
    static engine::Node* Panel(engine::Node* root);
    // The question's card of `size`, centred `y` above the middle, with its fader.
    static engine::ui::CanvasGroup* QuestionCard(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                                 float y);

    // A game component `G` on a node of its own filling `parent`, laid out.
    template <class G>
    static G* Make(engine::Node* parent, const std::string& name) {
        engine::Node* n = engine::ui::UiFactory::node(parent, name);
        engine::ui::RectTransform::of(n)->stretch();
        auto* g = n->template addComponent<G>();
        g->buildLayout();
        return g;
    }
};
