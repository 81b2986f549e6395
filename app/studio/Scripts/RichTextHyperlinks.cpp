/*
 * Colours links in a label on hover and press and calls a shared handler on a click. lateUpdate
 * follows the hover, and the pointer events handle press and release. startColors holds the
 * colours the hovered link goes back to, and hoveredLinkIndex says which link that is, so the two
 * must change together, and the old link must be reset before startColors is replaced.
 */
#include "app/studio/Scripts/RichTextHyperlinks.h"

#include "app/studio/Scripts/ExternalUrl.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"

using engine::Color;

std::shared_ptr<RichTextHyperlinks::UrlClickHandler> RichTextHyperlinks::OnUrlClick;

std::shared_ptr<RichTextHyperlinks::UrlClickHandler> RichTextHyperlinks::MakeHandler(std::function<void(const std::string&)> fn) {
    return std::make_shared<UrlClickHandler>(UrlClickHandler{std::move(fn)});
}

std::shared_ptr<RichTextHyperlinks::UrlClickHandler> RichTextHyperlinks::DefaultHandler() {
    static const auto handler = MakeHandler([](const std::string& id) { ExternalUrl::open(id); });
    return handler;
}

void RichTextHyperlinks::awake() {
    // A handler set before this stays; all instances share the one pointer.
    if (!OnUrlClick) OnUrlClick = DefaultHandler();
}

engine::ui::Label* RichTextHyperlinks::label() {
    if (!label_) label_ = getComponent<engine::ui::Label>();
    return label_.get();
}

bool RichTextHyperlinks::isUsed(int link) const {
    auto it = usedLinks.find(link);
    return it != usedLinks.end() && it->second;
}

int RichTextHyperlinks::GetLinkIndex() {
    engine::ui::Label* l = label();
    if (!l) return -1;
    return l->linkAt(engine::Engine::current().service<engine::Input>().pointerPosition());
}

// Paints one link and returns the four corner colours each character had. Invisible characters are
// saved too, though not painted, so that entry n belongs to the link's nth character when
// ResetLinkColor puts them back. A missing label or a bad index gives an empty list.
RichTextHyperlinks::Saved RichTextHyperlinks::SetLinkColor(int linkIndex, Color color) {
    Saved replaced;
    engine::ui::Label* l = label();
    if (!l) return replaced;
    const auto& links = l->layout().links;
    if (linkIndex < 0 || linkIndex >= int(links.size())) return replaced;
    auto& colors = l->meshColors(0);
    int lastUnderline = -1;
    const int first = links[linkIndex].firstChar, count = links[linkIndex].charCount;
    for (int i = first; i < first + count; ++i) {
        const auto& ci = l->charInfo(i);
        std::array<Color, 4> saved{};
        for (int k = 0; k < 4; ++k)
            if (size_t(ci.vertexIndex + k) < colors.size()) saved[k] = colors[ci.vertexIndex + k];
        replaced.push_back(saved);
        if (!ci.visible) continue;
        for (int k = 0; k < 4; ++k)
            if (size_t(ci.vertexIndex + k) < colors.size()) colors[ci.vertexIndex + k] = color;
        const int u = ci.underlineVertexIndex;
        // Neighbouring characters can report the same underline start; remembering it sets those
        // colours once per run.
        if (u >= 1 && u != lastUnderline && size_t(u) < colors.size()) {
            for (int k = 0; k < 12 && size_t(u + k) < colors.size(); ++k) colors[u + k] = color;
            lastUnderline = u;
        }
    }
    l->updateVertexData();
    return replaced;
}

void RichTextHyperlinks::ResetLinkColor(int linkIndex, const Saved& saved) {
    engine::ui::Label* l = label();
    if (!l) return;
    const auto& links = l->layout().links;
    if (linkIndex < 0 || linkIndex >= int(links.size())) return;
    auto& colors = l->meshColors(0);
    int lastUnderline = -1;
    const int first = links[linkIndex].firstChar, count = links[linkIndex].charCount;
    // The text may have changed since the colours were saved: restore what matches.
    for (int i = 0; i < count && i < int(saved.size()); ++i) {
        const auto& ci = l->charInfo(first + i);
        if (!ci.visible) continue;
        for (int k = 0; k < 4; ++k)
            if (size_t(ci.vertexIndex + k) < colors.size()) colors[ci.vertexIndex + k] = saved[i][k];
        const int u = ci.underlineVertexIndex;
        if (u >= 1 && u != lastUnderline && size_t(u) < colors.size()) {
            // Underline colours were not saved, so the underline takes the first corner colour of
            // the character it is found at.
            for (int k = 0; k < 12 && size_t(u + k) < colors.size(); ++k) colors[u + k] = saved[i][0];
            lastUnderline = u;
        }
    }
    l->updateVertexData();
}

Color RichTextHyperlinks::hoverColorFor(int i) const {
    const bool pressed = i == pressedLinkIndex;
    if (isUsed(i)) return pressed ? usedPressedColor : usedHoveredColor;
    return pressed ? pressedColor : hoveredColor;
}

void RichTextHyperlinks::OnPointerDown(engine::ui::PointerEvent&) {
    const int i = GetLinkIndex();
    if (i == -1) {
        pressedLinkIndex = -1;
        return;
    }
    pressedLinkIndex = i;
    const bool used = isUsed(i);
    // On a touch screen the pointer can jump from one link to another between frames.
    if (i != hoveredLinkIndex && hoveredLinkIndex != -1) ResetLinkColor(hoveredLinkIndex, startColors);
    Saved replaced = SetLinkColor(i, used ? usedPressedColor : pressedColor);
    // If the link was already hovered, the colours just replaced are the hover ones, so
    // startColors keeps the earlier set.
    if (i != hoveredLinkIndex) startColors = std::move(replaced);
    hoveredLinkIndex = i;
}

void RichTextHyperlinks::OnPointerUp(engine::ui::PointerEvent&) {
    const int i = GetLinkIndex();
    // A click counts only when press and release hit the same link.
    if (i != -1 && i == pressedLinkIndex) {
        SetLinkColor(i, usedHoveredColor);
        // The resting colours become usedColor, so the next reset shows the link as visited
        // instead of bringing the old colours back.
        for (auto& saved : startColors) saved.fill(usedColor);
        usedLinks[i] = true;
        // The copy keeps the handler alive if its own call replaces OnUrlClick.
        if (auto handler = OnUrlClick; handler && handler->fn) {
            engine::ui::Label* l = label();
            const auto& links = l->layout().links;
            if (i < int(links.size())) handler->fn(links[i].id);
        }
    }
    pressedLinkIndex = -1;
}

void RichTextHyperlinks::lateUpdate() {
    const int i = GetLinkIndex();
    if (i != -1) {
        // Returning here matters: painting again would save the hover colours as the resting ones.
        if (i == hoveredLinkIndex) return;
        if (hoveredLinkIndex != -1) ResetLinkColor(hoveredLinkIndex, startColors);
        hoveredLinkIndex = i;
        // hoverColorFor looks at pressedLinkIndex, so dragging off a pressed link and back shows a
        // pressed colour again.
        startColors = SetLinkColor(i, hoverColorFor(i));
        return;
    }
    if (hoveredLinkIndex != -1) {
        ResetLinkColor(hoveredLinkIndex, startColors);
        hoveredLinkIndex = -1;
    }
}
