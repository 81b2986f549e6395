/*
 * Carries a turtle's game window from launch to pay-out. Launch pauses the walker, leaves a
 * reference to it in run state and opens the window after a delay; start() takes that reference
 * over. Won and Lost choose which bottom button ends the game, and a win with a reward on offer
 * leads through GetReward to the treasure boxes. However the window goes away, endWalk() releases
 * the walker, so each successful Launch is matched by one release unless the walker has gone or
 * the app is quitting.
 */
#include "app/pets/TurtleActivity.h"

#include "app/core/RunState.h"
#include "app/pets/ActivityReward.h"
#include "app/pets/ActivityTurtle.h"
#include "app/pets/TreasureScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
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

namespace {
// The walker a window about to open is for: the sheet sets it, the window
// takes it when it starts.
struct ActivityHandOver : engine::Service {
    // Held as a reference that can come back null, because the walker may disappear during the
    // launch delay.
    WalkerRef walker;
};

const Color kCard(0.98f, 0.97f, 0.93f);
const Color kInk(0.3f, 0.22f, 0.12f);
const Color kGo(0.30f, 0.62f, 0.36f);
const Color kGold(0.96f, 0.62f, 0.14f);
// Positions in the frame are measured from the panel's centre, so half of 1700 is an edge: the
// title sits at 850 - 100 = 750, the turtle at 490 and the bottom buttons at -700.
constexpr engine::Vec2 kPanel{1100, 1700};

}  // namespace

// Makes a hidden button at one fixed place. The three buttons built with it share that place, so
// just one of them should be active at a time.
ui::Button* TurtleActivity::bottomButton(Node* panel, const std::string& name, const std::string& term, Color c) {
    ui::Button* b = ui::UiFactory::button(panel, name, engine::Localization::get(term), {520, 140}, c);
    b->node()->getComponent<ui::Image>()->cornerRadius = 70;
    if (Node* t = b->node()->find("Text")) {
        auto* l = t->getComponent<ui::Label>();
        l->fontSize = 54;
        l->bold = true;
        l->color = Color::white();
    }
    ui::RectTransform::of(b->node())->anchoredPosition = {0, -kPanel.y * 0.5f + 150};
    b->node()->setActive(false);
    return b;
}

// Several turtles can share a window: the idiom, slang and sentence turtles all give
// "idiom_slang". An empty key means the turtle has no game, and Launch then refuses it.
std::string TurtleActivity::windowKey(int petId) {
    switch (petId) {
        case Data_Pet::Pet_Idiom:
        case Data_Pet::Pet_Slang:
        case Data_Pet::Pet_Sentence: return "idiom_slang";
        case Data_Pet::Pet_Spelling: return "spelling";
        case Data_Pet::Pet_Part: return "part";
        case Data_Pet::Pet_RPS: return "rps";
        default: return {};
    }
}

PetWalker* TurtleActivity::pendingWalker() { return runState<ActivityHandOver>().walker.get(); }

bool TurtleActivity::Launch(PetWalker& walker) {
    const std::string key = windowKey(walker.pet_data_ref().pet_id);
    // Leaves before anything is changed, so a false result needs no undoing by the caller.
    if (key.empty()) return false;
    walker.StartOrEndActivity(true, false);
    HubService::get().showValues(false);
    runState<ActivityHandOver>().walker = WalkerRef(&walker);
    // The sheet slides away first. Not owned by the sheet: it closes now.
    engine::TweenManager::get().delayedCall(kLaunchDelay, [key] {
        // Checked again because the walker was alive when the call was scheduled but may not be
        // now. In that case no window opens to restore the values hidden above, so they are shown
        // here.
        if (pendingWalker()) {
            HubService::get().openActivity(key);
            return;
        }
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "The turtle went before its game opened; " + key + " stays shut.");
        HubService::get().showValues(true);
    });
    return true;
}

Node* TurtleActivity::rootNode(Node* parent, const std::string& key) {
    Node* root = Node::create(key, parent);
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    return root;
}

// Builds the parts common to the games, in drawing order: backdrop, panel, then the white flash on
// top of both. WinGO and LoseGO are not made here, which is why they are tested for null wherever
// they are used. The game's own content belongs under GAME.
void TurtleActivity::buildFrame(const std::string& titleTerm) {
    Node* root = node();
    ui::Image* black = ui::UiFactory::image(root, "BlackBG", Color(0, 0, 0, 0));
    black->rectTransform()->stretch();
    ui::Button* blackButton = black->node()->addComponent<ui::Button>();
    panel_ = ui::UiFactory::node(root, "Window");
    ui::RectTransform::of(panel_)->sizeDelta = kPanel;
    auto* cg = panel_->addComponent<ui::CanvasGroup>();
    ui::Image* card = ui::UiFactory::image(panel_, "Card", kCard);
    card->rectTransform()->stretch();
    card->cornerRadius = 60;
    // The card catches taps itself, so a tap inside the window does not fall through to the
    // backdrop, which is a close button.
    card->raycastTarget = true;
    title = ui::UiFactory::centredLabel(panel_, "Title", engine::Localization::get(titleTerm), 64, kInk,
                                        {0, kPanel.y * 0.5f - 100}, {1000, 110});
    title->bold = true;
    turtle = ActivityTurtle::create(panel_, 0, 300);
    ui::RectTransform::of(turtle->node())->anchoredPosition = {0, kPanel.y * 0.5f - 360};
    GAME = ui::UiFactory::node(panel_, "GAME");
    ui::RectTransform::of(GAME)->stretch();
    CompleteGO = ui::UiFactory::node(panel_, "CompleteGO");
    CompleteGO->setActive(false);
    RewardGO = ui::UiFactory::node(panel_, "RewardGO");
    ui::RectTransform::of(RewardGO)->sizeDelta = {1000, 1000};
    RewardGO->setActive(false);
    CloseButton_Success = bottomButton(panel_, "CloseButton_Success", "Activity/Close", kGo);
    CloseButton_Fail = bottomButton(panel_, "CloseButton_Fail", "Activity/Close", Color(0.6f, 0.6f, 0.58f));
    GetRewardButton = bottomButton(panel_, "GetRewardButton", "Activity/GetReward", kGold);
    WhiteBG = ui::UiFactory::image(root, "WhiteBG", Color(1, 1, 1, 0));
    WhiteBG->rectTransform()->stretch();
    WhiteBG->node()->setActive(false);

    halfWindowScript = root->addComponent<HalfWindowScript>();
    halfWindowScript->isTA = true;
    halfWindowScript->animType = 0;
    halfWindowScript->blackImage = black;
    halfWindowScript->blackBGButton = blackButton;
    halfWindowScript->CG = cg;
    halfWindowScript->WindowTrans = panel_;
    // GetRewardButton is left out of this list: its tap leads on to the treasure instead of
    // closing the window.
    halfWindowScript->closeButtons = {CloseButton_Success, CloseButton_Fail};
    GetRewardButton->onClick.add([this] { GetReward(); });
}

void TurtleActivity::start() {
    auto& hand = runState<ActivityHandOver>();
    petPathScript_ref = hand.walker;
    // Cleared once taken, so a window opened later without a Launch does not act on this walker.
    hand.walker.reset();
    is_win = false;
    if (PetWalker* w = petPathScript_ref.get()) turtle->setPet(w->pet_data_ref().pet_id);
    else engine::Log::tagged(engine::LogLevel::Warning, "Pets", "A turtle game opened for no turtle; its win pays nothing.");
    for (ui::Button* b : {CloseButton_Success, CloseButton_Fail})
        b->onClick.add([this] {
            OnCloseTap();
            // The views stay up briefly while the window begins to close. The backdrop's action,
            // set below, hides them without this wait.
            after(0.15, [this] { HideResultViews(); });
        });
    halfWindowScript->blackBGAction = [this] { HideResultViews(); };
    OnOpen();
}

void TurtleActivity::HideResultViews() {
    for (Node* n : {WinGO, LoseGO, CompleteGO, RewardGO})
        if (n) n->setActive(false);
    for (ui::Button* b : {CloseButton_Success, CloseButton_Fail, GetRewardButton}) b->node()->setActive(false);
    turtle->node()->setActive(false);
    GAME->setActive(false);
}

// Runs swap at the moment the screen is fully white, so the change of views is never seen. The
// white fades in over time_transition, holds for 0.15 of it and fades out over the same time,
// about 2.15 times time_transition in all.
void TurtleActivity::WhiteFlash(std::function<void()> swap) {
    WhiteBG->node()->setActive(true);
    WhiteBG->color.a = 0;
    tween(ui::tweenAlpha(WhiteBG, 1, time_transition)).onComplete([this, swap = std::move(swap)] {
        if (swap) swap();
        tween(ui::tweenAlpha(WhiteBG, 0, time_transition))
            .setDelay(time_transition * 0.15f)
            .onComplete([this] { WhiteBG->node()->setActive(false); });
    });
}

// Records the win, which endWalk() later passes to the walker, then offers either the reward or a
// plain close. With no walker, or no reward on offer for its record, the learner just gets the
// close button.
void TurtleActivity::Won() {
    is_win = true;
    PetWalker* w = petPathScript_ref.get();
    if (w && ActivityReward::Offered(w->pet_data_ref())) {
        // The reward is taken here, never lost to a backdrop tap.
        halfWindowScript->SetBG_close(false, GetRewardButton->node());
        GetRewardButton->interactable = true;
        GetRewardButton->node()->setActive(true);
        return;
    }
    halfWindowScript->SetBG_close(true, nullptr);
    CloseButton_Success->node()->setActive(true);
}

// is_win stays false from start(), so the walker resumes without the win effect.
void TurtleActivity::Lost() {
    halfWindowScript->SetBG_close(true, nullptr);
    CloseButton_Fail->node()->setActive(true);
}

void TurtleActivity::OnGetReward() { turtle->PlayAnim("Stand"); }

void TurtleActivity::GetReward() {
    // Either test stops a second tap: the button is disabled at once, and an existing treasure
    // means the reward step has already begun.
    if (treasure || !GetRewardButton->interactable) return;
    GetRewardButton->interactable = false;
    // Nothing is stored yet: the pick stores the fruit and the day's stamp together.
    OnGetReward();
    SoundService::get().playEffect("click_2", 0.45f, 1);
    halfWindowScript->SetBG_close(false, CloseButton_Success->node());
    treasure = TreasureScript::create(RewardGO, CloseButton_Success->node());
    WalkerRef ref = petPathScript_ref;
    // Captures the reference and not a raw pointer, because the learner may take any time to pick.
    // If the walker has gone by then this returns false, and the treasure shows its not-saved
    // message instead of paying.
    treasure->grant = [ref](int amount) {
        PetWalker* w = ref.get();
        return w && ActivityReward::Grant(w->pet_data_ref(), amount);
    };
    // The treasure already exists under the inactive RewardGO, so the swap has nothing to build
    // and merely exchanges the views.
    WhiteFlash([this] {
        GetRewardButton->node()->setActive(false);
        if (WinGO) WinGO->setActive(false);
        RewardGO->setActive(true);
        GAME->setActive(false);
    });
}

// A window is made for one opening: once it goes out of sight it is done.
void TurtleActivity::onDisable() { endWalk(); }

// Covers a window destroyed without being disabled first; after onDisable this call does nothing.
void TurtleActivity::onDestroy() { endWalk(); }

void TurtleActivity::endWalk() {
    if (ended_) return;
    // Set before the walker is called, so the usual onDisable followed by onDestroy resumes it
    // once, and a nested call made during the resume returns at once.
    ended_ = true;
    // At the end of the app the walkers may be gone already.
    if (auto* e = engine::Engine::currentOrNull(); e && e->isQuitting()) return;
    if (PetWalker* w = petPathScript_ref.get()) w->StartOrEndActivity(false, is_win);
}
