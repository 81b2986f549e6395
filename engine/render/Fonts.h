#pragma once
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/ui/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The app's fonts: Noto Sans CJK in the face of the interface language
// (Traditional or Simplified Chinese, Japanese, Korean), regular or bold, and
// DejaVu Sans for what the CJK face lacks (IPA symbols). Opened per pixel size
// on first use and kept.
class Fonts {
public:
    enum class Face { Cjk, CjkBold, Latin };
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    bool ok() const { return ok_; }

    // The font that draws `cp` in `language`; `face` says which it is.
    TTF_Font* fontFor(char32_t cp, bool bold, const std::string& language, int px, Face* face = nullptr);
    TTF_Font* open(Face face, const std::string& language, int px);
    // Index of the language's face in the CJK collection.
    static int collectionIndex(const std::string& language);

private:
    bool ok_ = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> open_;  // face, collection index, px
    std::map<std::tuple<int, int>, bool> failed_;
};

// Layout metrics from the real fonts, measured once at a reference size and
// scaled, so a label measures the same at any zoom.
class TtfFontMetrics : public ui::FontMetrics {
public:
    explicit TtfFontMetrics(Fonts& fonts);
    float advance(char32_t cp, float size, bool bold, const std::string& language) const override;
    float ascent(float size) const override { return ascent_ * size; }
    float descent(float size) const override { return descent_ * size; }
    float lineHeight(float size) const override { return lineHeight_ * size; }

private:
    static constexpr int kReferencePx = 64;
    Fonts& fonts_;
    float ascent_ = 0.88f, descent_ = 0.12f, lineHeight_ = 1.2f;
    mutable std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine
