#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/studio/Scripts/Singletons/ComponentSingleton.h"

namespace OrvantaGames {

// How the running time stamp moves between its resynchronisations.
struct GlobalTimerSetting {
    enum class RefreshTimeMethod { SystemDateTime = 0, FrameDeltaTime = 1 };
    // Seconds of frame time after which the stamp is read from the wall clock again.
    int RegulateRateIfDelta = 60;
    RefreshTimeMethod refreshTimeMethod = RefreshTimeMethod::FrameDeltaTime;
};

// The studio's clock: a running time stamp in seconds (the studio's UTC+8
// scale, see Utility::GetTimeStamp) advanced by frame time and set from the
// wall clock on creation, about once a minute and when the app regains
// focus; the frame time step for code without a component; and countdown
// timers by id. All its state lives on the component, which dies with the
// engine run, so two runs never share a stamp or a timer.
class GlobalTimer : public ComponentSingleton<GlobalTimer> {
public:
    class Timer {
    public:
        Timer(std::string id, int64_t completeTimeStamp, std::function<void(int64_t)> onUpdate,
              std::function<void()> onComplete);
        ~Timer();
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

        std::string id;
        std::function<void()> OnComplete;
        std::function<void(int64_t)> OnUpdate;
        bool Finished = false;
        int64_t completeTimeStamp = 0;

        // Whole seconds left, never below 0.
        int64_t LeftTime() const;
        // Reports the seconds left; at 0 completes once.
        void Update();
        // A disposed timer is finished and never completes.
        void Dispose();
        bool disposed() const { return disposed_; }

    private:
        void Dispose(bool disposing);
        bool disposed_ = false;
    };
    using TimerPtr = std::shared_ptr<Timer>;

    // Reading either makes the clock when there is none.
    static float deltaTime();
    static float fixedDeltaTime();
    static double editorDeltaTime() { return 0; }
    // The running stamp in whole seconds; read from the wall clock the first time.
    static int64_t CurrentTimeStamp();

    // Registers a countdown to `completeTimeStamp` and runs it once at once.
    // An id still in the list is renewed (AutoRenew) or refused with an error
    // line and nullptr.
    static TimerPtr RegisteTimer(const std::string& id, int64_t completeTimeStamp,
                                 std::function<void(int64_t)> OnUpdate, std::function<void()> OnComplete,
                                 bool AutoRenew = true);
    static TimerPtr RenewTimer(const std::string& id, int64_t completeTimeStamp,
                               std::function<void(int64_t)> OnUpdate, std::function<void()> OnComplete);
    static TimerPtr RenewTimer(const TimerPtr& counter, int64_t completeTimeStamp,
                               std::function<void(int64_t)> OnUpdate, std::function<void()> OnComplete);

    // Raised when the app regains focus, after the resynchronisation.
    std::function<void()> OnResume;
    GlobalTimerSetting setting;
    const std::vector<TimerPtr>& timers() const { return allTimer_; }
    // Frame time summed since the last resynchronisation.
    float secondsSinceResync() const { return tempRegulateRate_; }

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onApplicationFocus(bool focused) override;

private:
    void UpdateTimeStampToSystemTime();
    TimerPtr registe(const std::string& id, int64_t completeTimeStamp, std::function<void(int64_t)> onUpdate,
                     std::function<void()> onComplete, bool autoRenew);
    TimerPtr renew(const std::string& id, int64_t completeTimeStamp, std::function<void(int64_t)> onUpdate,
                   std::function<void()> onComplete);

    float deltaTime_ = 0;
    // The engine has no physics step; this is the step a physics loop would take.
    float fixedDeltaTime_ = 0.02f;
    double currentTimeStamp_ = 0;
    float tempRegulateRate_ = 0;
    std::vector<TimerPtr> allTimer_;
};

}  // namespace OrvantaGames
