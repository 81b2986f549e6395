#pragma once
#include <string>
#include <vector>

// The learner survey's answer codes (stored as numbers) and the mailing-list
// tags its answers turn into.
namespace Constants {

enum class SurveyRole : int {
    Student = 0,
    Teacher = 1,
    Worker = 2,
    Other = 3,
    Elementary = 4,
    Middle = 5,
    High = 6,
    University = 7,
    Cram = 8,
    Tutor = 9,
    Preschool = 27,
    None = 99,
};

enum class MailingListTag : int {
    teacher_all,
    teacher_none,
    teacher_preschool,
    teacher_elementary,
    teacher_middle,
    teacher_high,
    teacher_university,
    teacher_cram,
    teacher_tutor,
    teacher_other,
    student_all,
    student_none,
    student_preschool,
    student_elementary,
    student_middle,
    student_high,
    student_university,
    edm,
    Count
};

// The answer's term; "" for a code without one. Teacher's is A_2 and
// Worker's A_1, crosswise to their codes.
std::string SurveyTerm(SurveyRole role);
// The answer's text in `languageCode` ("" for the current language).
std::string GetSurveyTranslation(SurveyRole role, const std::string& languageCode = {});
// The tag ids of the two stored answers (-1 when unanswered).
std::vector<int> GetTagsFromSurvey(int survey0, int survey1);
// A tag's id in the mailing service: an account setting, by default its
// place in the list above.
int GetTagId(MailingListTag tag);
void SetTagId(MailingListTag tag, int id);
void ResetTagIds();
std::vector<int> GetAllTagIds();

}  // namespace Constants
