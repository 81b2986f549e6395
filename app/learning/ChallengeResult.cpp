/*
 * Turns the answered words of a run into what the result view shows. Place keeps the list grouped
 * as words come in, Count tallies it from the words' own flags, and the text methods build
 * rich-text strings from those numbers. Nothing is stored between calls; the caller owns the list.
 */
#include "app/learning/ChallengeResult.h"

#include <algorithm>

#include "app/core/Utilities.h"

void ChallengeResult::Place(Words& list, std::shared_ptr<Data_EnglishContent> word) {
    if (!word) return;
    auto at = list.end();
    if (word->Check_isWrong()) {
        // A wrong word goes before the first one that is not wrong: with wrong A and right B
        // listed, wrong C gives A, C, B. If no such word exists, the search returns end and the
        // word is appended.
        at = std::find_if(list.begin(), list.end(), [](const auto& w) { return !w->Check_isWrong(); });
    } else if (word->is_peek) {
        at = std::find_if(list.begin(), list.end(), [](const auto& w) { return w->Check_isCorrect(); });
    }
    list.insert(at, std::move(word));
}

ChallengeResult::Counts ChallengeResult::Count(const Words& list) {
    Counts c;
    c.answered = int(list.size());
    for (const auto& w : list) {
        if (w->Check_isWrong()) continue;
        ++c.correct;
        if (w->is_peek) ++c.peeked;
    }
    return c;
}

int ChallengeResult::Percent(int correct, int answered) {
    if (answered <= 0) return 0;
    // Widened before multiplying so that a large count cannot overflow int. The division floors: 2
    // of 3 is 200 / 3, shown as 66.
    return int(int64_t(correct) * 100 / answered);
}

ChallengeResult::Title ChallengeResult::TitleFor(bool isChallenge, bool isStop, int starNum) {
    if (isChallenge) {
        if (isStop) return {"挑戰中斷", true, 0};
        if (starNum <= 0) return {"挑戰失敗", true, 0};
        return {"挑戰成功", false, std::min(starNum, 3)};
    }
    if (isStop) return {"練習中斷", true, 0};
    return {"練習完成", false, 0};
}

std::string ChallengeResult::TitleText(const Title& title, const Term& term) {
    return std::string(title.red ? "<color=#f32e50ff>" : "<color=#00bfdbff>") + term(title.key) + "</color>";
}

std::string ChallengeResult::ScoreText(bool isChallenge, bool isSpelling, const Counts& c, const std::string& language,
                                       const Term& term) {
    const std::string colon = language == "ko" ? ": " : "：";
    const std::string right = term("答對");
    std::string s;
    if (isChallenge)
        s = right + colon + Utilities::FormatQuantity(c.correct) + " " + term("題");
    else
        s = right + colon + Utilities::FormatQuantity(c.correct) + "/" + Utilities::FormatQuantity(c.answered) + " (" +
            std::to_string(Percent(c.correct, c.answered)) + "%)";
    // Peeked words are already inside the correct count, so this extra line breaks that number
    // down and adds nothing to it.
    if (isSpelling && !isChallenge && c.peeked > 0)
        s += "\n<color=#7AAE1F>(" + term("偷看後答對") + colon + Utilities::FormatQuantity(c.peeked) + ")</color>";
    return s;
}

std::string ChallengeResult::CountText(int number, int listSize, const Term& term) {
    if (number >= listSize)
        return Utilities::FormatQuantity(number) + term("題") + "<size=59><color=#00000055> (" + term("全部") +
               ")</color></size>";
    return Utilities::FormatQuantity(number) + term("題");
}
