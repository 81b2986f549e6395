/*
 * Stands in for a home widget by accepting the word data and dropping it.
 */
#pragma once
#include "engine/native/HomeWidget.h"

namespace engine {

class NullHomeWidget final : public HomeWidget {
public:
    void setWordData(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace engine
