#include "app/learning/SpellingQuiz.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace {
// STAND-IN until the spelling quiz lands: it asks nothing and ends its run at
// once as a finished run with no answered word (the panel's start screen
// offers the spelling page all the same). Replace makeSpellingQuiz's body
// with the real quiz and delete this class.
class SpellingQuizStandIn : public engine::Component, public ChallengeQuiz {
public:
    void setHost(ChallengeQuizHost* host) override { host_ = host; }
    void InitData(bool isChallenge, bool) override { isChallenge_ = isChallenge; }
    void SetUpQuestionSet() override {
        if (!host_) return;
        host_->questionKey().clear();
        host_->ShowResult(isChallenge_, false, 3);
    }
    void PauseOrResumeDo(bool) override {}
    void QuitDo() override {
        if (host_) host_->ShowResult(isChallenge_, false, 3);
    }
    std::string typeName() const override { return "SpellingQuizStandIn"; }

private:
    ChallengeQuizHost* host_ = nullptr;
    bool isChallenge_ = true;
};
}  // namespace

ChallengeQuiz* makeSpellingQuiz(engine::Node* parent) {
    engine::Node* n = engine::ui::UiFactory::node(parent, "challenge_TypeC_Script");
    engine::ui::RectTransform::of(n)->stretch();
    return n->addComponent<SpellingQuizStandIn>();
}
