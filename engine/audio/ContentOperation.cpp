/*
 * Works out progress by giving a running transfer its share of the range: from 0.2 to 0.8, a
 * half-done request reads 0.5.
 */
#include "engine/audio/ContentOperation.h"

#include "engine/web/WebRequest.h"

namespace engine {

double ContentOperation::progress() const {
    if (done_ && ok_) return 1;
    if (auto r = transfer_.lock(); r && !done_) return progress_ + (to_ - progress_) * r->progress();
    return progress_;
}

}  // namespace engine
