/*
 * Maps each message kind to the text used in its storage keys and back, through one table so that
 * both directions agree.
 */
#include "app/messages/PostSessionMessageType.h"

#include <array>
#include <utility>

namespace {
using T = PostSessionMessageType;
// These texts are part of the saved keys: after changing one, rows written under the old text are
// skipped on load.
constexpr std::array<std::pair<T, std::string_view>, 7> kNames = {{{T::fruit, "fruit"},
                                                                   {T::wordAmount, "wordAmount"},
                                                                   {T::swishlyapp, "swishlyapp"},
                                                                   {T::rate, "rate"},
                                                                   {T::login, "login"},
                                                                   {T::teacher_1, "teacher_1"},
                                                                   {T::evergreen, "evergreen"}}};
}  // namespace

std::string PostSessionMessageTypes::name(PostSessionMessageType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return std::string(n);
    // Also the answer for a kind absent from the table; parse() rejects "none", so such a row
    // would not load again.
    return "none";
}

std::optional<PostSessionMessageType> PostSessionMessageTypes::parse(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}
