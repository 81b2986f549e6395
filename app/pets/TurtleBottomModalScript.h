#pragma once
#include <string>

#include "app/core/TapBesideSheet.h"
#include "app/pets/PetFeeding.h"
#include "app/pets/WalkerRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui

// A turtle's sheet in the orchard's bottom sheet: its picture, name and
// energy, feeding from the orchard's fruit, the game of a full active turtle,
// a worker's state and explanation, the graduate turtle's party, and the way
// to the next or previous turtle with the camera. The shown turtle's walker
// is paused; a tap or drag elsewhere in the orchard closes the sheet.
class TurtleBottomModalScript : public engine::Component {
public:
    static constexpr const char* kName = "TurtleBottomModal";
    static constexpr float kBarWidth = 600;
    static constexpr float kHeight = 720;

    // In the hub's bottom sheet when there is one, else under `parent` (it
    // then shows and hides itself).
    static TurtleBottomModalScript* create(engine::Node* parent);

    engine::Node* FeedButtonGO = nullptr;
    engine::Node* FeedGreyButtonGO = nullptr;
    engine::Node* FeedGreyNotEnoughGO = nullptr;
    engine::Node* ActivityButton = nullptr;
    engine::Node* ActivityButtonDoneMark = nullptr;
    engine::Node* ActivityButton_Grey = nullptr;
    engine::Node* ActivityButtonDoneMark_Grey = nullptr;
    engine::Node* InfoButtonGO = nullptr;
    engine::Node* CelebrateButtonGO = nullptr;
    engine::Node* CelebrateButton_Grey = nullptr;
    engine::Node* NextButton = nullptr;
    engine::Node* PrevButton = nullptr;
    engine::ui::Label* FeedText = nullptr;
    engine::ui::Image* TurtleImage = nullptr;
    engine::ui::Label* NameText = nullptr;
    engine::ui::Label* StatusText = nullptr;
    engine::ui::Label* BarText = nullptr;
    engine::ui::Label* TurtleDetailText = nullptr;
    engine::Node* DetailBubble = nullptr;
    engine::ui::RectTransform* FullRTrans = nullptr;
    engine::ui::Image* FullImage = nullptr;
    engine::Color full_gray_color{0.72f, 0.72f, 0.7f};
    engine::Color full_normal_color{0.36f, 0.72f, 0.3f};
    engine::Color text_sleeping_color{0.5f, 0.52f, 0.6f};
    engine::Color text_working_color{0.2f, 0.58f, 0.28f};

    WalkerRef petPathScript_ref;
    int feed_num = 0;
    PetFeeding::State feed_state = PetFeeding::State::Full;
    bool isClose = true;
    TapBesideSheet tapBeside;

    void Open(PetWalker& walker);
    void RefreshStatus(float animTime);
    void Feed();
    void DoActivity();
    void DoCelebrate();
    void OpenInfo();
    void NextOrPrevPet(bool next);
    void CheckAndCloseBottomModal();
    bool shown() const;
    bool stepping() const { return stepping_; }

    void update() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "TurtleBottomModalScript"; }

private:
    void showNode(bool on);
    void endStep();
    bool inHub_ = false;
    bool stepping_ = false;
    engine::Node* tapRoot_ = nullptr;
};
