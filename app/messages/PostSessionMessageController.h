#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/messages/PostSessionMessageKinds.h"
#include "app/messages/PostSessionMessageStorage.h"
#include "app/messages/PostSessionMessageType.h"

// The gate after a study session: whether a message may show, which one, and
// the booking of its show, close and confirm. The bookkeeping is read from
// the user table at its first use in a run and written back, in one store
// act, after every booking. Main thread only.
class PostSessionMessageController {
public:
    static constexpr float showChance = 0.25f;
    static constexpr int showedAmountMax = 2;

    // A uniform roll in [0, 1] is at most the chance.
    static bool PassesShowChance();
    static bool PassesShowChance(float roll) { return roll <= showChance; }

    // Picks a due message at random: true with its window key in `page` and
    // its kind remembered; false with `page` empty. With `checkShowChance`
    // the chance is rolled first.
    static bool CheckPostSessionMessagePage(std::string& page, bool checkShowChance);
    static bool CheckPostSessionMessagePage(std::string& page, bool checkShowChance, PostSessionFacts& facts);

    // Bookings of the remembered kind; a call for any other kind does
    // nothing. A close or confirm forgets the kind.
    static void MessageShowed(PostSessionMessageType type);
    static void MessageClosed(PostSessionMessageType type);
    static void MessageConfirmed(PostSessionMessageType type);

    // The kind last picked and not yet closed or confirmed.
    static PostSessionMessageType messageType();
    // The bookkeeping of this run, loaded from the store on first use.
    static PostSessionMessageStorage& storage();
    // The local day as the daily count keys it, "yyyyMMdd".
    static std::string TodayStr();

private:
    static void Save();
};
