#pragma once
#include <functional>
#include <string>

#include "app/pets/WalkerRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace engine
class ActivityTurtle;
class HalfWindowScript;
class TreasureScript;

// What the four turtle word games share: the window opened for one turtle
// and closed again, the white flash between a game and its result, the daily
// reward gate after a win and the treasure it leads to.
//
// A game derives from it and builds on its frame:
//
//     engine::Node* Turtle_Activity_RPS::build(engine::Node* parent) {
//         auto* a = TurtleActivity::create<Turtle_Activity_RPS>(parent, "rps", "Activity/RPS_Title");
//         ... its views under a->GAME (the game panel) and a->panel() (result views) ...
//         return a->node();
//     }
//
// and overrides OnOpen (each opening: `is_win` is already false), HideResultViews
// (calling this one's too), and, when it differs, OnGetReward and OnCloseTap.
// After a win it shows its win view and calls Won(); after a loss, Lost().
class TurtleActivity : public engine::Component {
public:
    // The window key of a turtle's game, or "" for a worker.
    static std::string windowKey(int petId);
    // The sheet's activity button: the walker stays paused while its game is
    // open, and the game's window opens 0.26 s later. False for a worker.
    static bool Launch(PetWalker& walker);
    static constexpr float kLaunchDelay = 0.26f;
    // The walker the next window opens for (set by Launch).
    static PetWalker* pendingWalker();

    template <class T>
    static T* create(engine::Node* parent, const std::string& key, const std::string& titleTerm) {
        T* a = makeRoot<T>(parent, key);
        a->buildFrame(titleTerm);
        return a;
    }

    WalkerRef petPathScript_ref;
    HalfWindowScript* halfWindowScript = nullptr;
    bool is_win = false;
    float time_transition = 0.35f;

    engine::Node* GAME = nullptr;
    engine::ui::Image* WhiteBG = nullptr;
    engine::Node* CompleteGO = nullptr;
    // The game's win and loss views, hidden with the other result views.
    engine::Node* WinGO = nullptr;
    engine::Node* LoseGO = nullptr;
    engine::Node* RewardGO = nullptr;
    engine::ui::Button* CloseButton_Success = nullptr;
    engine::ui::Button* CloseButton_Fail = nullptr;
    engine::ui::Button* GetRewardButton = nullptr;
    ActivityTurtle* turtle = nullptr;
    engine::ui::Label* title = nullptr;
    // Made by the Get-reward tap.
    TreasureScript* treasure = nullptr;

    // A wide button of the window's foot, hidden (the close, Get-reward and again buttons).
    static engine::ui::Button* bottomButton(engine::Node* panel, const std::string& name, const std::string& term,
                                            engine::Color color);

    // The card the game's views sit on.
    engine::Node* panel() const { return panel_; }

    // The cover fades in over `time_transition`, `swap` changes the views
    // behind it, and it fades out again after a short pause.
    void WhiteFlash(std::function<void()> swap);
    // After the win view shows: a reward still to take today bars the
    // backdrop and offers Get reward; else the close button.
    void Won();
    // After the loss view shows: the close button (games with another try
    // show their own instead).
    void Lost();
    // The Get-reward tap; the treasure comes behind a flash.
    void GetReward();

    void start() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "TurtleActivity"; }

protected:
    virtual void OnOpen() {}
    // Hides the result views, the turtle and the game panel (a close tap
    // 0.15 s after it, a backdrop close at once). Games add their own views.
    virtual void HideResultViews();
    // What the Get-reward tap does to the turtle: it stands.
    virtual void OnGetReward();
    virtual void OnCloseTap() {}

private:
    template <class T>
    static T* makeRoot(engine::Node* parent, const std::string& key);
    static engine::Node* rootNode(engine::Node* parent, const std::string& key);
    void buildFrame(const std::string& titleTerm);
    void endWalk();
    engine::Node* panel_ = nullptr;
    bool ended_ = false;
};

template <class T>
T* TurtleActivity::makeRoot(engine::Node* parent, const std::string& key) {
    return rootNode(parent, key)->template addComponent<T>();
}
