#pragma once
#include <cstdint>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/ui/HubService.h"
#include "engine/core/Engine.h"

// The word library's facade, as the learning sessions call it. The library
// is not built yet: without it the hub's plain "worddetail" window opens.
class WordsService : public engine::Service {
public:
    // The word detail page over `words`, from window type `fromType`.
    virtual void openWordDetail(const std::vector<Data_EnglishContent>& /*words*/, int /*fromType*/) {
        HubService::get().openHalf("worddetail");
    }
    // The same, starting at the word `startId` (the tapped row).
    virtual void openWordDetailAt(const std::vector<Data_EnglishContent>& words, int32_t /*startId*/, int fromType) {
        openWordDetail(words, fromType);
    }

    static WordsService& get() { return engine::serviceOrDefault<WordsService>(); }
};
