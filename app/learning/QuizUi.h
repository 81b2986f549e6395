#pragma once
#include "engine/core/Node.h"

// What the quiz screens built in code (the spelling quiz, the level test)
// share of their look.
namespace QuizUi {

// Shows or hides a node, or a component's node; a part the layout did not
// make (null) is passed over.
inline void show(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}
template <class C>
void show(C* c, bool on) {
    if (c) c->node()->setActive(on);
}

}  // namespace QuizUi
