/*
 * Builds the reminder posts from a snapshot of the learner's state and one fixed "now". The daily
 * part, the real-time part and the default filler all write into one map keyed by the delay in
 * seconds, so the posts come out in time order and the first text to claim a second keeps it. The
 * order of the parts is therefore a priority: daily, real-time, filler. build empties the map
 * before it starts, while a part called directly adds to what is already there.
 */
#include "app/messages/ReminderSchedule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace {
constexpr int64_t kDay = 86400;
constexpr int kDailyDays = 15;  // then the closing notice
// With the 16 daily posts in place, buckets are added while 16 to 44 posts are held, so at most 29
// of them; that leaves at least 5 of the 50 places for the filler.
constexpr size_t kBucketRoom = 44;  // a minute bucket is added only while the schedule holds at most this many

bool isGreen(const Data_Plot& p) { return p.status == Data_Plot::Green; }
bool isYellow(const Data_Plot& p) { return p.status == Data_Plot::Yellow; }
}  // namespace

bool ReminderSchedule::add(int delay, Text title, Text message) {
    // A post whose time has come already would fire at once, or never.
    if (delay <= 0 || schedule_.count(delay)) return false;
    schedule_[delay] = Entry{delay, std::move(title), std::move(message)};
    return true;
}

// NothingDue takes no number, so its text keeps -1. An unknown kind gives an empty term.
ReminderSchedule::Text ReminderSchedule::dayMessage(int kind, int64_t number) {
    switch (kind) {
        case Streak: return {"Notify/Normal_3_Content", number};
        case NothingDue: return {"Notify/Normal_7_Content"};
        case DaysAway: return {"Notify/Normal_8_Content", number};
        case Sown: return {"Notify/Normal_11_Content", number};
        default: return {};
    }
}

int ReminderSchedule::addDaily(const Inputs& in) {
    const auto nowSec = static_cast<int64_t>(std::floor(now_));
    engine::DateTime reminder = engine::localFromUnix(clock_, nowSec).date();
    reminder.hour = in.hour;
    reminder.minute = in.minute;
    const int64_t today = engine::unixFromLocal(clock_, reminder);
    // Today's time counts as passed once less than a whole second is left,
    // so the first reminder never fires at once.
    const bool passed = static_cast<double>(today) - now_ < 1.0;
    // With the reminder at 18:00 and now at 17:59:59.5, half a second is left, so the first post
    // moves to tomorrow and its delay is 86400.5 cut to 86400 (on a day without a clock change).
    const int64_t first = passed ? engine::unixFromLocal(clock_, reminder.addDays(1)) : today;
    const int delay0 = static_cast<int>(static_cast<double>(first) - now_);

    int brown = 0, blue = 0;
    for (const Data_Plot& p : in.plots) {
        brown += p.status == Data_Plot::Brown;
        blue += p.status == Data_Plot::Blue;
    }
    const int all = static_cast<int>(in.plots.size());
    // Plots that want water by the given time: the yellow ones, and the green ones whose timestamp
    // lies strictly before it. A green plot with a timestamp below 1 is not counted. Later days
    // can only give the same number or a higher one.
    auto waterBy = [&](int64_t fire) {
        int n = 0;
        for (const Data_Plot& p : in.plots)
            n += isYellow(p) || (isGreen(p) && p.next_water_timestamp >= 1 && p.next_water_timestamp < fire);
        return n;
    };

    for (int j = 0; j < kDailyDays; ++j) {
        Text title, message;
        // Without the check on all, an orchard with no plots would pass as all brown, since 0 ==
        // 0.
        if (all > 0 && brown == all) {
            title = {"Notify/AllBrown_Title"};
            message = {"Notify/AllBrown_Msg"};
        } else if (all > 0 && blue == all) {
            title = {"Notify/AllBlue_Title"};
            message = {"Notify/AllBlue_Msg"};
        } else {
            const int water = waterBy(first + j * kDay);
            title = water > 0 ? Text{"Notify/Water_Title", water} : Text{"Notify/WaterAll_Title"};
            // Stays in force when no branch below applies, for instance on a later day when no
            // plot wants water by then.
            int kind = NothingDue;
            int64_t number = 0;
            // The idle days grow with the day of the post: idleDays 2 on day j = 3 gives 5.
            const auto away = [&](int days) {
                kind = DaysAway;
                number = in.idleDays + days;
            };
            // Passed means that day 0 is tomorrow, otherwise it is today. A learner who studied
            // today gets the streak tomorrow; a post still due today shows the sown count instead,
            // and the streak moves to day 1.
            if (passed && j == 0) {
                if (in.studied) kind = Streak, number = in.streak;
                else if (water > 0) away(0);
            } else if (!passed && j == 0) {
                if (in.studied) kind = Sown, number = in.sown;
                else if (in.streak > 0) kind = Streak, number = in.streak;
                else if (water > 0) away(0);
            } else if (!passed && j == 1 && in.studied) {
                kind = Streak, number = in.streak;
            } else if (water > 0) {
                away(j);
            }
            message = dayMessage(kind, number);
        }
        add(delay0 + j * static_cast<int>(kDay), title, message);
    }
    // One day after the last daily post (j = 14). build counts its filler from this delay.
    const int last = delay0 + kDailyDays * static_cast<int>(kDay);
    add(last, {"Notify/Stop_Title"}, {"Notify/Stop_Msg"});
    return last;
}

void ReminderSchedule::addRealtime(const Inputs& in) {
    engine::DateTime local = engine::localFromUnix(clock_, static_cast<int64_t>(std::floor(now_)));
    // Buckets are whole minutes counted from the start of the current minute, so base may lie up
    // to a minute before now.
    local.second = 0;
    const int64_t base = engine::unixFromLocal(clock_, local);
    const auto delayTo = [&](int64_t at) { return static_cast<int>(static_cast<double>(at) - now_); };

    std::map<int, int> bucket;  // minute after base -> plots that dry out in the minute before it
    int active = 0;
    for (const Data_Plot& p : in.plots) {
        active += isGreen(p) || isYellow(p);
        if (isGreen(p) && p.next_water_timestamp >= base) {
            // Rounded up to the minute after the plot dries: 150 seconds after base gives 2 + 1 =
            // 3, a post at base + 180. The floor of 1 makes 2 the smallest key, so even a plot
            // drying right now gets a delay above zero.
            const int64_t minute = std::max<int64_t>((p.next_water_timestamp - base) / 60, 1) + 1;
            ++bucket[static_cast<int>(minute)];
        }
    }
    int lastKey = 0;
    if (!bucket.empty()) {
        const int smallest = bucket.begin()->first;
        lastKey = bucket.rbegin()->first;
        int pending = 0;
        for (const Data_Plot& p : in.plots)
            pending += isYellow(p) ||
                       (isGreen(p) && p.next_water_timestamp > 0 && p.next_water_timestamp < base + smallest * 60);
        // pending already holds the first bucket's plots, and the loop adds every bucket's count,
        // so they come off here. With 2 yellow plots and buckets of 3 and 1, running starts at 5 -
        // 3 = 2 and the messages say 5, then 6.
        int running = pending - bucket.begin()->second;
        for (const auto& [minute, count] : bucket) {
            running += count;  // the plots dry by then, whether or not this bucket is posted
            if (schedule_.size() <= kBucketRoom)
                add(delayTo(base + int64_t(minute) * 60), {"Notify/Water_RealTime_Title", count},
                    {"Notify/Water_RealTime_Msg", running});
        }
    }
    // The size check also keeps the unsigned subtraction below from wrapping round.
    if (in.daily || schedule_.size() >= size_t(kMaxPosts)) return;
    // Follow-ups after 1, 2, 4 and 8 more days, then every ten days.
    const size_t n = size_t(kMaxPosts) - schedule_.size();
    // Counted from the last bucket, or from the current minute when there is none. The gaps add
    // up, so posts fall 1, 3, 7 and 15 days later with the brown text, then 25, 35 and so on with
    // the default one.
    int64_t t = base + int64_t(lastKey) * 60;
    int gap = 1;
    for (size_t i = 0; i < n; ++i) {
        t += gap * kDay;
        if (gap < 10) add(delayTo(t), {"Notify/Brown_RealTime_Title"}, {"Notify/Brown_RealTime_Msg", active});
        else add(delayTo(t), finalTitle(), finalMessage());
        gap = std::min(gap * 2, 10);
    }
}

std::vector<ReminderSchedule::Post> ReminderSchedule::build(const Inputs& in) {
    schedule_.clear();
    int lastDaily = 0;
    if (in.daily) lastDaily = addDaily(in);
    if (in.realtime) addRealtime(in);
    if (in.daily && schedule_.size() < size_t(kMaxPosts)) {
        const int n = kMaxPosts - static_cast<int>(schedule_.size());
        // With only the 16 daily posts held, this adds 34 more, ten days apart. A delay that a
        // bucket already took is skipped, not moved.
        for (int k = 1; k <= n; ++k) add(lastDaily + k * kFillGapSeconds, finalTitle(), finalMessage());
    }
    std::vector<Post> posts;
    for (const auto& [delay, e] : schedule_) {
        if (posts.size() == size_t(kMaxPosts)) break;
        // An id marks a place in time order, not a sort of reminder, so the same id may carry
        // another text after the next build.
        posts.push_back({kFirstId + static_cast<int>(posts.size()), delay, e.title, e.message});
    }
    return posts;
}
