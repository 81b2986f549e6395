#pragma once
#include <cstdint>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseStyle.h"
#include <functional>

// Hosts routines for code that has no active component of its own. Once the
// app is quitting it hands out nothing, so late callers must cope with none;
// before that, a host that was destroyed is made again on the next request.
class CoroutineManager : public engine::Component {
public:
    static CoroutineManager* Instance();
    // Runs on the shared host a tween from 0 to 1 over `duration` seconds,
    // reporting each frame's eased progress (0 first, 1 last). An empty
    // handle when the app is quitting.
    static engine::RoutineHandle ProgressionTask(float duration, std::function<void(float)> progressAction,
                                                 EaseStyle easeType = EaseStyle::Linear);

protected:
    void onDestroy() override;

private:
    static engine::Handle<CoroutineManager> instance;
    static std::mutex lockObj;
    // Set when the host died while its engine was quitting; tied to that engine,
    // since tests run many engines in one process.
    static bool applicationIsQuitting;
    static uint64_t quittingEngine;
};
