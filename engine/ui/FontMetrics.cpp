/*
 * Supplies character widths for text layout and classifies characters for line breaking. current()
 * gives the installed metrics, or a built-in estimate when there are none.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/locale/Utf8.h"

namespace engine::ui {
namespace {
std::shared_ptr<FontMetrics>& installed() {
    static std::shared_ptr<FontMetrics> m;
    return m;
}
}  // namespace

const FontMetrics& FontMetrics::current() {
    static const EstimatedFontMetrics estimate;
    const auto& m = installed();
    // The installed object is owned by the shared pointer, and install() may release it, so
    // callers shouldn't keep this reference across an install.
    return m ? *m : static_cast<const FontMetrics&>(estimate);
}

void FontMetrics::install(std::shared_ptr<FontMetrics> metrics) { installed() = std::move(metrics); }

bool isWideChar(char32_t cp) {
    return utf8::isCjk(cp) || utf8::isKana(cp) || utf8::isHangul(cp) || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xFF01 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
}

bool breaksAnywhere(char32_t cp) {
    // Korean breaks at spaces, like English.
    return isWideChar(cp) && !utf8::isHangul(cp);
}

bool isCombiningMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

float EstimatedFontMetrics::advance(char32_t cp, float size, bool bold, const std::string&) const {
    float em;
    // Line ends and combining marks take no width of their own, so an accented letter measures the
    // same as the plain one.
    if (cp == '\n' || cp == '\r' || isCombiningMark(cp)) em = 0;
    else if (cp == ' ') em = 0.25f;
    else if (isWideChar(cp)) em = 1.0f;
    else em = 0.55f;
    // A Latin letter at size 20 is 0.55 * 20 = 11 wide, or 11.55 in bold.
    return em * size * (bold ? 1.05f : 1.0f);
}

}  // namespace engine::ui
