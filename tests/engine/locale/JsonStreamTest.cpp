/*
 * Feeds a list of JSON texts to engine::JsonStream and to nlohmann's parser and compares the
 * outcomes. The reader's events go through DomBuilder into nlohmann's own tree builder, so both
 * sides end as Json values that == can compare. Acceptance is checked first, and the values only
 * for texts that were accepted.
 */
#include "engine/locale/JsonStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::json;

// Builds a document from the events, through nlohmann's own builder.
class DomBuilder final : public nlohmann::json_sax<Json> {
public:
    // The builder keeps a reference to out and fills it event by event, so out must outlive this
    // object. The false turns its exceptions off.
    explicit DomBuilder(Json& out) : dom_(out, false) {}
    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override { return dom_.start_object(n); }
    bool key(string_t& k) override { return dom_.key(k); }
    bool end_object() override { return dom_.end_object(); }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    // Returning false stops the parse. The tree may be half built by then, which does no harm
    // because a refused text's value is not compared.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

// The fast reader must agree with nlohmann's parser on what is JSON and on
// what it says.
TEST(JsonStream, AgreesWithNlohmann) {
    // 300 arrays opened and none closed, so the text is incomplete as well as deeply nested.
    const std::string deep(300, '[');
    const std::string cases[] = {
        // accepted
        R"({"a": "b", "c": [1, -2, 3.5, 1e3, -0, 0.25E-2, true, false, null], "d": {}})",
        "\xEF\xBB\xBF{\"bom\": 1}",
        R"(" escapes \" \\ \/ \b \f \n \r \t \u00e9 \u4e2d \ud83d\udc22 ")",
        "\"單語 단어 🐢\"",
        "  [ ]  ",
        "18446744073709551615",
        "-9223372036854775808",
        "18446744073709551616",  // past uint64: a decimal
        "-9223372036854775809",
        R"({"dup": 1, "dup": 2})",
        // refused
        "", "{", "{\"a\" 1}", "{\"a\": 1,}", "[1,]", "[1 2]", "{'a': 1}", "01", "1.", ".5", "1e", "+1",
        "-", "tru", "nul", "\"unterminated", "\"tab\tinside\"", "\"bad \\x escape\"", "\"\\u12\"",
        "\"\\udc22 lone low\"", "\"\\ud83d lone high\"", "\"\xC0\xAF overlong\"", "\"\xED\xA0\x80 surrogate\"",
        "\"\xF4\x90\x80\x80 past U+10FFFF\"", "\"\xE4\xB8 cut\"", "\"\xFF\"", "{} trailing", "[1] [2]",
        "1e999", deep,
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        Json fast;
        DomBuilder sax(fast);
        const bool accepted = engine::JsonStream::parse(text, sax);
        // No callback and no exceptions: bad text gives a discarded value instead of a throw,
        // which the next line turns into "refused".
        const auto expected = nlohmann::json::parse(text, nullptr, false);
        ASSERT_EQ(accepted, !expected.is_discarded());
        if (accepted) {
            EXPECT_EQ(fast, expected);
        }
    }
}

}  // namespace
