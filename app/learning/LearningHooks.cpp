#include "app/learning/LearningHooks.h"

#include "app/core/Data_Plot.h"
#include "app/core/StoreClock.h"

namespace {
std::shared_ptr<LearningHooks>& installed() {
    static std::shared_ptr<LearningHooks> hooks = std::make_shared<LearningHooks>();
    return hooks;
}
}  // namespace

void LearningHooks::changePlotStatus(Data_Plot& plot, int from, int /*to*/) {
    // A finished session always leaves a ripe fruit, except on a growing plot.
    if (from == Data_Plot::Green) plot.next_fruit_timestamp = 0;
    else plot.AddFruit(true, StoreClock::now());
    plot.Save();
}

LearningHooks& LearningHooks::get() { return *installed(); }

void LearningHooks::install(std::shared_ptr<LearningHooks> hooks) {
    installed() = hooks ? std::move(hooks) : std::make_shared<LearningHooks>();
}
