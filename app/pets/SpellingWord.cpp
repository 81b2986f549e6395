/*
 * Chooses the spelling turtle's word through DailyContent and turns it into the letters and mask
 * the game plays with. Make finds the record, and Of derives both texts from it, so any word can
 * be laid out the same way.
 */
#include "app/pets/SpellingWord.h"

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Pet.h"
#include "app/pets/DailyContent.h"
#include "engine/core/Log.h"

SpellingWord SpellingWord::Of(const Data_EnglishContent& word) {
    return {word, word.word_processed(), word.word_spelling_processed()};
}

std::optional<SpellingWord> SpellingWord::Make(Data_Pet& pet) {
    auto pick = [] { return DataBaseScript::SelectTurtleActivityContent(Data_Pet::Pet_Spelling); };
    // An empty pick and an id without a row both come back as nullopt, so one test covers both
    // before PickAgain.
    auto read = [](const std::vector<int32_t>& ids) -> std::optional<Data_EnglishContent> {
        if (ids.empty()) return std::nullopt;
        return DataBaseScript::GetEnglishContentWithId(std::to_string(ids[0]));
    };
    auto w = read(DailyContent::Today(pet, 1, pick));
    if (!w) w = read(DailyContent::PickAgain(pet, 1, pick));
    if (!w) {
        engine::Log::tagged(engine::LogLevel::Error, "Pets", "no spelling word can be read from the content");
        return std::nullopt;
    }
    return Of(*w);
}
