/*
 * Declares the working form of WordsService, whose own defaults open a plain window, return null
 * or do nothing; these overrides reach the real word windows instead.
 */
#pragma once
#include "app/words/WordsService.h"

// The word library as the other subsystems reach it.
class WordsFacade : public WordsService {
public:
    void openWordDetail(std::shared_ptr<const WordRefs> words, int32_t startId, int fromType,
                        std::function<void()> onClose) override;
    void wordBookStarChanged(Data_EnglishContent* word) override;
    WordRefs* challengeWords() override;
    void setChallengeNumber(int number) override;
    WordRef wordBookRecord(int32_t id) const override;
    void challengeClosed() override;
};
