/*
 * Collects form fields and joins them into one string, escaping names and values before the
 * separators go in, so an '&' or '=' in the data is not taken for one.
 */
#include "engine/web/WebForm.h"

namespace engine {

WebForm& WebForm::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string WebForm::encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        if (!out.empty()) out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string WebForm::percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte becomes three characters.
    out.reserve(text.size() * 3);
    // Unsigned, so that a UTF-8 byte such as 0xC3 stays positive for the shift and gives %C3.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
