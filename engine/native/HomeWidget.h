#pragma once
#include <string>

namespace engine {

// The word that the home-screen widget shows.
class HomeWidget {
public:
    virtual ~HomeWidget() = default;
    virtual void setWordData(const std::string& word, const std::string& phonetic, const std::string& partOfSpeech,
                             const std::string& definition) = 0;
};

}  // namespace engine
