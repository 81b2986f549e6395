// Content picks of the turtles' daily word games.
#include <algorithm>
#include <map>
#include <vector>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "engine/core/Log.h"

namespace {

// Picks word ids for the pets' games, mostly for the orchard in Data_Plot::orchard_id. The word of
// the day follows from the date, so it stays the same within a day, while the other picks are
// random. Where full words are needed, joinIds writes the ids as comma-separated text and
// GetEnglishContentWithIds3000 loads them. If the learner has too few rows, the picks fall back on
// the first id of the range, random ids or kPartFallback.
constexpr int kSlangFirst = 13000;
constexpr int kIdiomFirst = 14000;

// The slang words that are abbreviations; they are never the word of the day.
std::vector<int64_t> abbreviationIds() {
    std::vector<int64_t> ids;
    for (int id = kSlangFirst; id < kSlangFirst + 1000; ++id)
        if (!ObjectInSceenInfo::StandsFor(id).empty()) ids.push_back(id);
    return ids;
}

// The statement has to return its count in the first column; without a row the result is 0.
int countRows(const char* sql, const SqlArgs& args) {
    int n = 0;
    DataBaseScript::sqlLiteActionTrans(sql, args, [&](SqlReader& r) {
        if (r.Read()) n = r.GetInt32(0);
    });
    return n;
}

std::vector<int> randomRows(const char* sql, const SqlArgs& args) {
    std::vector<int> ids;
    DataBaseScript::sqlLiteActionTrans(sql, args, [&](SqlReader& r) {
        while (r.Read()) ids.push_back(r.GetInt32(0));
    });
    return ids;
}

std::string joinIds(const std::vector<int>& ids) {
    std::string s;
    for (size_t i = 0; i < ids.size(); ++i) s += (i ? "," : "") + std::to_string(ids[i]);
    return s;
}

}  // namespace

// Puts the word of the day first and two wrong answers after it. The list stays empty if no word
// is found, and is shorter than three if one of the ids has no content row.
void DataBaseScript::SelectIdiomOrSlangContent(int pet_id, std::vector<Data_EnglishContent>& list) {
    list.clear();
    const int day = StoreClock::localNow().dayOfYear();
    const bool slang = pet_id == Data_Pet::Pet_Slang;
    const int first = slang ? kSlangFirst : kIdiomFirst;
    const std::vector<int64_t> excluded = slang ? abbreviationIds() : std::vector<int64_t>{};
    // The offset counts positions among the words left after the exclusion, so the cycle shrinks
    // by the number of abbreviations.
    const int n = 1000 - static_cast<int>(excluded.size());
    // Moves on by one word a day and by 66 per orchard: day 40 in orchard 14 without exclusions
    // gives (40 + 924 - 1) % 1000 = 963. Adding n before the second modulo keeps a negative sum
    // from becoming a negative offset.
    const int offset = ((day + Data_Plot::orchard_id * 66 - 1) % n + n) % n;

    std::string sql = "SELECT id FROM EnglishContentNew WHERE id >= ? AND id <= ?";
    SqlArgs args{int64_t{first}, int64_t{first + 999}};
    if (!excluded.empty()) {
        sql += " AND id NOT IN (";
        for (size_t i = 0; i < excluded.size(); ++i) sql += i ? ", ?" : "?";
        sql += ")";
        // The values must follow the placeholders: the range, the excluded ids, then the offset.
        args.insert(args.end(), excluded.begin(), excluded.end());
    }
    sql += " ORDER BY id LIMIT 1 OFFSET ?";
    args.emplace_back(int64_t{offset});
    int id = -1;
    sqlLiteActionDirect(sql, args, [&](SqlReader& r) {
        if (r.Read()) id = r.GetInt32(0);
    });
    if (id < 0) {
        // The game then shows no question rather than options from another orchard.
        engine::Log::tagged(engine::LogLevel::Warning, "DataBase",
                            "no word of the day at offset " + std::to_string(offset));
        return;
    }
    const std::vector<int32_t> order = ObjectInSceenInfo::ShuffleRangeArray(0, 10);
    const int block = (id / 10) * 10;
    const int k = id % 10;
    // Each wrong answer comes from the word's block of ten and has its own two entries of order,
    // using the second if the first is the right word's digit. For id 13047 and an order starting
    // 7, 2, 5, the wrong ones are 13042 and 13045.
    const int wrong1 = block + (order[0] == k ? order[1] : order[0]);
    const int wrong2 = block + (order[2] == k ? order[3] : order[2]);
    WordMap map;
    GetEnglishContentWithIds3000(joinIds({id, wrong1, wrong2}), map);
    // Goes through the ids again because the order in which the rows were loaded is not the order
    // wanted here.
    for (int wanted : {id, wrong1, wrong2})
        if (const Data_EnglishContent* w = map.find(wanted)) list.push_back(*w);
}

// Tries a studied word, then any row of the orchard, then the first id of its range. Pets other
// than the two tested below get that first id directly.
std::string DataBaseScript::SelectTurtleActivityContent(int pet_id) {
    const auto [first, last] = Data_Plot::EnglishContentRange(Data_Plot::orchard_id);
    int result = first;
    const SqlArgs range{int64_t{first}, int64_t{last}};
    const int count = countRows("SELECT count(*) FROM LearningRecord WHERE id >= ? AND id <= ?", range);
    if ((pet_id == Data_Pet::Pet_Sentence || pet_id == Data_Pet::Pet_Spelling) && count >= 1) {
        // A word the learner has studied (learnt in a session or a game), not one only starred.
        auto ids = randomRows(
            "SELECT id FROM LearningRecord WHERE id >= ? AND id <= ? AND learn_time > 0 ORDER BY RANDOM() LIMIT 1",
            range);
        if (ids.empty())
            ids = randomRows("SELECT id FROM LearningRecord WHERE id >= ? AND id <= ? ORDER BY RANDOM() LIMIT 1",
                             range);
        if (!ids.empty()) result = ids.front();
    }
    return std::to_string(result);
}

// Builds three pairs of words in which both words of a pair share their one_pos. Partners stand
// next to each other in the text, and a result short of six ids is replaced by kPartFallback.
std::string DataBaseScript::SelectPartActivityContent() {
    const int o = Data_Plot::orchard_id;
    std::vector<int> candidates;
    // Orchard 14 does not use its own range: it draws on learning rows below 14000, or on ids from
    // 2000 to 3999 if there are fewer than 100 of them.
    if (o != 14) {
        const auto [first, last] = Data_Plot::EnglishContentRange(o);
        const SqlArgs range{int64_t{first}, int64_t{last}};
        if (countRows("SELECT count(*) FROM LearningRecord WHERE id >= ? AND id <= ?", range) >= 100)
            candidates = randomRows(
                "SELECT id FROM LearningRecord WHERE id >= ? AND id <= ? ORDER BY RANDOM() LIMIT 100", range);
        else
            candidates = ObjectInSceenInfo::RandomValuesFromMinMax(100, first, last);
    } else {
        const SqlArgs below{int64_t{kIdiomFirst}};
        if (countRows("SELECT count(*) FROM LearningRecord WHERE id < ?", below) >= 100)
            candidates = randomRows("SELECT id FROM LearningRecord WHERE id < ? ORDER BY RANDOM() LIMIT 100", below);
        else
            candidates = ObjectInSceenInfo::RandomValuesFromMinMax(100, 2000, 3999);
    }
    if (candidates.size() > 100) candidates.resize(100);

    WordMap words;
    GetEnglishContentWithIds3000(joinIds(candidates), words);
    std::map<std::string, std::vector<int>> groups;
    // Candidates without content stay out of the groups, so the unchecked words.find(id)-> further
    // down has a word to point to.
    for (int id : candidates)
        if (const Data_EnglishContent* w = words.find(id)) groups[w->one_pos()].push_back(id);

    std::vector<int> result;
    std::string pairLabel;
    bool havePair = false;
    // Walks the random candidates and not the map, whose sorted labels would favour the same group
    // again and again.
    for (int id : candidates) {
        const Data_EnglishContent* w = words.find(id);
        if (!w) continue;
        auto g = groups.find(w->one_pos());
        if (g == groups.end() || g->second.size() < 2) continue;
        ExtensionMethods::Shuffle(g->second);
        result = {g->second[0], g->second[1]};
        // The label is copied before erase destroys the key, and the erased group cannot supply a
        // second pair.
        pairLabel = g->first;
        groups.erase(g);
        havePair = true;
        break;
    }
    if (havePair) {
        std::vector<std::pair<std::string, std::vector<int>>> kept;
        for (auto& [label, ids] : groups) {
            std::vector<int> ok;
            // A word that can also be the first pair's part of speech would fit there too, so it
            // is dropped. The group then needs two words left to be used.
            for (int id : ids)
                if (!words.find(id)->ContainsPos(pairLabel)) ok.push_back(id);
            if (ok.size() >= 2) kept.emplace_back(label, std::move(ok));
        }
        if (kept.size() >= 2) {
            ExtensionMethods::Shuffle(kept);
            for (size_t i = 0; i < 2; ++i) {
                ExtensionMethods::Shuffle(kept[i].second);
                result.push_back(kept[i].second[0]);
                result.push_back(kept[i].second[1]);
            }
        }
    }
    if (result.size() != 6) return kPartFallback;
    return joinIds(result);
}
