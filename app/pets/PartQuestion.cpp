/*
 * Turns six word ids into a part-of-speech question and into the texts that show it. Make asks
 * DailyContent for ids and hands them to FromIds, which loads the words with one query and sets
 * them in the order of the ids; the text methods then read that array. A set with a missing word
 * yields no question at all, so Make moves on to its next source and never returns a half-filled
 * one.
 */
#include "app/pets/PartQuestion.h"

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/pets/DailyContent.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

const std::vector<std::pair<std::string, std::string>>& PartQuestion::PosDict() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, std::string>> table{
        {"n.", "名詞"},      {"pron.", "代名詞"}, {"adj.", "形容詞"},  {"v.", "動詞"},
        {"aux.", "助動詞"},  {"adv.", "副詞"},    {"prep.", "介系詞"}, {"art.", "冠詞"},
        {"conj.", "連接詞"}, {"det.", "限定詞"},  {"phr.", "片語"},    {"int.", "感嘆詞"}};
    return table;
}

std::string PartQuestion::NameKey(const std::string& pos) {
    // The match is exact, full stop included: "n." finds its key, "n" gives "".
    for (const auto& [abbr, key] : PosDict())
        if (abbr == pos) return key;
    return {};
}

std::string PartQuestion::QuestionText() const {
    const std::string p = pos();
    const std::string key = NameKey(p);
    // A part of speech the table does not name is asked by its abbreviation.
    const std::string name = key.empty() ? p : ObjectInSceenInfo::GetLanguage(key);
    return engine::Localization::format("Activity/Q_PP", name, p);
}

std::string PartQuestion::PairText(int k) const {
    // k must be 0 to 2 and is not checked here; k = 1 joins words[2] and words[3].
    return words[size_t(2 * k)].word_processed() + ", " + words[size_t(2 * k + 1)].word_processed();
}

std::optional<PartQuestion> PartQuestion::FromIds(const std::vector<int32_t>& ids) {
    if (ids.size() != 6) return std::nullopt;
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    DataBaseScript::WordMap map;
    DataBaseScript::GetEnglishContentWithIds3000(text, map);
    PartQuestion q;
    for (size_t i = 0; i < 6; ++i) {
        // Looked up by id, so the order in which the query delivers its rows does not matter.
        const Data_EnglishContent* w = map.find(ids[i]);
        if (!w) return std::nullopt;
        q.words[i] = *w;
    }
    return q;
}

std::optional<PartQuestion> PartQuestion::Make(Data_Pet& pet) {
    auto pick = [] { return DataBaseScript::SelectPartActivityContent(); };
    if (auto q = FromIds(DailyContent::Today(pet, 6, pick))) return q;
    engine::Log::tagged(engine::LogLevel::Warning, "Pets",
                        "the part-of-speech words of the day lack a word; choosing again");
    if (auto q = FromIds(DailyContent::PickAgain(pet, 6, pick))) return q;
    // The fixed text is the same on each call, so a further try after this one would bring nothing
    // new.
    auto fixed = [] { return std::string(DataBaseScript::kPartFallback); };
    if (auto q = FromIds(DailyContent::PickAgain(pet, 6, fixed))) return q;
    engine::Log::tagged(engine::LogLevel::Error, "Pets", "no part-of-speech question can be made from the content");
    return std::nullopt;
}
