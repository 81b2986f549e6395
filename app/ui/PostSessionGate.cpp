/*
 * A chain of refusals over a snapshot of facts: the first that applies answers false, and blocked
 * input is excused only when the course ended alone.
 */
#include "app/ui/PostSessionGate.h"

bool PostSessionGate::canShow(const Facts& f) {
    const bool courseAlone = f.courseActive && f.courseEnded && f.fullWindowCount == 0;
    if (!f.hubActive || !f.appFocused) return false;
    if (f.version != f.currentVersion || f.orchardId != f.currentOrchardId) return false;
    if (f.inputBlocked && !courseAlone) return false;
    if (f.halfOrActivityOpen || f.rightPanelOpen) return false;
    if (f.fullWindowCount != 0) return false;
    if (f.popupQueued) return false;
    return !f.courseActive || f.courseEnded;
}
