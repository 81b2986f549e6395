/*
 * Makes the question for the idiom, slang and sentence turtles and records a right answer. Make()
 * either blanks a word out of its sentence through ForSentence() or takes a ready list of three
 * expressions. In both cases words[i] belongs to answers[i] and index 0 is the right one; Order()
 * only permutes indexes for display, so that rule holds until the answer is checked.
 */
#include "app/pets/IdiomQuestion.h"

#include "app/cloud/CloudService.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "app/core/StoreTransaction.h"
#include "app/pets/DailyContent.h"
#include "engine/core/Log.h"

namespace {
void warn(const std::string& text) {
    engine::Log::tagged(engine::LogLevel::Warning, "Pets", text);
}
}  // namespace

std::optional<IdiomQuestion> IdiomQuestion::ForSentence(const Data_EnglishContent& word) {
    std::array<std::string, 2> vals;
    word.ProcessSentenceBlank(vals);
    if (vals[0].empty()) {
        warn("word " + std::to_string(word.id) + " has no marked part in its sentence");
        return std::nullopt;
    }
    const auto blank = DataBaseScript::GetSentenceBlankWithId(std::to_string(word.id));
    if (!blank) {
        warn("word " + std::to_string(word.id) + " has no sentence blank");
        return std::nullopt;
    }
    IdiomQuestion q;
    q.words.push_back(word);
    q.sentence = vals[1];
    q.answers[0] = vals[0];
    // Two of the four wrong answers, in a shuffled order; one whose word is
    // missing gives way to the next.
    std::vector<int32_t> order{0, 1, 2, 3};
    ObjectInSceenInfo::ShuffleArray(order);
    for (int32_t k : order) {
        if (q.words.size() == 3) break;
        const std::string& text = blank->GetErrorText(k);
        if (text.empty()) continue;
        auto w = DataBaseScript::GetEnglishContentWithId(std::to_string(blank->GetErrorID(k)));
        if (!w) continue;
        // words.size() is the next free slot, 1 and then 2, so text and word share an index. In
        // the order 2, 0, 3, 1 with text 2 empty, 0 and 3 are used and 1 is never tried.
        q.answers[q.words.size()] = text;
        q.words.push_back(*w);
    }
    if (q.words.size() != 3) {
        warn("word " + std::to_string(word.id) + " has fewer than two wrong answers with words");
        return std::nullopt;
    }
    return q;
}

std::optional<IdiomQuestion> IdiomQuestion::Make(Data_Pet& pet) {
    if (pet.pet_id == Data_Pet::Pet_Sentence) {
        auto pick = [] { return DataBaseScript::SelectTurtleActivityContent(Data_Pet::Pet_Sentence); };
        std::vector<int32_t> ids = DailyContent::Today(pet, 1, pick);
        auto make = [](const std::vector<int32_t>& ids) -> std::optional<IdiomQuestion> {
            if (ids.empty()) return std::nullopt;
            auto w = DataBaseScript::GetEnglishContentWithId(std::to_string(ids[0]));
            if (!w) return std::nullopt;
            return ForSentence(*w);
        };
        // The second pick goes through the same checks, and if it fails too the result is nullopt,
        // so there is no endless retrying.
        if (auto q = make(ids)) return q;
        // A kept word that makes no question (its content changed, or the
        // row came from elsewhere) gives way to a new pick once.
        if (pet.IsShowContent() && !ids.empty()) return make(DailyContent::PickAgain(pet, 1, pick));
        return std::nullopt;
    }
    std::vector<Data_EnglishContent> list;
    DataBaseScript::SelectIdiomOrSlangContent(pet.pet_id, list);
    // One right and two wrong answers are needed, and the loop below reads three entries without
    // checking.
    if (list.size() != 3) {
        warn("no expression of the day for turtle " + std::to_string(pet.pet_id));
        return std::nullopt;
    }
    IdiomQuestion q;
    q.words = std::move(list);
    for (size_t i = 0; i < 3; ++i) q.answers[i] = q.words[i].choice();
    return q;
}

// The right answer, index 0, is on top for 0, in the middle for 1 and at the bottom for 2. Other
// values are treated as 0.
std::array<int, 3> IdiomQuestion::Order(int a) {
    switch (a) {
        case 1:
            return {2, 0, 1};
        case 2:
            return {2, 1, 0};
        default:
            return {0, 1, 2};
    }
}

std::array<float, 3> IdiomQuestion::Places(bool sentence) {
    // The places are 250 apart in both sets; with a sentence they all sit 60 lower.
    return sentence ? std::array<float, 3>{65, -185, -435} : std::array<float, 3>{125, -125, -375};
}

bool IdiomQuestion::Win(Data_EnglishContent& word) {
    // Read before learn_time changes, as the new time could make the word count as learned
    // already.
    const bool wasLearned = word.is_learned();
    const int64_t before = word.learn_time;
    word.learn_time = StoreClock::now();
    StoreTransaction act("turtle game win");
    word.Save();
    if (!act.commit()) {
        // Puts the old time back, so the word in memory agrees with the store.
        word.learn_time = before;
        return false;
    }
    if (!wasLearned) CloudService::get().logCustomEvent("learn");
    return true;
}
