/*
 * Builds the spelling panel and returns its component as a ChallengeQuiz.
 */
#include "app/learning/SpellingQuiz.h"

#include "app/learning/Challenge_TypeC.h"
#include "engine/core/Node.h"

ChallengeQuiz* makeSpellingQuiz(engine::Node* parent) {
    return Challenge_TypeC::build(parent)->getComponent<Challenge_TypeC>();
}
