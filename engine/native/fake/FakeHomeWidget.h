/*
 * Records the word data sent to the home widget, so a test can read back what it would have shown.
 */
#pragma once
#include "engine/native/HomeWidget.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeHomeWidget final : public HomeWidget {
public:
    CallRecorder calls;
    void setWordData(const std::string& word, const std::string& phonetic, const std::string& partOfSpeech,
                     const std::string& definition) override {
        calls.record("setWordData", {word, phonetic, partOfSpeech, definition});
    }
};

}  // namespace engine
