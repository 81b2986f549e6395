/*
 * Keeps one shared particle object in a static slot: get() fills an empty slot with the default,
 * so after install() is given null the next get() builds a fresh one.
 */
#include "app/learning/ResultParticles.h"

#include "engine/core/Log.h"

namespace {
std::shared_ptr<ResultParticles>& slot() {
    static std::shared_ptr<ResultParticles> p;
    return p;
}
}  // namespace

void ResultParticles::setEmissionRate(float perSecond) {
    rate_ = perSecond;
    static bool noted = false;
    // The rate is already stored, and a stop (0) does not use up the single note.
    if (noted || perSecond <= 0) return;
    noted = true;
    engine::Log::tagged(engine::LogLevel::Info, "Course",
                        "the result page's particles are not built yet: the celebration shows without them");
}

ResultParticles& ResultParticles::get() {
    if (!slot()) slot() = std::make_shared<ResultParticles>();
    return *slot();
}

void ResultParticles::install(std::shared_ptr<ResultParticles> particles) { slot() = std::move(particles); }
