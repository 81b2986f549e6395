/*
 * Plays rounds of scissors, rock and paper until the learner wins or leaves. OnOpen shows the
 * explanation and calls Restart; Pick draws the turtle's gesture, judges it and shows the outcome.
 * A loss or a tie offers Again, which leads back to Restart, while a win goes on to the frame's
 * Won. The buttons' interactable flag is the gate for a round: it opens when the turtle has grown
 * and shuts with the first pick.
 */
#include "app/pets/Turtle_Activity_RPS.h"

#include <string>

#include "app/core/ObjectInSceenInfo.h"
#include "app/pets/ActivityTurtle.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {
const Color kInk(0.3f, 0.22f, 0.12f);
// The three outcomes share this spot, which works because a round shows one and Restart hides them
// all.
constexpr float kResultY = -500;

// A line of text on its own fader, hidden until its round ends.
Node* resultView(Node* parent, const std::string& name, const std::string& term, Color c, ui::CanvasGroup*& cg) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(n)->anchoredPosition = {0, kResultY};
    ui::Label* l = ui::UiFactory::centredLabel(n, "Text", engine::Localization::get(term), 64, c, {0, 0}, {1000, 120});
    l->bold = true;
    cg = n->addComponent<ui::CanvasGroup>();
    n->setActive(false);
    return n;
}
}  // namespace

// The turtle plays only rock or paper, so five cases remain after a plain comparison for ties is
// understood: scissors beat paper and lose to rock, rock loses to paper, and paper beats rock.
// Paper ranks above rock in the numbering, so t < learner catches paper against rock. Scissors
// rank lowest and would fail that test against paper, hence the separate condition.
Turtle_Activity_RPS::Outcome Turtle_Activity_RPS::Judge(int learner, bool turtleRock) {
    const int t = turtleRock ? Rock : Paper;
    if (learner == t) return Outcome::Tie;
    // Scissors cut the turtle's paper; the learner's paper wraps its rock.
    if ((learner == Scissors && !turtleRock) || t < learner) return Outcome::Win;
    return Outcome::Loss;
}

Node* Turtle_Activity_RPS::build(Node* parent) {
    auto* a = TurtleActivity::create<Turtle_Activity_RPS>(parent, kKey, "Activity/RPS_Title");
    Node* game = a->GAME;
    a->turtleRock = ui::UiFactory::image(game, "TurtleRock", Color::white(), {200, 200});
    a->turtleRock->setSprite("turtles/gestures/turtle_rock");
    a->turtlePaper = ui::UiFactory::image(game, "TurtlePaper", Color::white(), {200, 200});
    a->turtlePaper->setSprite("turtles/gestures/turtle_paper");
    for (ui::Image* img : {a->turtleRock, a->turtlePaper}) {
        img->preserveAspect = true;
        img->raycastTarget = false;
    }
    a->turtleRock->rectTransform()->anchoredPosition = {-160, 220};
    a->turtlePaper->rectTransform()->anchoredPosition = {160, 220};

    a->ExplainGO = ui::UiFactory::node(game, "ExplainGO");
    ui::RectTransform::of(a->ExplainGO)->anchoredPosition = {0, 10};
    ui::Label* explain = ui::UiFactory::centredLabel(a->ExplainGO, "Text", engine::Localization::get("Activity/RPS_Explain"),
                                                     46, kInk, {0, 0}, {960, 150});
    explain->wordWrap = true;
    a->ExplainCG = a->ExplainGO->addComponent<ui::CanvasGroup>();

    // The order must match the gesture numbers, since button i picks i + 1: the first button is
    // scissors, then rock, then paper.
    static const char* const kSprites[] = {"turtles/gestures/scissors", "turtles/gestures/rock", "turtles/gestures/paper"};
    for (int i = 0; i < 3; ++i) {
        ui::Button* b = ui::UiFactory::button(game, "Button" + std::to_string(i + 1), "", {260, 260}, Color(1, 0.96f, 0.86f));
        auto* img = b->node()->getComponent<ui::Image>();
        img->cornerRadius = 130;
        ui::Image* pic = ui::UiFactory::image(b->node(), "Gesture", Color::white(), {200, 200});
        pic->setSprite(kSprites[i]);
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        // Gives x -320, 0 and 320, so the middle button is centred.
        ui::RectTransform::of(b->node())->anchoredPosition = {(i - 1) * 320.0f, -250};
        // A fader on the button's node dims the button and its gesture picture together.
        a->ButtonCGs[i] = b->node()->addComponent<ui::CanvasGroup>();
        b->onClick.add([a, i] { a->Pick(i + 1); });
        a->Buttons[i] = b;
    }
    Node* panel = a->panel();
    a->CorrectGO = resultView(panel, "CorrectGO", "Activity/RPS_Win", Color(0.2f, 0.6f, 0.28f), a->CorrectCG);
    a->WrongGO = resultView(panel, "WrongGO", "Activity/RPS_Loss", Color(0.75f, 0.3f, 0.25f), a->WrongCG);
    a->TieGO = resultView(panel, "TieGO", "Activity/RPS_Tie", Color(0.45f, 0.45f, 0.5f), a->TieCG);
    a->WinGO = a->CorrectGO;
    a->LoseGO = a->WrongGO;
    a->AgainButton = bottomButton(panel, "AgainButton", "Activity/RPS_Again", Color(0.26f, 0.55f, 0.85f));
    a->AgainButton->onClick.add([a] { a->Again(); });
    return a->node();
}

void Turtle_Activity_RPS::OnOpen() {
    // Pick fades the explanation out and then switches it off, so both the node and its alpha have
    // to be restored.
    ExplainGO->setActive(true);
    ExplainCG->alpha = 1;
    GAME->setActive(true);
    Restart();
}

void Turtle_Activity_RPS::Restart() {
    for (Node* n : {CorrectGO, WrongGO, TieGO, AgainButton->node()}) n->setActive(false);
    for (int i = 0; i < 3; ++i) {
        Buttons[i]->node()->setActive(true);
        // Blocks a pick until the turtle has finished growing, 0.3 s of delay plus 0.2 s, so about
        // half a second after the restart.
        Buttons[i]->interactable = false;
        tween(ui::tweenAlpha(ButtonCGs[i], 1, 0.3f));
    }
    // Half strength on both means that the turtle has not chosen yet; Pick then sets one to full
    // and the other to a quarter.
    turtleRock->color.a = 0.5f;
    turtlePaper->color.a = 0.5f;
    Node* figure = turtle->node();
    // The shrink from a closing or a reward may still be running and would work against the growth
    // started below.
    engine::killTweens(figure);
    figure->localScale = {0, 0, 1};
    turtle->ShowEyes("smile");
    turtle->PlayAnim("Idle1");
    figure->setActive(true);
    tween(engine::tweenScale(figure, 1.0f, 0.2f)).setDelay(0.3f).onComplete([this] {
        for (ui::Button* b : Buttons) b->interactable = true;
    });
}

void Turtle_Activity_RPS::Pick(int gesture) {
    // The range is tested first because it guards the index: gesture 3 reads Buttons[2], and 4
    // would read past the end. The interactable test also stops calls from script between rounds.
    if (gesture < Scissors || gesture > Paper || !Buttons[gesture - 1]->interactable) return;
    // Drawn without regard to the learner's gesture. Scissors can win or lose, rock can tie or
    // lose, and paper can win or tie.
    const bool rock = ObjectInSceenInfo::RandomBoolean();
    turtleRock->color.a = rock ? 1.0f : 0.25f;
    turtlePaper->color.a = rock ? 0.25f : 1.0f;
    tween(ui::tweenAlpha(ExplainCG, 0, 0.2f)).onComplete([this] { ExplainGO->setActive(false); });
    for (int i = 0; i < 3; ++i) {
        Buttons[i]->interactable = false;
        // The picked button keeps its full strength, so the learner's choice stands out beside the
        // faded two.
        if (i != gesture - 1) tween(ui::tweenAlpha(ButtonCGs[i], 0.075f, 0.3f));
    }
    // Counts every accepted pick, ties and losses included.
    ++rounds;
    last = Judge(gesture, rock);
    switch (last) {
        case Outcome::Loss:
            showResult(WrongGO, WrongCG);
            SoundService::get().playEffect("wrong2", 1);
            // The backdrop stops closing the window and points to the Again button instead. Lost
            // is not called, because a loss here does not end the game.
            halfWindowScript->SetBG_close(false, AgainButton->node());
            AgainButton->node()->setActive(true);
            turtle->PlayAnim("Rest1");
            turtle->ShowEyes("sad");
            break;
        // The turtle keeps its pose and eyes on a tie.
        case Outcome::Tie:
            showResult(TieGO, TieCG);
            SoundService::get().playEffect("pop_dumdum", 1);
            halfWindowScript->SetBG_close(false, AgainButton->node());
            AgainButton->node()->setActive(true);
            break;
        case Outcome::Win:
            showResult(CorrectGO, CorrectCG);
            SoundService::get().playEffect("TA_success", 1);
            turtle->PlayAnim("Jump");
            // Called at once, without the white flash that the word games put before it.
            Won();
            break;
    }
}

void Turtle_Activity_RPS::showResult(Node* view, ui::CanvasGroup* cg) {
    view->setActive(true);
    // The alpha is still 1 from an earlier showing, so it is reset before the fade or the line
    // would appear at full strength.
    cg->alpha = 0;
    tween(ui::tweenAlpha(cg, 1, 0.25f));
}

void Turtle_Activity_RPS::Again() {
    // Restart hides this button, so a call in the middle of a round, before any outcome, does
    // nothing.
    if (!AgainButton->node()->activeSelf()) return;
    SoundService::get().playClick();
    // Undoes the block set by the loss or the tie, so the window can be closed again while the
    // next round is open.
    halfWindowScript->SetBG_close(true, nullptr);
    ExplainGO->setActive(true);
    tween(ui::tweenAlpha(ExplainCG, 1, 0.25f));
    Restart();
}

void Turtle_Activity_RPS::HideResultViews() {
    TurtleActivity::HideResultViews();
    // The win and loss lines are registered as WinGO and LoseGO, but the tie line and the Again
    // button belong to this game alone and are hidden here.
    TieGO->setActive(false);
    AgainButton->node()->setActive(false);
}

// Restart stops this shrink if the window opens again before it ends.
void Turtle_Activity_RPS::OnGetReward() { tween(engine::tweenScale(turtle->node(), 0.0f, 0.2f)); }

void Turtle_Activity_RPS::OnCloseTap() { tween(engine::tweenScale(turtle->node(), 0.0f, 0.1f)); }
