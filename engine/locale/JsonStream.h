#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// A strict streaming JSON reader that feeds nlohmann's SAX events several
// times faster than nlohmann's own lexer; the term tables run to megabytes.
// It accepts exactly standard JSON (RFC 8259, UTF-8, an optional leading
// byte order mark) nested at most kMaxDepth deep. On malformed input it
// returns false without a message: run nlohmann::json::sax_parse over the
// same text for one.
class JsonStream {
public:
    static constexpr int kMaxDepth = 256;
    static bool parse(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler);
};

}  // namespace engine
