/*
 * Checks how survey answers turn into stored codes, term names and mailing-list tags, and how the
 * flow saves them. The plain tests call the constant tables directly, while the fixture adds the
 * recording fake and a small term table so that saving and translating can be observed. Tag ids
 * and GameManager's answers are static state, so they are reset before use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/GameManager.h"
#include "app/onboarding/SurveyConstants.h"
#include "app/onboarding/UserDataSurveyFlow.h"
#include "engine/locale/Localization.h"
#include "tests/app/onboarding/OnboardingFakes.h"
#include "tests/support/EngineFixture.h"

namespace onboarding_test {
namespace {

using Constants::MailingListTag;
using R = Constants::SurveyRole;
using T = MailingListTag;

// Reads the id in force at the moment of the call, so an expected list has to be built after
// ResetTagIds().
int id(T t) { return Constants::GetTagId(t); }

TEST(SurveyCodes, StoredCodesAndTheirTermsAreCrossedForTeacherAndWorker) {
    // The crossing: teacher is code 1 with term A_2, worker is code 2 with term A_1. For the other
    // roles the code and the term number agree, except None, which has code 99 and no term.
    const std::vector<std::tuple<R, int, const char*>> rows = {
        {R::Student, 0, "UserDataSurvey/A_0"},   {R::Teacher, 1, "UserDataSurvey/A_2"},
        {R::Worker, 2, "UserDataSurvey/A_1"},    {R::Other, 3, "UserDataSurvey/A_3"},
        {R::Elementary, 4, "UserDataSurvey/A_4"}, {R::Middle, 5, "UserDataSurvey/A_5"},
        {R::High, 6, "UserDataSurvey/A_6"},      {R::University, 7, "UserDataSurvey/A_7"},
        {R::Cram, 8, "UserDataSurvey/A_8"},      {R::Tutor, 9, "UserDataSurvey/A_9"},
        {R::Preschool, 27, "UserDataSurvey/A_27"}, {R::None, 99, ""},
    };
    for (const auto& [role, code, term] : rows) {
        EXPECT_EQ(int(role), code);
        EXPECT_EQ(Constants::SurveyTerm(role), term) << code;
    }
}

TEST(SurveyCodes, AnswersMapToMailingListTags) {
    // Comes before the table below, whose expected ids are read while it is being built.
    Constants::ResetTagIds();
    struct Case {
        int role, stage;
        std::vector<int> tags;
    };
    // An unanswered question is -1, as in GameManager, and not R::None, which is 99.
    const int none = -1;
    // A tagged role gives two tags, one for the role and one for the stage. A teacher has a tag
    // for each stage here, with teacher_none kept for no answer, while a student at a cram school,
    // with a tutor or at "other" falls back to student_none. Worker and other give no tags, even
    // when a stage is passed.
    const std::vector<Case> cases = {
        {int(R::Teacher), int(R::Preschool), {id(T::teacher_all), id(T::teacher_preschool)}},
        {int(R::Teacher), int(R::Elementary), {id(T::teacher_all), id(T::teacher_elementary)}},
        {int(R::Teacher), int(R::Middle), {id(T::teacher_all), id(T::teacher_middle)}},
        {int(R::Teacher), int(R::High), {id(T::teacher_all), id(T::teacher_high)}},
        {int(R::Teacher), int(R::University), {id(T::teacher_all), id(T::teacher_university)}},
        {int(R::Teacher), int(R::Cram), {id(T::teacher_all), id(T::teacher_cram)}},
        {int(R::Teacher), int(R::Tutor), {id(T::teacher_all), id(T::teacher_tutor)}},
        {int(R::Teacher), int(R::Other), {id(T::teacher_all), id(T::teacher_other)}},
        {int(R::Teacher), none, {id(T::teacher_all), id(T::teacher_none)}},
        {int(R::Student), int(R::Preschool), {id(T::student_all), id(T::student_preschool)}},
        {int(R::Student), int(R::High), {id(T::student_all), id(T::student_high)}},
        {int(R::Student), int(R::University), {id(T::student_all), id(T::student_university)}},
        {int(R::Student), int(R::Cram), {id(T::student_all), id(T::student_none)}},
        {int(R::Student), int(R::Tutor), {id(T::student_all), id(T::student_none)}},
        {int(R::Student), int(R::Other), {id(T::student_all), id(T::student_none)}},
        {int(R::Student), none, {id(T::student_all), id(T::student_none)}},
        {int(R::Worker), int(R::High), {}},
        {int(R::Other), none, {}},
        {none, none, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Constants::GetTagsFromSurvey(c.role, c.stage), c.tags) << c.role << "/" << c.stage;
}

TEST(SurveyCodes, TagIdsAreAnAccountSetting) {
    Constants::ResetTagIds();
    // Count is the closing entry of the enum, so a tag added before it must also appear in this
    // list.
    EXPECT_EQ(Constants::GetAllTagIds().size(), size_t(T::Count));
    // A changed id has to show both in the tags of an answer and in the full list, where
    // teacher_all comes first.
    Constants::SetTagId(T::teacher_all, 4711);
    EXPECT_EQ(Constants::GetTagsFromSurvey(int(R::Teacher), int(R::Cram)), (std::vector<int>{4711, id(T::teacher_cram)}));
    EXPECT_EQ(Constants::GetAllTagIds().front(), 4711);
    // The ids are static, so 4711 would otherwise stay for later tests.
    Constants::ResetTagIds();
}

class SurveyFlow : public testing_support::EngineTest {
protected:
    std::shared_ptr<FakeOnboardingHooks> hooks = std::make_shared<FakeOnboardingHooks>();
    void SetUp() override {
        provideRoad(*engine, hooks);
        GameManager::dataSurvey_0 = GameManager::dataSurvey_1 = -1;
        GameManager::hasShowUserDataSurvey = GameManager::hasFinishUserDataSurvey = false;
        // Leaves only the three terms below, so the expected texts do not depend on the shipped
        // files.
        engine::Localization::clear();
        // In this raw string \\n is an escaped backslash and an n, so after JSON parsing the term
        // holds those two characters and not a line break.
        engine::Localization::loadText(R"({"terms":{
            "Intro/Page_UserSurvey/GetOnboardingRoleQuestion":{"zh-TW":"你是？\\n請選一個","ja":"あなたは？"},
            "UserDataSurvey/A_1":{"zh-TW":"上班族","zh":"上班族"},
            "UserDataSurvey/A_2":{"zh-TW":"老師","zh":"老师"}}})",
                                       "survey");
    }
    void TearDown() override {
        OnboardingHooks::install(nullptr);
        // Emptied so that a fixture which loads its files only when a term is missing does not
        // mistake this small table for the full one.
        engine::Localization::clear();
    }
};

TEST_F(SurveyFlow, QuestionsOptionsAndTranslations) {
    EXPECT_TRUE(UserDataSurveyFlow::ShouldShowInOnboarding("zh-TW"));
    EXPECT_TRUE(UserDataSurveyFlow::ShouldShowInOnboarding("zh"));
    EXPECT_FALSE(UserDataSurveyFlow::ShouldShowInOnboarding("ja"));
    EXPECT_FALSE(UserDataSurveyFlow::ShouldShowInOnboarding("ko"));
    // The two characters \n from the term come out as one real line break.
    EXPECT_EQ(UserDataSurveyFlow::GetOnboardingRoleQuestion("zh-TW"), "你是？\n請選一個");
    EXPECT_EQ(UserDataSurveyFlow::GetOnboardingRoleQuestion("ja"), "あなたは？");
    // This is the display order, which the option indexes follow; it is not the order of the
    // codes, as worker (2) stands before teacher (1).
    EXPECT_EQ(UserDataSurveyFlow::RoleOptions, (std::vector<R>{R::Student, R::Worker, R::Teacher, R::Other}));
    EXPECT_TRUE(UserDataSurveyFlow::NeedsStageQuestion(R::Student));
    EXPECT_TRUE(UserDataSurveyFlow::NeedsStageQuestion(R::Teacher));
    EXPECT_FALSE(UserDataSurveyFlow::NeedsStageQuestion(R::Worker));
    EXPECT_EQ(UserDataSurveyFlow::GetStageOptions(R::Student).size(), 5u);
    EXPECT_EQ(UserDataSurveyFlow::GetStageOptions(R::Teacher).size(), 8u);
    EXPECT_EQ(Constants::GetSurveyTranslation(R::Teacher, "zh"), "老师");
    EXPECT_EQ(Constants::GetSurveyTranslation(R::Worker, "zh-TW"), "上班族");
    // None has an empty term name, and that gives an empty text.
    EXPECT_EQ(Constants::GetSurveyTranslation(R::None, "zh-TW"), "");
}

TEST_F(SurveyFlow, AnswersAreStoredAsCodes) {
    UserDataSurveyFlow::MarkShown();
    // The first argument is the question: 0 writes dataSurvey_0 and 1 writes dataSurvey_1. Teacher
    // is saved as "1", and the preschool stage below as "27".
    UserDataSurveyFlow::SaveAnswer(0, R::Teacher);
    UserDataSurveyFlow::MarkBasicAnswerCompleted();
    UserDataSurveyFlow::SaveAnswer(1, R::Preschool);
    EXPECT_EQ(hooks->value("hasShowUserDataSurvey"), "1");
    EXPECT_EQ(hooks->value("hasFinishUserDataSurvey"), "1");
    EXPECT_EQ(hooks->value("dataSurvey_0"), "1");
    EXPECT_EQ(hooks->value("dataSurvey_1"), "27");
    // Each answer goes to the static field as well as to the store, so code that reads GameManager
    // sees it without a reload.
    EXPECT_EQ(GameManager::dataSurvey_0, 1);
    EXPECT_EQ(GameManager::dataSurvey_1, 27);
    EXPECT_TRUE(GameManager::hasShowUserDataSurvey && GameManager::hasFinishUserDataSurvey);
    // Two notices for four calls, so not every step of the flow sends one.
    EXPECT_EQ(hooks->count("survey answered"), 2);
}

}  // namespace
}  // namespace onboarding_test
