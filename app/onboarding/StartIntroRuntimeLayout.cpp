/*
 * Compares the root's size and the screen's safe area with the last layout every frame and, when
 * either has changed, lays the first-run window out again. ApplyLayout runs its steps in a fixed
 * order, because the later ones read positions and scales that the earlier ones have just written.
 * Original placements are remembered on first sight, so repeated passes start from the design and
 * do not add up. StartIntroScript is told about each pass after the first.
 */
#include "app/onboarding/StartIntroRuntimeLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/onboarding/StartIntroLayoutRules.h"
#include "app/onboarding/StartIntroScript.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;
using Rules = StartIntroLayoutRules;

namespace {
constexpr const char* kContent = "Horizontal Scroll Snap/Content/";
const char* const kAccountPages[] = {"Page_UserSurvey", "Page_UserSurveyStage", "Page_Login",
                                     "Page_AccountCreatedSuccess", "Page_LoginSuccess"};

RectTransform* under(RectTransform* base, const std::string& path) {
    Node* n = base ? base->node()->find(path) : nullptr;
    return n ? RectTransform::of(n) : nullptr;
}
}  // namespace

void StartIntroRuntimeLayout::awake() {
    root = RectTransform::ensure(node());
    root->stretch();
    node()->localScale = {1, 1, 1};
    RefreshLayout();
}

void StartIntroRuntimeLayout::lateUpdate() { RefreshLayout(); }

void StartIntroRuntimeLayout::RefreshLayout() {
    if (!root) return;
    const Rect r = root->rect();
    const auto& screen = engine::ui::Screen::get();
    const Rect safe = Rules::SafeAreaInRoot(r, screen.safeArea(), {float(screen.width()), float(screen.height())});
    ApplyLayout(safe);
}

void StartIntroRuntimeLayout::ApplyLayout(Rect safe) {
    if (!root) root = RectTransform::ensure(node());
    if (!pages) pages = under(root, "Parent");
    // Nothing has been recorded at this point, so a window that is not ready is tried again on the
    // next frame.
    if (!pages || safe.width <= 1 || safe.height <= 1) return;
    const Rect v = root->rect();
    const Vec2 size = v.size();
    const Vec2 d = size - lastSize;
    // A squared distance below 1e-10 means a change of less than 0.00001 units, which counts as
    // none and keeps the per-frame call cheap.
    if (hasLayout && d.x * d.x + d.y * d.y < 1e-10f && safe == lastSafeArea) return;

    const Rules::PageStrip strip = Rules::Pages(v, safe);
    pages->anchorMin = pages->anchorMax = pages->pivot = {0.5f, 0.5f};
    pages->anchoredPosition = strip.anchoredPosition;
    pages->sizeDelta = strip.size;
    pages->node()->localScale = {strip.scale, strip.scale, 1};
    PositionPages(strip.size.x);

    const Rect area = Rules::AccountLayoutArea(v, safe);
    PositionAccountPages(area, safe, strip.scale);
    PositionHeaderAction("Page_UserSurvey/Skip_Btn", area, strip.scale);
    PositionHeaderAction("Page_UserSurveyStage/Skip_Btn", area, strip.scale);
    PositionHeaderAction("Page_Login/LoginSkipButton", area, strip.scale);
    PositionLoginEdges(area, strip.scale);
    PositionBottomActions(safe, area, strip.scale);
    if (RectTransform* fade = under(root, "FadeImage")) fade->stretch();

    // The old flag is kept so that the script hears of changes, not of the first layout.
    const bool hadLayout = hasLayout;
    hasLayout = true;
    lastSafeArea = safe;
    lastSize = size;
    ++layoutPasses;
    if (hadLayout)
        if (auto* road = getComponent<StartIntroScript>()) road->OnResponsiveLayoutChanged();
}

// Each page is as wide as the strip, so the pager's pages tile its view.
void StartIntroRuntimeLayout::PositionPages(float width) {
    RectTransform* content = under(pages, "Horizontal Scroll Snap/Content");
    if (!content) return;
    Node* c = content->node();
    for (size_t i = 0; i < c->childCount(); ++i)
        if (auto* rt = RectTransform::of(c->child(i))) {
            // For a width of 1125, page 2 starts at 2250. StartIntroScript::hideOffscreenPages
            // reads the same two values.
            rt->sizeDelta.x = width;
            rt->anchoredPosition.x = width * float(i);
        }
    content->sizeDelta.x = width * float(c->childCount());
}

void StartIntroRuntimeLayout::PositionAccountPages(Rect area, Rect safe, float parentScale) {
    // For an 1125 x 2436 root that is all safe, the area is 2224 high and k is 2224 / 2436, about
    // 0.91. Its centre lies 14 units lower, so offset is (0, -14).
    const float k = Rules::ContentScale(area) / parentScale;
    const Vec2 offset = (area.center() - safe.center()) * (1 / parentScale);
    for (const char* name : kAccountPages) {
        RectTransform* page = under(pages, std::string(kContent) + name);
        if (!page) continue;
        Node* p = page->node();
        for (size_t i = 0; i < p->childCount(); ++i) {
            Node* child = p->child(i);
            // The skip buttons hang from the page's top edge and are placed by
            // PositionHeaderAction.
            if (child->name() == "Skip_Btn" || child->name() == "LoginSkipButton") continue;
            RectTransform* rt = RectTransform::of(child);
            if (!rt) continue;
            // The first pass records the design's placement and later passes scale from that
            // record, so k is not applied twice.
            auto it = accountElements_.find(rt);
            if (it == accountElements_.end())
                it = accountElements_.emplace(rt, Placed{rt->anchoredPosition, child->localScale}).first;
            rt->anchoredPosition = offset + it->second.position * k;
            child->localScale = {it->second.scale.x * k, it->second.scale.y * k, it->second.scale.z};
        }
    }
}

void StartIntroRuntimeLayout::PositionHeaderAction(const char* path, Rect area, float scale) {
    RectTransform* rt = under(pages, std::string(kContent) + path);
    if (!rt) return;
    // On an all-safe 1125 x 2436 root at scale 1, x is 562.5 - 84 = 478.5 and y is 1098 - 818 - 90
    // = 190 above the page's top edge.
    rt->anchoredPosition = Rules::HeaderActionPosition(pages->sizeDelta.x, area, root->rect().center().y,
                                                       pages->anchoredPosition.y, scale, 84, 90);
}

void StartIntroRuntimeLayout::PositionLoginEdges(Rect area, float scale) {
    RectTransform* hero = under(pages, std::string(kContent) + "Page_Login/LoginHero");
    RectTransform* disclaimer = under(pages, std::string(kContent) + "Page_Login/LoginDisclaimer");
    if (!hero || !disclaimer) return;
    Node* h = hero->node();
    // PositionAccountPages has just reset this scale from its record, so multiplying by f does not
    // shrink the picture further with each pass.
    const float f = Rules::HeroFit(area.width, scale, hero->anchoredPosition.x, h->localScale.x, hero->rect().width);
    h->localScale = {h->localScale.x * f, h->localScale.y * f, h->localScale.z};
    if (RectTransform* skip = under(pages, std::string(kContent) + "Page_Login/LoginSkipButton")) {
        // Adding 818 turns the skip button's y back into a distance from the page's centre. The
        // picture's top then stays 24 units below the button, whose new position must already be
        // set.
        const float limit = skip->anchoredPosition.y + 818 - skip->rect().height * 0.5f - 24 -
                            hero->rect().yMax() * h->localScale.y;
        hero->anchoredPosition.y = std::min(hero->anchoredPosition.y, limit);
    }
    // The y at which the disclaimer's lower edge lies 40 strip units above the area's bottom; the
    // text is raised to it, not lowered.
    const float bottom = (area.yMin() - root->rect().center().y - pages->anchoredPosition.y) / scale + 40 -
                         disclaimer->rect().yMin() * disclaimer->node()->localScale.y;
    // Page children sit from the page's centre, the strip's from its own.
    disclaimer->anchoredPosition.y = std::max(disclaimer->anchoredPosition.y, bottom);
}

void StartIntroRuntimeLayout::PositionBottomActions(Rect safe, Rect area, float scale) {
    RectTransform* login = under(pages, "ExistingAccountLoginButton");
    RectTransform* row = under(pages, "ButtonContainer");
    if (login && row) {
        const Vec2 home = BottomPosition(row);
        // The strip is centred on the safe area, so the safe bottom is minus half its height: 2200
        // at scale 1 gives -1100, and the limit is -1076. The row rises by the login button's
        // shift to keep their spacing.
        const float shift = ClampBottom(login, 24 - safe.height / scale * 0.5f, true);
        row->anchoredPosition = {home.x, home.y + shift};
    }
    const float limit = (area.yMin() - root->rect().center().y - pages->anchoredPosition.y) / scale + 24;
    // The survey rows sit deeper than PositionAccountPages reaches and need their own restore. The
    // last two are direct page children it has already placed, and restoring them would undo that.
    const std::pair<const char*, bool> buttons[] = {{"Page_UserSurvey/SurveyContent/ButtonContainer", true},
                                                    {"Page_UserSurveyStage/SurveyContent/ButtonContainer", true},
                                                    {"Page_AccountCreatedSuccess/AccountCreatedNextButton", false},
                                                    {"Page_LoginSuccess/GoToOrchardButton", false}};
    for (const auto& [path, restore] : buttons)
        if (RectTransform* b = under(pages, std::string(kContent) + path)) ClampBottom(b, limit, restore);
}

Vec2 StartIntroRuntimeLayout::BottomPosition(RectTransform* rect) {
    auto it = bottomPositions_.find(rect);
    if (it == bottomPositions_.end()) it = bottomPositions_.emplace(rect, rect->anchoredPosition).first;
    return it->second;
}

float StartIntroRuntimeLayout::ClampBottom(RectTransform* rect, float bottom, bool restore) {
    if (restore) rect->anchoredPosition = BottomPosition(rect);
    // The bottom edge in the strip's units, from the rectangle's corners.
    const auto corners = rect->worldCorners();
    const auto toPages = pages->worldToLocal();
    // std::min keeps its first argument when compared with NaN, so unreadable corners leave the
    // edge infinite.
    float edge = INFINITY;
    for (const Vec2& c : corners) edge = std::min(edge, toPages.apply(c).y);
    // A strip not laid out yet has no corners to read: nothing moves.
    if (!std::isfinite(edge)) return 0;
    const float shift = Rules::ClampShift(bottom, edge);
    if (shift <= 0) return 0;
    RectTransform* parent = RectTransform::of(rect->node()->parent());
    // The shift is measured in strip units but applied in the parent's. With a parent at half the
    // strip's scale, 10 units become 20.
    const Vec2 world = pages->localToWorld().applyVector({0, shift});
    const Vec2 local = parent ? parent->worldToLocal().applyVector(world) : Vec2{0, shift};
    rect->anchoredPosition.y += local.y;
    return shift;
}
