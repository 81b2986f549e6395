#pragma once
#include <cstdint>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Hosts routines for code that has no active component of its own. Once the
// app is quitting it hands out nothing, so late callers must cope with none;
// before that, a host that was destroyed is made again on the next request.
class CoroutineManager : public engine::Component {
public:
    static CoroutineManager* Instance();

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
