#pragma once
#include <functional>
#include <string>

// Check-in streak repair: every day's first finished session adds a dose of
// rain, and seven doses turn a missed yesterday into a checked-in day when
// the day before it was checked in, so the streak that ended there goes on.
// The rules read and write the stored state of GameManager.
class CheckinReclaimController {
public:
    static constexpr int DOSES_PER_RECLAIM = 7;
    // The offer's picture among the sprites.
    static constexpr const char* kPicture = "settings/Image_Half_Rain";

    static int Dose();
    static bool Charged() { return Dose() >= DOSES_PER_RECLAIM; }

    // The rule over a day string of `n` days (today at n - 1): a full
    // charge, at least three days, yesterday not checked in and the day
    // before it checked in. Today plays no part.
    static bool CanReclaim(const std::string& days, int n, int doses);
    // The same over the stored state (the day string padded to today).
    static bool CanReclaim();

    // One dose more (the day's first finished session), stored.
    static void AddDose();
    // One dose per checked-in day before today, at most a full charge.
    static int DosesFromHistory(const std::string& days, int n);
    // Without a stored dose count: the count from the day string, stored.
    static void InitializeDosesFromHistory();

    // Marks yesterday and spends the doses in one store act; false when the
    // rule does not hold or the act could not be stored (then nothing changed).
    static bool ReclaimCheckin();

    // The start-up offer, at most once a day while a repair is possible:
    // the picture page is set up and `queue` is given "image". A picture
    // that cannot be loaded leaves the page without one. True when queued.
    static bool ShowPopupIfReclaimChance(const std::function<void(const std::string& key)>& queue);
};
