// libFuzzer target: any bytes as a terms file. The fast JSON reader must
// agree with nlohmann's parser on what is JSON and on the document it reads,
// and loading the bytes as terms must never fail other than cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/locale/JsonStream.h"
#include "engine/locale/Localization.h"

namespace {

using Json = nlohmann::json;

class DomBuilder final : public nlohmann::json_sax<Json> {
public:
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
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

int depthOf(std::string_view text) {
    int depth = 0, most = 0;
    for (char c : text) {
        if (c == '[' || c == '{') most = std::max(most, ++depth);
        if (c == ']' || c == '}') --depth;
    }
    return most;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Json fast;
    DomBuilder sax(fast);
    const bool accepted = engine::JsonStream::parse(text, sax);
    const Json expected = Json::parse(text, nullptr, false);
    // Deeper than the fast reader goes, nlohmann alone decides. nlohmann
    // also stops at a NUL byte as if the text ended there; the fast reader
    // refuses it as trailing bytes, so there only its acceptances count.
    if (depthOf(text) <= engine::JsonStream::kMaxDepth) {
        const bool hasNul = text.find('\0') != std::string_view::npos;
        if (!hasNul && accepted != !expected.is_discarded()) std::abort();
        if (accepted && fast != expected) std::abort();
    }

    engine::Localization::clear();
    engine::Localization::loadText(text, "fuzz.json");
    (void)engine::Localization::termsWithPrefix("englishcontent_translate/");
    return 0;
}
