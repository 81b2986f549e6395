/*
 * Holds one plot's words and the questions still to be asked about them. A plan string becomes a
 * queue of word and type pairs; questions are taken from its head, and missed ones come back at
 * its tail. Progress is kept as two counts, correct_ and total_, which start afresh with each
 * queue built. The words stay in words_, and word() and the detail list hand out pointers into
 * that one vector, so those pointers hold only while it keeps its elements in place.
 */
#include "app/learning/CourseSession.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/core/DataBaseScript.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/learning/CoursePlan.h"
#include "app/words/WordsService.h"
#include "engine/locale/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

CourseSession::CourseSession(int learnType, int level, std::vector<Data_EnglishContent> words)
    : learnType_(learnType), level_(level), words_(std::move(words)) {
    // Reads the member, since the constructor's parameter has already been moved from.
    for (const auto& w : words_) randomKey_.push_back(w.id);
    if (learnType_ != Constants::LearnType_Look && words_.size() < 10)
        engine::Log::tagged(engine::LogLevel::Warning, "Course",
                            "plot has " + std::to_string(words_.size()) + " of 10 words; their questions are left out");
}

CourseSession CourseSession::ForPlot(int learnType, int32_t level, int32_t contentStartId, int32_t contentEndId) {
    DataBaseScript::WordMap map;
    std::vector<Data_EnglishContent> list;
    DataBaseScript::SelectEnglishContent(contentStartId, contentEndId, map, list);
    return CourseSession(learnType, level, std::move(list));
}

Data_EnglishContent* CourseSession::word(int32_t id) {
    for (auto& w : words_)
        if (w.id == id) return &w;
    return nullptr;
}

void CourseSession::SetUpQuestionKeyAndType(std::string_view plan) {
    queue_.clear();
    ObjectInSceenInfo::ShuffleArray(patternRandomIndex_);
    // The plan is read in pairs, a slot digit and a type letter. With "3B" and
    // patternRandomIndex_[3] equal to 7, the word at position 7 gets a type B question. A slot
    // that recurs in the plan keeps its word, and a lone character at the end is ignored.
    for (size_t i = 0; i + 1 < plan.size(); i += 2) {
        const int slot = plan[i] - '0';
        if (slot < 0 || slot > 9) continue;
        const auto position = static_cast<size_t>(patternRandomIndex_[static_cast<size_t>(slot)]);
        if (position >= words_.size()) continue;
        queue_.push_back({words_[position].id, static_cast<char16_t>(plan[i + 1])});
    }
    correct_ = 0;
    // Counted from the queue and not from the plan, so skipped pairs cannot keep the progress
    // below full.
    total_ = static_cast<int>(queue_.size());
}

void CourseSession::SetUpQuestionKeyAndType() {
    const int count = static_cast<int>(CoursePlan::WaterPatterns(level_).size());
    SetUpQuestionKeyAndType(CoursePlan::PlanFor(learnType_, level_, engine::Random::range(0, count)));
}

std::optional<CourseQuestion> CourseSession::SetUpQuestionSet() {
    if (queue_.empty()) return std::nullopt;
    CourseQuestion q = queue_.front();
    queue_.pop_front();
    return q;
}

void CourseSession::AppendQuestionKeyAndType(int32_t wordId, char16_t type) { queue_.push_back({wordId, type}); }

void CourseSession::SetProgress() { ++correct_; }

void CourseSession::NoListeningDo(const CourseQuestion& current) {
    AppendQuestionKeyAndType(current.wordId, current.type);
    std::map<int32_t, std::set<char16_t>> queued;
    for (const auto& q : queue_) queued[q.wordId].insert(q.type);
    // Decided on the letters as queued before this pass.
    for (auto& q : queue_) {
        if (!CoursePlan::IsListening(q.type)) continue;
        q.type = queued[q.wordId].contains(CoursePlan::TypeB) ? CoursePlan::TypeC : CoursePlan::TypeB;
    }
    // Recounted as answered plus still queued: 4 right and 6 in the queue make 10.
    total_ = correct_ + static_cast<int>(queue_.size());
}

float CourseSession::ProgressFraction() const {
    // With nothing to ask the session counts as finished, and the division by zero is avoided.
    if (total_ <= 0) return 1.0f;
    return std::clamp(static_cast<float>(correct_) / static_cast<float>(total_), 0.0f, 1.0f);
}

std::string CourseSession::ProgressText() const {
    return Utilities::FormatQuantity(correct_) + "<size=50>/" + Utilities::FormatQuantity(total_) + "</size>";
}

int CourseSession::WrongWords() const {
    return static_cast<int>(std::count_if(words_.begin(), words_.end(), [](const auto& w) { return w.is_incorrect; }));
}

int CourseSession::UnsureWords() const {
    // A word with both flags counts as wrong only, so Mistakes() can add the two counts without
    // taking it twice.
    return static_cast<int>(
        std::count_if(words_.begin(), words_.end(), [](const auto& w) { return w.is_unsure && !w.is_incorrect; }));
}

std::vector<Data_EnglishContent> CourseSession::WordListRows(int plotStatus) const {
    std::vector<Data_EnglishContent> rows;
    if (learnType_ == Constants::LearnType_Look) {
        if (plotStatus == 0) rows.emplace_back(-1, engine::Localization::get("Misc/Info_SeedFirst"));
        if (plotStatus == 2) rows.emplace_back(-1, engine::Localization::get("Misc/Info_WaterFirst"));
    }
    rows.insert(rows.end(), words_.begin(), words_.end());
    return rows;
}

void CourseSession::ForDetailWindow(bool isOpen, int32_t startId, std::function<void()> onClose) {
    // A new list each opening: the page keeps paging through the one it got.
    dataList_ = std::make_shared<WordRefs>();
    // A close ends here with the new, empty list, and `onClose` is dropped. A page that still
    // holds the former list keeps it alive through its shared pointer.
    if (!isOpen) return;
    // The session's own records, not copies (the session outlives the page
    // over it), so a star set on the page is the course list's star.
    for (auto& w : words_)
        if (w.id >= 0) dataList_->push_back(WordRef(WordRef(), &w));
    WordsService::get().openWordDetail(dataList_, startId, kWindowTypeCourse, std::move(onClose));
}
