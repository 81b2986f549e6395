#pragma once
#include "app/learning/ChallengeQuizHost.h"

namespace engine {
class Node;
}

// The challenge panel's spelling quiz, made under `parent` (the question
// screen) and owned by its node. This is the one place the panel names it.
ChallengeQuiz* makeSpellingQuiz(engine::Node* parent);
