#pragma once
#include <string>

#include "engine/native/HomeWidget.h"

// A desktop has no home-screen widget host, so the widget's word goes to
// widget_word.json in app storage, where a desktop widget can read it.
class JsonHomeWidget final : public engine::HomeWidget {
public:
    static std::string path();
    void setWordData(const std::string& word, const std::string& phonetic, const std::string& partOfSpeech,
                     const std::string& definition) override;
};
