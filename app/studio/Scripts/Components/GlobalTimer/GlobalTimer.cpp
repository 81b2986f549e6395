/*
 * Keeps a running time stamp and drives countdown timers from it. Each update() moves the stamp
 * first and then runs the timers, so they all see the new time; lateUpdate() drops the finished
 * ones afterwards. Static calls go through Instance(), and registering a timer also runs it once
 * immediately.
 */
#include "app/studio/Scripts/Components/GlobalTimer/GlobalTimer.h"

#include <algorithm>
#include <cmath>

#include "app/studio/Scripts/Utilitys/Utility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace OrvantaGames {

GlobalTimer::Timer::Timer(std::string id_, int64_t stamp, std::function<void(int64_t)> onUpdate,
                          std::function<void()> onComplete)
    : id(std::move(id_)), OnComplete(std::move(onComplete)), OnUpdate(std::move(onUpdate)), completeTimeStamp(stamp) {}

GlobalTimer::Timer::~Timer() { Dispose(false); }

int64_t GlobalTimer::Timer::LeftTime() const {
    const int64_t now = CurrentTimeStamp();
    return now >= completeTimeStamp ? 0 : completeTimeStamp - now;
}

// Runs every frame, so OnUpdate gets the same count repeatedly. The stamp is cut to whole seconds:
// for a target of 100, a stamp of 98.7 reads as 98 and reports 2. When time runs out, OnUpdate
// receives 0 before OnComplete is called.
void GlobalTimer::Timer::Update() {
    if (Finished) return;
    if (OnUpdate) OnUpdate(LeftTime());
    if (LeftTime() > 0) return;
    if (OnComplete) OnComplete();
    Finished = true;
}

void GlobalTimer::Timer::Dispose() { Dispose(true); }

// Only an explicit Dispose marks the timer finished, which lets lateUpdate() drop it; the
// destructor's path just sets the flag. Neither calls OnComplete.
void GlobalTimer::Timer::Dispose(bool disposing) {
    if (disposed_) return;
    if (disposing) {
        Finished = true;
        completeTimeStamp = 0;
    }
    disposed_ = true;
}

float GlobalTimer::deltaTime() { return Instance()->deltaTime_; }
float GlobalTimer::fixedDeltaTime() { return Instance()->fixedDeltaTime_; }

int64_t GlobalTimer::CurrentTimeStamp() {
    GlobalTimer* t = Instance();
    // A stamp of 0 means the clock has not been read yet.
    if (t->currentTimeStamp_ == 0) t->UpdateTimeStampToSystemTime();
    return static_cast<int64_t>(t->currentTimeStamp_);
}

void GlobalTimer::UpdateTimeStampToSystemTime() { currentTimeStamp_ = static_cast<double>(Utility::GetTimeStamp()); }

void GlobalTimer::awake() {
    // The settings keep their defaults: the app carries no settings asset.
    UpdateTimeStampToSystemTime();
}

void GlobalTimer::update() {
    deltaTime_ = static_cast<float>(engine::Engine::current().time().deltaTime);
    tempRegulateRate_ += deltaTime_;
    if (setting.refreshTimeMethod == GlobalTimerSetting::RefreshTimeMethod::FrameDeltaTime) {
        // The sum is a double because a float near 1.7 billion moves in steps of 128 and would
        // lose a frame of 0.016 s.
        currentTimeStamp_ += deltaTime_;
    } else {
        UpdateTimeStampToSystemTime();
    }
    // From the last to the first: a timer registered in this pass waits for the next.
    for (size_t i = allTimer_.size(); i-- > 0;) {
        if (i >= allTimer_.size()) continue;  // a callback renewed or removed timers
        // The copied pointer keeps the timer alive while its own callback removes it from the
        // list.
        if (TimerPtr t = allTimer_[i]) t->Update();
    }
    // The correction comes after the timers have run, so they meet any jump in the next frame.
    if (tempRegulateRate_ > static_cast<float>(setting.RegulateRateIfDelta)) {
        UpdateTimeStampToSystemTime();
        tempRegulateRate_ = 0;
    }
}

void GlobalTimer::lateUpdate() {
    std::erase_if(allTimer_, [](const TimerPtr& t) { return !t || t->Finished; });
}

// Frame time does not measure a stay in the background, so the stamp is set before OnResume and
// its handler reads the corrected time.
void GlobalTimer::onApplicationFocus(bool focused) {
    if (!focused) return;
    UpdateTimeStampToSystemTime();
    if (OnResume) OnResume();
}

GlobalTimer::TimerPtr GlobalTimer::RegisteTimer(const std::string& id, int64_t stamp,
                                                std::function<void(int64_t)> onUpdate,
                                                std::function<void()> onComplete, bool autoRenew) {
    return Instance()->registe(id, stamp, std::move(onUpdate), std::move(onComplete), autoRenew);
}

GlobalTimer::TimerPtr GlobalTimer::RenewTimer(const std::string& id, int64_t stamp,
                                              std::function<void(int64_t)> onUpdate,
                                              std::function<void()> onComplete) {
    return Instance()->renew(id, stamp, std::move(onUpdate), std::move(onComplete));
}

GlobalTimer::TimerPtr GlobalTimer::RenewTimer(const TimerPtr& counter, int64_t stamp,
                                              std::function<void(int64_t)> onUpdate,
                                              std::function<void()> onComplete) {
    // Just the id is taken from the old timer; its stamp and callbacks are not carried over.
    return RenewTimer(counter ? counter->id : std::string(), stamp, std::move(onUpdate), std::move(onComplete));
}

GlobalTimer::TimerPtr GlobalTimer::registe(const std::string& id, int64_t stamp,
                                           std::function<void(int64_t)> onUpdate, std::function<void()> onComplete,
                                           bool autoRenew) {
    // A finished timer holds its id until lateUpdate() removes it, so reusing the id before then
    // counts as taken.
    const bool taken = std::any_of(allTimer_.begin(), allTimer_.end(), [&](const TimerPtr& t) { return t && t->id == id; });
    if (taken) {
        if (autoRenew) return renew(id, stamp, std::move(onUpdate), std::move(onComplete));
        engine::Log::error("Counter with given id is already exist!");
        return nullptr;
    }
    auto timer = std::make_shared<Timer>(id, stamp, std::move(onUpdate), std::move(onComplete));
    allTimer_.push_back(timer);
    // The timer is in the list before it runs, so a callback can already find its id. If the stamp
    // has passed, the caller gets a timer that is already finished.
    timer->Update();
    return timer;
}

GlobalTimer::TimerPtr GlobalTimer::renew(const std::string& id, int64_t stamp, std::function<void(int64_t)> onUpdate,
                                         std::function<void()> onComplete) {
    auto it = std::find_if(allTimer_.begin(), allTimer_.end(), [&](const TimerPtr& t) { return t && t->id == id; });
    if (it != allTimer_.end()) {
        // Erasing drops the list's reference; this one keeps the timer alive so that others
        // holding it see it disposed.
        TimerPtr old = *it;
        allTimer_.erase(it);
        old->Dispose();
    }
    // The id is free again by now, so registe() creates a timer and does not come back here.
    return registe(id, stamp, std::move(onUpdate), std::move(onComplete), true);
}

}  // namespace OrvantaGames
