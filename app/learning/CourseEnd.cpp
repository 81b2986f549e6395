/*
 * Finishes a course session in two stages. SaveLearningRecord runs once after the last answer: it
 * fixes the result with Evaluate, then stores the learning rows, study day, statistics and plot
 * inside one StoreTransaction, and puts the values in memory back if that fails. End comes later
 * and writes no learning rows; it reads what the save left behind (saved_, firstSowing_,
 * isTodayReview_ and the plot's status) to choose the popups and the plot's animation.
 * ProcessResultText and ResultTexts work before or after the save, because the kept result_ is
 * returned once a save was attempted.
 */
#include "app/learning/CourseEnd.h"

#include <cstdio>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_EducationStats.h"
#include "app/core/Data_Plot.h"
#include "app/core/Data_Stats.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "app/core/StoreTransaction.h"
#include "app/core/Utilities.h"
#include "app/learning/CoursePlan.h"
#include "app/cloud/CloudService.h"
#include "app/learning/CourseService.h"
#include "app/ui/HubService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {

// Passed to isPetWork by Evaluate, which gives 12 fruit instead of 10 while that call returns
// true.
constexpr int kFertiliserTurtle = 6;

std::string todayText() { return GameManager::FormatDayText(StoreClock::localNow()); }

// "yyyy-MM-dd'T'HH:mm:sszzz" of the local time.
std::string localTimeWithOffset() {
    // The clock is read once, so the offset added at the end belongs to the same instant as the
    // printed fields, even around a daylight saving change.
    const int64_t now = StoreClock::now();
    const engine::DateTime t = engine::localFromUnix(StoreClock::clock(), now);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf + engine::utcOffsetText(StoreClock::clock(), now);
}

// Look mode is the one learn type left out: its words are still saved, but it touches no
// statistics and no plot, and earns no popups.
bool isQuiz(int learnType) {
    return learnType == Constants::LearnType_Seed || learnType == Constants::LearnType_Water ||
           learnType == Constants::LearnType_Review;
}

}  // namespace

// Both arguments are kept as references and written to later, so the session and the plot must
// outlive this object.
CourseEnd::CourseEnd(CourseSession& session, Data_Plot& plot) : session_(session), plot_(plot) {}

bool CourseEnd::SaveLearningRecord() {
    // Once per session: a second run would count the answers twice.
    if (attempted_) return saved_;
    // What the result page shows is what this act stores, at one moment:
    // the "already reviewed today" the page shows is the one the act used.
    const int64_t now = StoreClock::now();
    const int64_t midnight = engine::localMidnight(StoreClock::clock(), now);
    // Must come before StoreSession: Evaluate reads the plot's old level, status and timestamp,
    // which ApplySession may change. Evaluated afterwards, a watering would be judged from the
    // level it had just reached.
    result_ = Evaluate(midnight);
    attempted_ = true;
    const int type = session_.learn_type();
    const Data_Plot plotBefore = plot_;
    const std::string loginDaysBefore = GameManager::loginDays;
    const std::string loginRewardBefore = GameManager::loginRewardDate;
    const std::string reclaimRewardBefore = GameManager::reclaimRewardDate;
    // The study mark earns a repair dose; a dropped act must not keep it.
    const int dosesBefore = GameManager::checkinReclaimDoseCount;
    // A copy: the counters and times below change only here, so a failed save leaves the session's
    // own words untouched. They replace the session's list after the commit.
    auto words = session_.questionAnswerList();

    // The whole session is one act: its learning rows, the study day, the
    // day's statistics and the plot's level, deadline and fruit.
    StoreTransaction act("session end");
    const bool counts = type == Constants::LearnType_Water || type == Constants::LearnType_Review;
    for (auto& w : words) {
        if (counts) {
            // A word raises exactly one counter, and wrong wins over unsure: a word marked both
            // ways counts as incorrect only.
            if (w.is_incorrect) ++w.incorrect_answer;
            else if (w.is_unsure) ++w.unsure_answer;
            else ++w.correct_answer;
        }
        w.learn_time = now;
    }
    // A negative return means failure; zero or more lets the act go on.
    bool ok = DataBaseScript::SaveLearningRecords(words) >= 0;
    if (ok) {
        MarkStudyDay();
        if (isQuiz(type)) StoreSession(now, midnight);
        ok = act.commit();
    }
    if (!ok) {
        act.rollback();
        // The rollback covers the store only. These globals and the plot were already changed in
        // memory, so each is put back by hand; a new value changed inside the act needs its own
        // copy above and its own line here.
        plot_ = plotBefore;
        GameManager::loginDays = loginDaysBefore;
        GameManager::loginRewardDate = loginRewardBefore;
        GameManager::reclaimRewardDate = reclaimRewardBefore;
        GameManager::checkinReclaimDoseCount = dosesBefore;
        result_.saveFailed = true;
        engine::Log::tagged(engine::LogLevel::Error, "Course",
                            "session of plot " + std::to_string(plot_.plot_id) +
                                ": its learning rows were not saved; the plot stays as it is");
        return false;
    }
    // Runs before the move below, because the session's old words still show which had no
    // learn_time; the copies all carry `now`. Each such word logs one event, and only after the
    // commit.
    for (const auto& w : session_.questionAnswerList())
        if (w.learn_time <= 0) CloudService::get().logCustomEvent("learn");
    session_.questionAnswerList() = std::move(words);
    saved_ = true;
    result_.saveFailed = false;
    // MarkStudyDay makes this call only when it sets the mark, so this one also covers a later
    // session of the same day.
    GameManager::CheckLoginDays();
    return true;
}

void CourseEnd::StoreSession(int64_t now, int64_t midnight) {
    const int type = session_.learn_type();
    const int wrong = session_.WrongWords();
    const int unsure = session_.UnsureWords();

    Data_Stats stats = Data_Stats::ForToday();
    // Today's rows are loaded before anything is added, so this session adds to the day's earlier
    // ones.
    DataBaseScript::SelectStatsDataRecord(stats);
    const int orchard = Data_Plot::orchard_id;
    Data_EducationStats edu = Data_EducationStats::ForToday(orchard);
    DataBaseScript::SelectEducationStats(edu);
    if (type == Constants::LearnType_Seed) {
        stats.Add_seed_plot();
        edu.Add_seed_plot();
    } else if (type == Constants::LearnType_Water) {
        stats.Add_water_plot(wrong, unsure);
        edu.Add_water_plot(wrong, unsure);
    } else {
        stats.Add_review_plot(wrong, unsure);
        edu.Add_review_plot(wrong, unsure);
    }

    // Taken before ApplySession so that only the change to Blue is counted: reviewing a plot that
    // is already Blue adds no blue plot to the statistics.
    const bool wasBlue = plot_.status == Data_Plot::Blue;
    isTodayReview_ = result_.isTodayReview;
    // Wrong and unsure words weigh the same here: one wrong and two unsure words are passed as 3.
    plot_.ApplySession(type, wrong + unsure, now, midnight);
    const bool nowBlue = plot_.status == Data_Plot::Blue;
    if (!wasBlue && nowBlue) {
        stats.Add_blue_plot();
        edu.Add_blue_plot();
    }
    // A finished session leaves a ripe fruit, except a second review of the day.
    if (!(type == Constants::LearnType_Review && isTodayReview_)) plot_.AddFruit(true, now);
    plot_.Save();

    // hasPlotData stays false until End sets it, so this holds for the first stored sowing.
    // firstSowing_ carries that on to End, which queues the "reclaim" popup.
    if (type == Constants::LearnType_Seed && !OrchardService::get().hasPlotData()) {
        firstSowing_ = true;
        GameManager::reclaimRewardDate = todayText();
        DataBaseScript::SaveUserValue("reclaimRewardDate", GameManager::reclaimRewardDate, true);
    }
    stats.Save();
    edu.SetWordAmount();
    edu.SnapShotPlotState();
    edu.Save();
}

bool CourseEnd::MarkStudyDay() {
    const std::string today = todayText();
    // The count is also the position of today's character, counted from 1: with n = 5 the mark is
    // at index 4. Zero or less means there is no character to set.
    const int n = GameManager::PadLoginDays();
    if (n <= 0) return false;
    char& mark = GameManager::loginDays[static_cast<size_t>(n) - 1];
    // A day already marked returns here, so the dose and the check-in values are given once a day
    // however many sessions follow.
    if (mark != '0') return false;
    mark = '1';
    DataBaseScript::SaveUserValue("loginDays", GameManager::loginDays, true);
    DataBaseScript::SaveUserValue("checkinActivity", localTimeWithOffset(), true);
    // SaveLearningRecord saves checkinReclaimDoseCount beforehand and restores it if the act
    // fails.
    SettingsService::get().addDose();
    GameManager::loginRewardDate = today;
    DataBaseScript::SaveUserValue("loginRewardDate", today, true);
    GameManager::CheckLoginDays();
    return true;
}

CourseEnd::Result CourseEnd::ProcessResultText() const {
    if (attempted_) return result_;
    return Evaluate(engine::localMidnight(StoreClock::clock(), StoreClock::now()));
}

CourseEnd::Result CourseEnd::Evaluate(int64_t startOfToday) const {
    Result r;
    r.mistakes = session_.Mistakes();
    // True until a save has committed; SaveLearningRecord clears it in the kept result once the
    // commit succeeds.
    r.saveFailed = !saved_;
    const int level = plot_.level;
    // The plot's status decides here, not the learn type. A Blue plot keeps its level and succeeds
    // whatever the mistakes; a timestamp at or after today's midnight means it was already
    // reviewed today.
    if (plot_.status == Data_Plot::Blue) {
        r.success = true;
        r.nextLevel = level;
        r.evergreen = true;
        r.isTodayReview = plot_.next_water_timestamp >= startOfToday;
    } else {
        const auto next = Data_Plot::NextLevelAndWait(level, r.mistakes);
        // Only a strictly higher level is a success; staying at the same level or dropping counts
        // as stuck.
        r.success = next.level > level;
        r.nextLevel = next.level;
        r.evergreen = next.level >= Data_Plot::kTopLevel;
        r.wait = r.evergreen ? 0 : next.wait;
    }
    // Three mistakes give 70, the lowest score that can still be a goodScore, and then only if the
    // level rose.
    r.score = 100 - 10 * r.mistakes;
    r.fruit = OrchardService::get().isPetWork(kFertiliserTurtle) ? 12 : 10;
    r.wateringsLeft = Data_Plot::kTopLevel - r.nextLevel;
    r.goodScore = r.success && r.mistakes <= 3;
    return r;
}

std::vector<std::string> CourseEnd::ResultTexts() const {
    const Result r = ProcessResultText();
    using O = ObjectInSceenInfo;
    std::string score = Utilities::FormatQuantity(r.score) + "%";
    if (!r.success) score += "(" + O::GetLanguage("卡關") + ")";
    std::string reward = r.isTodayReview ? O::GetLanguage("今日已領取")
                                         : Utilities::FormatQuantity(r.fruit) + O::GetLanguage("顆");
    // Set last so that it replaces either reward text, the fruit amount as well as the "already
    // collected" notice.
    if (r.saveFailed) reward = engine::Localization::get("Learning/SaveFailed");
    const std::string next = r.evergreen ? O::GetLanguage("已長春") : ExtensionMethods::ToTimeString(r.wait);
    const std::string left = Utilities::FormatQuantity(r.wateringsLeft) + O::GetLanguage("次澆水");
    return {score, reward, next, left};
}

void CourseEnd::End() {
    if (isEnd_) return;
    isEnd_ = true;
    SoundService::get().playClick();
    SoundService::get().stopAllEffects();
    CourseService::get().close();
    const int type = session_.learn_type();
    if (!isQuiz(type)) return;
    if (!saved_) {
        // Without its rows the session did not happen for the store.
        engine::Log::tagged(engine::LogLevel::Warning, "Course",
                            "session of plot " + std::to_string(plot_.plot_id) + " not counted: its rows were not saved");
        return;
    }
    // Everything was stored at the last answer; End shows it.
    const bool nowBlue = plot_.status == Data_Plot::Blue;
    // The order of the pushes is the order in which the popups are queued on the hub.
    popups_.clear();
    if (firstSowing_) {
        OrchardService::get().setHasPlotData(true);
        popups_.push_back("reclaim");
    }
    // Depends on the stored date alone, so it is queued even when an earlier session set today's
    // mark.
    if (!GameManager::loginRewardDate.empty()) popups_.push_back("check");
    // The introduction explains evergreen plots once: a learner who read it
    // is not shown it again by a first evergreen in another orchard.
    if (type == Constants::LearnType_Water && nowBlue && !GameManager::hasShowEverGreenIntro) {
        bool otherBlue = false;
        for (const Data_Plot& p : OrchardService::get().plots())
            if (p.plot_id != plot_.plot_id && p.status == Data_Plot::Blue) otherBlue = true;
        if (!otherBlue) popups_.push_back("evergreenintro");
    }
    for (const auto& key : popups_) HubService::get().queuePopup(key);

    // The first review of the day replays Blue to Blue; a repeat has no plot animation, so the
    // waiting popups are started directly, with 0.65 passed to the hub.
    if (type == Constants::LearnType_Review) {
        if (!isTodayReview_) OrchardService::get().playPlotStatusChange(plot_, Data_Plot::Blue, Data_Plot::Blue);
        else HubService::get().showQueuedPopups(0.65f);
    } else if (type == Constants::LearnType_Water) {
        OrchardService::get().playPlotStatusChange(plot_, Data_Plot::Yellow, nowBlue ? Data_Plot::Blue : Data_Plot::Green);
    } else {
        OrchardService::get().playPlotStatusChange(plot_, Data_Plot::Brown, Data_Plot::Green);
        CheckAndLogOrchardHalfPlayedEvent(Data_Plot::orchard_id);
    }
    if (popups_.empty()) HubService::get().checkPostSessionPage();
}

void CourseEnd::CheckAndLogOrchardHalfPlayedEvent(int orchardId) {
    if (orchardId < 0) return;
    // Tests for exactly 50, so the sowing that brings the orchard to 50 plots logs the event and
    // the one that makes 51 does not.
    if (DataBaseScript::SelectPlotNumByOrchard(orchardId) == 50)
        CloudService::get().logEventCounter("orchard_seed_50_" + std::to_string(orchardId));
}
