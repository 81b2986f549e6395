#pragma once

// Whether a post-session message may appear now. The decision was taken at
// `version`; every screen change since then advances the hub's version and
// refuses it. The course window "ended alone" when its session is over and no
// other full window lies over or under it.
struct PostSessionGate {
    struct Facts {
        bool hubActive = true;
        bool appFocused = true;
        int version = 0;
        int currentVersion = 0;
        int orchardId = 0;
        int currentOrchardId = 0;
        bool inputBlocked = false;
        bool halfOrActivityOpen = false;
        bool rightPanelOpen = false;
        int fullWindowCount = 0;  // other full windows on the stack (the course is never on it)
        bool popupQueued = false;
        bool courseActive = false;  // the course window exists and is on screen (also while it slides out)
        bool courseEnded = false;
    };
    static bool canShow(const Facts& f);
};
