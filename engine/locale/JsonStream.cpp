/*
 * Reads JSON text in one forward pass and reports each value to a SAX handler as it is met,
 * building no document. Reader holds a cursor, p_, that its methods move along: value looks at one
 * character and hands over to the method for that kind, and object and array call value again for
 * their contents. Each method returns false on bad input or when the handler refuses an event, and
 * that false passes straight up and ends the parse. The handler may by then have received part of
 * the text, so its caller must discard what was gathered after a failure.
 */
#include "engine/locale/JsonStream.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "engine/locale/Utf8.h"

namespace engine {
namespace {

using Sax = nlohmann::json_sax<nlohmann::json>;

// Works on the caller's text without copying it, so text and handler must outlive the reader. p_
// stays at or before end_, and the text needs no closing zero, so a read at p_ needs a check
// against end_ first.
class Reader {
public:
    Reader(std::string_view text, Sax& sax) : p_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

    bool document() {
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF &&
            static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF)
            p_ += 3;
        skipSpace();
        if (!value(0)) return false;
        skipSpace();
        // Anything but white space after the one top-level value makes the text invalid, as in "{}
        // x".
        return p_ == end_;
    }

private:
    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // depth is the number of containers already open. The outermost object gets 1, and the one
    // that would get kMaxDepth + 1 is refused, which bounds the recursion.
    bool value(int depth) {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{': return object(depth + 1);
            case '[': return array(depth + 1);
            case '"': {
                std::string s;
                return string(s) && sax_.string(s);
            }
            case 't': return literal("true") && sax_.boolean(true);
            case 'f': return literal("false") && sax_.boolean(false);
            case 'n': return literal("null") && sax_.null();
            // number also refuses characters that start no value, so a stray ']' or letter fails
            // there.
            default: return number();
        }
    }

    bool literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    bool object(int depth) {
        if (depth > JsonStream::kMaxDepth) return false;
        ++p_;
        // The size is not known before the contents are read; -1 is how nlohmann's SAX interface
        // says so.
        if (!sax_.start_object(static_cast<size_t>(-1))) return false;
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return sax_.end_object();
        }
        std::string key;
        for (;;) {
            // Checked after each comma too, so a trailing comma as in {"a":1,} fails: the '}' is
            // not a quote.
            if (p_ >= end_ || *p_ != '"') return false;
            // string appends to its argument, and the handler may have moved the last key away, so
            // the key starts afresh each time.
            key.clear();
            if (!string(key) || !sax_.key(key)) return false;
            skipSpace();
            if (p_ >= end_ || *p_ != ':') return false;
            ++p_;
            skipSpace();
            if (!value(depth)) return false;
            skipSpace();
            if (p_ >= end_) return false;
            if (*p_ == ',') {
                ++p_;
                skipSpace();
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return sax_.end_object();
        }
    }

    bool array(int depth) {
        if (depth > JsonStream::kMaxDepth) return false;
        ++p_;
        if (!sax_.start_array(static_cast<size_t>(-1))) return false;
        skipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return sax_.end_array();
        }
        for (;;) {
            // An empty array was dealt with above, so a value must stand here. In [1,] the ']'
            // after the comma reaches number and is refused.
            if (!value(depth)) return false;
            skipSpace();
            if (p_ >= end_) return false;
            if (*p_ == ',') {
                ++p_;
                skipSpace();
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return sax_.end_array();
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool hex4(char32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(p_[i]);
            if (d < 0) return false;
            out = (out << 4) | static_cast<char32_t>(d);
        }
        p_ += 4;
        return true;
    }

    // Length of the well-formed UTF-8 sequence at p_ (no overlongs, no
    // surrogates, nothing past U+10FFFF); 0 when it is malformed.
    int utf8Length() const {
        const auto b0 = static_cast<unsigned char>(*p_);
        int extra;
        char32_t cp;
        // The lead byte tells how many bytes follow and gives the top bits. C0 and C1 could only
        // begin overlong forms, and F5 upwards would pass U+10FFFF, so they are left out.
        if (b0 >= 0xC2 && b0 <= 0xDF) extra = 1, cp = b0 & 0x1F;
        else if (b0 >= 0xE0 && b0 <= 0xEF) extra = 2, cp = b0 & 0x0F;
        else if (b0 >= 0xF0 && b0 <= 0xF4) extra = 3, cp = b0 & 0x07;
        else return 0;
        // The lead byte itself counts in end_ - p_, so with extra == 2 at least 3 bytes must
        // remain.
        if (end_ - p_ <= extra) return 0;
        for (int i = 1; i <= extra; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if ((b & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Catches what the lead byte can't show: E0 80 80 decodes to 0 (overlong), ED A0 80 to
        // D800 (a surrogate) and F4 90 80 80 to 110000 (too high).
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return extra + 1;
    }

    // Appends the decoded string to out. Called with p_ on the opening quote; on success p_ stands
    // just past the closing one.
    bool string(std::string& out) {
        ++p_;  // opening quote
        for (;;) {
            // Copy the run up to the next quote or escape in one go.
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c >= 0x80) {
                    const int n = utf8Length();
                    if (n == 0) return false;
                    p_ += n;
                    continue;
                }
                if (c == '"' || c == '\\' || c < 0x20) break;
                ++p_;
            }
            out.append(run, static_cast<size_t>(p_ - run));
            // The text ended before the closing quote.
            if (p_ >= end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            // Control characters must be written as escapes, so a raw line break in a string is
            // refused.
            if (c < 0x20) return false;
            // escape
            if (++p_ >= end_) return false;
            const char e = *p_++;
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    char32_t cp;
                    if (!hex4(cp)) return false;
                    // A low surrogate is valid only as the second half of a pair, which the next
                    // branch reads.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        char32_t low;
                        if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    utf8::append(out, cp);
                    break;
                }
                default: return false;
            }
        }
    }

    // Checks the JSON grammar by hand, then converts the span from start to p_. from_chars and
    // strtod accept other forms, so the scan must come first.
    bool number() {
        const char* start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ >= end_) return false;
        if (*p_ == '0') {
            // No digit may follow a leading zero. For "01" the number ends here, and the caller
            // then refuses the '1' as it is no separator.
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        bool integral = true;
        if (p_ < end_ && *p_ == '.') {
            integral = false;
            ++p_;
            const char* digits = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            // At least one digit must follow the point, so "1." is refused; the exponent has the
            // same rule.
            if (p_ == digits) return false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            const char* digits = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            if (p_ == digits) return false;
        }
        // strtod needs a closing zero, which the text view may lack. The handler also gets this
        // spelling with the value.
        const std::string text(start, p_);
        if (integral) {
            // The sign picks the event: 5 arrives as unsigned and -5 as a signed integer, so a
            // handler must accept both. 18446744073709551616 is one past uint64_t and falls
            // through to the floating-point case.
            if (*start == '-') {
                int64_t v;
                auto [end, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && end == p_) return sax_.number_integer(v);
            } else {
                uint64_t v;
                auto [end, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && end == p_) return sax_.number_unsigned(v);
            }
        }
        // Out of the integer range, like nlohmann: a floating-point value.
        const double d = std::strtod(text.c_str(), nullptr);
        // A value such as 1e400 becomes infinity, which JSON can't express.
        if (!std::isfinite(d)) return false;
        return sax_.number_float(d, text);
    }

    const char* p_;
    const char* end_;
    Sax& sax_;
};

}  // namespace

bool JsonStream::parse(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler) {
    return Reader(text, handler).document();
}

}  // namespace engine
