// The turtles' word games for a learner at full size on the packaged content:
// all 15,000 learning rows, every orchard. Each orchard gives each game a
// question, the sentence and spelling words are words studied in that
// orchard, and the part-of-speech pairs hold their rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "PetGamesFixture.h"
#include "app/pets/DailyContent.h"
#include "app/pets/IdiomQuestion.h"
#include "app/pets/PartQuestion.h"
#include "app/pets/SpellingWord.h"
#include "tests/support/FullLearner.h"

using pets_games_test::PetGamesTest;

namespace {

class PetGamesFullLearner : public PetGamesTest {
protected:
    void SetUp() override {
        PetGamesTest::SetUp();
        DataBaseScript::CloseConnections();
        std::filesystem::copy_file(pets_games_test::assetsDir() + "/quillamo_content.db", DataBaseScript::ContentdbPath,
                                   std::filesystem::copy_options::overwrite_existing);
        exec("DELETE FROM LearningRecord");
        exec(fulllearner::learningRowsInsert());
        // The meanings the idiom and slang answers show.
        for (const char* f : {"/terms/words-13.json", "/terms/words-14.json"})
            ASSERT_TRUE(engine::Localization::loadFile(pets_games_test::assetsDir() + f));
    }
};

TEST_F(PetGamesFullLearner, EveryOrchardGivesEveryGameItsQuestion) {
    // In orchard 3 only one word is still counted as studied.
    exec("UPDATE LearningRecord SET learn_time = 0 WHERE id BETWEEN 3000 AND 3999 AND id != 3517");
    for (int orchard = 0; orchard < fulllearner::kOrchards; ++orchard) {
        Data_Plot::orchard_id = orchard;
        exec("DELETE FROM PetDataRecord");
        clock->advance(86400);  // a new day for every orchard
        Data_Pet sentence = pet(Data_Pet::Pet_Sentence);
        const auto q = IdiomQuestion::Make(sentence);
        ASSERT_TRUE(q) << orchard;
        EXPECT_EQ(q->words[0].orchard_id(), orchard);
        EXPECT_TRUE(q->words[0].is_learned());
        EXPECT_NE(q->sentence.find("______"), std::string::npos) << q->words[0].id;
        for (const std::string& a : q->answers) EXPECT_FALSE(a.empty()) << q->words[0].id;
        if (orchard == 3) {
            EXPECT_EQ(q->words[0].id, 3517);
        }

        Data_Pet spelling = pet(Data_Pet::Pet_Spelling);
        const auto w = SpellingWord::Make(spelling);
        ASSERT_TRUE(w) << orchard;
        EXPECT_EQ(w->word.orchard_id(), orchard);
        EXPECT_EQ(w->mask.size(), w->letters.size()) << w->letters;
        if (orchard == 3) {
            EXPECT_EQ(w->word.id, 3517);
        }

        Data_Pet part = pet(Data_Pet::Pet_Part);
        const auto pq = PartQuestion::Make(part);
        ASSERT_TRUE(pq) << orchard;
        const std::string pos = pq->pos();
        EXPECT_FALSE(PartQuestion::NameKey(pos).empty()) << pos;
        EXPECT_EQ(pq->words[1].one_pos(), pos);
        for (size_t i = 2; i < 6; ++i) EXPECT_FALSE(pq->words[i].ContainsPos(pos)) << pq->words[i].id;
        EXPECT_TRUE(DailyContent::Parse(stored(Data_Pet::Pet_Part).content, 6));

        for (int idiomPet : {Data_Pet::Pet_Idiom, Data_Pet::Pet_Slang}) {
            Data_Pet p = pet(idiomPet);
            const auto iq = IdiomQuestion::Make(p);
            ASSERT_TRUE(iq) << orchard << " " << idiomPet;
            EXPECT_EQ(iq->words[0].orchard_id(), idiomPet == Data_Pet::Pet_Slang ? 13 : 14);
            for (const std::string& a : iq->answers) EXPECT_FALSE(a.empty()) << iq->words[0].id;
        }
    }
}

}  // namespace
