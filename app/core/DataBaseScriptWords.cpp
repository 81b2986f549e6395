// Word content queries of the database component.
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/EnglishWordSearchIndexEntry.h"
#include "app/core/Utilities.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "engine/locale/Utf8.h"

namespace {

// Loads word content, joins the learner's progress to it and reads the sentence blanks. Content
// has to be loaded before the LearningRecord rows, which are merged into words already in the map.
// Ids given as text pass through parseId and reach SQL as bound values. appendIds splits long
// lists into portions for loadIds, which adds to the map it gets, so clearing is up to the
// callers. Word lists are sorted by the shared table ids_sort_value, which is loaded when first
// needed.
constexpr const char* kTag = "DataBase";

// Accepts a decimal 32-bit integer with blanks around it and sets out on success alone. " 42 "
// gives 42, while "42a", an empty text and a number too large for int32_t are refused.
bool parseId(std::string_view text, int64_t& out) {
    const std::string t = engine::utf8::trim(text);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The pointer test refuses trailing characters, which from_chars by itself would leave unread
    // without an error.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return false;
    out = v;
    return true;
}

// Ids only: a list entry that is not a decimal integer never reaches SQL.
std::vector<int64_t> parseIdList(std::string_view text) {
    std::vector<int64_t> ids;
    size_t start = 0;
    int skipped = 0;
    // The <= lets the part after the last comma be read even if it is empty; the loop then ends
    // because start moves past the size.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const auto part = text.substr(start, comma - start);
        int64_t id = 0;
        // Empty parts are passed over silently and other unreadable ones are counted: "12,,x,7"
        // gives 12 and 7 with one entry skipped.
        if (parseId(part, id))
            ids.push_back(id);
        else if (!engine::utf8::trim(part).empty())
            ++skipped;
        start = comma + 1;
    }
    if (skipped > 0)
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::to_string(skipped) + " entries of an id list are not ids and were skipped");
    return ids;
}

std::string placeholders(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
    return s;
}

// Reads eight columns by position, so it fits SELECT * on EnglishContentNew only while that column
// order holds.
Data_EnglishContent contentRow(SqlReader& r) {
    return Data_EnglishContent(r.GetInt32(0), r.GetString(1), r.GetString(2), r.GetString(3), r.GetString(4),
                               r.GetString(5), r.GetString(6), r.GetString(7));
}

// Copies progress into words that are already in the map. A row whose word was not loaded is
// counted and dropped, so no word without content gets in.
void mergeLearning(SqlReader& r, DataBaseScript::WordMap& map) {
    int orphans = 0;
    while (r.Read()) {
        Data_EnglishContent* w = map.find(r.GetInt32(0));
        if (!w) {
            ++orphans;
            continue;
        }
        w->is_toggled = r.GetInt32(1);
        w->correct_answer = r.GetInt32(2);
        w->incorrect_answer = r.GetInt32(3);
        w->unsure_answer = r.GetInt32(4);
        w->learn_time = r.GetInt64(5);
    }
    if (orphans > 0)
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::to_string(orphans) + " learning rows without a word were skipped");
}

// Adds the words to the map without clearing it. An id without a content row is simply missing
// afterwards, and both queries share the same placeholders and values.
void loadIds(const std::vector<int64_t>& ids, DataBaseScript::WordMap& map) {
    // Without ids there is nothing to look up, so both queries are spared.
    if (ids.empty()) return;
    const SqlArgs args(ids.begin(), ids.end());
    const std::string in = placeholders(ids.size());
    DataBaseScript::sqlLiteActionDirect("SELECT * FROM EnglishContentNew WHERE id IN (" + in + ")", args,
                                        [&](SqlReader& r) {
                                            while (r.Read()) {
                                                Data_EnglishContent w = contentRow(r);
                                                map[w.id] = std::move(w);
                                            }
                                        });
    DataBaseScript::sqlLiteActionTrans("SELECT * FROM LearningRecord WHERE id IN (" + in + ")", args,
                                       [&](SqlReader& r) { mergeLearning(r, map); });
}

// Runs loadIds on portions of MAX_NUM ids, which bounds the values bound in one statement; the
// portions collect in the same map.
void appendIds(const std::vector<int64_t>& ids, DataBaseScript::WordMap& map) {
    for (size_t i = 0; i < ids.size(); i += DataBaseScript::MAX_NUM) {
        const size_t end = std::min(ids.size(), i + DataBaseScript::MAX_NUM);
        loadIds(std::vector<int64_t>(ids.begin() + static_cast<std::ptrdiff_t>(i),
                                     ids.begin() + static_cast<std::ptrdiff_t>(end)),
                map);
    }
}

Data_SentenceBlank blankRow(SqlReader& r) {
    return Data_SentenceBlank{r.GetInt32(0), r.GetInt32(1), r.GetString(2), r.GetInt32(3), r.GetString(4),
                              r.GetInt32(5), r.GetString(6), r.GetInt32(7), r.GetString(8)};
}

}  // namespace

void DataBaseScript::LoadSortValues() {
    LoadSortValues(engine::AppPaths::packagedAssets() + "/ids_sort_value.json");
}

// The position in the JSON array is the word id and the number there its rank. The old table is
// cleared first, so after a failure there are no ranks at all, not outdated ones.
bool DataBaseScript::LoadSortValues(const std::string& path) {
    ids_sort_value.clear();
    const auto text = engine::Files::readAll(path);
    if (!text) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "word order " + path + " is missing; ids keep their order");
        return false;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an array and
    // so ends in the error branch below.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    bool ok = j.is_array();
    std::vector<int32_t> ranks;
    if (ok) {
        for (const auto& v : j) {
            if (!v.is_number_integer()) {
                ok = false;
                break;
            }
            ranks.push_back(v.get<int32_t>());
        }
    }
    if (!ok) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "word order " + path + " is not a list of ranks; ids keep their order");
        return false;
    }
    // Taken over after the whole array has been checked, so a bad entry in the middle leaves no
    // half-filled table.
    ids_sort_value = std::move(ranks);
    return true;
}

int32_t DataBaseScript::SortRank(int32_t id) {
    // Ids are used as an index, hence the check of both ends. With a table of 5 ranks, id 7 is
    // outside it and gets 5 + 7 = 12.
    if (id >= 0 && static_cast<size_t>(id) < ids_sort_value.size()) return ids_sort_value[static_cast<size_t>(id)];
    // Without a rank a word sorts by its id, after every ranked word.
    return static_cast<int32_t>(ids_sort_value.size()) + id;
}

void DataBaseScript::EnsureSortValues() {
    // Limits the automatic load to one attempt, so a missing file is not read and logged again at
    // each sort. A direct call of LoadSortValues still works later.
    static bool tried = false;
    if (!ids_sort_value.empty() || tried) return;
    tried = true;
    LoadSortValues();
}

// Equal ranks are settled by id, which gives the same order on each run.
void DataBaseScript::SortByRank(std::vector<Data_EnglishContent>& list) {
    EnsureSortValues();
    std::stable_sort(list.begin(), list.end(), [](const Data_EnglishContent& a, const Data_EnglishContent& b) {
        const int32_t ra = SortRank(a.id), rb = SortRank(b.id);
        return ra != rb ? ra < rb : a.id < b.id;
    });
}

// Replaces the map's contents with the words of an inclusive id range. The learning rows are read
// second, because mergeLearning looks for its words in the map.
void DataBaseScript::SelectEnglishContentDict(int start_id, int end_id, WordMap& map) {
    map.clear();
    const SqlArgs range{int64_t{start_id}, int64_t{end_id}};
    sqlLiteActionDirect("SELECT * FROM EnglishContentNew WHERE id >= ? AND id <= ?", range, [&](SqlReader& r) {
        while (r.Read()) {
            Data_EnglishContent w = contentRow(r);
            map[w.id] = std::move(w);
        }
    });
    sqlLiteActionTrans("SELECT * FROM LearningRecord WHERE id >= ? AND id <= ?", range,
                       [&](SqlReader& r) { mergeLearning(r, map); });
}

// The list holds copies of the words, so later changes in the map do not show up in it.
void DataBaseScript::SelectEnglishContent(int start_id, int end_id, WordMap& map,
                                          std::vector<Data_EnglishContent>& list) {
    SelectEnglishContentDict(start_id, end_id, map);
    list.clear();
    for (const auto& [id, w] : map) list.push_back(w);
    SortByRank(list);
}

// Takes ids as comma-separated text and drops those beyond MAX_NUM, since it runs a single
// portion. The map is not cleared; AppendEnglishContents takes longer lists.
void DataBaseScript::GetEnglishContentWithIds3000(const std::string& ids, WordMap& map) {
    std::vector<int64_t> list = parseIdList(ids);
    if (list.size() > MAX_NUM) list.resize(MAX_NUM);
    loadIds(list, map);
}

// Adds words for any number of id texts. Unreadable ones are left out and logged as one total, so
// a bad entry does not stop the others.
void DataBaseScript::AppendEnglishContents(const std::vector<std::string>& contentArr, WordMap& map) {
    std::vector<int64_t> ids;
    ids.reserve(contentArr.size());
    for (const auto& text : contentArr) {
        int64_t id = 0;
        if (parseId(text, id)) ids.push_back(id);
    }
    if (ids.size() != contentArr.size())
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::to_string(contentArr.size() - ids.size()) + " ids could not be read and were skipped");
    appendIds(ids, map);
}

// Unlike AppendEnglishContents, starts from an empty map and needs no parsing.
void DataBaseScript::SelectEnglishContentsByIds(const std::vector<int>& orderedIds, WordMap& resultDict) {
    resultDict.clear();
    appendIds(std::vector<int64_t>(orderedIds.begin(), orderedIds.end()), resultDict);
}

// Returns nothing both for a text that is not an id, which is logged, and for an id without a
// word, which is not.
std::optional<Data_EnglishContent> DataBaseScript::GetEnglishContentWithId(const std::string& idText) {
    int64_t id = 0;
    if (!parseId(idText, id)) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "word id \"" + idText + "\" is not an id");
        return std::nullopt;
    }
    WordMap map;
    loadIds({id}, map);
    Data_EnglishContent* w = map.find(static_cast<int>(id));
    if (!w) return std::nullopt;
    return *w;
}

// Loads the words that have a learning row and splits them into starred, often wrong and learned
// ones. The outputs are cleared first, so a learner without rows gets empty lists.
void DataBaseScript::SelectMyWordContent(WordMap& totalDict, std::vector<Data_EnglishContent>& totalList,
                                         std::array<std::vector<Data_EnglishContent>, 3>& lists) {
    totalDict.clear();
    totalList.clear();
    for (auto& l : lists) l.clear();
    std::vector<int64_t> ids;
    sqlLiteActionTrans("SELECT id FROM LearningRecord", [&](SqlReader& r) {
        while (r.Read()) ids.push_back(r.GetInt64(0));
    });
    if (ids.empty()) return;
    appendIds(ids, totalDict);
    for (const auto& [id, w] : totalDict) totalList.push_back(w);
    SortByRank(totalList);
    // The tests are independent, so a word can land in several lists or in none. Filtering after
    // the sort keeps the three lists in rank order too.
    for (const auto& w : totalList) {
        if (w.is_toggled == 1) lists[0].push_back(w);
        if (w.is_often_wrong()) lists[1].push_back(w);
        if (w.is_learned()) lists[2].push_back(w);
    }
}

// Maps a plot number to the comma-separated ids of its words. Integer division makes id 4237 plot
// 237 / 10 = 23; as the thousands are dropped, a range over more than 1000 ids would merge plots
// with the same number.
void DataBaseScript::Select_19_Content(int start_id, int end_id, OrderedDict<int, std::string>& dict) {
    dict.clear();
    sqlLiteActionDirect(
        "SELECT plot19, GROUP_CONCAT(id) FROM (SELECT (id % 1000) / 10 AS plot19, id FROM EnglishContentNew "
        "WHERE id >= ? AND id <= ? ORDER BY lower(word)) GROUP BY plot19",
        {int64_t{start_id}, int64_t{end_id}}, [&](SqlReader& r) {
            while (r.Read()) dict[r.GetInt32(0)] = r.GetString(1);
        });
}

// Groups the ids by the first letter in upper case, so "apple" and "Ant" both go under A. The ids
// of a letter are joined with commas, as in Select_19_Content.
void DataBaseScript::Select_AZ_Content(int start_id, int end_id, OrderedDict<std::string, std::string>& dict) {
    dict.clear();
    sqlLiteActionDirect(
        "SELECT alpha, GROUP_CONCAT(id) FROM (SELECT upper(substr(word, 1, 1)) AS alpha, id FROM "
        "EnglishContentNew WHERE id >= ? AND id <= ? ORDER BY lower(word)) GROUP BY alpha",
        {int64_t{start_id}, int64_t{end_id}}, [&](SqlReader& r) {
            while (r.Read()) dict[r.GetString(0)] = r.GetString(1);
        });
}

void DataBaseScript::SelectEnglishSearchIndex(std::vector<EnglishWordSearchIndexEntry>& index) {
    index.clear();
    sqlLiteActionDirect("SELECT id, word, verb_status FROM EnglishContentNew", [&](SqlReader& r) {
        while (r.Read()) index.emplace_back(r.GetInt32(0), r.GetString(1), r.GetString(2));
    });
}

// Puts the words into resultDict in the order of the search results. They are loaded into a
// separate map first, because the queries do not return them in that order.
void DataBaseScript::Select_Search_Chinese_Content(const std::string& searchString, WordMap& resultDict) {
    const std::vector<std::string> ranked = Utilities::SearchTranslationsFromI2(searchString);
    WordMap found;
    AppendEnglishContents(ranked, found);
    resultDict.clear();
    for (const auto& text : ranked) {
        int64_t id = 0;
        // Skips repeated ids, so a word keeps the place of its best match.
        if (!parseId(text, id) || resultDict.contains(static_cast<int>(id))) continue;
        if (const Data_EnglishContent* w = found.find(static_cast<int>(id))) resultDict[w->id] = *w;
    }
}

void DataBaseScript::GetSentenceBlank(std::vector<Data_SentenceBlank>& list) {
    list.clear();
    sqlLiteActionDirect("SELECT * FROM SentenceBlank ORDER BY id", [&](SqlReader& r) {
        while (r.Read()) list.push_back(blankRow(r));
    });
}

// Same rows as the list overload, keyed by id; should an id repeat, the later row wins.
void DataBaseScript::GetSentenceBlank(OrderedDict<int, Data_SentenceBlank>& dict) {
    dict.clear();
    sqlLiteActionDirect("SELECT * FROM SentenceBlank ORDER BY id", [&](SqlReader& r) {
        while (r.Read()) {
            Data_SentenceBlank b = blankRow(r);
            dict[b.id] = std::move(b);
        }
    });
}

// An unreadable text and an unknown id both give an empty result, and neither is logged.
std::optional<Data_SentenceBlank> DataBaseScript::GetSentenceBlankWithId(const std::string& idText) {
    int64_t id = 0;
    if (!parseId(idText, id)) return std::nullopt;
    std::optional<Data_SentenceBlank> result;
    sqlLiteActionDirect("SELECT * FROM SentenceBlank WHERE id = ?", {id}, [&](SqlReader& r) {
        if (r.Read()) result = blankRow(r);
    });
    return result;
}
