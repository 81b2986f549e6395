// The hub's home screen: building the interface root, the bar and counters,
// the scenery, and the texts they show.
#include <cstdlib>

#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/ui/effects/BulletScreenScript.h"
#include "app/ui/effects/Celebration.h"
#include "app/ui/effects/ShowFPS.h"
#include "app/ui/effects/SmallMotions.h"
#include "app/ui/AlertInfoScript.h"
#include "app/ui/BobbingArrow.h"
#include "app/ui/effects/UIBlurCapture.h"
#include "app/ui/DownBubbleScript.h"
#include "app/ui/Half_Image.h"
#include "app/ui/Half_Info.h"
#include "app/ui/Half_SureToAction.h"
#include "app/ui/Half_SureToQuit.h"
#include "app/native/JsonHomeWidget.h"
#include "app/native/LoggedSystemBars.h"
#include "app/native/LoggedVibration.h"
#include "app/native/NativePickers.h"
#include "app/ui/InAppAlerts.h"
#include "app/ui/InAppPickers.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/SceneryMotion.h"
#include "app/ui/SharedLabelSize.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToastShare.h"
#include "app/ui/UIController.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/LoadingSceneScript.h"
#include "app/onboarding/OnboardingService.h"
#include "app/core/SceneryDigits.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/core/StoreService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Sprites.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Ease;
using engine::Handle;
using engine::Node;
using engine::TweenManager;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// The dark text colour for labels on light surfaces: the counters, the info button and the bar's
// buttons. Labels on coloured grounds, such as the orchard board, use white instead.
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kBar{0.99f, 0.98f, 0.94f, 0.96f};
// The houses stand on this height of the screen (from the bottom): the
// field's top row, centred in the view, begins just below it.
constexpr float kHousesLine = 0.645f;

// The home bar's buttons, their windows and the terms of their labels.
struct HomeButton {
    // The node name is also the lookup name: build() creates the button under it, and
    // wireHomeButtons, refreshTexts, SetProfileImage and CheckIfHitUI find it again by the same
    // text. Renaming one here without the others leaves a button that does nothing, as a failed
    // lookup is skipped silently.
    const char* node;
    const char* key;
    const char* term;
    const char* icon;
};
// The order of the rows is the order of the buttons on the bar, because build() adds them one
// after another to a horizontal layout group.
constexpr HomeButton kHomeButtons[] = {
    {"WordList_Button", "wordlist", "UI/Home_WordList", "hub/Icon_WordList"},
    {"MyWord_Button", "myword", "UI/Home_MyWord", "hub/Icon_MyWord"},
    {"Map_Button", "map", "UI/Home_Map", "hub/Icon_Map"},
    {"TurtleShop_Button", "turtleshop", "UI/Home_TurtleShop", "hub/Icon_TurtleShop"},
    {"SceneBG_Button", "scenebg", "UI/Home_SceneBG", "hub/Icon_SceneBG"},
    {"Profile_Button", "profile", "UI/Home_Profile", "hub/Icon_Profile"},
    {"Settings_Button", "settings", "UI/Home_Settings", "hub/Icon_Settings"},
};
// The profile button's two looks: before and after today's check-in.
constexpr const char* kProfileSprites[] = {"hub/Icon_Profile", "hub/Icon_Profile_CheckedIn"};
// The bar's labels: at most this size, all at the size the longest one fits.
constexpr float kHomeLabelSize = 34;
const Color kTile{0.90f, 0.96f, 0.86f};

// Sky top, sky bottom, hills: one row per scenery.
struct Scenery {
    // The rows of kSceneries fill these by position, so the order of the fields must not change
    // without reordering every row.
    Color skyTop, skyBottom, far, near;
};
// The pictures by background number, back and front.
constexpr const char* kSceneBG_Back[] = {"scenery/BackScene_Sunset", "scenery/BackScene_Lighthouse",
                                         "scenery/BackScene_SnowSun", "scenery/BackScene_Countryside"};
// One background number indexes this table, kSceneBG_Back and kSceneries alike, so a scenery must
// hold the same row in all three, and a new one needs a row in each.
constexpr const char* kSceneBG_Front[] = {"scenery/FrontScene_Sunset", "scenery/FrontScene_Lighthouse",
                                          "scenery/FrontScene_SnowSun", "scenery/FrontScene_Countryside"};

constexpr Scenery kSceneries[] = {
    {{0.98f, 0.62f, 0.42f}, {1.00f, 0.86f, 0.62f}, {0.56f, 0.62f, 0.38f}, {0.38f, 0.55f, 0.30f}},  // sunset
    {{0.45f, 0.72f, 0.92f}, {0.80f, 0.92f, 0.98f}, {0.36f, 0.58f, 0.70f}, {0.42f, 0.66f, 0.38f}},  // lighthouse
    {{0.70f, 0.82f, 0.94f}, {0.95f, 0.97f, 1.00f}, {0.86f, 0.90f, 0.95f}, {0.96f, 0.97f, 0.99f}},  // snow and sun
    {{0.56f, 0.80f, 0.96f}, {0.88f, 0.95f, 0.90f}, {0.52f, 0.72f, 0.40f}, {0.40f, 0.62f, 0.28f}},  // countryside
};

// Sets all five placement values at once. Where both anchors are equal on an axis, `size` is the
// real size; where they differ, it is added to the span between them. The counters' strip spans
// the full width with -120, so on a canvas 1125 wide it is 1005 wide.
void anchor(ui::RectTransform* rt, Vec2 min, Vec2 max, Vec2 pivot, Vec2 pos, Vec2 size) {
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}

// Accepts null and returns null when the node, its "Text" child or the label is missing, so
// callers can pass the result of a find() straight in and test only once.
ui::Label* labelOf(Node* n) {
    Node* t = n ? n->find("Text") : nullptr;
    return t ? t->getComponent<ui::Label>() : nullptr;
}

// Builds one counter as a pill: the radius 55 is half the height of 110, and the dot's 35 is half
// of 70, which makes it a circle. The figure starts as "0" and the button is found later by its
// path under "Values".
ui::Button* counter(Node* parent, const char* name, Color dot, float x) {
    ui::Button* b = ui::UiFactory::button(parent, name, "0", {300, 110}, Color(1, 1, 1, 0.92f));
    b->getComponent<ui::Image>()->cornerRadius = 55;
    anchor(ui::RectTransform::of(b->node()), {0, 1}, {0, 1}, {0, 1}, {x, 0}, {300, 110});
    ui::Image* icon = ui::UiFactory::image(b->node(), "Icon", dot, {70, 70});
    icon->cornerRadius = 35;
    icon->raycastTarget = false;
    anchor(icon->rectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {70, 70});
    if (auto* l = labelOf(b->node())) {
        l->fontSize = 48;
        l->bold = true;
        l->color = kInk;
        // The left inset keeps the figure clear of the dot, which ends at 22 + 70 = 92.
        l->rectTransform()->stretch(100, 0, 20, 0);
    }
    return b;
}

}  // namespace

// The scene object itself is not used: loading the scene just runs build(), which makes its own
// canvases.
void UIController::registerScene() {
    engine::SceneManager::registerScene(kSceneName, [](engine::Scene&) { build(); });
}

// Makes the whole tree under an inactive root, hands the hub its pointers, and only then switches
// the root on. Within one parent, later children lie over earlier ones, so the order of the calls
// below is the stacking order on the screen. The node names matter too, since other methods find
// their targets by path.
UIController* UIController::build() {
    // The generic dialogs are the hub's own prefabs.
    engine::Prefabs::registerFactory("Half_SureToQuit", &Half_SureToQuit::build);
    engine::Prefabs::registerFactory("Half_SureToAction", &Half_SureToAction::build);
    engine::Prefabs::registerFactory("Half_Image", &Half_Image::build);
    engine::Prefabs::registerFactory("Half_Info", &Half_Info::build);
    ui::Canvas* canvas = ui::UiFactory::canvas("UIRoot", 0);
    Node* root = canvas->node();
    root->setActive(false);  // the hub's awake sees a finished tree

    // Scenery: a sky and two hills per scenery, back and front.
    Node* back = ui::UiFactory::stretched(root, "BackScene");
    ui::Image* skyBottom = ui::UiFactory::image(back, "SkyBottom", kSceneries[0].skyBottom);
    skyBottom->rectTransform()->stretch();
    skyBottom->raycastTarget = false;
    ui::Image* skyTop = ui::UiFactory::image(back, "SkyTop", kSceneries[0].skyTop);
    // The upper sky covers the layer from 55 % of its height to the top and lies over the
    // full-size lower sky, which shows beneath that line.
    anchor(skyTop->rectTransform(), {0, 0.55f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    skyTop->raycastTarget = false;
    ui::Image* sun = ui::UiFactory::image(back, "Sun", Color(1, 0.96f, 0.80f), {260, 260});
    sun->cornerRadius = 130;
    sun->raycastTarget = false;
    // At 0.72 of the screen's width: the back layer reaches past the screen.
    const float sunX = 0.72f * SceneryMotion::kFrontArtWidth / SceneryMotion::kBackArtWidth;
    anchor(sun->rectTransform(), {sunX, 0.62f}, {sunX, 0.62f}, {0.5f, 0.5f}, {0, 0}, {260, 260});
    // The scenery pictures cover the drawn shapes when their files are there.
    ui::Image* backPicture = ui::UiFactory::image(back, "BackScenery", Color::white());
    backPicture->rectTransform()->stretch();
    backPicture->raycastTarget = false;
    // Hidden until ChangeSceneBG finds the picture's file. From then on either the picture or the
    // drawn shapes are active, not both.
    backPicture->node()->setActive(false);
    Node* front = ui::UiFactory::stretched(root, "FrontScene");
    ui::Image* far = ui::UiFactory::image(front, "FarHill", kSceneries[0].far);
    far->cornerRadius = 600;
    far->raycastTarget = false;
    // The hill is a rounded box 1.2 times as wide as its layer, sunk 300 below the bottom edge so
    // that only its curved top shows. The near hill works the same way with a width of 1.3 and its
    // own offset.
    anchor(far->rectTransform(), {-0.3f, 0}, {0.9f, 0.5f}, {0.5f, 0}, {0, -300}, {0, 0});
    ui::Image* near = ui::UiFactory::image(front, "NearHill", kSceneries[0].near);
    near->cornerRadius = 700;
    near->raycastTarget = false;
    anchor(near->rectTransform(), {0.1f, 0}, {1.4f, 0.42f}, {0.5f, 0}, {0, -320}, {0, 0});
    ui::Image* frontPicture = ui::UiFactory::image(front, "FrontScenery", Color::white());
    frontPicture->rectTransform()->stretch();
    frontPicture->raycastTarget = false;
    frontPicture->node()->setActive(false);
    // Houses on the orchard's far edge, where the land meets the sky: a wall and a roof each.
    Node* houses = ui::UiFactory::node(front, "Houses");
    // A strip 220 high whose lower edge lies on kHousesLine. On a canvas 2436 high that is about
    // 1571 from the bottom. The houses stand on the strip's lower edge, and moving the strip moves
    // them together.
    anchor(ui::RectTransform::of(houses), {0, kHousesLine}, {1, kHousesLine}, {0.5f, 0}, {0, 0}, {0, 220});
    struct House {
        float x, w;
        const char* sprite;
    };
    constexpr House kHouses[] = {{0.13f, 200, "hub/House_0"}, {0.28f, 150, "hub/House_1"}, {0.86f, 180, "hub/House_2"}};
    for (const House& h : kHouses) {
        // The widths 200, 150 and 180 give heights of 180, 135 and 162, all within the strip's
        // 220.
        const float height = h.w * 0.9f;
        ui::Image* house = ui::UiFactory::image(houses, "House", Color::white(), {h.w, height});
        house->setSprite(h.sprite);
        house->raycastTarget = false;
        anchor(house->rectTransform(), {h.x, 0}, {h.x, 0}, {0.5f, 0}, {0, 0}, {h.w, height});
    }
    // The sceneries' idle motion and the back scenery's parallax.
    SceneryMotion::build(back, front, houses);

    // Home screen: the orchard board, the counters and the bottom bar.
    Node* iface = ui::UiFactory::stretched(root, "Interface");
    ui::Image* board = ui::UiFactory::image(iface, "OrchardBoard", Color(0.55f, 0.38f, 0.24f), {640, 150});
    board->cornerRadius = 30;
    // The board hangs 300 below the top edge. The counters above it take up 140 to 250, which
    // leaves a gap of 50.
    anchor(board->rectTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -300}, {640, 150});
    ui::Label* orchard = ui::UiFactory::label(board->node(), "OrchardName", "", 56, Color::white());
    orchard->bold = true;
    // One line; a long exam name shrinks to the board.
    orchard->wordWrap = false;
    orchard->autoSize = true;
    orchard->maxSize = 56;
    orchard->hAlign = ui::HAlign::Center;
    orchard->vAlign = ui::VAlign::Middle;
    // The right inset of 120 keeps the name off the info button, which takes the last 24 + 90 =
    // 114 of the board.
    orchard->rectTransform()->stretch(30, 0, 120, 0);
    ui::Button* info = ui::UiFactory::button(board->node(), "SceneInfoButton", "i", {90, 90}, Color(1, 1, 1, 0.9f));
    info->getComponent<ui::Image>()->cornerRadius = 45;
    anchor(ui::RectTransform::of(info->node()), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {90, 90});
    if (auto* l = labelOf(info->node())) l->color = kInk;
    // Points at the info button until the orchard tour was opened once.
    ui::Image* arrow = ui::UiFactory::image(board->node(), "OrchardBoardArrow", Color::white(), {64, 64});
    arrow->setSprite("hub/BoardArrow");
    arrow->raycastTarget = false;
    // The offset of -69 is the info button's margin of 24 plus half its width of 90, so the arrow
    // stands centred under the button, with its top 6 below the board.
    anchor(arrow->rectTransform(), {1, 0}, {1, 0}, {0.5f, 1}, {-69, -6}, {64, 64});
    // Bobs up and down, pointing at the button, while shown.
    arrow->node()->addComponent<BobbingArrow>();

    Node* values = ui::UiFactory::node(iface, "Values");
    anchor(ui::RectTransform::of(values), {0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-120, 110});
    // The group lets OpenOrCloseValue fade both counters with a single tween.
    auto* valueCG = values->addComponent<ui::CanvasGroup>();
    counter(values, "Fruit_Button", Color(0.90f, 0.30f, 0.26f), 0);
    counter(values, "Seed_Button", Color(0.62f, 0.45f, 0.25f), 330);
    Node* noSync = ui::UiFactory::node(iface, "NoSync");
    anchor(ui::RectTransform::of(noSync), {1, 1}, {1, 1}, {1, 1}, {-60, -140}, {300, 110});
    // The group's alpha and the buttons' active flags are separate switches: OpenOrCloseNoSync
    // fades the group, while OpenOrCloseNoSyncButton picks which of the two buttons exists in it.
    // A button shows only when both agree.
    auto* noSyncCG = noSync->addComponent<ui::CanvasGroup>();
    ui::Button* noSyncFull = ui::UiFactory::button(noSync, "Button_NoSync", "", {300, 110}, Color(0.95f, 0.55f, 0.30f));
    noSyncFull->getComponent<ui::Image>()->cornerRadius = 55;
    if (auto* l = labelOf(noSyncFull->node())) {
        l->fontSize = 36;
        l->color = Color::white();
        l->bold = true;
        l->hAlign = ui::HAlign::Center;
        l->vAlign = ui::VAlign::Middle;
    }
    // Both forms share the same right-hand slot, which works because OpenOrCloseNoSyncButton
    // activates at most one of them.
    anchor(ui::RectTransform::of(noSyncFull->node()), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {300, 110});
    ui::Button* noSyncSmall = ui::UiFactory::button(noSync, "Button_NoSync_Simple", "!", {110, 110}, Color(0.95f, 0.55f, 0.30f));
    noSyncSmall->getComponent<ui::Image>()->cornerRadius = 55;
    anchor(ui::RectTransform::of(noSyncSmall->node()), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {110, 110});
    if (auto* l = labelOf(noSyncSmall->node())) l->color = Color::white();
    // Each pops in when it shows.
    for (ui::Button* b : {noSyncFull, noSyncSmall}) b->node()->addComponent<IconMoveScript>();
    // Both start hidden, whatever the stored state is, until OpenOrCloseNoSyncButton chooses one.
    noSyncFull->node()->setActive(false);
    noSyncSmall->node()->setActive(false);

    ui::Image* bar = ui::UiFactory::image(iface, "Interface_BottomLeft", kBar);
    bar->cornerRadius = 60;
    // The height of 250 belongs with the -260 in OpenOrCloseInterface, which slides the bar just
    // past the lower edge. A taller bar needs a larger slide.
    anchor(bar->rectTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-60, 250});
    auto* row = bar->node()->addComponent<ui::HorizontalLayoutGroup>();
    // Seven buttons of 140 with six gaps of 8 take 1028. On a canvas 1125 wide the bar is 1065, so
    // they fit; another button or a wider one would not.
    row->spacing = 8;
    row->childAlignH = ui::HAlign::Center;
    row->childAlignV = ui::VAlign::Middle;
    for (const auto& hb : kHomeButtons) {
        // The label is left empty here; refreshTexts fills it in the interface language and then
        // settles one size for the whole row.
        ui::Button* b = ui::UiFactory::button(bar->node(), hb.node, "", {140, 200}, kTile);
        b->getComponent<ui::Image>()->cornerRadius = 36;
        ui::Image* icon = ui::UiFactory::image(b->node(), "Icon", Color::white(), {112, 112});
        icon->setSprite(hb.icon);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        anchor(icon->rectTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -14}, {112, 112});
        if (auto* l = labelOf(b->node())) {
            l->fontSize = kHomeLabelSize;
            l->color = kInk;
            l->bold = true;
            l->wordWrap = false;
            l->hAlign = ui::HAlign::Center;
            l->vAlign = ui::VAlign::Middle;
            // The label takes the heights 12 to 68 of the button. The icon, 14 from the top and
            // 112 high, ends at 74 in a button 200 high, so the two do not touch.
            anchor(l->rectTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-8, 56});
            // The button's own label exists before the icon is added, so it is moved behind the
            // icon in the child order and is drawn over it.
            l->node()->setSiblingIndex(icon->node()->siblingIndex() + 1);
        }
    }

    // Added after the home screen and before the window layers, so the sheet covers the bar while
    // windows cover the sheet.
    DownBubbleScript* sheet = DownBubbleScript::build(root);

    // Window layers, lowest first.
    Node* windowLayer = ui::UiFactory::stretched(root, "WindowLayer");
    // The hub keeps both nodes: windows are parented to this inner one through WINDOW_TRANS, while
    // WindowRectTrans is the outer layer, which can be moved as a whole without touching the
    // windows' own places.
    Node* windows = ui::UiFactory::stretched(windowLayer, "Windows");
    ui::Image* rightBlack = ui::UiFactory::image(root, "RightBlack", Color(0, 0, 0, 0));
    // The shade lies over the full windows and under the right panels, and it starts transparent
    // and switched off.
    rightBlack->rectTransform()->stretch();
    rightBlack->node()->setActive(false);
    Node* rightLayer = ui::UiFactory::stretched(root, "RightLayer");
    Node* halves = ui::UiFactory::stretched(root, "Halves");

    AlertInfoScript* tooltip = AlertInfoScript::build(root);
    // The celebration under the banner, so the banner's message reads over the confetti.
    Celebration* celebration = Celebration::build(root);
    BulletScreenScript* banner = BulletScreenScript::build(root);

    // The 3D interface layer of the activity windows, over the main canvas.
    ui::Canvas* ui3d = ui::UiFactory::canvas("Canvas_UI3D", 10);
    Node* cam = Node::create("Cam_UI3D", ui3d->node());
    cam->setActive(false);

    // Blockers and the busy overlay cover both.
    ui::Canvas* top = ui::UiFactory::canvas("Canvas_Top", 20);
    LoadingScript* loading = LoadingScript::build(top->node());
    // Fully transparent, yet unlike the scenery images it keeps its raycastTarget, because
    // catching taps is its whole job. Being added after the loading overlay, both blockers also
    // lie over it.
    ui::Image* block = ui::UiFactory::image(top->node(), "BlockGO", Color(0, 0, 0, 0));
    block->rectTransform()->stretch();
    ui::Image* second = ui::UiFactory::image(top->node(), "SecondBlockGO", Color(0, 0, 0, 0));
    second->rectTransform()->stretch();
    // The frame-rate readout, for development only (QUILLAMO_SHOW_FPS=1).
    if (const char* fps = std::getenv("QUILLAMO_SHOW_FPS"); fps && std::string(fps) == "1") {
        // Only the exact value "1" gets here. The null test above must stay in front of the
        // comparison, since a std::string cannot be made from the null that getenv returns for an
        // unset variable.
        ui::Label* readout = ui::UiFactory::label(top->node(), "ShowFPS", "", 40, Color(1, 0.2f, 0.2f));
        anchor(readout->rectTransform(), {0, 1}, {0, 1}, {0, 1}, {30, -20}, {420, 60});
        readout->raycastTarget = false;
        readout->node()->addComponent<ShowFPS>()->label = readout;
    }
    // Alerts come last: they take taps even while a transition blocks input.
    Node* alerts = ui::UiFactory::stretched(top->node(), "Alerts");
    engine::Platform::setAlerts(std::make_shared<InAppAlerts>(alerts));
    engine::Platform::setShare(std::make_shared<ToastShare>(alerts));
    NativePickers::install(std::make_shared<InAppPickers>(alerts));
    // What a desktop does for the other bridges: the widget's word as a file, the rest logged.
    engine::Platform::setHomeWidget(std::make_shared<JsonHomeWidget>());
    engine::Platform::setSystemBars(std::make_shared<LoggedSystemBars>());
    engine::Platform::setVibration(std::make_shared<LoggedVibration>());

    // Keep the three canvases together across scene loads that keep the hub.
    // The screen behind a half window is blurred for its backdrop.
    root->addComponent<UIBlurCapture>();
    // The root is still inactive, so awake has not run yet. Any pointer that awake or start relies
    // on must be assigned between this line and setActive(true).
    auto* hub = root->addComponent<UIController>();
    hub->CANVAS = canvas;
    hub->Canvas_UI3D = ui3d;
    hub->Cam_UI3D_GO = cam;
    hub->WINDOW_TRANS = windows;
    hub->HALF_TRANS = halves;
    hub->WindowRectTrans = ui::RectTransform::of(windowLayer);
    hub->RightRectTrans = ui::RectTransform::of(rightLayer);
    hub->RightBlackImage = rightBlack;
    hub->InterfaceGO = iface;
    hub->Interface_BottomLeft_RectTrans = bar->rectTransform();
    hub->Interface_Value_CG = valueCG;
    hub->Interface_NoSync_CG = noSyncCG;
    hub->BackSceneGO = back;
    hub->Houses = houses;
    hub->OrchardBoardTrans = board->node();
    hub->OrchardBoardArrow = arrow->node();
    // The board's resting height, -300 as placed above, is noted before anything has moved it, so
    // that it can come back to the same place.
    hub->boardHomeY_ = board->rectTransform()->anchoredPosition.y;
    // The stored flag decides, so a player who has once opened the tour does not see the arrow in
    // a later run.
    arrow->node()->setActive(!GameManager::hasShowTurtleIntro);
    hub->FrontSceneGO = front;
    hub->BlockGO = block->node();
    hub->SecondBlockGO = second->node();
    hub->loadingScript = loading;
    hub->alertInfoScript = tooltip;
    hub->BulletScreenGO = banner->node();
    hub->bulletScreenScript = banner;
    hub->celebration = celebration;
    hub->BottomModal = sheet->node();
    hub->BottomModalScript = sheet;
    root->setActive(true);
    // All canvases share one reference resolution and match value, so a length such as 110 means
    // the same on each. This comes before canvasSize() is read below, as the canvas's size in
    // units depends on this scaling.
    for (ui::Canvas* c : {canvas, ui3d, top}) {
        c->referenceResolution = hub->layout_.referenceResolution;
        c->matchWidthOrHeight = hub->layout_.matchWidthOrHeight;
    }
    // The screen class is settled once, at start; a rotation does not reclassify.
    GameManager::TheDevice = int(hub->layout_.screenClass);
    GameManager::Ratio = hub->layout_.ratio;
    ObjectInSceenInfo::ScreenWidth = hub->canvasSize().x;
    ObjectInSceenInfo::ScreenHeight = hub->canvasSize().y;
    // A negative start id counts as orchard 0. This call also swaps the drawn shapes for the
    // pictures where their files exist.
    hub->ChangeSceneBG(std::max(0, GameManager::startOrchardID));
    return hub;
}

// Looks up each button by name and adds its tap handler. The handlers go through `me` at the time
// of the tap instead of holding this hub, so a tap after the hub is gone does nothing. Handlers
// are added, not replaced: a second call on the same tree would make each tap act twice.
void UIController::wireHomeButtons() {
    if (!InterfaceGO) return;
    Node* bar = Interface_BottomLeft_RectTrans ? Interface_BottomLeft_RectTrans->node() : nullptr;
    for (const auto& hb : kHomeButtons) {
        Node* n = bar ? bar->find(hb.node) : nullptr;
        auto* b = n ? n->getComponent<ui::Button>() : nullptr;
        if (!b) continue;
        const std::string key = hb.key;
        b->onClick.add([key] {
            if (!me) return;
            me->openWindow(key);
            if (key == "scenebg")
                TweenManager::get().delayedCall(0.3f, [] {
                    // The hub is tested again because it may have gone during the 0.3 s wait.
                    if (me) me->CloseHouses();
                });
        });
    }
    // `this` serves only the lookup, which ends with this method; the click handler itself
    // captures just the flag. The same holds for noSyncTap below.
    auto counterTap = [this](const char* path, bool isSeed) {
        if (Node* n = InterfaceGO->find(path))
            if (auto* b = n->getComponent<ui::Button>())
                b->onClick.add([isSeed] {
                    if (me) me->OpenCounterInfo(isSeed);
                });
    };
    counterTap("Values/Fruit_Button", false);
    counterTap("Values/Seed_Button", true);
    auto noSyncTap = [this](const char* path, bool full) {
        if (Node* n = InterfaceGO->find(path))
            if (auto* b = n->getComponent<ui::Button>())
                b->onClick.add([full] {
                    if (!me) return;
                    // The type is set before the window opens, since the key "info" alone does not
                    // say which text is wanted.
                    Half_Info::infoType() = 8;
                    me->OpenHalf("info");
                    me->OpenOrCloseBottomModal(false);
                    // Only the full button changes the stored state. With the flag now true,
                    // asking for the button again hides the full form and shows the small one in
                    // its place. A tap on the small form just opens the explanation.
                    if (full) {
                        GameManager::hasShowNoSyncIntro = true;
                        StoreService::get().saveUserValue("hasShowNoSyncIntro", "1");
                        me->OpenOrCloseNoSyncButton(true);
                    }
                });
    };
    noSyncTap("NoSync/Button_NoSync", true);
    noSyncTap("NoSync/Button_NoSync_Simple", false);
    if (Node* n = InterfaceGO->find("OrchardBoard/SceneInfoButton"))
        if (auto* b = n->getComponent<ui::Button>())
            b->onClick.add([] {
                SoundService::get().playClick();
                if (!me) return;
                me->OpenOrCloseBottomModal(false);
                // The first tap sets the flag, stores it, tells the onboarding service and removes
                // the arrow. Later taps skip all this and only open the window.
                if (!GameManager::hasShowTurtleIntro) {
                    GameManager::hasShowTurtleIntro = true;
                    StoreService::get().saveUserValue("hasShowTurtleIntro", "1");
                    OnboardingService::get().setTurtleIntroFirst();
                    if (me->OrchardBoardArrow) me->OrchardBoardArrow->setActive(false);
                }
                me->openWindow("turtleintro");
            });
}

// Leaves sizeDelta alone, so one layout fits both buttons although they are 300 and 110 wide.
void UIController::ApplyNoSyncButtonLayout(ui::RectTransform* rt, const NoSyncButtonLayout& layout) {
    if (!rt) return;
    rt->anchorMin = layout.anchorMin;
    rt->anchorMax = layout.anchorMax;
    rt->pivot = layout.pivot;
    rt->anchoredPosition = layout.anchoredPosition;
}

// Nothing toggles here: both buttons get NoSyncButton_DefaultLayout on each call, so changing that
// field takes effect the next time they are shown.
void UIController::SwitchNoSyncButtonAnchorPosition() {
    for (const char* path : {"NoSync/Button_NoSync", "NoSync/Button_NoSync_Simple"})
        if (Node* n = InterfaceGO ? InterfaceGO->find(path) : nullptr)
            ApplyNoSyncButtonLayout(ui::RectTransform::of(n), NoSyncButton_DefaultLayout);
}

void UIController::OpenOrCloseNoSyncButton(bool isOpen) {
    Node* full = InterfaceGO ? InterfaceGO->find("NoSync/Button_NoSync") : nullptr;
    Node* small = InterfaceGO ? InterfaceGO->find("NoSync/Button_NoSync_Simple") : nullptr;
    // The place is set before the button becomes active, so its pop-in starts where it will rest.
    if (isOpen) SwitchNoSyncButtonAnchorPosition();
    // The two conditions differ only in the flag, so at most one form is active, and with `isOpen`
    // false neither is.
    if (full) full->setActive(isOpen && !GameManager::hasShowNoSyncIntro);
    if (small) small->setActive(isOpen && GameManager::hasShowNoSyncIntro);
}

void UIController::SetProfileImage(bool checkedIn) {
    Node* bar = Interface_BottomLeft_RectTrans ? Interface_BottomLeft_RectTrans->node() : nullptr;
    Node* icon = bar ? bar->find("Profile_Button/Icon") : nullptr;
    // The index 0 is the icon that build() gives the button, so a call with false restores its
    // first look.
    if (auto* img = icon ? icon->getComponent<ui::Image>() : nullptr) img->setSprite(kProfileSprites[checkedIn ? 1 : 0]);
}

void UIController::refreshTexts() {
    using engine::Localization;
    if (!InterfaceGO) return;
    Node* bar = Interface_BottomLeft_RectTrans ? Interface_BottomLeft_RectTrans->node() : nullptr;
    std::vector<ui::Label*> labels;
    for (const auto& hb : kHomeButtons)
        if (auto* l = labelOf(bar ? bar->find(hb.node) : nullptr)) {
            l->setText(Localization::get(hb.term));
            // Only labels that were found are collected, so the sizing step gets no null entries.
            labels.push_back(l);
        }
    // This must follow the loop: the common size depends on the longest text, which is known only
    // once every label has its new language.
    SharedLabelSize::apply(labels, kHomeLabelSize);
    // Until a plot's orchard is set, its id is negative and the start orchard is named instead.
    refreshOrchardBoard(Data_Plot::orchard_id >= 0 ? Data_Plot::orchard_id : GameManager::startOrchardID);
    if (auto* l = labelOf(InterfaceGO->find("NoSync/Button_NoSync"))) l->setText(Localization::get("UI/NoSync"));
}

void UIController::refreshOrchardBoard(int orchardId) {
    Node* n = InterfaceGO ? InterfaceGO->find("OrchardBoard/OrchardName") : nullptr;
    if (!n) return;
    // The id is clamped to 0 to 14, so -1 gives the name of orchard 0 and 20 that of orchard 14.
    n->getComponent<ui::Label>()->setText(ObjectInSceenInfo::GetOrchardText(std::clamp(orchardId, 0, 14), true, true));
}

// Slides the bottom bar in or out. With animation, opening waits 0.15 s, rises for 0.3 s to 6
// above its place and settles in another 0.15 s. Closing slides for 0.175 s and switches the bar
// off after 0.5 s.
void UIController::OpenOrCloseInterface(bool isOpen, bool isAnimation) {
    // The wish is recorded before any early return or tween, so IsBottomNavigationVisible answers
    // by the latest request, not by how far the slide has come.
    bottomNavigationRequestedVisible = isOpen;
    auto* bar = Interface_BottomLeft_RectTrans;
    if (!bar) return;
    const float d = isAnimation ? 0.5f : 0.0f;
    auto& tm = TweenManager::get();
    // Stops both a running slide and a pending hide. Without it, a hide from an earlier close
    // could switch off a bar that has just been opened.
    tm.killAll(bar->node());
    // The callbacks run later, when the bar may already be destroyed; the handle then tests false
    // and they do nothing.
    Handle<ui::RectTransform> h(bar);
    if (isOpen) {
        bar->node()->setActive(true);
        ui::tweenAnchoredY(bar, 6, 0.6f * d).setDelay(0.3f * d).setEase(Ease::OutCubic).onComplete([h] {
            if (h) ui::tweenAnchoredY(h.get(), 0, 0.15f).setEase(Ease::InOutCubic);
        });
    } else {
        // The timer is bound to the bar, so a later open (which kills the bar's
        // tweens) cancels a pending hide.
        tm.delayedCall(d, [h] {
              if (h) h->node()->setActive(false);
          }).setTarget(bar->node());
        // With the bar 250 high, -260 puts it fully below the edge well before the timer switches
        // it off.
        ui::tweenAnchoredY(bar, -260, 0.35f * d);
    }
}

// False as soon as a close is requested, though the bar is still sliding, and also while a parent
// of the bar is hidden, whatever was requested.
bool UIController::IsBottomNavigationVisible() const {
    return bottomNavigationRequestedVisible && Interface_BottomLeft_RectTrans &&
           Interface_BottomLeft_RectTrans->node()->activeInHierarchy();
}

void UIController::OpenOrCloseValue(bool isOpen) {
    if (Interface_Value_CG) {
        TweenManager::get().killAll(Interface_Value_CG->node());
        ui::tweenAlpha(Interface_Value_CG, isOpen ? 1.0f : 0.0f, 0.125f);
    }
    // Hiding the counters hides the no-sync group as well, but showing them does not bring it
    // back; the caller has to ask for that.
    if (!isOpen) OpenOrCloseNoSync(false);
}

void UIController::OpenOrCloseNoSync(bool isOpen) {
    if (!Interface_NoSync_CG) return;
    TweenManager::get().killAll(Interface_NoSync_CG->node());
    ui::tweenAlpha(Interface_NoSync_CG, isOpen ? 1.0f : 0.0f, 0.125f);
}

void UIController::setSceneryShown(bool backShown, bool frontShown) {
    // Whole layers are switched. The houses are children of the front layer, so they go and come
    // with it.
    if (BackSceneGO) BackSceneGO->setActive(backShown);
    if (FrontSceneGO) FrontSceneGO->setActive(frontShown);
}

void UIController::ChangeSceneBG(int whichOrchardId) {
    // The digit indexes three tables of four rows, so it has to stay within 0 to 3; the 4 passed
    // here must grow with the tables.
    const int n = SceneryDigits::digitOf(GameManager::orchardSceneBG, whichOrchardId, 4);
    // For the number already in use nothing is painted or moved, so GameManager::sceneBG must
    // match what the layers show.
    if (n == GameManager::sceneBG) return;
    GameManager::sceneBG = n;
    // The sceneries are drawn here, not loaded, so no late completion can arrive.
    const Scenery& s = kSceneries[n];
    // The shapes are recoloured even when a picture will cover them, so they have the right
    // colours whenever they are needed in its place.
    auto tint = [](Node* parent, const char* name, Color c) {
        if (Node* x = parent ? parent->find(name) : nullptr)
            if (auto* img = x->getComponent<ui::Image>()) img->color = c;
    };
    tint(BackSceneGO, "SkyTop", s.skyTop);
    tint(BackSceneGO, "SkyBottom", s.skyBottom);
    tint(FrontSceneGO, "FarHill", s.far);
    tint(FrontSceneGO, "NearHill", s.near);
    // A picture that cannot be read leaves the drawn scenery (logged once by the sprites).
    // A start-up trace records each layer as an operation, so a crash report
    // tells a missing scenery picture from a hang elsewhere.
    const bool traced = LoadingDiagnostics::IsActive();
    auto picture = [traced](Node* layer, const char* name, const char* sprite, std::initializer_list<const char*> shapes,
                            const std::string& operation) {
        // `traced` is read once for both layers, so each operation that begins also ends, even if
        // tracing is switched on or off in between. For "bg_back" the picture's name is recorded
        // under "bg_back_asset".
        if (traced) {
            LoadingDiagnostics::Set(operation + "_asset", sprite);
            LoadingDiagnostics::BeginOperation(operation);
        }
        Node* p = layer ? layer->find(name) : nullptr;
        // A missing node counts as a failure just like a missing file. The picture is active when
        // this holds and the shapes when it does not, so the layer is not left empty by a missing
        // file.
        const bool have = p && engine::Sprites::get().exists(sprite);
        if (p) {
            if (have) p->getComponent<ui::Image>()->setSprite(sprite);
            p->setActive(have);
            for (const char* shape : shapes)
                if (Node* x = layer->find(shape)) x->setActive(!have);
        }
        if (traced) LoadingDiagnostics::EndOperation(operation, have ? "success" : "load_failed");
    };
    picture(BackSceneGO, "BackScenery", kSceneBG_Back[n], {"SkyTop", "SkyBottom", "Sun"}, "bg_back");
    picture(FrontSceneGO, "FrontScenery", kSceneBG_Front[n], {"FarHill", "NearHill"}, "bg_front");
    // Called last, when the layers are already in their final state. It is told whether the back
    // picture exists, because the layer may be showing the drawn shapes instead.
    SceneryMotion::show(BackSceneGO, FrontSceneGO, Houses, n, engine::Sprites::get().exists(kSceneBG_Back[n]));
}

engine::Vec2 UIController::canvasSize() const {
    auto* rt = CANVAS ? ui::RectTransform::of(CANVAS->node()) : nullptr;
    // Before the main canvas exists, a size of 1125 by 2436 stands in for it.
    return rt ? rt->size() : engine::Vec2{1125, 2436};
}

void UIController::OpenOrCloseBottomModal(bool isOpen, std::function<void()> callback) {
    if (isOpen) {
        // Opening the sheet makes any version number taken earlier out of date, as
        // CancelPendingPostSessionMessage does.
        ++postSessionMessageVersion;
        // Asked again while it slides away: it opens anew rather than vanish.
        if (BottomModal && BottomModalScript && BottomModalScript->closing()) BottomModal->setActive(false);
        if (BottomModal) BottomModal->setActive(true);
        return;
    }
    // Three cases: a sheet that is up slides away and takes the callback with it; a sheet that is
    // down runs the callback at once; with neither a sheet up nor a callback, only the markers
    // below are hidden.
    if (BottomModalScript && (callback || (BottomModal && BottomModal->activeSelf()))) {
        if (BottomModal && BottomModal->activeSelf())
            BottomModalScript->Close(std::move(callback));
        else if (callback)
            callback();  // nothing to slide away: act at once
    }
    // Runs on every close, without waiting for the sheet's slide to end.
    OrchardService::get().hideMarkers();
}

void UIController::OpenCounterInfo(bool isSeed) {
    OpenOrCloseBottomModal(false);
    // The choice between seed and fruit is made before the window opens, because both share one
    // key.
    OrchardService::get().setSeedAndFruitInfo(isSeed);
    OpenHalf("info_seedandfruit");
}

void UIController::CheckIfHitUI(Node* hit) {
    if (!hit || !Interface_BottomLeft_RectTrans) return;
    for (const char* name : {"WordList_Button", "TurtleShop_Button", "SceneBG_Button"}) {
        Node* b = Interface_BottomLeft_RectTrans->node()->find(name);
        // Compares the node itself, so a tap reported on a child such as the icon does not match.
        // A button that was not found is null and is passed over here too, as `hit` is not null.
        if (b != hit) continue;
        Handle<Node> h(b);
        // The click is replayed once the sheet is gone, or at once if none is up. The handle
        // covers the case that the button disappears during the slide.
        OpenOrCloseBottomModal(false, [h] {
            if (h)
                if (auto* button = h->getComponent<ui::Button>()) button->click();
        });
        return;
    }
}

void UIController::OpenBulletScreen(const std::string& text) {
    if (!bulletScreenScript || BulletScreenGO->activeSelf()) return;  // one message at a time
    bulletScreenScript->text->setText(text);
    // The font is applied after the new text is set and before the banner shows.
    LocaleFontApplier::ApplyFont(bulletScreenScript->text);
    BulletScreenGO->setActive(true);  // the banner plays from its start
}

void UIController::Show_Loading_Scene(int orchardId) {
    // A message still waiting to appear would belong to the orchard being left, so its version is
    // made out of date first.
    ++postSessionMessageVersion;
    engine::Node* canvas = CANVAS ? CANVAS->node() : nullptr;
    if (!canvas) {
        engine::Log::tagged(engine::LogLevel::Warning, "UI", "No main canvas for the orchard loading overlay");
    } else {
        // One overlay at a time: a second move restarts it.
        if (LoadingSceneScript::me) engine::Node::destroyImmediate(LoadingSceneScript::me->node());
        // The target orchard is set before the overlay is built and switched on, and after the old
        // overlay has been destroyed.
        LoadingSceneScript::orchard_id() = orchardId;
        if (auto* overlay = LoadingSceneScript::build(canvas)) overlay->node()->setActive(true);
    }
    // The banner is cut off in either case, even when there is no canvas to put the overlay on.
    if (BulletScreenGO) BulletScreenGO->setActive(false);
}
