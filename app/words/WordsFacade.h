#pragma once
#include "app/words/WordsService.h"

// The word library as the other subsystems reach it.
class WordsFacade : public WordsService {
public:
    void openWordDetail(std::shared_ptr<const WordRefs> words, int32_t startId, int fromType,
                        std::function<void()> onClose) override;
    void wordBookStarChanged(Data_EnglishContent* word) override;
};
