#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/words/WordsService.h"

// One question of the queue: a word and a type letter.
struct CourseQuestion {
    int32_t wordId = 0;
    char16_t type = u'A';
    bool operator==(const CourseQuestion&) const = default;
};

// A course session over one plot's words: the question queue built from a
// plan, the re-queueing of missed questions, progress and the no-listening
// switch. Every question of the plan is in the end answered right once; the
// session is over when the queue is empty.
class CourseSession {
public:
    // The word detail's origin value for the course window.
    static constexpr int kWindowTypeCourse = 0;

    // `words`: the plot's records in the store's order, normally ten.
    CourseSession(int learnType, int level, std::vector<Data_EnglishContent> words);
    // The plot's words with their learning rows, from the store.
    static CourseSession ForPlot(int learnType, int32_t level, int32_t contentStartId, int32_t contentEndId);

    int learn_type() const { return learnType_; }
    int level() const { return level_; }
    std::vector<Data_EnglishContent>& questionAnswerList() { return words_; }
    const std::vector<Data_EnglishContent>& questionAnswerList() const { return words_; }
    // The word with that id, or nullptr.
    Data_EnglishContent* word(int32_t id);
    // The word ids in list order; the cards shuffle it to draw distractors.
    std::vector<int32_t>& questionAnswerRandomKey() { return randomKey_; }

    // Builds the queue from `plan` with a fresh slot-to-word mapping.
    // Slots without a word (a short plot) are left out.
    void SetUpQuestionKeyAndType(std::string_view plan);
    // Picks the plan at random for the mode and level, then builds the queue.
    void SetUpQuestionKeyAndType();
    // Takes the head of the queue for the card coming into view.
    std::optional<CourseQuestion> SetUpQuestionSet();
    // A wrong or unsure answer puts the question back at the end.
    void AppendQuestionKeyAndType(int32_t wordId, char16_t type);
    // One more question answered right at its first try (or a learn card done).
    void SetProgress();
    // A question that cannot be asked (its word is gone) no longer counts.
    void LeaveOut() {
        if (total_ > correct_) --total_;
    }
    // Puts `current` back and turns every queued listening question into
    // meaning-to-word (when its word has a word-to-meaning question queued)
    // or word-to-meaning, for the rest of this session.
    void NoListeningDo(const CourseQuestion& current);

    bool IsQueueEmpty() const { return queue_.empty(); }
    const std::deque<CourseQuestion>& queue() const { return queue_; }
    int correct_question_number() const { return correct_; }
    int total_question_number() const { return total_; }
    // correct / total, clamped to [0, 1].
    float ProgressFraction() const;
    // "{0}<size=50>/{1}</size>" with both counts.
    std::string ProgressText() const;

    // The word list after the questions, or in Look mode; a brown or a dry
    // plot's list opens with a notice row (id -1).
    std::vector<Data_EnglishContent> WordListRows(int plotStatus) const;
    // A row was tapped (true) or the word detail closed (false): the detail
    // pages through the session's words, notice rows left out.
    // `startId` is the tapped word.
    void ForDetailWindow(bool isOpen, int32_t startId = -1, std::function<void()> onClose = {});
    // The list handed to the detail: the session's own words, not copies.
    const WordRefs& data_list() const { return *dataList_; }

    // Words answered wrong at least once; unsure (and never wrong); their sum.
    int WrongWords() const;
    int UnsureWords() const;
    int Mistakes() const { return WrongWords() + UnsureWords(); }

private:
    int learnType_;
    int level_;
    std::vector<Data_EnglishContent> words_;
    std::vector<int32_t> randomKey_;
    std::array<int, 10> patternRandomIndex_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::deque<CourseQuestion> queue_;
    std::shared_ptr<WordRefs> dataList_ = std::make_shared<WordRefs>();
    int correct_ = 0;
    int total_ = 0;
};
