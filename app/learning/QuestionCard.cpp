/*
 * Holds the answer state of one question and decides what each tap means, without touching the
 * screen. SetData must succeed first: it resets the flags, draws the rows and picks the wrong
 * words. The tap methods then return an Outcome for the view to act on, while progress, word flags
 * and the requeued question go straight to the session, which is borrowed and must outlive the
 * card's use.
 */
#include "app/learning/QuestionCard.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/CoursePlan.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Each result is a permutation of 0 to 2. For a = 1 the right answer sits in the middle, wrong
// word 1 above it and wrong word 2 below.
QuestionCard::Rows QuestionCard::RowsFor(int a) {
    switch (a) {
        case 1: return {1, 0, 2};
        case 2: return {2, 0, 1};
        default: return {0, 1, 2};
    }
}

bool QuestionCard::SetData(const CourseQuestion& q, CourseSession& session, int a) {
    session_ = &session;
    question_ = q;
    isWrongFlag_ = false;
    isNotSureDoFlag_ = false;
    // Stays true until a miss, so together with answered_ it tells a right first answer from a
    // wrong or unsure one.
    isCorrectDoFlag_ = true;
    typeFRevealed_ = false;
    answered_ = false;
    wrong1_ = wrong2_ = -1;
    if (!session.word(q.wordId)) {
        engine::Log::tagged(engine::LogLevel::Warning, "Course",
                            "word " + std::to_string(q.wordId) + " has no content; its question is left out");
        return false;
    }
    rows_ = RowsFor(a < 0 ? engine::Random::range(0, 3) : a);
    auto& keys = session.questionAnswerRandomKey();
    // The keys are a reference, so the session's own list is reordered for each card.
    ObjectInSceenInfo::ShuffleArray(keys);
    // Wrong word 1 from the first two shuffled ids, wrong word 2 from the
    // next two, skipping the asked word; a short plot may lack them.
    auto pick = [&](size_t first) -> int32_t {
        for (size_t i = first; i < first + 2 && i < keys.size(); ++i)
            if (keys[i] != q.wordId) return keys[i];
        return -1;
    };
    // The two picks read separate pairs of positions. With keys 7, 3, 9, 5 and asked word 7, the
    // first pair gives 3 and the second gives 9; with only two keys the second pick is -1.
    wrong1_ = pick(0);
    wrong2_ = pick(2);
    if (wrong2_ == wrong1_) wrong2_ = -1;
    return true;
}

std::string QuestionCard::rowLetter(int row) { return std::string(1, static_cast<char>('A' + row)); }

std::string QuestionCard::optionText(int32_t id) const {
    const Data_EnglishContent* w = id >= 0 ? session_->word(id) : nullptr;
    if (!w) return {};
    return question_.type == CoursePlan::TypeC ? w->word : w->choice();
}

std::array<std::string, 3> QuestionCard::OptionTexts() const {
    if (!session_) return {};
    if (question_.type == CoursePlan::TypeF) {
        std::array<std::string, 3> labels{rowLetter(rows_.right), rowLetter(rows_.wrong1), rowLetter(rows_.wrong2)};
        if (typeFRevealed_) {
            const std::array<int32_t, 3> ids{question_.wordId, wrong1_, wrong2_};
            for (size_t i = 0; i < 3; ++i) {
                const Data_EnglishContent* w = ids[i] >= 0 ? session_->word(ids[i]) : nullptr;
                if (w) labels[i] += ". " + w->word;
            }
        }
        return labels;
    }
    return {optionText(question_.wordId), optionText(wrong1_), optionText(wrong2_)};
}

// Indexed by screen row, unlike OptionTexts, which is ordered right, wrong 1, wrong 2. A lacking
// wrong word leaves -1 in its row.
std::array<int32_t, 3> QuestionCard::TypeFSoundIds() const {
    std::array<int32_t, 3> ids{};
    ids[static_cast<size_t>(rows_.right)] = question_.wordId;
    ids[static_cast<size_t>(rows_.wrong1)] = wrong1_;
    ids[static_cast<size_t>(rows_.wrong2)] = wrong2_;
    return ids;
}

QuestionCard::Outcome QuestionCard::CorrectTap() {
    if (!session_ || isLearnCard()) return Outcome::Ignored;
    // After a miss answered_ is also true, but the cleared flag lets the tap through to MovesOn.
    if (answered_ && isCorrectDoFlag_) return Outcome::Ignored;  // already taken
    if (isCorrectDoFlag_) {
        answered_ = true;
        session_->SetProgress();
        return Outcome::RightFirstTry;
    }
    return Outcome::MovesOn;
}

QuestionCard::Outcome QuestionCard::WrongTap() {
    if (!session_ || isLearnCard() || answered_) return Outcome::Ignored;
    answered_ = true;
    if (Data_EnglishContent* w = session_->word(question_.wordId)) w->is_incorrect = true;
    isWrongFlag_ = true;
    isCorrectDoFlag_ = false;
    isNotSureDoFlag_ = false;
    if (question_.type == CoursePlan::TypeF) RevealTypeFWords();
    // A miss counts no progress here; the question is asked again instead.
    session_->AppendQuestionKeyAndType(question_.wordId, question_.type);
    return Outcome::Missed;
}

QuestionCard::Outcome QuestionCard::NotSureTap() {
    if (!session_ || isLearnCard() || answered_) return Outcome::Ignored;
    answered_ = true;
    if (Data_EnglishContent* w = session_->word(question_.wordId)) w->is_unsure = true;
    isCorrectDoFlag_ = false;
    isNotSureDoFlag_ = true;
    if (question_.type == CoursePlan::TypeF) RevealTypeFWords();
    session_->AppendQuestionKeyAndType(question_.wordId, question_.type);
    return Outcome::Missed;
}

QuestionCard::Outcome QuestionCard::NextTap() {
    if (!session_) return Outcome::Ignored;
    if (isLearnCard()) {
        if (answered_) return Outcome::Ignored;
        answered_ = true;
        session_->SetProgress();
        return Outcome::MovesOn;
    }
    // Next is shown only after a miss.
    return isCorrectDoFlag_ ? Outcome::Ignored : Outcome::MovesOn;
}
