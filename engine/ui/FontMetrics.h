#pragma once
#include <memory>
#include <string>

namespace engine::ui {

// How wide characters are and how tall lines are, in canvas units for a font
// size in the same units. The renderer installs the real fonts' metrics;
// without it (tests, tools) a fixed estimate keeps layout deterministic.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t cp, float size, bool bold, const std::string& language) const = 0;
    virtual float ascent(float size) const { return 0.88f * size; }
    virtual float descent(float size) const { return 0.12f * size; }
    virtual float lineHeight(float size) const { return 1.2f * size; }

    static const FontMetrics& current();
    // nullptr puts the estimate back.
    static void install(std::shared_ptr<FontMetrics> metrics);
};

// Full-width characters are one em wide, Latin letters a little over half.
class EstimatedFontMetrics : public FontMetrics {
public:
    float advance(char32_t cp, float size, bool bold, const std::string& language) const override;
};

// CJK ideographs, kana, Hangul and full-width forms.
bool isWideChar(char32_t cp);
// A line may break before or after these without a space.
bool breaksAnywhere(char32_t cp);
// Combining marks (accents, IPA diacritics): drawn with the character before.
bool isCombiningMark(char32_t cp);

}  // namespace engine::ui
