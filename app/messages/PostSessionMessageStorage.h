#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/messages/PostSessionMessageType.h"

// The bookkeeping behind the post-session messages: per kind its latest show
// and how often it was shown, closed and confirmed, and how many messages
// were shown today. It lives in the user table, one row per value; this class
// holds the rows in memory and says what to write. Time and the local date
// are handed in, so the rules run on any clock.
class PostSessionMessageStorage {
public:
    static constexpr const char* KeyPrefix_ShowTime = "PostSession_ShowTime_";
    static constexpr const char* KeyPrefix_CloseAmount = "PostSession_CloseAmount_";
    static constexpr const char* KeyPrefix_ConfirmAmount = "PostSession_ConfirmAmount_";
    static constexpr const char* KeyPrefix_ShowedAmount = "PostSession_ShowedAmount_";
    static constexpr const char* Key_ShowedDate = "PostSession_ShowedDate";
    static constexpr const char* Key_ShowedAmount = "PostSession_ShowedAmount";

    using Rows = std::vector<std::pair<std::string, std::string>>;

    // From the user table's rows (trimmed key and value); rows that are not
    // the bookkeeping's, or do not parse, are skipped. `today` is "yyyyMMdd".
    void Load(const Rows& userRows, const std::string& today);
    // Every stored value, when something changed since the last call; then
    // nothing is pending. Empty when nothing changed.
    Rows TakeRowsToSave();
    // Something changed and is not saved yet.
    bool IsDirty() const { return dirty_; }
    // The rows are written; a failed write keeps them pending.
    void MarkDirty() { dirty_ = true; }

    // Fewer than `max` messages were shown on `today`.
    bool CheckShowedLimit(int max, const std::string& today);
    // `days` whole days have passed since the kind's latest show (or it was never shown).
    bool CheckCooldown(PostSessionMessageType type, int days, int64_t now) const;
    // The close and show limits admit one event past their maximum, the
    // confirm limit does not; a maximum of 0 is no limit.
    bool CheckCloseAmount(PostSessionMessageType type, int max) const;
    bool CheckConfirmAmount(PostSessionMessageType type, int max) const;
    bool CheckShowedAmount(PostSessionMessageType type, int max) const;

    void SetShowTime(PostSessionMessageType type, int64_t now);
    void AddShowed(const std::string& today);
    void AddShowedAmount(PostSessionMessageType type);
    void AddCloseAmount(PostSessionMessageType type);
    void AddConfirmAmount(PostSessionMessageType type);

    int ShowedAmount() const { return showedAmount_; }
    const std::string& LoadedDateStr() const { return loadedDate_; }
    const std::map<PostSessionMessageType, int64_t>& ShowTimeDict() const { return showTime_; }
    const std::map<PostSessionMessageType, int>& CloseAmountDict() const { return closeAmount_; }
    const std::map<PostSessionMessageType, int>& ConfirmAmountDict() const { return confirmAmount_; }
    const std::map<PostSessionMessageType, int>& ShowedAmountDict() const { return showedAmountByType_; }

private:
    // The daily count belongs to the local day it was counted on: past
    // midnight it starts again at 0.
    void followDay(const std::string& today);
    static bool withinMax(const std::map<PostSessionMessageType, int>& counts, PostSessionMessageType type, int max,
                          bool admitsOneMore);

    std::map<PostSessionMessageType, int64_t> showTime_;
    std::map<PostSessionMessageType, int> closeAmount_, confirmAmount_, showedAmountByType_;
    int showedAmount_ = 0;
    std::string loadedDate_;
    bool dirty_ = false;
};
