/*
 * Opens font faces on demand, finds for a character a font that has it, and measures characters
 * for text layout. Opened fonts are cached by face, collection index and pixel size; fontFor()
 * goes through that cache, trying the CJK face before the Latin one. TtfFontMetrics borrows a
 * Fonts, which must outlive it, asks it for fonts at one reference size and keeps each advance as
 * a fraction of that size.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {
constexpr const char* kTag = "Fonts";

const char* pathOf(Fonts::Face f) {
    switch (f) {
        case Fonts::Face::Cjk: return QUILLAMO_FONT_CJK;
        case Fonts::Face::CjkBold: return QUILLAMO_FONT_CJK_BOLD;
        default: return QUILLAMO_FONT_LATIN;
    }
}
}  // namespace

Fonts::Fonts() {
    // Counted by SDL_ttf: each Fonts holds one start, given back by its TTF_Quit.
    ok_ = TTF_Init() == 0;
    if (!ok_) Log::tagged(LogLevel::Error, kTag, std::string("cannot start the font engine: ") + TTF_GetError());
}

Fonts::~Fonts() {
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
    if (ok_) TTF_Quit();
}

int Fonts::collectionIndex(const std::string& language) {
    // Faces of the collection: 0 Japanese, 1 Korean, 2 Simplified, 3 Traditional Chinese.
    if (language == "ja") return 0;
    if (language == "ko") return 1;
    if (language == "zh" || language == "zh-CN" || language == "zh-Hans") return 2;
    // Any other tag, "zh-TW" and "en" alike, lands here.
    return 3;
}

TTF_Font* Fonts::open(Face face, const std::string& language, int px) {
    if (!ok_) return nullptr;
    px = std::clamp(px, 1, 512);
    // The Latin file is opened at index 0 whatever the language, so "ja" and "ko" share one Latin
    // font per size.
    const int index = face == Face::Latin ? 0 : collectionIndex(language);
    const auto key = std::make_tuple(int(face), index, px);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(pathOf(face), px, index);
    if (!f) {
        // The failure is noted per face and index, not per size, so a missing file is logged once
        // however many sizes are asked for.
        if (!failed_[{int(face), index}])
            Log::tagged(LogLevel::Error, kTag, std::string("cannot open ") + pathOf(face) + ": " + TTF_GetError());
        failed_[{int(face), index}] = true;
        // A missing bold face falls back to the regular one.
        if (face == Face::CjkBold) f = open(Face::Cjk, language, px);
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (face == Face::Latin) TTF_SetFontKerning(f, 1);
    }
    // A null is stored as well, so a size that failed to open is not tried again.
    open_[key] = f;
    return f;
}

TTF_Font* Fonts::fontFor(char32_t cp, bool bold, const std::string& language, int px, Face* faceOut) {
    const Face cjkFace = bold ? Face::CjkBold : Face::Cjk;
    TTF_Font* cjk = open(cjkFace, language, px);
    if (cjk && TTF_GlyphIsProvided32(cjk, cp)) {
        if (faceOut) *faceOut = cjkFace;
        return cjk;
    }
    TTF_Font* latin = open(Face::Latin, language, px);
    if (latin && TTF_GlyphIsProvided32(latin, cp)) {
        // Bold and regular text share this one font object, so the style is set at each pick and
        // holds only until the next one.
        TTF_SetFontStyle(latin, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        if (faceOut) *faceOut = Face::Latin;
        return latin;
    }
    if (faceOut) *faceOut = cjkFace;
    return cjk ? cjk : latin;
}

TtfFontMetrics::TtfFontMetrics(Fonts& fonts) : fonts_(fonts) {
    if (TTF_Font* f = fonts_.open(Fonts::Face::Cjk, "zh-TW", kReferencePx)) {
        ascent_ = float(TTF_FontAscent(f)) / kReferencePx;
        // SDL_ttf gives the descent as a negative number; here it is kept as a positive distance.
        descent_ = float(-TTF_FontDescent(f)) / kReferencePx;
        lineHeight_ = float(TTF_FontLineSkip(f)) / kReferencePx;
    }
}

float TtfFontMetrics::advance(char32_t cp, float size, bool bold, const std::string& language) const {
    if (cp == '\n' || cp == '\r') return 0;
    // The bold flag takes bit 0, the index (0 to 3) bits 1 and 2, the character bits 8 and up: a
    // bold 'A' (65) in Korean gives 65 * 256 + 2 + 1 = 16643.
    const uint64_t key = (uint64_t(cp) << 8) | (bold ? 1u : 0u) | (uint64_t(Fonts::collectionIndex(language)) << 1);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        // The estimate stands when no font opens or the glyph has no metrics.
        float em = ui::EstimatedFontMetrics().advance(cp, 1, bold, language);
        if (TTF_Font* f = fonts_.fontFor(cp, bold, language, kReferencePx)) {
            int minx, maxx, miny, maxy, adv;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) em = float(adv) / kReferencePx;
        }
        it = advances_.emplace(key, em).first;
    }
    // An advance of 32 at the 64 pixel reference is stored as 0.5, so at size 20 it measures 10.
    return it->second * size;
}

}  // namespace engine
