#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Data_Plot;
class Data_EnglishContent;

// What a course session needs of subsystems built elsewhere: the orchard's
// plot tiles and flags, the hub's popup queue and post-session messages, the
// check-in repair doses, analytics and the word detail page. The app installs
// the real implementation; until then (and in tests) the defaults apply.
class LearningHooks {
public:
    virtual ~LearningHooks() = default;
    // The orchard had stored plot rows when it was loaded.
    virtual bool hasPlotData() const { return true; }
    virtual void setHasPlotData(bool /*has*/) {}
    // The plot tile plays the change from `from` to `to` of a plot the
    // session already stored with its fruit, then shows the queued popups.
    virtual void changePlotStatus(Data_Plot& /*plot*/, int /*from*/, int /*to*/) {}
    // The fertiliser turtle is at work: a session's fruit is then 12.
    virtual bool isPetWork(int /*petId*/) const { return false; }
    // Queues a popup by window key ("reclaim", "check", "evergreenintro").
    virtual void addHalfWindowToCache(const std::string& /*key*/) {}
    // Shows the queued popups after `delay` seconds.
    virtual void checkAndShowCachedHalfWindow(float /*delay*/) {}
    // Starts the post-session message gate (not waited for).
    virtual void checkPostSessionHalfPage() {}
    virtual void cancelPendingPostSessionMessage() {}
    // One check-in repair dose for the day's first session.
    virtual void addDose() {}
    // An analytics counter event, e.g. "orchard_seed_50_3".
    virtual void logEventCounter(const std::string& /*name*/) {}
    // Closes the course window and lets the plot markers take touches again.
    // The default closes the window when there is one.
    virtual void closeCourseWindow();
    // Opens the word detail page over `words`, from window type `fromType`.
    // The default opens the hub's word detail window.
    virtual void openWordDetail(const std::vector<Data_EnglishContent>& words, int fromType);
    // The same, starting at the word `startId` (the tapped row).
    virtual void openWordDetailAt(const std::vector<Data_EnglishContent>& words, int32_t /*startId*/, int fromType) {
        openWordDetail(words, fromType);
    }
    // A one-shot sound effect; all playing effects fade out.
    virtual void playEffect(const std::string& /*key*/, float /*volume*/) {}
    virtual void stopAllSoundEffects() {}
    // Fades music and ambience to `value` over `duration` seconds.
    virtual void fadeMusic(float /*value*/, float /*duration*/) {}

    static LearningHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<LearningHooks> hooks);
};
