#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Fields of an application/x-www-form-urlencoded body, in the order added.
class WebForm {
public:
    WebForm() = default;
    WebForm(std::initializer_list<std::pair<std::string, std::string>> fields) : fields_(fields) {}

    WebForm& add(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    // name=value pairs joined by '&', both sides percent-encoded.
    std::string encode() const;

    // Every byte but ASCII letters, digits and "-._~" becomes %XX, so "+", "/"
    // and "=" of Base64 text and any UTF-8 survive every decoder. Spaces are
    // %20 rather than '+': both decode to a space, and %20 also survives a
    // decoder that does not treat '+' specially.
    static std::string percentEncode(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
