/*
 * Turns learner survey answer codes into localization terms and mailing-list ids.
 * GetTagsFromSurvey picks tags from the two answers and looks them up through GetTagId in one
 * table shared by the whole process. That table starts with every tag mapped to its own index;
 * SetTagId overwrites entries and ResetTagIds restores the defaults. Lists already returned are
 * copies and do not follow later changes.
 */
#include "app/onboarding/SurveyConstants.h"

#include <array>

#include "engine/locale/Localization.h"

namespace Constants {
namespace {
constexpr int kTagCount = int(MailingListTag::Count);

// The table is a function-local static, filled on the first call, so it is ready even for a caller
// that runs during static initialisation.
std::array<int, kTagCount>& tagIds() {
    static std::array<int, kTagCount> ids = [] {
        std::array<int, kTagCount> a{};
        for (int i = 0; i < kTagCount; ++i) a[i] = i;
        return a;
    }();
    return ids;
}

// Codes without a teacher tag, such as 99 or a negative number, end at teacher_none rather than
// failing.
MailingListTag teacherStage(int stage) {
    using R = SurveyRole;
    using T = MailingListTag;
    switch (R(stage)) {
        case R::Preschool: return T::teacher_preschool;
        case R::Elementary: return T::teacher_elementary;
        case R::Middle: return T::teacher_middle;
        case R::High: return T::teacher_high;
        case R::University: return T::teacher_university;
        case R::Cram: return T::teacher_cram;
        case R::Tutor: return T::teacher_tutor;
        case R::Other: return T::teacher_other;
        default: return T::teacher_none;
    }
}

// Cram, Tutor and Other have no student tag, so 8, 9 and 3 all give student_none.
MailingListTag studentStage(int stage) {
    using R = SurveyRole;
    using T = MailingListTag;
    switch (R(stage)) {
        case R::Preschool: return T::student_preschool;
        case R::Elementary: return T::student_elementary;
        case R::Middle: return T::student_middle;
        case R::High: return T::student_high;
        case R::University: return T::student_university;
        default: return T::student_none;
    }
}
}  // namespace

std::string SurveyTerm(SurveyRole role) {
    using R = SurveyRole;
    switch (role) {
        case R::Student: return "UserDataSurvey/A_0";
        case R::Teacher: return "UserDataSurvey/A_2";
        case R::Worker: return "UserDataSurvey/A_1";
        case R::Other: return "UserDataSurvey/A_3";
        case R::Elementary: return "UserDataSurvey/A_4";
        case R::Middle: return "UserDataSurvey/A_5";
        case R::High: return "UserDataSurvey/A_6";
        case R::University: return "UserDataSurvey/A_7";
        case R::Cram: return "UserDataSurvey/A_8";
        case R::Tutor: return "UserDataSurvey/A_9";
        case R::Preschool: return "UserDataSurvey/A_27";
        default: return {};
    }
}

std::string GetSurveyTranslation(SurveyRole role, const std::string& languageCode) {
    const std::string term = SurveyTerm(role);
    if (term.empty()) return {};
    return languageCode.empty() ? engine::Localization::get(term) : engine::Localization::get(term, languageCode);
}

// With the default ids, answers 1 and 5 give {0, 4}, while 0 and 5 give {10, 14}. Any other first
// answer gives an empty list, whatever the second one holds.
std::vector<int> GetTagsFromSurvey(int survey0, int survey1) {
    if (survey0 == int(SurveyRole::Teacher))
        return {GetTagId(MailingListTag::teacher_all), GetTagId(teacherStage(survey1))};
    if (survey0 == int(SurveyRole::Student))
        return {GetTagId(MailingListTag::student_all), GetTagId(studentStage(survey1))};
    return {};
}

int GetTagId(MailingListTag tag) {
    const int i = int(tag);
    return i >= 0 && i < kTagCount ? tagIds()[i] : -1;
}

void SetTagId(MailingListTag tag, int id) {
    const int i = int(tag);
    if (i >= 0 && i < kTagCount) tagIds()[i] = id;
}

void ResetTagIds() {
    for (int i = 0; i < kTagCount; ++i) tagIds()[i] = i;
}

// Iterators do not convert to int, so the braces pick the range constructor and copy the table in
// tag order.
std::vector<int> GetAllTagIds() {
    return {tagIds().begin(), tagIds().end()};
}

}  // namespace Constants
