#pragma once
#include <optional>
#include <string>
#include <string_view>

// The kinds of message that may follow a study session. The numbers are the
// stored kinds' and the names, exactly as written, end their user-table keys.
enum class PostSessionMessageType { none = 0, fruit = 4, wordAmount = 5, swishlyapp = 6, rate = 11, login = 12, teacher_1 = 15, evergreen = 17 };

namespace PostSessionMessageTypes {
// "fruit", "wordAmount", ...; "none" for none.
std::string name(PostSessionMessageType type);
// The kind a stored name spells, case and all; nullopt for any other text.
std::optional<PostSessionMessageType> parse(std::string_view name);
}  // namespace PostSessionMessageTypes
