/*
 * Builds the turtle shop window in code and fills its rows from the orchard's fruit and the
 * turtles already owned. build() lays out the title, info button, scrolling rows and close button,
 * and stores the pointers that awake() and start() use. awake() publishes the window through `me`
 * and sets the title; start() fills the rows once, from the state at that moment, and sends the
 * camera to the egg's place. onDestroy() undoes both the pointer and, unless the egg scene
 * follows, the camera move.
 */
#include "app/pets/Window_TurtleShopScript.h"

#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/orchard/OrchardService.h"
#include "app/orchard/PetManager.h"
#include "app/pets/EggScene.h"
#include "app/pets/TurtleManager.h"
#include "app/pets/TurtleShopCatalogue.h"
#include "app/pets/TurtleShopItemScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

namespace {
const Color kPaper(0.99f, 0.95f, 0.86f);
const Color kInk(0.24f, 0.18f, 0.10f);
const Color kLeaf(0.30f, 0.62f, 0.36f);
constexpr float kRowHeight = 330, kRowGap = 30;
}  // namespace

Node* Window_TurtleShopScript::build(Node* parent) {
    Node* root = Node::create("turtleshop", parent);
    // The root is still inactive when build() returns, so showing it is left to the caller.
    // awake() and start() use the title, rows and info button without null checks, so these must
    // be set before either runs.
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::UiFactory::image(root, "Background", kPaper)->rectTransform()->stretch();
    auto* shop = root->addComponent<Window_TurtleShopScript>();

    shop->TitleText = ui::UiFactory::label(root, "TitleText", "", 68, kInk);
    shop->TitleText->bold = true;
    shop->TitleText->hAlign = ui::HAlign::Center;
    shop->TitleText->vAlign = ui::VAlign::Middle;
    auto* trt = shop->TitleText->rectTransform();
    trt->anchorMin = {0, 1};
    trt->anchorMax = {1, 1};
    trt->pivot = {0.5f, 1};
    trt->anchoredPosition = {0, -150};
    trt->sizeDelta = {-360, 120};

    ui::Image* info = ui::UiFactory::image(root, "Info_Button", Color::white(), {110, 110});
    info->setSprite("petshop/info");
    shop->infoButton = info->node()->addComponent<ui::Button>();
    auto* irt = ui::RectTransform::of(shop->infoButton->node());
    irt->anchorMin = irt->anchorMax = {1, 1};
    irt->pivot = {1, 1};
    irt->anchoredPosition = {-60, -155};

    const float width = 1000;
    ui::ScrollView* list = ui::UiFactory::scrollView(root, "List", {width, 1700});
    auto* lrt = ui::RectTransform::of(list->node());
    lrt->anchorMin = {0.5f, 0};
    lrt->anchorMax = {0.5f, 1};
    lrt->pivot = {0.5f, 0.5f};
    // The height is the parent's less 560, and the shift of -20 splits that into 300 free above
    // and 260 below. The title ends 270 from the top (150 + 120) and the close button reaches 210
    // from the bottom (80 + 130), so neither touches the list.
    lrt->sizeDelta = {width, -560};
    lrt->anchoredPosition = {0, -20};
    ui::RectTransform* content = list->content.get();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // Twelve rows at a pitch of 360 make 4320; the last row starts at 3960 and ends at 4290,
    // leaving one gap of 30 below it.
    content->sizeDelta = {0, 12 * (kRowHeight + kRowGap)};
    for (int i = 0; i < 12; ++i) {
        TurtleShopItemScript* row = TurtleShopItemScript::build(content->node(), i, width);
        auto* rt = ui::RectTransform::of(row->node());
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -i * (kRowHeight + kRowGap)};
        shop->turtleShopItemScripts[size_t(i)] = row;
    }

    ui::Button* close = ui::UiFactory::button(root, "Close_Button", engine::Localization::get("UI/Close"), {420, 130}, kLeaf);
    auto* crt = ui::RectTransform::of(close->node());
    crt->anchorMin = crt->anchorMax = {0.5f, 0};
    crt->pivot = {0.5f, 0};
    crt->anchoredPosition = {0, 80};
    shop->window = root->addComponent<FullWindowScript>();
    shop->window->closeButton = close;
    return root;
}

void Window_TurtleShopScript::awake() {
    me = this;
    // The placeholders are swapped on purpose: the orchard's text is argument 1 and comes first,
    // before the shop's name.
    TitleText->setText(engine::Localization::formatText(
        "{1} {0}", {ObjectInSceenInfo::GetLanguage("烏龜商店"), ObjectInSceenInfo::GetOrchardText(Data_Plot::orchard_id, false, false)}));
    LocaleFontApplier::ApplyFont(TitleText);
}

void Window_TurtleShopScript::start() {
    const int fruit = DBManager::GetFruit(Data_Plot::orchard_id);
    std::vector<int> owned;
    // Without a current manager the list stays empty and the shop still opens, with no turtle
    // passed on as owned.
    if (TurtleManager* manager = TurtleManager::current()) owned = manager->all_pet_ids();
    const auto states = TurtleShopCatalogue::rows(fruit, owned);
    // Ids, prices and states are read by the same index, so the catalogue's tables must keep one
    // order and cover all twelve rows. The two flags passed to a row are never both true; any
    // state other than Owned or Buy leaves both false.
    for (size_t i = 0; i < turtleShopItemScripts.size(); ++i) {
        const int id = TurtleShopCatalogue::pet_ids[i];
        turtleShopItemScripts[i]->Init(id, ObjectInSceenInfo::GetTurtleText(id), ObjectInSceenInfo::GetTurtleInfoText(id),
                                       TurtleShopCatalogue::pet_prices[i], states[i] == TurtleShopCatalogue::RowState::Owned,
                                       states[i] == TurtleShopCatalogue::RowState::Buy);
    }
    // Behind the window the camera goes to where the egg will stand.
    after(0.3, [] { OrchardService::get().cameraZoomIn(EggScene::kFieldX, 7); });
    infoButton->onClick.add([] {
        SoundService::get().playClick();
        HubService::get().openHalf("info_turtleintro");
    });
}

void Window_TurtleShopScript::onDestroy() {
    // If another shop window has already put itself in `me`, closing this one must not clear that
    // pointer.
    if (me == this) me = nullptr;
    // Closed without a purchase: the view it moved to the egg's place (past
    // the plots' edge) comes back over the field.
    if (!leavingForEgg) OrchardService::get().cameraBackInside(0.5f);
}
