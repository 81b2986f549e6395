/*
 * Builds a screen of sample widgets in code and keeps its texts in the interface language. build
 * creates the node tree with empty labels, attaches the component to the root, connects the
 * buttons, toggle and list, and has applyTexts fill the labels in. applyTexts finds them by node
 * path, so the names given in build and the paths there must agree. start subscribes to language
 * changes, which run applyTexts again, and onDestroy ends the subscription.
 */
#include "app/demo/DemoScreen.h"

#include "app/pets/Turtle_Activity_Race.h"
#include "app/pets/Turtle_Activity_Rotate.h"
#include "app/pets/Turtle_Activity_Touch.h"
#include "app/pets/Turtle_Need_Each.h"
#include "app/studio/Scripts/RichTextHyperlinks.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace engine::ui;

namespace {

constexpr float kMargin = 60;
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kLeaf{0.30f, 0.62f, 0.36f};

// Hangs a child from the top of its parent, full width less the margins.
void placeTop(Node* n, float top, float height) {
    auto* rt = RectTransform::of(n);
    // Both anchors sit on the parent's top edge and span its width, so a larger top moves the node
    // down and sizeDelta.x is a difference from the parent's width: a parent 1000 wide gives 1000
    // - 120 = 880.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {-2 * kMargin, height};
}

// Indexes 0, 10, 20 and so on are headings, so kRowCount = 1000 makes 100 headings and 900 rows.
bool isSection(int index) { return index % 10 == 0; }

}  // namespace

void DemoScreen::registerScene() {
    engine::SceneManager::registerScene("Demo", [](engine::Scene&) { build(); });
}

Node* DemoScreen::build() {
    Canvas* canvas = UiFactory::canvas("DemoCanvas");
    Node* root = canvas->node();
    Node* safe = UiFactory::stretched(root, "Safe");
    safe->addComponent<SafeArea>();

    Label* title = UiFactory::label(safe, "Title", "", 84, kInk);
    title->bold = true;
    title->hAlign = HAlign::Center;
    placeTop(title->node(), 70, 130);

    // A sprite from the assets, drawn from its SVG.
    Image* sprout = UiFactory::image(safe, "Sprout", Color::white(), {110, 110});
    sprout->sprite = "demo/sprout";
    sprout->preserveAspect = true;
    auto* sr = sprout->rectTransform();
    sr->anchorMin = sr->anchorMax = {0, 1};
    sr->pivot = {0, 1};
    sr->anchoredPosition = {kMargin, -80};

    Label* status = UiFactory::label(safe, "Status", "", 48, Color(0.35f, 0.38f, 0.36f));
    status->hAlign = HAlign::Center;
    placeTop(status->node(), 210, 80);

    Node* buttons = UiFactory::node(safe, "Buttons");
    placeTop(buttons, 320, 150);
    auto* row = buttons->addComponent<HorizontalLayoutGroup>();
    row->spacing = 36;
    row->childAlignH = HAlign::Center;
    row->childAlignV = VAlign::Middle;
    // Each key is used three ways: in the node name, as the text key under Demo/ and as the value
    // kept in lastPressed_.
    for (const char* key : {"Plant", "Water", "Harvest"})
        UiFactory::button(buttons, std::string(key) + "_Button", "", {340, 140}, kLeaf);

    Toggle* sound = UiFactory::toggle(safe, "Sound_Toggle", "", {520, 110});
    placeTop(sound->node(), 510, 110);
    // Sets the starting state without raising onValueChanged; the first status text comes from
    // applyTexts.
    sound->setIsOnWithoutNotify(true);

    Label* word = UiFactory::label(safe, "Word", "", 64, kInk);
    word->lineSpacing = 1.05f;
    placeTop(word->node(), 660, 200);

    Label* link = UiFactory::label(safe, "Link", "", 46, kInk);
    link->raycastTarget = true;  // the link takes taps
    placeTop(link->node(), 880, 80);
    link->node()->addComponent<RichTextHyperlinks>();

    Label* paragraph = UiFactory::label(safe, "Paragraph", "", 44, kInk);
    paragraph->lineSpacing = 1.1f;
    placeTop(paragraph->node(), 990, 220);

    // The turtles' tap games, each in its own panel over the screen.
    Node* games = UiFactory::node(safe, "TapGames");
    placeTop(games, 1230, 130);
    auto* gamesRow = games->addComponent<HorizontalLayoutGroup>();
    gamesRow->spacing = 24;
    gamesRow->childAlignH = HAlign::Center;
    gamesRow->childAlignV = VAlign::Middle;
    // The panels hang from root beside Safe, not inside it, so they are not placed within its area
    // as the widgets are.
    const std::pair<const char*, Node*> panels[] = {
        {"Race", Turtle_Activity_Race::build(root, 3)->node()},
        {"Spin", Turtle_Activity_Rotate::build(root, 4)->node()},
        {"Fill", Turtle_Activity_Touch::build(root, 1)->node()},
        {"Fruits", Turtle_Need_Each::build(root, "orchard/fruit_0", 10)->node()},
    };
    for (const auto& [key, panel] : panels) {
        Button* b = UiFactory::button(games, std::string(key) + "_Button", "", {230, 120}, Color(0.95f, 0.62f, 0.20f));
        // The listener outlives this loop, so it holds its own handle, tested before use, instead
        // of the raw pointer.
        engine::Handle<Node> target(panel);
        b->onClick.add([target] {
            if (target) target->setActive(true);
        });
    }

    ScrollView* sv = UiFactory::scrollView(safe, "List");
    auto* lr = RectTransform::of(sv->node());
    lr->stretch(kMargin, kMargin, kMargin, 1390);
    sv->getComponent<Image>()->color = Color(1, 1, 1, 0.55f);
    sv->getComponent<Image>()->cornerRadius = 30;
    auto* list = sv->node()->addComponent<RecyclingList>();
    list->rowHeight = 120;
    // bind looks for a child called Text with a Label and an Image on the row itself, so both
    // templates must supply them.
    list->addTemplate("row", [](Node* parent) {
        Image* bg = UiFactory::image(parent, "Row", Color::white());
        bg->raycastTarget = false;
        Label* text = UiFactory::label(bg->node(), "Text", "", 46, kInk);
        text->rectTransform()->stretch(40, 0, 40, 0);
        text->vAlign = VAlign::Middle;
        return bg->node();
    });
    list->addTemplate("section", [](Node* parent) {
        Image* bg = UiFactory::image(parent, "Section", Color(0.86f, 0.93f, 0.84f));
        bg->raycastTarget = false;
        Label* text = UiFactory::label(bg->node(), "Text", "", 40, Color(0.22f, 0.45f, 0.26f));
        text->bold = true;
        text->rectTransform()->stretch(40, 0, 40, 0);
        text->vAlign = VAlign::Middle;
        return bg->node();
    });

    auto* screen = root->addComponent<DemoScreen>();
    screen->status_ = status;
    screen->list_ = list;
    RecyclingList::Source src;
    src.templateFor = [](int i) { return isSection(i) ? "section" : "row"; };
    src.heightFor = [](int i) { return isSection(i) ? 90.0f : 120.0f; };
    src.bind = [](Node* rowNode, int i) {
        auto* text = rowNode->find("Text")->getComponent<Label>();
        // Headings count from 1, so index 20 is section 3. Row numbers leave the headings out:
        // index 11 is row 11 - 1 = 10, and the last index, 999, is row 900.
        text->setText(isSection(i) ? engine::Localization::format("Demo/RowSection", i / 10 + 1)
                                   : engine::Localization::format("Demo/Row", i - i / 10));
        // Row nodes are reused for other indexes, so the stripe color is set on every bind;
        // headings keep their template's color.
        if (auto* bg = rowNode->getComponent<Image>(); bg && !isSection(i))
            bg->color = i % 2 ? Color(0.97f, 0.97f, 0.95f) : Color::white();
    };
    list->setSource(src);
    list->setCount(kRowCount);

    // The listeners hold a handle and check it before touching a field, so an event that arrives
    // after the component is gone does nothing.
    engine::Handle<DemoScreen> self(screen);
    for (const char* key : {"Plant", "Water", "Harvest"}) {
        auto* b = buttons->find(std::string(key) + "_Button")->getComponent<Button>();
        const std::string k = key;
        b->onClick.add([self, k] {
            if (!self) return;
            self->lastPressed_ = k;
            self->applyTexts();
        });
    }
    sound->onValueChanged.add([self](bool on) {
        if (!self) return;
        // Forgets the button so that a later applyTexts does not bring its message back; that call
        // shows the ready text in place of the sound message.
        self->lastPressed_.clear();
        self->status_->setText(engine::Localization::get(on ? "Demo/SoundOn" : "Demo/SoundOff"));
    });
    screen->applyTexts();
    return root;
}

void DemoScreen::start() {
    engine::Handle<DemoScreen> self(this);
    languageSubscription_ = engine::Localization::subscribeLanguageChanged([self](const std::string&) {
        if (self) self->applyTexts();
    });
}

void DemoScreen::onDestroy() {
    // 0 means start has not subscribed, so there is nothing to undo.
    if (languageSubscription_) engine::Localization::unsubscribe(languageSubscription_);
}

void DemoScreen::applyTexts() {
    using engine::Localization;
    Node* safe = node()->find("Safe");
    // A path without a node or label is skipped silently, so a renamed node misses its text with
    // no error.
    auto text = [&](const char* path, const std::string& t) {
        if (Node* n = safe->find(path))
            if (auto* l = n->getComponent<Label>()) l->setText(t);
    };
    text("Title", Localization::get("Demo/Title"));
    // The sentence and the button name inside it are both looked up again, so a language change
    // translates the whole message.
    text("Status", lastPressed_.empty() ? Localization::get("Demo/StatusReady")
                                        : Localization::format("Demo/StatusPressed", Localization::get("Demo/" + lastPressed_)));
    for (const char* key : {"Plant", "Water", "Harvest"})
        text((std::string("Buttons/") + key + "_Button/Text").c_str(), Localization::get(std::string("Demo/") + key));
    text("Sound_Toggle/Label", Localization::get("Demo/Sound"));
    text("Word", Localization::get("Demo/Word"));
    text("Link", Localization::get("Demo/Link"));
    text("Paragraph", Localization::get("Demo/Paragraph"));
    for (const char* key : {"Race", "Spin", "Fill", "Fruits"})
        text((std::string("TapGames/") + key + "_Button/Text").c_str(), Localization::get(std::string("Pets/Game_") + key));
    // Row texts are made in bind, not by the paths above, so the visible rows need a refresh to
    // change language.
    if (list_) list_->refreshVisible();
}
