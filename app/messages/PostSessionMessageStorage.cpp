/*
 * Keeps the message bookkeeping as per-kind maps and a daily count, and converts it to and from
 * rows of text. Load fills the fields, the checks compare them with limits handed in by the
 * caller, and the setters change them and mark them dirty. TakeRowsToSave then returns the full
 * set once and clears the mark. The daily limit check and AddShowed both go through followDay
 * first, so a new day resets the count before it is compared or raised.
 */
#include "app/messages/PostSessionMessageStorage.h"

#include <charconv>
#include <string_view>

namespace {
// Accepts only text that is a number from end to end and fits N: "12" parses, while "12x", " 12"
// and an overflowing value are rejected.
template <class N>
bool parseDecimal(const std::string& text, N& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// An unknown kind or an unreadable number leaves the map untouched; of two valid rows for one
// kind, the later wins.
template <class N>
void loadPerKind(std::map<PostSessionMessageType, N>& into, const std::string& rest, const std::string& value) {
    const auto type = PostSessionMessageTypes::parse(rest);
    N n{};
    if (type && parseDecimal(value, n)) into[*type] = n;
}

template <class N>
void appendRows(PostSessionMessageStorage::Rows& rows, const char* prefix, const std::map<PostSessionMessageType, N>& values) {
    for (const auto& [type, v] : values) rows.emplace_back(prefix + PostSessionMessageTypes::name(type), std::to_string(v));
}
}  // namespace

void PostSessionMessageStorage::Load(const Rows& userRows, const std::string& today) {
    showTime_.clear();
    closeAmount_.clear();
    confirmAmount_.clear();
    showedAmountByType_.clear();
    showedAmount_ = 0;
    loadedDate_.clear();
    dirty_ = false;
    for (const auto& [key, value] : userRows) {
        if (startsWith(key, KeyPrefix_ShowTime)) {
            loadPerKind(showTime_, key.substr(std::string_view(KeyPrefix_ShowTime).size()), value);
        } else if (startsWith(key, KeyPrefix_CloseAmount)) {
            loadPerKind(closeAmount_, key.substr(std::string_view(KeyPrefix_CloseAmount).size()), value);
        } else if (startsWith(key, KeyPrefix_ConfirmAmount)) {
            loadPerKind(confirmAmount_, key.substr(std::string_view(KeyPrefix_ConfirmAmount).size()), value);
        } else if (startsWith(key, KeyPrefix_ShowedAmount)) {
            // This prefix ends in an underscore, so the daily count's key, which lacks it, falls
            // through to the last branch.
            loadPerKind(showedAmountByType_, key.substr(std::string_view(KeyPrefix_ShowedAmount).size()), value);
        } else if (key == Key_ShowedDate) {
            loadedDate_ = value;
        } else if (key == Key_ShowedAmount) {
            int n = 0;
            if (parseDecimal(value, n)) showedAmount_ = n;
        }
    }
    // Runs after the loop because the date and count rows can arrive in either order.
    followDay(today);
}

// A count of 2 from another day becomes 0, and the change is marked so that the next save writes
// it.
void PostSessionMessageStorage::followDay(const std::string& today) {
    if (loadedDate_ == today) return;
    showedAmount_ = 0;
    loadedDate_ = today;
    dirty_ = true;
}

PostSessionMessageStorage::Rows PostSessionMessageStorage::TakeRowsToSave() {
    Rows rows;
    if (!dirty_) return rows;
    appendRows(rows, KeyPrefix_ShowTime, showTime_);
    appendRows(rows, KeyPrefix_CloseAmount, closeAmount_);
    appendRows(rows, KeyPrefix_ConfirmAmount, confirmAmount_);
    appendRows(rows, KeyPrefix_ShowedAmount, showedAmountByType_);
    rows.emplace_back(Key_ShowedDate, loadedDate_);
    rows.emplace_back(Key_ShowedAmount, std::to_string(showedAmount_));
    dirty_ = false;
    return rows;
}

bool PostSessionMessageStorage::CheckShowedLimit(int max, const std::string& today) {
    followDay(today);
    return showedAmount_ < max;
}

bool PostSessionMessageStorage::CheckCooldown(PostSessionMessageType type, int days, int64_t now) const {
    const auto it = showTime_.find(type);
    if (it == showTime_.end()) return true;
    // With 3 days, 259200 seconds must pass: shown at 1000, due again from 260200. A clock set
    // back before the show keeps the kind waiting.
    return (now - it->second) - int64_t{days} * 86400 >= 0;
}

// With a max of 1, a count of 1 passes if one more is admitted and fails otherwise; a kind without
// a count passes.
bool PostSessionMessageStorage::withinMax(const std::map<PostSessionMessageType, int>& counts, PostSessionMessageType type,
                                          int max, bool admitsOneMore) {
    if (max == 0) return true;
    const auto it = counts.find(type);
    if (it == counts.end()) return true;
    return admitsOneMore ? it->second <= max : it->second < max;
}

bool PostSessionMessageStorage::CheckCloseAmount(PostSessionMessageType type, int max) const {
    return withinMax(closeAmount_, type, max, true);
}

bool PostSessionMessageStorage::CheckConfirmAmount(PostSessionMessageType type, int max) const {
    return withinMax(confirmAmount_, type, max, false);
}

bool PostSessionMessageStorage::CheckShowedAmount(PostSessionMessageType type, int max) const {
    return withinMax(showedAmountByType_, type, max, true);
}

void PostSessionMessageStorage::SetShowTime(PostSessionMessageType type, int64_t now) {
    showTime_[type] = now;
    dirty_ = true;
}

void PostSessionMessageStorage::AddShowed(const std::string& today) {
    // Comes before the increment, since a reset afterwards would wipe the show just counted.
    followDay(today);
    ++showedAmount_;
    dirty_ = true;
}

void PostSessionMessageStorage::AddShowedAmount(PostSessionMessageType type) {
    // A kind not yet in the map starts from 0, so its first show gives 1.
    ++showedAmountByType_[type];
    dirty_ = true;
}

void PostSessionMessageStorage::AddCloseAmount(PostSessionMessageType type) {
    ++closeAmount_[type];
    dirty_ = true;
}

void PostSessionMessageStorage::AddConfirmAmount(PostSessionMessageType type) {
    ++confirmAmount_[type];
    dirty_ = true;
}
