#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/messages/PostSessionMessageType.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class HalfWindowScript;
class RichTextLinkHandler;
class WordAmountGraph;

// The message after a study session, on the activity layer: a picture (or
// the vocabulary graph), a title, a text and a confirm button that each kind
// fills in its own way, and a close button. It books the show as it starts
// and, per kind, the close or the confirm.
class Half_PostSessionMessage : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_PostSessionMessage";
    static constexpr const char* kKey = "postsessionmessage";
    static engine::Node* build(engine::Node* parent);

    // The fruit gift: never below 10, never above 99.
    static int RollFruitReward();
    // Stores the gift with its fruit as one act; false (nothing stored) when
    // no orchard is loaded or the store refused.
    static bool GrantFruitGift(int reward);

    engine::ui::Label* title = nullptr;
    engine::ui::Label* description = nullptr;
    engine::ui::Label* confirm_btn_text = nullptr;
    engine::ui::Button* confirm_btn = nullptr;
    std::vector<engine::ui::Button*> close_btns;
    engine::ui::Image* image = nullptr;
    engine::Node* fruitFlyFromTransform = nullptr;
    engine::Node* wordAmountGraphGO = nullptr;
    WordAmountGraph* wordAmountGraph = nullptr;
    RichTextLinkHandler* linkHandler = nullptr;

    PostSessionMessageType openedMessageType = PostSessionMessageType::none;
    bool isSharingScreenshot = false;
    int fruitReward = 0;

    void start() override;
    void onDestroy() override;
    void OnLinkClick(const std::string& linkID);
    std::string typeName() const override { return "Half_PostSessionMessage"; }

private:
    void SetFruit();
    void SetWordAmount();
    void SetSwishlyApp();
    void SetTeacher();
    void SetEvergreen();
    void onConfirm(std::function<void()> fn);
    void closeAnimated();
    void closeNow();

    HalfWindowScript* halfWindow_ = nullptr;
    int linkSubscription_ = -1;
};
