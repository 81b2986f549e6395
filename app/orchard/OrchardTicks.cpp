/*
 * Runs two endless tweens as repeating timers whose step callbacks do the harvest and upload work;
 * both are killed and remade together, while the upload's pause flag outlives them.
 */
#include "app/orchard/OrchardTicks.h"

#include "app/core/ObjectInSceenInfo.h"

void OrchardTicks::start(std::function<void()> harvest, std::function<void()> upload) {
    kill();
    harvest_ = ObjectInSceenInfo::getTweener(kHarvestSeconds);
    harvest_.setLoops(-1).onStepComplete(std::move(harvest));
    upload_ = ObjectInSceenInfo::getTweener(kUploadSeconds);
    upload_.setLoops(-1).onStepComplete(std::move(upload));
    // The new tween knows nothing of an earlier pause, so the kept flag is applied again.
    if (uploadPaused_) upload_.pause();
}

void OrchardTicks::kill() {
    ObjectInSceenInfo::KillTweener(harvest_);
    ObjectInSceenInfo::KillTweener(upload_);
    harvest_ = {};
    upload_ = {};
}

void OrchardTicks::pauseUpload(bool isPause) {
    uploadPaused_ = isPause;
    if (isPause) upload_.pause();
    else upload_.play();
}
