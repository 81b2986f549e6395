/*
 * Builds the turtle sheet and runs it for one walker at a time. create() makes the views once and
 * leaves them hidden; Open() pauses a walker, keeps it in petPathScript_ref and fills the views,
 * with RefreshStatus() choosing the buttons from the pet's state. The tap handlers fetch the
 * walker from that reference again and give up when it is null. isClose stops input once closing
 * has begun, and stepping_ does so while the camera glides to another turtle. Closing only hides
 * the sheet; onDisable() then lets the walker go, so the cleanup is the same whoever hid it.
 */
#include "app/pets/TurtleBottomModalScript.h"

#include <algorithm>
#include <vector>

#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/orchard/OrchardService.h"
#include "app/pets/TurtleActivity.h"
#include "app/pets/TurtleManager.h"
#include "app/pets/TurtleSprites.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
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
const Color kGo(0.30f, 0.62f, 0.36f);
const Color kGrey(0.78f, 0.78f, 0.76f);
const Color kPlay(0.96f, 0.62f, 0.14f);
// Added to the height of the hub's sheet above the content: 720 + 80 = 800.
constexpr float kHandleRoom = 80;
constexpr float kStepSeconds = 0.35f;
// World x range the camera may be sent to when stepping between turtles; a turtle at 18 is shown
// with the camera at 16.5.
constexpr float kCameraMin = -2.5f, kCameraMax = 16.5f;

// The labels start empty; Open, RefreshStatus and OpenInfo write their texts.
ui::Label* text(Node* parent, const char* name, float size, Color c, Vec2 pos, Vec2 box) {
    return ui::UiFactory::centredLabel(parent, name, "", size, c, pos, box);
}

// A rounded button of the sheet with an icon left of its label.
Node* sheetButton(Node* parent, const std::string& name, const std::string& label, const std::string& icon, Color c,
                  Vec2 pos, ui::Label** labelOut = nullptr) {
    ui::Button* b = ui::UiFactory::button(parent, name, "", {340, 130}, c);
    // Half the button's height of 130, which makes its ends full half circles.
    b->node()->getComponent<ui::Image>()->cornerRadius = 65;
    ui::RectTransform::of(b->node())->anchoredPosition = pos;
    if (Node* t = b->node()->find("Text")) {
        auto* l = t->getComponent<ui::Label>();
        l->setText(label);
        l->fontSize = 48;
        l->bold = true;
        l->color = Color::white();
        auto* rt = l->rectTransform();
        // With an icon the label moves 34 to the right to make room for it; without one it stays
        // centred.
        rt->anchoredPosition.x = icon.empty() ? 0 : 34;
        // Written only when the button has a "Text" child. Otherwise the caller's pointer keeps
        // its value, which is why RefreshStatus tests FeedText before using it.
        if (labelOut) *labelOut = l;
    }
    if (!icon.empty()) {
        ui::Image* i = ui::UiFactory::image(b->node(), "Icon", Color::white(), {76, 76});
        i->setSprite(icon);
        i->preserveAspect = true;
        // The icon lets taps through to the button beneath it.
        i->raycastTarget = false;
        i->rectTransform()->anchoredPosition = {-110, 0};
    }
    // Hidden until RefreshStatus picks the buttons that suit the pet.
    b->node()->setActive(false);
    return b->node();
}

// The tick on a button's corner: played today.
Node* doneMark(Node* button) {
    ui::Image* m = ui::UiFactory::image(button, "DoneMark", Color::white(), {64, 64});
    m->setSprite("turtles/sheet/done");
    m->raycastTarget = false;
    m->rectTransform()->anchoredPosition = {150, 50};
    m->node()->setActive(false);
    return m->node();
}

// Without a line break, find gives npos and substr returns the whole string.
std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// The id is held to 0..14, so 20 gives "orchard/fruit_14". create() asks for this once, while
// building the Feed button.
std::string fruitIcon() { return "orchard/fruit_" + std::to_string(std::clamp(Data_Plot::orchard_id, 0, 14)); }
}  // namespace

TurtleBottomModalScript* TurtleBottomModalScript::create(Node* parent) {
    Node* hubSheet = HubService::get().bottomSheetPanel();
    Node* n = Node::create(kName, hubSheet ? hubSheet : parent);
    auto* rt = ui::RectTransform::ensure(n);
    // Anchored to the parent's bottom edge at full width with the pivot at the bottom, so the
    // height extends upwards.
    rt->setAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->setHeight(kHeight);
    rt->anchoredPosition = {0, 0};
    auto* bg = n->addComponent<ui::Image>();
    // In the hub's sheet the sheet is the paper; the content only takes its taps.
    bg->color = hubSheet ? Color(1, 1, 1, 0) : Color(0.99f, 0.97f, 0.91f);
    bg->cornerRadius = 40;
    auto* s = n->addComponent<TurtleBottomModalScript>();
    s->inHub_ = hubSheet != nullptr;
    // In the hub the whole shared sheet counts as "on the sheet" for update(), including the strip
    // above this content; a tap there must not close it.
    s->tapRoot_ = hubSheet ? hubSheet : n;
    if (hubSheet) ui::RectTransform::of(hubSheet)->sizeDelta.y = kHeight + kHandleRoom;

    s->TurtleImage = ui::UiFactory::image(n, "TurtleImage", Color::white(), {220, 220});
    s->TurtleImage->preserveAspect = true;
    s->TurtleImage->raycastTarget = false;
    s->TurtleImage->rectTransform()->anchoredPosition = {-370, 120};
    s->NameText = text(n, "NameText", 56, kInk, {110, 270}, {560, 90});
    s->NameText->bold = true;
    s->BarText = text(n, "BarText", 42, kInk, {110, 185}, {620, 70});

    // The energy bar: a grey track, the fill growing from its left end.
    ui::Image* track = ui::UiFactory::image(n, "EnergyBar", Color(0.9f, 0.88f, 0.83f), {kBarWidth, 48});
    track->cornerRadius = 24;
    track->raycastTarget = false;
    track->rectTransform()->anchoredPosition = {130, 110};
    ui::Image* icon = ui::UiFactory::image(track->node(), "EnergyIcon", Color::white(), {64, 64});
    icon->setSprite("turtles/sheet/energy_icon");
    icon->raycastTarget = false;
    // The track's left end is at -300, so the icon's centre is at -344 and its right edge stops 12
    // short of the track.
    icon->rectTransform()->anchoredPosition = {-kBarWidth / 2 - 44, 0};
    s->FullImage = ui::UiFactory::image(track->node(), "FullImage", s->full_normal_color, {0, 48});
    s->FullImage->cornerRadius = 24;
    s->FullImage->raycastTarget = false;
    s->FullRTrans = s->FullImage->rectTransform();
    // Anchor and pivot both sit at the track's left middle, so a change of sizeDelta.x alone moves
    // the right end of the fill. A centred pivot would make it grow both ways.
    s->FullRTrans->anchorMin = s->FullRTrans->anchorMax = {0, 0.5f};
    s->FullRTrans->pivot = {0, 0.5f};
    s->FullRTrans->anchoredPosition = {0, 0};
    s->StatusText = text(n, "StatusText", 42, s->text_working_color, {110, 35}, {620, 70});

    // The three feed buttons share the left place, and the play, info and celebrate buttons share
    // the right one. RefreshStatus must therefore never leave two showing in the same place.
    const Vec2 left{-200, -170}, right{200, -170};
    s->FeedButtonGO = sheetButton(n, "FeedButton", "", fruitIcon(), kGo, left, &s->FeedText);
    s->FeedGreyButtonGO = sheetButton(n, "FeedGreyButton", engine::Localization::get("PetSheet/Full"), "", kGrey, left);
    s->FeedGreyNotEnoughGO = sheetButton(n, "FeedGreyNotEnough", engine::Localization::get("PetSheet/NotEnoughFruit"), "", kGrey, left);
    s->ActivityButton = sheetButton(n, "ActivityButton", engine::Localization::get("PetSheet/Play"), "turtles/sheet/play", kPlay, right);
    s->ActivityButtonDoneMark = doneMark(s->ActivityButton);
    s->ActivityButton_Grey = sheetButton(n, "ActivityButton_Grey", engine::Localization::get("PetSheet/Play"), "turtles/sheet/play", kGrey, right);
    s->ActivityButtonDoneMark_Grey = doneMark(s->ActivityButton_Grey);
    s->InfoButtonGO = sheetButton(n, "InfoButton", engine::Localization::get("PetSheet/Info"), "", Color(0.26f, 0.55f, 0.85f), right);
    s->CelebrateButtonGO = sheetButton(n, "CelebrateButton", engine::Localization::get("PetSheet/Celebrate"), "turtles/sheet/celebrate", kPlay, right);
    s->CelebrateButton_Grey = sheetButton(n, "CelebrateButton_Grey", engine::Localization::get("PetSheet/Celebrate"), "turtles/sheet/celebrate", kGrey, right);
    // A grey button says why it cannot be used; it does nothing.
    for (Node* grey : {s->FeedGreyButtonGO, s->FeedGreyNotEnoughGO, s->ActivityButton_Grey, s->CelebrateButton_Grey})
        grey->getComponent<ui::Button>()->interactable = false;

    auto arrow = [n](const char* name, float x, bool mirrored) {
        ui::Button* b = ui::UiFactory::button(n, name, "", {110, 110}, Color(0.95f, 0.92f, 0.84f));
        b->node()->getComponent<ui::Image>()->cornerRadius = 55;
        ui::Image* a = ui::UiFactory::image(b->node(), "Arrow", Color::white(), {64, 64});
        a->setSprite("turtles/sheet/arrow");
        a->raycastTarget = false;
        // Only the picture is flipped, not the button, so one sprite serves both directions.
        if (mirrored) a->node()->localScale = {-1, 1, 1};
        auto* rt = ui::RectTransform::of(b->node());
        // Inset from its own edge: the previous one from the left, the next from the right.
        rt->anchorMin = rt->anchorMax = {x > 0 ? 0.0f : 1.0f, 0.5f};
        rt->anchoredPosition = {x, 270};
        b->node()->setActive(false);
        return b;
    };
    ui::Button* prev = arrow("PrevButton", 150, true);
    ui::Button* next = arrow("NextButton", -150, false);
    s->PrevButton = prev->node();
    s->NextButton = next->node();

    // The explanation of a worker, a bubble over the sheet; a tap closes it.
    ui::Image* bubble = ui::UiFactory::image(n, "DetailBubble", Color(0.2f, 0.22f, 0.2f, 0.92f), {960, 220});
    bubble->cornerRadius = 36;
    // The centre lies 360 + 140 = 500 above the middle of this node; with a half height of 110,
    // the lower edge is at 390, 30 above the node's top.
    bubble->rectTransform()->anchoredPosition = {0, kHeight / 2 + 140};
    s->DetailBubble = bubble->node();
    s->TurtleDetailText = text(s->DetailBubble, "TurtleDetailText", 40, Color::white(), {0, 0}, {900, 180});
    s->TurtleDetailText->wordWrap = true;
    // OpenInfo fades the bubble in through this group's alpha.
    s->DetailBubble->addComponent<ui::CanvasGroup>();
    ui::Button* bubbleTap = s->DetailBubble->addComponent<ui::Button>();
    s->DetailBubble->setActive(false);

    s->FeedButtonGO->getComponent<ui::Button>()->onClick.add([s] { s->Feed(); });
    s->ActivityButton->getComponent<ui::Button>()->onClick.add([s] { s->DoActivity(); });
    s->CelebrateButtonGO->getComponent<ui::Button>()->onClick.add([s] { s->DoCelebrate(); });
    s->InfoButtonGO->getComponent<ui::Button>()->onClick.add([s] { s->OpenInfo(); });
    bubbleTap->onClick.add([s] { s->DetailBubble->setActive(false); });
    next->onClick.add([s] {
        s->NextOrPrevPet(true);
        SoundService::get().playEffect("click_2", 0.45f, 1);
    });
    prev->onClick.add([s] {
        s->NextOrPrevPet(false);
        SoundService::get().playEffect("click_2", 0.45f, 1);
    });
    n->setActive(false);
    return s;
}

// Asks for the whole hierarchy: in the hub this node's own flag may still be on while the shared
// sheet around it is hidden.
bool TurtleBottomModalScript::shown() const { return node()->activeInHierarchy(); }

// The hub's sheet is opened before the content is switched on, since the content cannot be seen
// inside a hidden parent.
void TurtleBottomModalScript::showNode(bool on) {
    if (on && inHub_) HubService::get().openBottomSheet();
    node()->setActive(on);
}

// Serves the first opening as well as a change of turtle while the sheet is up; in the second case
// it returns before touching the arrows and the sheet itself.
void TurtleBottomModalScript::Open(PetWalker& walker) {
    // The shared sheet shows this turtle, not a plot.
    if (inHub_)
        if (Node* plot = tapRoot_->find("PlotBottomModal")) plot->setActive(false);
    // An explanation left open would belong to the previous turtle.
    DetailBubble->setActive(false);
    tapBeside.reset();
    isClose = false;
    PetWalker* before = petPathScript_ref.get();
    // The previous walker must be set going here: its reference is overwritten below, and
    // onDisable resumes only the walker held last. Opening the same walker again skips this.
    if (before && before != &walker) {
        before->PlayOrPause(true);
        before->PlayPrevAnim();
    }
    petPathScript_ref = WalkerRef(&walker);
    walker.PlayOrPause(false);
    OrchardService::get().hideMarkers();
    if (TurtleManager* pets = TurtleManager::current()) pets->ShowOrHideMark_Turtle(true, &walker);

    const int petId = walker.pet_data_ref().pet_id;
    TurtleImage->setSprite(TurtleSprites::portrait(petId));
    NameText->setText(ObjectInSceenInfo::GetTurtleText(petId));
    // Zero seconds sets the bar at once, so it does not glide from the previous turtle's energy.
    RefreshStatus(0);
    if (shown()) return;
    TurtleManager* pets = TurtleManager::current();
    // The arrows need at least two walkers to step between. The count is taken when the sheet
    // opens, not on each step.
    const bool several = pets && pets->walkerCount() > 1;
    NextButton->setActive(several);
    PrevButton->setActive(several);
    showNode(true);
}

// Can be called at any time: it reads the pet and the fruit afresh and sets each button on or off.
// `animTime` is the seconds the energy bar takes to reach its new width; 0 jumps there.
void TurtleBottomModalScript::RefreshStatus(float animTime) {
    PetWalker* w = petPathScript_ref.get();
    if (!w) return;
    Data_Pet& pet = w->pet_data_ref();
    const PetFeeding::Offer offer = PetFeeding::Offered(pet, DBManager::GetFruit(-1));
    feed_num = offer.feed_num;
    feed_state = offer.state;
    BarText->setText(engine::Localization::format("PetSheet/Energy", pet.satiety_text()));
    // A satiety_percent() of 0.5 gives a fill 300 wide in the track of 600.
    const float width = pet.satiety_percent() * kBarWidth;
    // A width tween still running from an earlier refresh would go on overwriting the width set
    // below.
    engine::killTweens(FullImage->node());
    if (animTime > 0)
        tween(ui::tweenSizeDelta(FullRTrans, {width, FullRTrans->sizeDelta.y}, animTime));
    else
        FullRTrans->sizeDelta.x = width;
    FullImage->node()->setActive(pet.satiety_val > 0);

    // The offer has a single state, so at most one of these three shows.
    FeedButtonGO->setActive(offer.state == PetFeeding::State::Ready);
    FeedGreyButtonGO->setActive(offer.state == PetFeeding::State::Full);
    FeedGreyNotEnoughGO->setActive(offer.state == PetFeeding::State::Short);
    if (FeedText) FeedText->setText("X " + Utilities::FormatQuantity(feed_num));

    // Cleared first because the last turtle shown may have been of another kind; the branches
    // below switch on only what applies.
    for (Node* n : {ActivityButton, ActivityButtonDoneMark, ActivityButton_Grey, ActivityButtonDoneMark_Grey, InfoButtonGO,
                    CelebrateButtonGO, CelebrateButton_Grey})
        n->setActive(false);
    StatusText->node()->setActive(false);
    // Workers have no game, so this branch shows their status line with the info or celebrate
    // button and returns before the play buttons.
    if (Data_Pet::CheckIsPassive(pet.pet_id)) {
        const bool awake = pet.satiety_val != 0;
        StatusText->setText(engine::Localization::get(awake ? "PetSheet/Working" : "PetSheet/Resting"));
        StatusText->color = awake ? text_working_color : text_sleeping_color;
        StatusText->node()->setActive(true);
        if (pet.pet_id == Data_Pet::Pet_Graduate) (awake ? CelebrateButtonGO : CelebrateButton_Grey)->setActive(true);
        else InfoButtonGO->setActive(true);
        FullImage->color = pet.CanWork() ? full_normal_color : full_gray_color;
        return;
    }
    // CanPlay() picks the coloured or the grey button; IsPlay() only adds the tick, to whichever
    // of the two is showing.
    const bool canPlay = pet.CanPlay();
    (canPlay ? ActivityButton : ActivityButton_Grey)->setActive(true);
    if (pet.IsPlay()) (canPlay ? ActivityButtonDoneMark : ActivityButtonDoneMark_Grey)->setActive(true);
    FullImage->color = canPlay ? full_normal_color : full_gray_color;
}

void TurtleBottomModalScript::Feed() {
    PetWalker* w = petPathScript_ref.get();
    if (!w || isClose) return;
    Data_Pet& pet = w->pet_data_ref();
    // The offer is worked out again at the tap, since fruit or energy may have changed since the
    // last refresh. If it is no longer Ready, nothing is spent and the buttons are corrected.
    if (PetFeeding::Offered(pet, DBManager::GetFruit(-1)).state != PetFeeding::State::Ready) {
        RefreshStatus(0);
        return;
    }
    SoundService::get().playEffect("cronch", 0.2f, 1);
    // A sleeping god turtle re-times the shown fruit before it wakes.
    if (pet.pet_id == Data_Pet::Pet_God && !pet.CanWork()) OrchardService::get().godUpdateAllShowTime();
    w->EatEffect();
    const int fed = PetFeeding::Feed(pet);
    // Shows the amount Feed() reports, not the one on the button: 3 fed shows as -3, and 0 shows
    // nothing.
    if (fed > 0) OrchardService::get().showFruitChange(-fed);
    // Must come after the feeding, so that the bar glides to the new energy and the next offer is
    // shown.
    RefreshStatus(0.1f);
    if (fed > 0 && pet.satiety_val >= Data_Pet::full_max) {
        // The delayed call holds its own reference: within 0.3 s the sheet may have moved to
        // another turtle or the walker may be gone.
        WalkerRef ref = petPathScript_ref;
        after(0.3, [ref] {
            if (PetWalker* p = ref.get()) p->RefreshSatietyVisual();
        });
    }
}

void TurtleBottomModalScript::DoActivity() {
    PetWalker* w = petPathScript_ref.get();
    if (!w || isClose || !w->pet_data_ref().CanPlay()) return;
    // The sheet closes only after a successful launch; otherwise it stays open as it was.
    if (!TurtleActivity::Launch(*w)) return;
    CheckAndCloseBottomModal();
}

void TurtleBottomModalScript::DoCelebrate() {
    PetWalker* w = petPathScript_ref.get();
    if (!w || isClose || w->pet_data_ref().pet_id != Data_Pet::Pet_Graduate) return;
    // `w` is not used after this, as closing the sheet drops the walker reference.
    CheckAndCloseBottomModal();
    HubService::get().playCelebration();
    HubService::get().showBulletScreen(ObjectInSceenInfo::GetLanguage("畢業快樂"));
    if (TurtleManager* pets = TurtleManager::current()) pets->AllPetCelebrate();
}

void TurtleBottomModalScript::OpenInfo() {
    PetWalker* w = petPathScript_ref.get();
    if (!w) return;
    SoundService::get().playEffect("pop_cork4", 1, 0.6f);
    TurtleDetailText->setText(firstLine(ObjectInSceenInfo::GetTurtleInfoText(w->pet_data_ref().pet_id)));
    DetailBubble->setActive(true);
    auto* cg = DetailBubble->getComponent<ui::CanvasGroup>();
    // Each tap on the info button starts the fade from invisible again.
    cg->alpha = 0;
    tween(ui::tweenAlpha(cg, 1, 0.2f));
}

// Glides the camera to the neighbour and only then opens the sheet for it. Until the glide ends,
// the old turtle stays on the sheet and further steps are refused.
void TurtleBottomModalScript::NextOrPrevPet(bool next) {
    PetWalker* from = petPathScript_ref.get();
    if (!from || stepping_ || isClose) return;
    TurtleManager* pets = TurtleManager::current();
    PetWalker* target = pets ? pets->GetNextOrPrevPetScript(from->pet_data_ref().pet_id, next) : nullptr;
    if (!target || target == from) return;
    stepping_ = true;
    // Input is blocked and camera dragging is off for the length of the glide. endStep() undoes
    // both, so every way out of a step has to reach it.
    HubService::get().block(true);
    OrchardService::get().setTouchCamera(false);
    OrchardService::get().hideMarkers();
    // The wait below uses the time the camera move returns, not kStepSeconds itself.
    const float glide = OrchardService::get().moveCameraToCellX(std::clamp(target->worldX(), kCameraMin, kCameraMax),
                                                                 kStepSeconds);
    WalkerRef ref(target);
    after(glide, [this, ref] {
        // Input is given back before the target is looked up, so it returns even if that walker
        // has gone; the sheet then stays on the old turtle.
        endStep();
        if (PetWalker* t = ref.get()) Open(*t);
    });
}

// Called from the glide's end, onDisable and onDestroy. The guard lets only the first call after a
// step act, so the later ones cannot lift a block that someone else has set.
void TurtleBottomModalScript::endStep() {
    if (!stepping_) return;
    stepping_ = false;
    HubService::get().block(false);
    OrchardService::get().setTouchCamera(true);
}

void TurtleBottomModalScript::CheckAndCloseBottomModal() {
    if (isClose) return;
    // Set before hiding, so a second close request or a late tap on a button does nothing.
    isClose = true;
    if (inHub_) HubService::get().closeBottomSheet();
    else showNode(false);
}

void TurtleBottomModalScript::update() {
    if (isClose || stepping_) return;
    // While the hub blocks input, presses are not followed at all.
    if (HubService::get().blocked()) return;
    using Press = TapBesideSheet::Press;
    auto& input = engine::Engine::current().service<engine::Input>();
    const bool close = tapBeside.step(input, static_cast<float>(engine::Engine::current().time().deltaTime), [&] {
        if (TapBesideSheet::pointerOver(input, tapRoot_)) return Press::OnSheet;
        engine::Node* hit = TapBesideSheet::pointerHit(input);
        // The pointer may hit a child of the turtle, so the walker is searched for up through its
        // parents.
        const bool turtle = hit && hit->getComponentInParent<PetWalker>();
        return turtle || OrchardService::get().pressBeganOnPlotOrTurtle() ? Press::OnPlotOrTurtle : Press::Beside;
    });
    // The press's mark is spent with its release, whoever's it was.
    if (input.pointerUpThisFrame()) OrchardService::get().markPressOnPlotOrTurtle(false);
    // Closing waits until step() has read the press's mark and a release has cleared it.
    if (close) CheckAndCloseBottomModal();
}

void TurtleBottomModalScript::onDisable() {
    // Closed, by whoever closed the sheet: the turtle walks on.
    isClose = true;
    // Hiding the sheet during a glide must still give input and the camera back. This stands
    // before the quitting check, so it runs in that case too.
    endStep();
    if (DetailBubble) DetailBubble->setActive(false);
    if (auto* e = engine::Engine::currentOrNull(); e && e->isQuitting()) return;
    // Matches the pause made in Open(); without it the turtle would stand still after the sheet is
    // gone.
    if (PetWalker* w = petPathScript_ref.get()) {
        w->PlayOrPause(true);
        w->PlayPrevAnim();
    }
    // From here until the next Open(), the tap handlers find no walker and return.
    petPathScript_ref.reset();
}

void TurtleBottomModalScript::onDestroy() { endStep(); }
