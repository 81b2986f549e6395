/*
 * Decodes, encodes, case-folds and classifies UTF-8 text by code point. Decoding goes through
 * next(), either directly or through forEach, and encoding through append(), so the checks for
 * malformed bytes and invalid code points sit in those two. The case-insensitive comparisons fold
 * both sides to UTF-32 with the single-character fold() and then compare plain code points.
 * Nothing here keeps state between calls; the case tables are constant.
 */
#include "engine/locale/Utf8.h"

#include <algorithm>

namespace engine::utf8 {

// The lead byte gives the number of continuation bytes, the first payload bits and the smallest
// value that length may encode. E4 B8 AD starts with 4, becomes 0x138 after B8 and 0x4E2D after
// AD. Every failure moves on by one byte, so a loop over the text always ends.
char32_t next(std::string_view text, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte (80 to BF) or a lead byte of F8 and above.
        ++pos;
        return kReplacement;
    }
    // pos + extra is the index of the last byte needed. A cut-off E4 B8 fails here, and its B8 is
    // then read as a stray byte, giving two replacements.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 would decode to 0, below min 0x80), values beyond Unicode and
    // UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

// Surrogates and values above 0x10FFFF are written as U+FFFD, so the output stays valid UTF-8.
// U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string toUtf32(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, as each code point uses at least one byte.
    out.reserve(text.size());
    forEach(text, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) append(out, cp);
    return out;
}

size_t length(std::string_view text) {
    size_t n = 0;
    forEach(text, [&](char32_t) { ++n; });
    return n;
}

namespace {

// Blocks where upper and lower case alternate: upper at even (or odd) code
// points, its lower case right after.
struct PairRange {
    char32_t first, last;  // inclusive, both upper-case code points
};
// The parity of `first` decides which code points of a range are upper case: from 0x0139, 0x013B
// folds to 0x013C, while 0x013A is at an odd distance and stays. A range must therefore start and
// end on an upper-case code point.
constexpr PairRange kPairs[] = {
    {0x0100, 0x012E}, {0x0132, 0x0136}, {0x0139, 0x0147}, {0x014A, 0x0176}, {0x0179, 0x017D},
    {0x0182, 0x0184}, {0x0187, 0x0187}, {0x018B, 0x018B}, {0x0191, 0x0191}, {0x0198, 0x0198},
    {0x01A0, 0x01A4}, {0x01A7, 0x01A7}, {0x01AC, 0x01AC}, {0x01AF, 0x01AF}, {0x01B3, 0x01B5},
    {0x01B8, 0x01B8}, {0x01BC, 0x01BC}, {0x01CD, 0x01DB}, {0x01DE, 0x01EE}, {0x01F4, 0x01F4},
    {0x01F8, 0x021E}, {0x0222, 0x0232}, {0x023B, 0x023B}, {0x0241, 0x0241}, {0x0246, 0x024E},
    {0x0370, 0x0372}, {0x0376, 0x0376}, {0x03D8, 0x03EE}, {0x0460, 0x0480}, {0x048A, 0x04BE},
    {0x04C1, 0x04CD}, {0x04D0, 0x052E}, {0x1E00, 0x1E94}, {0x1EA0, 0x1EFE},
};

struct Single {
    char32_t from, to;
};
// Mappings that follow neither a fixed offset nor the alternating pattern. Several sources may
// share a target: 0x01C4 and 0x01C5 both fold to 0x01C6. A result is not folded again, so each
// target has to be in its final form.
constexpr Single kSingles[] = {
    {0x00B5, 0x03BC}, {0x0130, 0x0069}, {0x017F, 0x0073}, {0x0178, 0x00FF}, {0x0181, 0x0253},
    {0x0186, 0x0254}, {0x0189, 0x0256}, {0x018A, 0x0257}, {0x018E, 0x01DD}, {0x018F, 0x0259},
    {0x0190, 0x025B}, {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268},
    {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A6, 0x0280}, {0x01A9, 0x0283},
    {0x01AE, 0x0288}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B7, 0x0292}, {0x01C4, 0x01C6},
    {0x01C5, 0x01C6}, {0x01C7, 0x01C9}, {0x01C8, 0x01C9}, {0x01CA, 0x01CC}, {0x01CB, 0x01CC},
    {0x01F1, 0x01F3}, {0x01F2, 0x01F3}, {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x0220, 0x019E},
    {0x023A, 0x2C65}, {0x023D, 0x019A}, {0x023E, 0x2C66}, {0x0243, 0x0180}, {0x0244, 0x0289},
    {0x0245, 0x028C}, {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x038E, 0x03CD},
    {0x038F, 0x03CE}, {0x03C2, 0x03C3}, {0x03CF, 0x03D7}, {0x03D0, 0x03B2}, {0x03D1, 0x03B8},
    {0x03D5, 0x03C6}, {0x03D6, 0x03C0}, {0x03F0, 0x03BA}, {0x03F1, 0x03C1}, {0x03F4, 0x03B8},
    {0x03F5, 0x03B5}, {0x03F7, 0x03F8}, {0x03F9, 0x03F2}, {0x03FA, 0x03FB}, {0x04C0, 0x04CF},
    {0x1E9E, 0x00DF},
};

}  // namespace

// Blocks with a constant distance between the cases are settled by arithmetic first; only what is
// left searches the tables, singles before pairs.
char32_t fold(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp >= 0x0388 && cp <= 0x038A) return cp + 37;
    // 0x03A2 is an unassigned gap in the Greek capitals.
    if (cp >= 0x0391 && cp <= 0x03AB && cp != 0x03A2) return cp + 32;
    if (cp >= 0x03FD && cp <= 0x03FF) return cp - 130;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 80;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 32;
    if (cp >= 0x0531 && cp <= 0x0556) return cp + 48;  // Armenian, for free
    if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 32;
    // Neither table has a source above 0x1EFE, so ideographs, kana and Hangul skip both searches.
    // The full-width letters lie higher and must be handled before this line.
    if (cp > 0x1EFF) return cp;
    for (const auto& s : kSingles)
        if (s.from == cp) return s.to;
    for (const auto& r : kPairs)
        if (cp >= r.first && cp <= r.last && ((cp - r.first) & 1) == 0) return cp + 1;
    return cp;
}

std::u32string fold(std::u32string_view text) {
    std::u32string out(text);
    for (auto& cp : out) cp = fold(cp);
    return out;
}

std::u32string foldedUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    forEach(text, [&](char32_t cp) { out.push_back(fold(cp)); });
    return out;
}

// The result can differ in byte length from the input: U+1E9E takes three bytes and its fold
// U+00DF two. Byte offsets found in the folded text therefore do not carry over to the original.
std::string foldedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t cp = next(text, pos);
        const char32_t f = fold(cp);
        // Unchanged characters are copied as their original bytes. A replacement is always
        // re-encoded, because it may stand for a malformed byte that must not reach the output.
        if (f == cp && cp != kReplacement)
            out.append(text.data() + start, pos - start);
        else
            append(out, f);
    }
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return foldedUtf32(a) == foldedUtf32(b); }

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    const auto t = foldedUtf32(text);
    const auto p = foldedUtf32(prefix);
    // The size test comes first because std::equal reads p.size() elements from t. An empty prefix
    // matches every text.
    return t.size() >= p.size() && std::equal(p.begin(), p.end(), t.begin());
}

// An empty needle is found at position 0, so it is contained in every text.
bool containsIgnoreCase(std::string_view text, std::string_view needle) {
    return foldedUtf32(text).find(foldedUtf32(needle)) != std::u32string::npos;
}

bool isAsciiLetter(char32_t cp) { return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'); }

// U+3007, the ideographic zero, lies outside the ideograph blocks and is listed by itself.
bool isCjk(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3134F) || cp == 0x3007;
}

// The half-width range starts at 0xFF66, after the half-width punctuation.
bool isKana(char32_t cp) {
    return (cp >= 0x3040 && cp <= 0x309F) || (cp >= 0x30A0 && cp <= 0x30FF) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F) ||
           (cp >= 0x1B000 && cp <= 0x1B16F);
}

bool isHangul(char32_t cp) {
    return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) ||
           (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xD7B0 && cp <= 0xD7FF) || (cp >= 0xFFA0 && cp <= 0xFFDC);
}

bool isWhiteSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// One forward pass: `begin` follows the leading white space, `end` is set behind the latest other
// character. For two spaces, "a b" and a space, begin is 2 and end is 5, so the inner space
// survives. The bytes between are copied as they are, malformed ones included.
std::string trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    size_t pos = 0;
    bool seenContent = false;
    while (pos < text.size()) {
        const char32_t cp = next(text, pos);
        if (isWhiteSpace(cp)) {
            if (!seenContent) begin = pos;
        } else {
            seenContent = true;
            end = pos;
        }
    }
    if (!seenContent) return {};
    return std::string(text.substr(begin, end - begin));
}

}  // namespace engine::utf8
