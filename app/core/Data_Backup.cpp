/*
 * Keeps backup tables as flat lists in which each row takes a fixed number of cells and starts
 * with its id. The Put methods look up a row by id through GetIndexOfRecord, then overwrite it in
 * place or append it, while RemoveRows drops a range of ids. Indexes passed between these methods
 * are cell offsets, not row numbers.
 */
#include "app/core/Data_Backup.h"

#include <charconv>

namespace {

// The whole text must be a number that fits 32 bits: "-5" passes, while "12a", "+5" and
// "2147483648" fail and leave out untouched.
bool parseInt32(std::string_view text, int64_t& out) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return false;
    out = v;
    return true;
}

// With a width of 3, an id found in the second row gives 3. An id that does not parse gives -1,
// the same as one not found.
template <class T>
int findInt(const std::vector<T>& list, size_t width, std::string_view id) {
    int64_t key = 0;
    if (!parseInt32(id, key)) return -1;
    for (size_t i = 0; i + width <= list.size(); i += width)
        if (static_cast<int64_t>(list[i]) == key) return static_cast<int>(i);
    return -1;
}

// Ids are compared as exact text, so "07" does not match "7". An incomplete row at the end is not
// searched.
int findText(const std::vector<std::string>& list, size_t width, std::string_view id) {
    for (size_t i = 0; i + width <= list.size(); i += width)
        if (list[i] == id) return static_cast<int>(i);
    return -1;
}

// The caller must have checked that values is one full row; a longer one would run over the next
// row's cells.
template <class T>
void putRow(std::vector<T>& list, int index, const std::vector<T>& values) {
    if (index < 0)
        list.insert(list.end(), values.begin(), values.end());
    else
        std::copy(values.begin(), values.end(), list.begin() + index);
}

}  // namespace

int Data_Backup::GetIndexOfRecord(int type, std::string_view id) const {
    switch (type) {
        case Plot: return findInt(PlotDataRecord, kPlotWidth, id);
        case Pet: return findText(PetDataRecord, kPetWidth, id);
        case Learning: return findInt(LearningRecord, kLearningWidth, id);
        case Stats: return findInt(StatsDataRecord, kStatsWidth, id);
        case UserTable: return findText(User, kUserWidth, id);
        default: return -1;
    }
}

// educationStats and gameData do not count here, although ClearData empties them too.
bool Data_Backup::HasData() const {
    return !PlotDataRecord.empty() || !PetDataRecord.empty() || !LearningRecord.empty() ||
           !StatsDataRecord.empty() || !User.empty();
}

void Data_Backup::ClearData() {
    PlotDataRecord.clear();
    PetDataRecord.clear();
    LearningRecord.clear();
    StatsDataRecord.clear();
    User.clear();
    educationStats.clear();
    gameData.clear();
}

// The empty check protects values[0]. Other types and rows of the wrong width are ignored without
// a report.
void Data_Backup::PutRow(const std::vector<int64_t>& values, int type) {
    if (values.empty()) return;
    const std::string key = std::to_string(values[0]);
    if (type == Plot && values.size() == kPlotWidth)
        putRow(PlotDataRecord, GetIndexOfRecord(Plot, key), values);
    else if (type == Learning && values.size() == kLearningWidth)
        putRow(LearningRecord, GetIndexOfRecord(Learning, key), values);
}

namespace {
// Both ends are included: with a width of 2, removing 4 to 5 from {4,a,5,b,9,c} leaves {9,c}. A
// row whose key has no value is kept.
template <class T, class Key>
void removeRows(std::vector<T>& list, size_t width, int64_t first, int64_t last, Key key) {
    std::vector<T> kept;
    kept.reserve(list.size());
    for (size_t i = 0; i + width <= list.size(); i += width) {
        const std::optional<int64_t> k = key(list[i]);
        if (k && *k >= first && *k <= last) continue;
        kept.insert(kept.end(), list.begin() + static_cast<std::ptrdiff_t>(i),
                    list.begin() + static_cast<std::ptrdiff_t>(i + width));
    }
    list = std::move(kept);
}
}  // namespace

void Data_Backup::RemoveRows(int type, int64_t first, int64_t last) {
    auto integer = [](int64_t v) { return std::optional<int64_t>(v); };
    switch (type) {
        case Plot: removeRows(PlotDataRecord, kPlotWidth, first, last, integer); break;
        case Learning: removeRows(LearningRecord, kLearningWidth, first, last, integer); break;
        case Pet:
            removeRows(PetDataRecord, kPetWidth, first, last, [](const std::string& v) -> std::optional<int64_t> {
                int64_t k = 0;
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), k);
                // A pet id that is not wholly a number is in no range, so its row stays.
                if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
                return k;
            });
            break;
        default: break;
    }
}

void Data_Backup::PutPetRow(const std::vector<std::string>& values) {
    if (values.size() != kPetWidth) return;
    putRow(PetDataRecord, GetIndexOfRecord(Pet, values[0]), values);
}

void Data_Backup::PutStatsRow(const std::vector<int32_t>& values) {
    if (values.size() != kStatsWidth) return;
    // The id goes through text because GetIndexOfRecord takes text; an int32_t always survives the
    // round trip.
    putRow(StatsDataRecord, GetIndexOfRecord(Stats, std::to_string(values[0])), values);
}

void Data_Backup::PutUserValue(const std::string& key, const std::string& value) {
    const int index = GetIndexOfRecord(UserTable, key);
    if (index < 0) {
        User.push_back(key);
        User.push_back(value);
    } else {
        // The value sits in the cell after its key, so a key found at 2 has its value at 3.
        User[static_cast<size_t>(index) + 1] = value;
    }
}
