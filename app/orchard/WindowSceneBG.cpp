/*
 * Lets the player choose the scenery and the music of the current orchard, with each choice
 * applied as it is made. build() makes two independent toggle groups whose listeners lead to
 * OnBackgroundToggle() and OnMusicToggle(). A background is changed behind a veil, with a cover
 * blocking touches. A track other than 0 first goes through a check of the music pack, which may
 * lead to a download dialog. Both choices are stored as a digit per orchard in a GameManager
 * string and saved through StoreService. Late answers are matched by musicSelectionSession, which
 * onEnable() and EndMusicSelectionSession() advance.
 */
#include "app/orchard/WindowSceneBG.h"

#include <string>

#include "app/cloud/CloudService.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/SceneryDigits.h"
#include "app/core/StoreService.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/sound/SoundService.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/ToggleScript.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Localization;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

constexpr const char* kTag = "SceneBG";

const Color kPaper{0.98f, 0.97f, 0.93f};
const Color kCard{1, 1, 1};
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kMuted{0.47f, 0.50f, 0.47f};
const Color kLeaf{0.30f, 0.62f, 0.36f};
const Color kHighlight{1.0f, 0.96f, 0.80f};
// One colour a track, so the list reads at a glance.
const Color kTrackColours[WindowSceneBG::kTracks] = {
    {0.38f, 0.70f, 0.36f}, {0.30f, 0.60f, 0.85f}, {0.55f, 0.72f, 0.90f}, {0.93f, 0.55f, 0.35f},
    {0.90f, 0.70f, 0.25f}, {0.45f, 0.50f, 0.72f}, {0.55f, 0.76f, 0.40f}, {0.35f, 0.75f, 0.78f},
    {0.40f, 0.42f, 0.62f}, {0.90f, 0.42f, 0.45f}};
// The index is the background's number, the same one that picks the label term and is stored as
// the orchard's digit, so reordering the pictures alone would mismatch them.
constexpr const char* kThumbs[WindowSceneBG::kBackgrounds] = {"scenery/Thumb_Sunset", "scenery/Thumb_Lighthouse",
                                                              "scenery/Thumb_SnowSun", "scenery/Thumb_Countryside"};

constexpr float kPanelH = 1560;
constexpr float kThumb = 240, kThumbGap = 33;
constexpr float kTrackW = 500, kTrackH = 120, kTrackGap = 15;

// Both anchors are the same point, so `size` is the real size and `pos` the distance from that
// point to the pivot.
void place(ui::RectTransform* rt, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}

// `y` is measured down from the top of the panel's content, so it is negative.
ui::Label* heading(Node* panel, const char* name, const char* term, float y) {
    ui::Label* l = ui::UiFactory::label(panel, name, Localization::get(term), 44, kMuted);
    l->bold = true;
    l->wordWrap = false;
    l->vAlign = ui::VAlign::Middle;
    place(l->rectTransform(), {0, 1}, {0, 1}, {60, y}, {1000, 60});
    return l;
}

// A toggle of the group: its tap area, what shows while on, its name.
struct Built {
    // Plain pointers to components on the toggle's node. The caller still has to fill in the
    // look's GO_ON, text and, where there is one, GO_OFF.
    ui::Toggle* toggle;
    ToggleScript* look;
};

Built toggleAt(Node* parent, ui::ToggleGroup* group, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = ui::UiFactory::node(parent, name);
    place(ui::RectTransform::of(n), {0, 1}, {0, 1}, pos, size);
    auto* hit = n->addComponent<ui::Image>();
    // Invisible, but it gives the whole toggle area something to touch; the pictures laid over it
    // let touches through.
    hit->color = Color::clear();
    auto* t = n->addComponent<ui::Toggle>();
    t->targetGraphic = hit;
    t->setGroup(group);
    auto* look = n->addComponent<ToggleScript>();
    look->toggle = t;
    look->color_ON = kInk;
    look->color_OFF = kMuted;
    return {t, look};
}

// The tick of the toggle that is on, drawn over everything else of it: the
// toggle shows it only while on.
void check(ui::Toggle* t, Vec2 anchor, Vec2 pos) {
    ui::Image* badge = ui::UiFactory::image(t->node(), "Check", Color::white(), {64, 64});
    badge->setSprite("hub/Check_Badge");
    // Without this the tick would catch touches meant for the toggle beneath it.
    badge->raycastTarget = false;
    place(badge->rectTransform(), anchor, {0.5f, 0.5f}, pos, {64, 64});
    t->graphic = badge;
}

}  // namespace

Node* WindowSceneBG::build(Node* parent) {
    Node* root = Node::create("scenebg", parent);
    // Inactive until it is shown, so onEnable() does not open a music session while the toggles
    // are still being made.
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    auto* w = root->addComponent<WindowSceneBG>();

    // The veil hides the scenery while it changes; the panel stays in view.
    ui::Image* veil = ui::UiFactory::image(root, "LoadingCG", kPaper);
    // Created before the panel, so it covers the scenery but is drawn under the panel.
    veil->rectTransform()->stretch();
    w->loadingCG = veil->node()->addComponent<ui::CanvasGroup>();
    w->loadingCG->alpha = 0;
    veil->node()->setActive(false);

    // The upper part of the screen keeps showing the orchard's scenery, so a
    // choice is seen as it is made.
    ui::Image* panel = ui::UiFactory::image(root, "Panel", kPaper);
    panel->cornerRadius = 60;
    auto* prt = panel->rectTransform();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 0};
    prt->pivot = {0.5f, 0};
    // The panel reaches 60 below the screen edge, as far as its corner radius, so only the upper
    // corners look round. It is made 60 taller to make up for it, and the content node below
    // leaves those 60 out again.
    prt->anchoredPosition = {0, -60};
    prt->sizeDelta = {0, kPanelH + 60};
    Node* p = ui::UiFactory::node(panel->node(), "Content");
    ui::RectTransform::of(p)->stretch(0, 60, 0, 0);

    ui::Label* title = ui::UiFactory::label(p, "Title", Localization::get("UI/Window_scenebg"), 64, kInk);
    title->bold = true;
    title->hAlign = ui::HAlign::Center;
    title->vAlign = ui::VAlign::Middle;
    auto* trt = title->rectTransform();
    trt->anchorMin = {0, 1};
    trt->anchorMax = {1, 1};
    trt->pivot = {0.5f, 1};
    trt->anchoredPosition = {0, -40};
    trt->sizeDelta = {-120, 100};

    heading(p, "Heading_Scenery", "OrchardScenery/Heading_Scenery", -160);
    auto* bgGroup = p->addComponent<ui::ToggleGroup>();
    for (int i = 0; i < kBackgrounds; ++i) {
        // Thumbnails start at 33, 306, 579 and 852. The last ends at 1092, which leaves the same
        // 33 to the edge of a layout 1125 wide.
        const float x = kThumbGap + i * (kThumb + kThumbGap);
        // The extra 80 below the picture holds the name, so a tap on the name chooses the scenery
        // too.
        Built b = toggleAt(p, bgGroup, "BG_Toggle_" + std::to_string(i), {x, -235}, {kThumb, kThumb + 80});
        Node* n = b.toggle->node();
        // Made before the picture and 24 larger, so it shows as a border of 12 around it. The look
        // shows it only while the toggle is on.
        ui::Image* frame = ui::UiFactory::image(n, "On", kLeaf, {kThumb + 24, kThumb + 24});
        frame->cornerRadius = 34;
        frame->raycastTarget = false;
        place(frame->rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -kThumb / 2}, {kThumb + 24, kThumb + 24});
        ui::Image* thumb = ui::UiFactory::image(n, "Picture", Color::white(), {kThumb, kThumb});
        thumb->setSprite(thumbnail(i));
        thumb->raycastTarget = false;
        place(thumb->rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {kThumb, kThumb});
        check(b.toggle, {1, 1}, {-2, 10});
        ui::Label* name = ui::UiFactory::label(n, "Label", Localization::get("OrchardScenery/Scenery_" + std::to_string(i)),
                                               40, kMuted);
        name->hAlign = ui::HAlign::Center;
        name->vAlign = ui::VAlign::Middle;
        name->wordWrap = false;
        place(name->rectTransform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {kThumb + 30, 64});
        b.look->GO_ON = frame->node();
        b.look->text = name;
        // The position in TGs is the background's number; start() depends on that when it marks
        // the stored choice.
        w->TGs.push_back(b.toggle);
        b.toggle->onValueChanged.add([w, i](bool on) { w->OnBackgroundToggle(i, on); });
    }

    heading(p, "Heading_Music", "OrchardScenery/Heading_Music", -600);
    auto* musicGroupNode = ui::UiFactory::node(p, "Music");
    ui::RectTransform::of(musicGroupNode)->stretch();
    // The tracks have a group on a node of their own, so choosing a track does not switch off the
    // chosen scenery.
    auto* musicGroup = musicGroupNode->addComponent<ui::ToggleGroup>();
    for (int m = 0; m < kTracks; ++m) {
        // Even tracks go to the left column at 45, odd ones to the right at 580. The whole-number
        // division puts two tracks in a row: track 5 is in row 2, at y -675 - 2 * 135 = -945.
        const float x = m % 2 == 0 ? 45 : 1125 - 45 - kTrackW;
        const float y = -675 - (m / 2) * (kTrackH + kTrackGap);
        Built b = toggleAt(musicGroupNode, musicGroup, "BGM_Toggle_" + std::to_string(m), {x, y}, {kTrackW, kTrackH});
        Node* n = b.toggle->node();
        // Two cards of the same size lie on top of each other; the look swaps them by state.
        ui::Image* off = ui::UiFactory::image(n, "Off", kCard);
        off->cornerRadius = 30;
        off->raycastTarget = false;
        off->rectTransform()->stretch();
        ui::Image* on = ui::UiFactory::image(n, "On", kHighlight);
        on->cornerRadius = 30;
        on->raycastTarget = false;
        on->rectTransform()->stretch();
        ui::Image* chip = ui::UiFactory::image(n, "Chip", kTrackColours[m], {88, 88});
        chip->cornerRadius = 26;
        chip->raycastTarget = false;
        place(chip->rectTransform(), {0, 0.5f}, {0, 0.5f}, {16, 0}, {88, 88});
        ui::Image* note = ui::UiFactory::image(chip->node(), "Note", Color::white(), {64, 64});
        note->setSprite("hub/Icon_MusicNote");
        note->raycastTarget = false;
        place(note->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
        ui::Label* name = ui::UiFactory::label(n, "Label", Localization::get("OrchardScenery/Music_" + std::to_string(m)), 40,
                                               kMuted);
        name->vAlign = ui::VAlign::Middle;
        name->wordWrap = false;
        place(name->rectTransform(), {0, 0.5f}, {0, 0.5f}, {124, 0}, {kTrackW - 200, 80});
        check(b.toggle, {1, 0.5f}, {-50, 0});
        b.look->GO_ON = on->node();
        b.look->GO_OFF = off->node();
        b.look->text = name;
        // The position in TGs2 is the track's number, which markTrack() uses as an index.
        w->TGs2.push_back(b.toggle);
        b.toggle->onValueChanged.add([w, m](bool isOn) { w->OnMusicToggle(m, isOn); });
    }

    ui::Button* close = ui::UiFactory::button(p, "Close_Button", Localization::get("UI/Close"), {420, 130}, kLeaf);
    place(ui::RectTransform::of(close->node()), {0.5f, 0}, {0.5f, 0}, {0, 60}, {420, 130});
    w->CloseButton = close;
    // Ours runs before the full window's own close (listeners run in order).
    close->onClick.add([w] { w->OnClose(); });
    auto* full = root->addComponent<FullWindowScript>();
    full->closeButton = close;
    // The orchard's scenery and music stay: they are what is being chosen.
    full->isCloseScene = false;
    full->isCloseFrontScene = false;
    full->isFadeBGM = false;

    // The cover takes every touch while the scenery changes.
    ui::Image* cover = ui::UiFactory::image(root, "CoverGO", Color::clear());
    // Created last, so it lies over the panel as well and can stop taps on the toggles and the
    // close button.
    cover->rectTransform()->stretch();
    w->CoverGO = cover->node();
    w->CoverGO->setActive(false);
    return root;
}

void WindowSceneBG::start() {
    // No track has been chosen yet, so closing now logs nothing.
    hasChangedBGM = false;
    if (CoverGO) CoverGO->setActive(false);
    if (loadingCG) {
        loadingCG->alpha = 0;
        loadingCG->node()->setActive(false);
    }
    const int shown = SceneryDigits::digitOf(GameManager::orchardSceneBG, Data_Plot::orchard_id, kBackgrounds);
    // Set without notifying, because showing the stored choice must not run OnBackgroundToggle()
    // as if the player had tapped.
    for (int i = 0; i < static_cast<int>(TGs.size()); ++i) TGs[static_cast<size_t>(i)]->setIsOnWithoutNotify(i == shown);
    refresh(TGs);
    RestoreSelectedToggle();
}

void WindowSceneBG::onEnable() {
    isMusicRequestPending = false;
    isMusicSelectionOpen = true;
    // A new number for each opening, so an answer to a request from an earlier one no longer
    // matches.
    ++musicSelectionSession;
    // Zero means not subscribed; the check keeps a second enable from adding another subscription.
    if (resetSubscription_ == 0) {
        engine::Handle<WindowSceneBG> self(this);
        resetSubscription_ = SoundService::get().subscribeMusicChoiceReset([self](int orchardId) {
            if (self) self->OnBGMSelectionReset(orchardId);
        });
    }
    // Reads the stored track again, as it may have changed while the window was hidden and not
    // subscribed.
    RestoreSelectedToggle();
}

void WindowSceneBG::onDisable() {
    if (resetSubscription_ != 0) SoundService::get().unsubscribeMusicChoiceReset(resetSubscription_);
    // Back to zero so that the next onEnable() subscribes again.
    resetSubscription_ = 0;
    // OnClose() ends the session too, but this also covers the window being hidden some other way.
    // Ending it twice only moves the number on once more.
    EndMusicSelectionSession();
}

// Brings the look in line with the state after toggles were set without notifying.
void WindowSceneBG::refresh(const std::vector<ui::Toggle*>& toggles) {
    for (ui::Toggle* t : toggles)
        if (auto* look = t->getComponent<ToggleScript>()) look->Switch_ON_OFF(t->isOn());
}

// Puts the highlight back on the stored track, whatever was tapped; used on opening, after a
// cancelled download and after a reset.
void WindowSceneBG::RestoreSelectedToggle() {
    markTrack(SceneryDigits::digitOf(GameManager::orchardSceneBGM, Data_Plot::orchard_id, kTracks, "music"));
}

void WindowSceneBG::markTrack(int d) {
    // A number without a toggle leaves the current marks alone.
    if (d < 0 || d >= static_cast<int>(TGs2.size())) return;
    // The chosen one first: the group refuses to leave none on.
    TGs2[static_cast<size_t>(d)]->setIsOnWithoutNotify(true);
    for (int m = 0; m < static_cast<int>(TGs2.size()); ++m)
        if (m != d) TGs2[static_cast<size_t>(m)]->setIsOnWithoutNotify(false);
    refresh(TGs2);
}

void WindowSceneBG::OnBackgroundToggle(int index, bool on) {
    // The toggle being switched off reports as well; only the one going on counts. The background
    // already shown needs no change.
    if (!on || index == GameManager::sceneBG) return;
    SoundService::get().playClick();
    // Raised before the fade starts, so no second choice can come in while this one is under way.
    if (CoverGO) CoverGO->setActive(true);
    if (!loadingCG) return;
    loadingCG->node()->setActive(true);
    loadingCG->alpha = 0;
    // The change waits until the veil is opaque. With 0.5 to fade in, a wait of 0.6 and 0.6 to
    // fade out, the cover stays for about 1.7 seconds.
    tween(ui::tweenAlpha(loadingCG, 1, 0.5f)).onComplete([this, index] {
        const int orchard = Data_Plot::orchard_id;
        const std::string next = SceneryDigits::withDigit(GameManager::orchardSceneBG, orchard, index);
        // Saves only if the digit really changed. The new string is in GameManager before the
        // calls below, which are given just the orchard number.
        if (next != GameManager::orchardSceneBG) {
            GameManager::orchardSceneBG = next;
            StoreService::get().saveUserValue("orchardSceneBG", next);
        }
        HubService::get().changeSceneBackground(orchard);
        OrchardService::get().loadPlots(orchard);
        // The veil is held for 0.6 before it fades, which gives the new scenery and plots time to
        // appear behind it.
        tween(ui::tweenAlpha(loadingCG, 0, 0.6f).setDelay(0.6f)).onComplete([this] {
            if (CoverGO) CoverGO->setActive(false);
            loadingCG->alpha = 0;
            loadingCG->node()->setActive(false);
        });
    });
}

void WindowSceneBG::OnMusicToggle(int musicId, bool on) {
    // Ignores the toggle going off, and a tap on the track that is already the current one.
    if (!on || musicId == GameManager::sceneBGM) return;
    // One pack check at a time: the toggles keep showing the track it is for.
    if (isMusicRequestPending) return markTrack(pendingMusicId_);
    // Track 0 is applied at once, without the pack check.
    if (musicId == 0) return ApplyMusicSelection(0);
    // Remembered for the line above that handles taps during a check: with track 4 pending, a tap
    // on 7 puts the mark back on 4.
    pendingMusicId_ = musicId;
    // The answer may come after the window is gone, so both callbacks go through a handle.
    engine::Handle<WindowSceneBG> self(this);
    EnsureMusicPackDownloaded(
        [self, musicId] {
            if (self) self->ApplyMusicSelection(musicId);
        },
        [self] {
            if (self) self->RestoreSelectedToggle();
        });
}

void WindowSceneBG::EnsureMusicPackDownloaded(std::function<void()> ready, std::function<void()> cancelled) {
    // When the session is closed or a check is already running, neither callback is called.
    if (!IsMusicSelectionSessionActive(musicSelectionSession) || isMusicRequestPending) return;
    // Set before the routine starts, because the routine is what clears it; setting it afterwards
    // could undo that.
    isMusicRequestPending = true;
    startRoutine(CheckMusicPackCache(musicSelectionSession, std::move(ready), std::move(cancelled)));
}

// The session number and the callbacks are taken by value, so the routine keeps its own copies
// while it waits and can compare the number afterwards.
engine::Routine WindowSceneBG::CheckMusicPackCache(int session, std::function<void()> ready,
                                                   std::function<void()> cancelled) {
    // Starts at -1, so an answer that never arrives reads as unknown and not as 0, which means
    // there is nothing to download.
    int64_t size = -1;
    co_await SoundService::get().musicPackDownloadSize([&size](int64_t bytes) { size = bytes; });
    // Leaves the pending flag alone: ending the session has already cleared it, and by now it may
    // belong to a check of a newer session.
    if (!IsMusicSelectionSessionActive(session)) co_return;
    isMusicRequestPending = false;
    // Nothing left to fetch, so the choice goes ahead without the dialog.
    if (size == 0) {
        if (ready) ready();
        co_return;
    }
    if (size < 0)
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "the music pack's size is unknown; the download dialog asks");
    // The request is described in shared static fields, so they must be filled before the dialog
    // is opened at the end. The list of other packs is emptied so that only the music is asked
    // for.
    DownloadSoundRequest::downloadMusicPack = true;
    DownloadSoundRequest::downloadPacks.clear();
    engine::Handle<WindowSceneBG> self(this);
    DownloadSoundRequest::OnDownloadResult = [self, session, ready, cancelled](bool ok) {
        // The dialog calls a copy of this handler, so clearing it here is safe.
        const auto onReady = ready;
        const auto onCancelled = cancelled;
        // Dropped before either callback runs, so one result is handled once and a callback may
        // set up a new request.
        DownloadSoundRequest::OnDownloadResult = nullptr;
        // The handle is tested first, since the session can only be asked of a window that still
        // exists.
        if (!self || !self->IsMusicSelectionSessionActive(session)) {
            engine::Log::tagged(engine::LogLevel::Info, kTag, "a music pack result came after the picker closed; dropped");
            return;
        }
        // Success applies the track; a failure or refusal moves the mark back to the stored one.
        if (ok) {
            if (onReady) onReady();
        } else if (onCancelled) {
            onCancelled();
        }
    };
    HubService::get().openDownloadSound();
}

// A request made in session 3 fails here once the session has ended, which makes the number 4, and
// still fails after reopening, which makes it 5. The open flag alone could not tell the two
// openings apart.
bool WindowSceneBG::IsMusicSelectionSessionActive(int session) const {
    return isActiveAndEnabled() && isMusicSelectionOpen && session == musicSelectionSession;
}

void WindowSceneBG::ApplyMusicSelection(int musicId) {
    auto& sound = SoundService::get();
    // Checked again here because the choice may arrive long after the tap, by way of the download.
    if (!IsMusicSelectionSessionActive(musicSelectionSession) || !sound.musicReady()) return;
    sound.playClick();
    const int orchard = Data_Plot::orchard_id;
    const std::string next = SceneryDigits::withDigit(GameManager::orchardSceneBGM, orchard, musicId);
    // Writes to the store only when the digit differs from the one already kept.
    if (next != GameManager::orchardSceneBGM) {
        GameManager::orchardSceneBGM = next;
        StoreService::get().saveUserValue("orchardSceneBGM", next);
    }
    // Tells OnClose() that there is a choice to log.
    hasChangedBGM = true;
    markTrack(musicId);
    sound.setMusicChoicePreview(true);
    // Is given the orchard, not the track, so the new digit has to be stored before this call.
    sound.startMusic(orchard);
}

void WindowSceneBG::EndMusicSelectionSession() {
    isMusicRequestPending = false;
    isMusicSelectionOpen = false;
    // Makes every check or download still on its way out of date, so its answer is dropped.
    ++musicSelectionSession;
    // Ends the preview that ApplyMusicSelection() turned on.
    SoundService::get().setMusicChoicePreview(false);
}

void WindowSceneBG::OnBGMSelectionReset(int orchardId) {
    // A reset of another orchard does not touch the marks, which show only the current one.
    if (orchardId == Data_Plot::orchard_id) RestoreSelectedToggle();
}

void WindowSceneBG::OnClose() {
    EndMusicSelectionSession();
    // Closing without having applied a track logs nothing.
    if (!hasChangedBGM) return;
    // Logs the track kept at the end, not each one tried: after 3 and then 5, only "bgm_change_5"
    // is counted.
    const int digit = SceneryDigits::digitOf(GameManager::orchardSceneBGM, Data_Plot::orchard_id, kTracks, "music");
    CloudService::get().logEventCounter("bgm_change_" + std::to_string(digit));
    // Cleared so that the same choice is not counted again at the next closing.
    hasChangedBGM = false;
}

// A number outside the range, such as -1, gives the first picture and never reads past the table.
const char* WindowSceneBG::thumbnail(int n) { return kThumbs[n >= 0 && n < kBackgrounds ? n : 0]; }
