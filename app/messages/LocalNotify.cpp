/*
 * Ties the platform's local notifications to the app's life cycle. start asks for permission where
 * needed, and update waits for the answer before it registers the channel and clears old posts.
 * Going away cancels first and then posts anew: CurrentInputs gathers the state, ReminderSchedule
 * decides the posts and Render words them. The static methods use no member of the component; its
 * two flags serve only the permission wait and the channel.
 */
#include "app/messages/LocalNotify.h"

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/messages/NotificationAuthRequest.h"
#include "app/orchard/OrchardService.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"

namespace {
// A static inside a function is made on first use, so it does not depend on the order in which
// other files' statics are set up.
engine::Handle<LocalNotify>& instance() {
    static engine::Handle<LocalNotify> h;
    return h;
}
}  // namespace

// Unlike ensure, this makes nothing when there is no instance.
LocalNotify* LocalNotify::me() { return instance().get(); }

LocalNotify& LocalNotify::ensure() {
    if (!instance()) {
        engine::Node* n = engine::Node::create("LocalNotify");
        engine::Node::dontDestroyOnLoad(n);
        instance() = n->addComponent<LocalNotify>();
    }
    return *instance();
}

void LocalNotify::onDestroy() {
    // Only the registered instance clears the handle; the end of another LocalNotify leaves it
    // alone.
    if (instance().get() == this) instance() = {};
}

void LocalNotify::start() {
    auto& permissions = engine::Platform::permissions();
    if (permissions.notificationPermission() == engine::NotificationPermission::NotRequested)
        permissions.requestNotificationPermission();
    waitingForPermission_ = true;
    // Called directly so that an answer already known is handled now and not a frame later.
    update();
}

void LocalNotify::update() {
    if (!waitingForPermission_) return;
    // The channel is registered whatever the answer, once it is given.
    if (engine::Platform::permissions().notificationPermission() == engine::NotificationPermission::Pending) return;
    // Cleared before the work, so the steps below run once per start and later frames return at
    // the first test.
    waitingForPermission_ = false;
    registerChannel();
    // Takes down what an earlier run left behind when it quit.
    RemoveScheduled();
}

void LocalNotify::registerChannel() {
    if (channelReady_) return;
    channelReady_ = true;
    engine::NotificationChannel c;
    c.id = ReminderSchedule::kChannelId;
    c.name = "Quillamo Channel";
    c.description = "Generic notifications";
    c.groupId = "Main";
    c.groupName = "Main notifications";
    c.importance = 3;
    engine::Platform::localNotifications().registerChannel(c);
}

// Both directions cancel: a pause to make room for the new schedule, a resume to take the old one
// down.
void LocalNotify::onApplicationPause(bool paused) {
    RemoveScheduled();
    if (paused) ScheduleNotification();
}

void LocalNotify::onApplicationQuit() {
    RemoveScheduled();
    ScheduleNotification();
}

void LocalNotify::onApplicationFocus(bool focused) { NotificationAuthRequest::FocusChanged(focused); }

void LocalNotify::RemoveScheduled() {
    auto& n = engine::Platform::localNotifications();
    // Cancels by id range, not from a remembered list, so it also reaches posts made by an earlier
    // process. The ids run from kFirstId to kFirstId + kCancelledIds - 1; a post with an id
    // outside them would survive.
    for (int i = 0; i < ReminderSchedule::kCancelledIds; ++i) n.cancel(ReminderSchedule::kFirstId + i);
}

// Fills plots for the caller and sets in.plots from it; keep that vector alive as long as the
// inputs are used.
ReminderSchedule::Inputs LocalNotify::CurrentInputs(std::vector<Data_Plot>& plots) {
    ReminderSchedule::Inputs in;
    in.daily = GameManager::openNotification;
    in.hour = GameManager::timeNotification.hour;
    in.minute = GameManager::timeNotification.minute;
    in.realtime = GameManager::openRealtimeNotification;
    const auto loaded = OrchardService::get().plots();
    plots.assign(loaded.begin(), loaded.end());
    in.plots = plots;
    GameManager::GetLoginDays(in.studied, in.streak);
    in.idleDays = GameManager::GetConsecutiveNonLoginDays();
    int blue = 0, green = 0, yellow = 0;
    DataBaseScript::GetPlotCountsByStatus(blue, green, yellow);
    // The sum over the three statuses: 2 blue, 3 green and 1 yellow make 6 sown.
    in.sown = blue + green + yellow;
    return in;
}

std::string LocalNotify::Render(const ReminderSchedule::Text& text) {
    if (text.term.empty()) return {};
    // A negative number marks a text without a quantity. Zero is a real quantity and goes through
    // format.
    if (text.number < 0) return engine::Localization::get(text.term);
    return engine::Localization::format(text.term, Utilities::FormatQuantity(text.number));
}

void LocalNotify::ScheduleNotification() {
    // While the start-up is loading there are no plots to remind of.
    if (OrchardService::get().isLoadingStart()) return;
    std::vector<Data_Plot> plots;
    const ReminderSchedule::Inputs in = CurrentInputs(plots);
    ReminderSchedule schedule(StoreClock::clock(), StoreClock::clock().unixSecondsPrecise());
    const auto posts = schedule.build(in);
    auto& n = engine::Platform::localNotifications();
    for (const auto& p : posts) n.schedule(p.id, Render(p.title), Render(p.message), p.delay);
    if (!posts.empty())
        engine::Log::tagged(engine::LogLevel::Info, "LocalNotify",
                            std::to_string(posts.size()) + " reminders left for while the app is away");
}
