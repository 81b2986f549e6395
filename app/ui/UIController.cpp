/*
 * Opens, stacks and closes the app's windows. A key is looked up in the window table and its kind
 * picks the path: full windows are made at once, while halves, activities and right panels load in
 * the background and are finished by update(), unless a half is a kept dialog that is built once
 * and then shown and hidden. Queued popups come one at a time, each one's end starting the next.
 * Delayed callbacks mostly go through the static pointer `me`, which is cleared on destruction,
 * and two blockers hold off taps while something is on its way.
 */
#include "app/ui/UIController.h"

#include <algorithm>

#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/PlaceholderPage.h"
#include "app/ui/PostSessionGate.h"
#include "app/ui/StartupPopups.h"
#include "app/learning/CourseService.h"
#include "app/messages/MessagesService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/core/StoreService.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Handle;
using engine::Log;
using engine::LogLevel;
using engine::Node;
using engine::PrefabHandle;
using engine::TweenManager;
namespace ui = engine::ui;

namespace {
// A static inside the function is made on first use, so dialogs can be registered from other
// files' static initialisers whatever order those run in.
std::vector<std::pair<std::string, UIController::DialogBuilder>>& keptBuilders() {
    static std::vector<std::pair<std::string, UIController::DialogBuilder>> builders;
    return builders;
}
}  // namespace

// Registering a key again replaces its builder, but a dialog that was already built stays as it
// is.
void UIController::registerKeptDialog(const std::string& key, DialogBuilder build) {
    auto& all = keptBuilders();
    for (auto& [k, b] : all)
        if (k == key) {
            b = std::move(build);
            return;
        }
    all.emplace_back(key, std::move(build));
}

Node* UIController::keptDialog(const std::string& key) const {
    for (const auto& [k, h] : keptDialogs_)
        if (k == key) return h.get();
    return nullptr;
}

// False means that no builder exists for the key and the caller should load a prefab instead. True
// means the request was dealt with here, even when building failed; a popup then reports its
// failure so the queue does not wait for it.
bool UIController::openKeptDialog(const std::string& key, bool popup) {
    const auto& all = keptBuilders();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& kb) { return kb.first == key; });
    if (it == all.end() || !it->second) return false;
    // Without this, a dialog that hid itself this frame and is shown again now would stand on the
    // stack twice.
    pruneHiddenKeptDialogs();  // hidden since the last frame: it left the stack
    Node* n = keptDialog(key);
    if (!n && HALF_TRANS) {
        n = it->second(HALF_TRANS);
        if (n) {
            n->setName(key);
            keptDialogs_.emplace_back(key, Handle<Node>(n));
        }
    }
    if (!n) {
        Log::tagged(LogLevel::Warning, "UI", "Window \"" + key + "\" could not be made");
        if (popup) popupFinished(false);
        return true;
    }
    // A dialog already showing keeps its run; the new request waits for it.
    if (n->activeSelf()) {
        if (popup) popupFinished(false);
        return true;
    }
    n->setAsLastSibling();
    halves_.push_back({Handle<Node>(n), nullptr, false, popup, true});
    n->setActive(true);
    return true;
}

void UIController::pruneHiddenKeptDialogs() {
    // A kept dialog closes by hiding itself; it then leaves the stack.
    for (size_t i = 0; i < halves_.size();) {
        Stacked& s = halves_[i];
        if (s.kept && (!s.node || !s.node->activeSelf())) {
            // Copied first, because erase() ends the life of the entry `s` refers to. The index is
            // not advanced after an erase, since the next entry has moved into this place.
            const bool popup = s.popup;
            halves_.erase(halves_.begin() + long(i));
            if (popup) popupFinished(true);
        } else {
            ++i;
        }
    }
}

// An asset without a factory gets a placeholder page. The entry is captured by value, as the
// factory can run long after the caller's entry is gone.
void UIController::ensureFactory(const WindowEntry& e) {
    if (engine::Prefabs::has(e.asset)) return;
    engine::Prefabs::registerFactory(e.asset, [e](Node* parent) { return PlaceholderPage::build(parent, e); });
}

void UIController::awake() {
    me = this;
    const auto& screen = ui::Screen::get();
    const auto safe = screen.safeArea();
    // The last argument is true when the safe area covers the full height, so no strip is lost at
    // the top or bottom: 2400 of 2400 gives true, 2300 of 2400 gives false.
    layout_ = ScreenClasses::layoutFor(screen.width(), screen.height(), safe.height >= float(screen.height()));
    // The blockers live on another canvas, which may go first at shutdown.
    blocker_.onChange = [h = Handle<Node>(BlockGO)](bool on) {
        if (h) h->setActive(on);
    };
    second_.onChange = [h = Handle<Node>(SecondBlockGO)](bool on) {
        if (h) h->setActive(on);
    };
    if (BlockGO) BlockGO->setActive(false);
    if (SecondBlockGO) SecondBlockGO->setActive(false);
    if (Interface_BottomLeft_RectTrans)
        bottomNavigationRequestedVisible = Interface_BottomLeft_RectTrans->node()->activeSelf();
    // Goes through `me` and not `this`, so a script that asks after the controller is gone gets
    // false.
    engine::ScriptRunner::setWindowOpener([](const std::string& key) { return me && me->open(key); });
    // The celebration the graduate turtle's celebrate button plays, for scripts.
    engine::ScriptRunner::setAction("celebrate", [] {
        if (!me) return false;
        me->Celebrate();
        return true;
    });
}

void UIController::start() {
    engine::Platform::systemBars().apply();
    wireHomeButtons();
    refreshTexts();
    Handle<UIController> self(this);
    languageSubscription_ = engine::Localization::subscribeLanguageChanged([self](const std::string&) {
        if (self) self->refreshTexts();
    });
}

void UIController::onDestroy() {
    if (languageSubscription_) engine::Localization::unsubscribe(languageSubscription_);
    // Loads still under way are released here, as no update() will come to pick them up.
    for (auto& p : pending_) p.handle->release();
    pending_.clear();
    // If another controller has already taken over `me`, its script hooks must stay in place.
    if (me == this) {
        me = nullptr;
        engine::ScriptRunner::setWindowOpener(nullptr);
        engine::ScriptRunner::setAction("celebrate", nullptr);
    }
}

void UIController::onApplicationFocus(bool focused) {
    focused_ = focused;
    // The system may reset the bars while the app is away.
    if (focused) engine::Platform::systemBars().apply();
}

void UIController::onApplicationPause(bool paused) {
    // A new version marks any post-session message decided before the pause as out of date.
    // Opening a window does the same.
    if (paused) ++postSessionMessageVersion;
}

// ---- opening by key ----

bool UIController::open(const std::string& key) {
    auto e = WindowTable::standard().find(key);
    if (!e) {
        Log::tagged(LogLevel::Warning, "UI", "No window is registered as \"" + key + "\"");
        return false;
    }
    // True from here on means the key is known, not that the window appeared; a failed load shows
    // up later, in completeLoad.
    switch (e->kind) {
        case WindowKind::Full: openWindow(key); break;
        case WindowKind::Half: OpenHalf(key); break;
        case WindowKind::Right: openRight(key); break;
        case WindowKind::Activity: OpenTA(key); break;
    }
    return true;
}

// Taps are held for a fixed half second, since the window is made at once and there is no load to
// wait for. The timer starts before the checks, so the early returns below still get their
// unblock.
void UIController::openWindow(const std::string& key, bool pushWindowToStack) {
    ++postSessionMessageVersion;
    OpenOrCloseBlockGO(true);
    TweenManager::get().delayedCall(0.5f, [] {
        if (me) me->OpenOrCloseBlockGO(false);
    });
    auto e = WindowTable::standard().find(key);
    if (!e || e->kind != WindowKind::Full) return;
    ensureFactory(*e);
    Node* w = engine::Prefabs::instantiate(e->asset, WINDOW_TRANS);
    if (!w) return;
    w->setName(key);
    // A window left off the stack is not closed by destroyWindow, and releaseFullWindow does not
    // find it either.
    if (pushWindowToStack) windows_.push_back({Handle<Node>(w), nullptr, false, false});
    w->setActive(true);
}

// Three kinds of ownership: a kept dialog is hidden for reuse, a loaded window goes back through
// its handle, and one made directly is destroyed.
void UIController::releaseStacked(Stacked& s) {
    if (s.kept) {
        if (s.node) s.node->setActive(false);
        return;
    }
    if (s.handle)
        s.handle->release();
    else if (s.node)
        Node::destroy(s.node.get());
}

void UIController::releaseFullWindow(Node* window) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Stacked& s) { return s.node.get() == window; });
    if (it == windows_.end()) {
        // Not on the stack (the course window is a permanent page): it only hides.
        return;
    }
    Stacked s = *it;
    windows_.erase(it);
    // The name has to be read before the release below, which may destroy the node. openWindow
    // sets it to the window's key.
    const bool scenery = s.node && s.node->name() == "scenebg";
    releaseStacked(s);
    // The houses come back with the scenery window's close.
    if (scenery) OpenHouses();
}

void UIController::destroyWindow() {
    if (windows_.empty()) return;
    Stacked s = windows_.back();
    windows_.pop_back();
    const bool scenery = s.node && s.node->name() == "scenebg";
    releaseStacked(s);
    if (scenery) OpenHouses();
}

// Goes from the top down through destroyWindow, so the houses return if the scenery window was
// among them.
void UIController::destroyAllWindow() {
    while (!windows_.empty()) destroyWindow();
}

// Null when the stack is empty, and also when the top entry's node is already gone.
Node* UIController::topWindow() const { return windows_.empty() ? nullptr : windows_.back().node.get(); }
Node* UIController::topHalf() const { return halves_.empty() ? nullptr : halves_.back().node.get(); }
Node* UIController::topRight() const { return rights_.empty() ? nullptr : rights_.back().node.get(); }

// ---- halves and activity windows ----

void UIController::OpenHalf(const std::string& key) {
    ++postSessionMessageVersion;
    auto e = WindowTable::standard().find(key);
    if (!e || e->kind != WindowKind::Half) return;
    // Kept dialogs are tried first; a key without a builder falls through to the prefab load.
    if (openKeptDialog(key, false)) return;
    openLoaded(*e, false, false);
}

void UIController::OpenTA(const std::string& key) {
    ++postSessionMessageVersion;
    auto e = WindowTable::standard().find(key);
    // Checked first: an unknown key must not leave the main interface deaf.
    if (!e || e->kind != WindowKind::Activity) return;
    // Camera and canvas are switched before the load, so the main interface is deaf meanwhile. If
    // the load fails, completeLoad calls activityWindowClosed to turn this back.
    if (Cam_UI3D_GO) Cam_UI3D_GO->setActive(true);
    if (CANVAS) CANVAS->inputEnabled = false;
    openLoaded(*e, false, false);
}

// Queues a load and returns at once. Each call blocks taps once and completeLoad unblocks once, on
// success and on failure, so every pending entry must get there to keep the two in balance.
void UIController::openLoaded(const WindowEntry& e, bool popup, bool overActivity) {
    ensureFactory(e);
    Node* parent = e.kind == WindowKind::Activity ? (Canvas_UI3D ? Canvas_UI3D->node() : nullptr)
                   : e.kind == WindowKind::Right  ? (RightRectTrans ? RightRectTrans->node() : nullptr)
                                                  : HALF_TRANS;
    // A half opened from an activity window (a word's detail page from a
    // turtle's game) goes over it on its layer, where the taps are.
    if (e.kind == WindowKind::Half && uiCameraOn() && Canvas_UI3D) parent = Canvas_UI3D->node();
    // Taps wait until the window shows, so a double tap opens one window.
    OpenOrCloseBlockGO(true);
    pending_.push_back({engine::Prefabs::instantiateAsync(e.asset, parent), e, popup, overActivity});
}

void UIController::update() {
    pruneHiddenKeptDialogs();
    if (pending_.empty()) return;
    // Completion order is request order: the asset store finishes loads in turn.
    std::vector<Pending> done;
    // Finished loads leave pending_ before completeLoad handles them. Showing a window may start
    // another load and change the list, and activityWindowClosed would take a failed entry that is
    // still listed for one that is loading.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->handle->isDone()) {
            done.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : done) completeLoad(p);
}

void UIController::completeLoad(Pending& p) {
    OpenOrCloseBlockGO(false);
    Node* w = p.handle->succeeded() ? p.handle->result() : nullptr;
    const WindowEntry& e = p.entry;
    if (!w) {
        p.handle->release();
        // A failed panel never entered rights_, so there is nothing to pop; if no other panel is
        // open, the layer and the canvas input go back.
        if (e.kind == WindowKind::Right) {
            Log::tagged(LogLevel::Error, "UI", "Failed to instantiate Right window '" + e.key + "': nothing was made");
            restoreAfterRights();
            return;
        }
        Log::tagged(LogLevel::Warning, "UI", "Window \"" + e.key + "\" could not be made");
        if (e.kind == WindowKind::Activity) activityWindowClosed();
        if (p.popup) popupFinished(false);
        return;
    }
    w->setName(e.key);
    if (e.kind == WindowKind::Right) {
        pushRight(w, p.handle, p.overActivity);
        return;
    }
    // At the back of its layer, so halves and right panels on the same canvas stay in front of it.
    if (e.kind == WindowKind::Activity) w->setAsFirstSibling();
    halves_.push_back({Handle<Node>(w), p.handle, e.kind == WindowKind::Activity, p.popup});
    w->setActive(true);
}

// A node that is not on the stack is ignored, so a second call for the same window does nothing.
// Taking a popup off here also keeps the per-frame pruning from reporting its end twice.
void UIController::releaseHalf(Node* window) {
    auto it = std::find_if(halves_.begin(), halves_.end(), [&](const Stacked& s) { return s.node.get() == window; });
    if (it == halves_.end()) return;
    Stacked s = *it;
    halves_.erase(it);
    releaseStacked(s);
    if (s.popup) popupFinished(true);
}

void UIController::destroyHalf() {
    if (halves_.empty()) return;
    releaseHalf(halves_.back().node.get());
}

// Gives the screen back to the main interface once no activity is open or loading. A window whose
// script says it is closing no longer counts, so this also works while the last one is still
// sliding out; one without that script counts as open.
void UIController::activityWindowClosed() {
    const bool anyActivity = std::any_of(halves_.begin(), halves_.end(), [](const Stacked& s) {
        if (!s.activity || !s.node) return false;
        auto* h = s.node->getComponent<HalfWindowScript>();
        return !h || !h->closing();
    });
    const bool loading = std::any_of(pending_.begin(), pending_.end(),
                                     [](const Pending& p) { return p.entry.kind == WindowKind::Activity; });
    if (anyActivity || loading) return;
    if (Cam_UI3D_GO) Cam_UI3D_GO->setActive(false);
    if (CANVAS) CANVAS->inputEnabled = true;
}

bool UIController::uiCameraOn() const { return Cam_UI3D_GO && Cam_UI3D_GO->activeSelf(); }
bool UIController::mainCanvasTakesInput() const { return CANVAS && CANVAS->inputEnabled; }

// ---- right panels ----

void UIController::openRight(const std::string& key) { openRightPanel(key, false); }

void UIController::openRightOverTA(const std::string& key) { openRightPanel(key, true); }

void UIController::openRightPanel(const std::string& key, bool overActivity) {
    ++postSessionMessageVersion;
    OpenOrCloseBlockGO(true);
    // This pair covers the first half second; openLoaded adds a pair of its own that lasts until
    // the load is done, however long that takes.
    TweenManager::get().delayedCall(0.5f, [] {
        if (me) me->OpenOrCloseBlockGO(false);
    });
    OrchardService::get().setTouchCamera(false);
    auto e = WindowTable::standard().find(key);
    if (!e || e->kind != WindowKind::Right) {
        Log::tagged(LogLevel::Error, "UI", "Right window is not registered: " + key);
        return;
    }
    openLoaded(*e, false, overActivity);
}

void UIController::pushRight(Node* panel, std::shared_ptr<PrefabHandle> handle, bool overActivity) {
    if (overActivity) {
        // The flag is set just when the input was really off, so closing the last panel undoes no
        // more than was changed here.
        if (uiCameraOn() && CANVAS && !CANVAS->inputEnabled) {
            restoreCanvasInputAfterRight_ = true;
            CANVAS->inputEnabled = true;
        }
        // The 3D layer is a canvas of its own, drawn over the main one: the
        // right layer moves onto it, last, until the last panel closes.
        if (rightSiblingIndexBeforeTAOverlay_ < 0 && RightRectTrans && Canvas_UI3D) {
            rightSiblingIndexBeforeTAOverlay_ = RightRectTrans->node()->siblingIndex();
            RightRectTrans->node()->setParent(Canvas_UI3D->node());
            RightRectTrans->node()->setAsLastSibling();
        }
    }
    // Counted before the push: 0 means this is the first panel, and the dimming and the shifted
    // window are set up once for the whole stack.
    const size_t n = rights_.size();
    rights_.push_back({Handle<Node>(panel), std::move(handle), false, false});
    panel->setActive(true);
    auto* rt = ui::RectTransform::of(panel);
    if (rt) {
        const bool tablet = layout_.screenClass == ScreenClass::Tablet;
        // Starts one canvas width to the right, runs 10 past its place and settles at 0. That
        // takes 0.32 + 0.18 = 0.5 s on a tablet and 0.25 + 0.15 = 0.4 s otherwise.
        rt->anchoredPosition.x = canvasSize().x;
        Handle<ui::RectTransform> h(rt);
        ui::tweenAnchoredX(rt, -10, tablet ? 0.32f : 0.25f).setEase(Ease::OutCubic).onComplete([h, tablet] {
            if (h) ui::tweenAnchoredX(h.get(), 0, tablet ? 0.18f : 0.15f).setEase(Ease::InOutCubic);
        });
    }
    if (n == 0) enterRightLayer();
}

void UIController::enterRightLayer() {
    if (RightRectTrans) RightRectTrans->anchoredPosition.x = 0;
    if (RightBlackImage) {
        // A fade-out from exitRightLayer may still be running, and its end would switch the image
        // off under the new panel.
        TweenManager::get().killAll(RightBlackImage->node());
        RightBlackImage->node()->setActive(true);
        RightBlackImage->color.a = 0;
        ui::tweenAlpha(RightBlackImage, 0.2f, 0.2f).setDelay(0.1f);
    }
    if (WindowRectTrans) {
        TweenManager::get().killAll(WindowRectTrans->node());
        // The main window moves 400 to the left while panels are open; exitRightLayer brings it
        // back.
        ui::tweenAnchoredX(WindowRectTrans, -400, 0.35f);
    }
}

void UIController::exitRightLayer() {
    if (WindowRectTrans) {
        TweenManager::get().killAll(WindowRectTrans->node());
        Handle<ui::RectTransform> h(WindowRectTrans);
        // Comes back 12 too far and then settles at 0, 0.45 s in all.
        ui::tweenAnchoredX(WindowRectTrans, 12, 0.25f).setEase(Ease::OutSine).onComplete([h] {
            if (h) ui::tweenAnchoredX(h.get(), 0, 0.2f).setEase(Ease::InOutSine);
        });
    }
    if (RightBlackImage) {
        TweenManager::get().killAll(RightBlackImage->node());
        Handle<ui::Image> h(RightBlackImage);
        ui::tweenAlpha(RightBlackImage, 0, 0.3f).onComplete([h] {
            if (h) h->node()->setActive(false);
        });
    }
}

// Does nothing while a panel is left. Each part clears its own marker as it runs, so a second
// call, such as the one after a panel's closing slide, changes nothing.
void UIController::restoreAfterRights() {
    if (!rights_.empty()) return;
    if (restoreCanvasInputAfterRight_) {
        restoreCanvasInputAfterRight_ = false;
        const bool activityOpen =
            std::any_of(halves_.begin(), halves_.end(), [](const Stacked& s) { return s.activity; });
        // Input goes off again only if an activity is still there. If it was closed under the
        // panel, the main canvas keeps its input.
        if (uiCameraOn() && activityOpen && CANVAS) CANVAS->inputEnabled = false;
    }
    if (rightSiblingIndexBeforeTAOverlay_ >= 0 && RightRectTrans && CANVAS) {
        RightRectTrans->node()->setParent(CANVAS->node());
        RightRectTrans->node()->setSiblingIndex(rightSiblingIndexBeforeTAOverlay_);
        rightSiblingIndexBeforeTAOverlay_ = -1;
    }
}

void UIController::closeTopRight() {
    if (rights_.empty()) return;
    Stacked s = rights_.back();
    // Off the stack before the slide starts, so a second close during the slide takes the next
    // panel and not this one again.
    rights_.pop_back();
    if (auto* rt = s.node ? ui::RectTransform::of(s.node.get()) : nullptr) {
        // Stops an opening slide that is still running, or two tweens would pull at the same x.
        TweenManager::get().killAll(s.node.get());
        // The release hangs on the tween's end, so the panel stays alive while it slides 20 past
        // the right edge and is still let go if the slide is cut short.
        ui::tweenAnchoredX(rt, canvasSize().x + 20, 0.25f).onKill([this, s]() mutable {
            releaseStacked(s);
            restoreAfterRights();
        });
    } else {
        releaseStacked(s);
    }
    if (rights_.empty()) {
        exitRightLayer();
        restoreAfterRights();
    }
}

// Drops every panel at once without slides; the dimming and the main window still ease back
// through exitRightLayer.
void UIController::closeAllRights() {
    while (!rights_.empty()) {
        Stacked s = rights_.back();
        rights_.pop_back();
        releaseStacked(s);
    }
    if (RightRectTrans) RightRectTrans->anchoredPosition.x = 0;
    exitRightLayer();
    restoreAfterRights();
}

void UIController::destroyRight() {
    if (!rights_.empty()) {
        Stacked s = rights_.back();
        rights_.pop_back();
        releaseStacked(s);
    }
    restoreAfterRights();
}

// ---- blockers ----

void UIController::OpenOrCloseBlockGO(bool isOpen) {
    if (isOpen)
        blocker_.block();
    else
        blocker_.unblock();
}

void UIController::OpenOrCloseSecondBlockGO(bool isOpen) {
    if (isOpen)
        second_.block();
    else
        second_.unblock();
}

// ---- popup queue and gate ----

void UIController::CheckAndShowCachedHalfWindow(float delay) {
    if (!queue_.requestDrain()) return;
    // Holds taps through the delay. It is lifted after the next window has been asked for, when a
    // load has already set the first blocker, so no tap slips in between.
    second_.block();
    TweenManager::get().delayedCall(delay, [] {
        if (!me) return;
        // The filter passes only keys the window table knows, which is what lets the lookup below
        // be used without a check.
        const std::string key = me->queue_.takeNext([](const std::string& k) { return WindowTable::standard().has(k); });
        if (!key.empty()) {
            auto e = *WindowTable::standard().find(key);
            ++me->postSessionMessageVersion;
            // Does the work of open() itself, because these windows must carry the popup flag: it
            // is what makes their closing bring up the next one.
            if (e.kind == WindowKind::Activity) {
                if (me->Cam_UI3D_GO) me->Cam_UI3D_GO->setActive(true);
                if (me->CANVAS) me->CANVAS->inputEnabled = false;
                me->openLoaded(e, true, false);
            } else if (e.kind == WindowKind::Half) {
                if (!me->openKeptDialog(key, true)) me->openLoaded(e, true, false);
            } else {
                // A full window or panel queued as a popup: it shows, and the queue goes on.
                me->open(key);
                // These kinds carry no popup flag and would never report their end, so the queue
                // is told right away to go on.
                me->popupFinished(false);
            }
        }
        me->second_.unblock();
    });
}

// `opened` tells a popup that was shown and closed from one that never appeared. After the first
// the next waits 0.25 s, so the two do not run into each other; after the second it comes without
// a pause.
void UIController::popupFinished(bool opened) {
    const bool more = opened ? queue_.popupClosed() : (queue_.popupFailed(), !queue_.empty());
    if (more) CheckAndShowCachedHalfWindow(opened ? 0.25f : 0.0f);
}

void UIController::CheckNewsAndRewards(bool checkNews) {
    StartupPopups::Inputs in;
    in.checkNews = checkNews;
    in.language = engine::Localization::currentLanguage();
    in.newsVersion = GameManager::newsVersion;
    in.reclaimRewardDate = GameManager::reclaimRewardDate;
    in.loginRewardDate = GameManager::loginRewardDate;
    in.today = engine::localNow(engine::Engine::current().clock());
    auto r = StartupPopups::decide(in);
    for (const auto& k : r.keys) queue_.add(k);
    if (r.clearLoginRewardDate) {
        // Cleared in memory and in the store together, so the two do not disagree at the next
        // start.
        GameManager::loginRewardDate.clear();
        StoreService::get().saveUserValue("loginRewardDate", "");
    }
    // The answer may come after this method has returned, so the callback checks `me` and adds the
    // key to the queue itself.
    SettingsService::get().checkinReclaimOffer([](const std::string& key) {
        if (me) me->AddHalfWindowToCache(key);
    });
    CheckAndShowCachedHalfWindow(0);
}

// Gathers the present state and leaves the decision to PostSessionGate. The caller passes the
// version and the orchard it saw at its start, so the gate can tell whether something has changed
// since: 7 against a current 8 means it has.
bool UIController::CanShowPostSessionMessage(int version, int orchardId) const {
    PostSessionGate::Facts f;
    f.hubActive = enabled() && node()->activeInHierarchy();
    f.appFocused = focused_;
    f.version = version;
    f.currentVersion = postSessionMessageVersion;
    f.orchardId = orchardId;
    f.currentOrchardId = Data_Plot::orchard_id;
    f.inputBlocked = isBlock();
    // halves_ holds activity windows as well, so one test covers both.
    f.halfOrActivityOpen = !halves_.empty();
    f.rightPanelOpen = !rights_.empty();
    f.fullWindowCount = int(windows_.size());
    f.popupQueued = !queue_.empty();
    // Active in the hierarchy: the End that starts the gate also starts the
    // window's closing slide, and the course counts as ended, not gone.
    f.courseActive = CourseService::get().active();
    f.courseEnded = CourseService::get().ended();
    return PostSessionGate::canShow(f);
}

void UIController::CheckPostSessionHalfPage() {
    const int version = ++postSessionMessageVersion;
    const int orchard = Data_Plot::orchard_id;
    // An open window or a waiting popup ends the check before the chance is drawn.
    if (!halves_.empty() || !queue_.empty()) return;
    const bool chance = MessagesService::get().postSessionPassesChance();
    if (!chance || !CanShowPostSessionMessage(version, orchard)) return;
    const std::string page = MessagesService::get().postSessionPage();
    if (page.empty()) return;
    // The page goes through the popup queue and not through open(), so it is shown and closed like
    // the other popups.
    queue_.add(page);
    CheckAndShowCachedHalfWindow(0);
}

// ---- fake loading ----

void UIController::FakeLoading(float delay, std::function<void()> startAction, std::function<void()> completeAction) {
    // Taps stop now, while the overlay comes with the timer's start. `completeAction` belongs to a
    // timer that ran to its end; taking the overlay down belongs to onKill, which also covers a
    // timer that is cut short.
    second_.block();
    TweenManager::get()
        .timer(delay)
        .onStart([startAction] {
            if (me && me->loadingScript) me->loadingScript->ShowLoading();
            if (startAction) startAction();
        })
        .onComplete([completeAction] {
            if (completeAction) completeAction();
        })
        .onKill([] {
            // Also when the timer is cut short: the overlay and blocker never stay up.
            if (!me) return;
            if (me->loadingScript) me->loadingScript->CloseSelf();
            me->second_.unblock();
        });
}

// Keeps the overlay up for at least `minimalDelay`, then until `isDone` says yes. An empty
// `isDone` counts as finished, so the delay alone decides.
void UIController::FakeLoadingAsync(float minimalDelay, std::function<bool()> isDone, std::function<void()> onClosed) {
    second_.block();
    if (loadingScript) loadingScript->ShowLoading();
    // The lambda captures nothing and takes its data as parameters: those are copied into the
    // coroutine's frame, while captures would die with the lambda object when this method returns.
    auto routine = [](float minimal, std::function<bool()> done, std::function<void()> closed) -> engine::Routine {
        // Set before the first wait, so a routine stopped halfway still takes down the overlay and
        // the blocker.
        co_await engine::OnStopped{[] {
            if (!me) return;
            if (me->loadingScript) me->loadingScript->CloseSelf();
            me->second_.unblock();
        }};
        co_await engine::WaitSeconds{minimal};
        for (;;) {
            // Stays true when the check below throws, so a failed task is logged and ends the wait
            // and does not leave the overlay up for good.
            bool finished = true;
            try {
                finished = !done || done();
            } catch (const std::exception& ex) {
                Log::tagged(LogLevel::Error, "UI", std::string("A task behind the loading overlay failed: ") + ex.what());
            }
            if (finished) break;
            co_await engine::NextFrame{};
        }
        if (me) {
            if (me->loadingScript) me->loadingScript->CloseSelf();
            me->second_.unblock();
        }
        // Runs after the overlay is down, so a window opened from here is not hidden behind it. It
        // is called after a failed check too.
        if (closed) closed();
    };
    startRoutine(routine(minimalDelay, std::move(isDone), std::move(onClosed)));
}

void UIController::MoveBackSceneryScreenHome(float seconds) {
    auto* rt = BackSceneGO ? ui::RectTransform::of(BackSceneGO) : nullptr;
    if (!rt) return;
    // Stops any movement still running on the scene, which would otherwise fight this one over its
    // position.
    engine::TweenManager::get().killAll(BackSceneGO);
    ui::tweenAnchoredY(rt, 0, seconds);
}
