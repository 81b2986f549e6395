// The turtles' drawings (assets/sprites/turtles, made by tools/turtles/make_turtles.py):
// every file loads and rasterises through the engine at the sizes it is drawn at,
// the rig description holds together, and a contact sheet of every kind and
// state is drawn by the engine's own renderer for the docs.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Sprites.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using engine::Node;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::UiFactory;

std::string assetsDir() {
    const char* env = std::getenv("QUILLAMO_ASSETS_DIR");
    return env && *env ? env : "assets";
}

json loadRig() {
    std::ifstream in(fs::path(assetsDir()) / "sprites" / "turtles" / "rig.json");
    EXPECT_TRUE(in.good()) << "rig.json missing";
    return json::parse(in);
}

Vec2 vec(const json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

engine::Color hex(const std::string& s) {
    const auto v = std::stoul(s.substr(1), nullptr, 16);
    return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
}

// Pixels drawn (alpha above a trace) in a surface.
int inked(SDL_Surface* s) {
    int n = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 8) ++n;
    }
    SDL_UnlockSurface(s);
    return n;
}

Node* image(Node* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 at, Vec2 pivot = {0.5f, 0.5f}) {
    auto* img = UiFactory::image(parent, name, engine::Color::white(), size);
    img->setSprite(sprite);
    img->raycastTarget = false;
    auto* rt = RectTransform::of(img->node());
    rt->pivot = pivot;
    rt->anchoredPosition = at;
    return img->node();
}

// One turtle as the rig describes it: "Turtle" / "Body" (the animator) / "Side", "Front", "Back",
// each view holding its parts in draw order, its eye sets under "Eyes" and its effect slots under "Fx".
struct Figure {
    Node* root = nullptr;
    engine::Animator* animator = nullptr;
    std::map<std::string, Node*> views;
    std::map<std::string, Node*> eyes;  // of the shown view
};

// A part, and the parts riding on it; an entry without a drawing is a group
// ("Eyes": one child per eye set, the one named shown).
void addPart(Node* parent, const json& p, std::map<std::string, Node*>* eyes, const std::string& eyeSet) {
    const std::string name = p["name"];
    Node* n;
    if (p.contains("sprite")) {
        n = image(parent, name, p["sprite"], vec(p["size"]), vec(p["at"]), vec(p["pivot"]));
    } else {
        n = UiFactory::node(parent, name);
        auto* rt = RectTransform::of(n);
        rt->sizeDelta = vec(p["size"]);
        rt->anchoredPosition = vec(p["at"]);
    }
    if (p.value("hidden", false)) n->setActive(false);
    const bool eyeGroup = name == "Eyes";
    for (const json& c : p.value("children", json::array())) {
        addPart(n, c, eyes, eyeSet);
        if (eyeGroup) {
            Node* eye = n->find(c["name"].get<std::string>());
            eye->setActive(c["name"] == eyeSet);
            if (eyes) (*eyes)[c["name"]] = eye;
        }
    }
}

Figure buildFigure(Node* parent, const json& rig, const json& kind, const std::string& shownView,
                   const std::string& eyeSet = "smile") {
    Figure f;
    f.root = UiFactory::node(parent, "Turtle");
    RectTransform::of(f.root)->sizeDelta = {rig["box"]["width"].get<float>(), rig["box"]["height"].get<float>()};
    Node* body = UiFactory::stretched(f.root, "Body");
    for (const char* view : {"side", "front", "back"}) {
        std::string name = view;
        name[0] = char(std::toupper(name[0]));
        Node* v = UiFactory::stretched(body, name);
        for (const json& p : kind["views"][view]) addPart(v, p, view == shownView ? &f.eyes : nullptr, eyeSet);
        Node* fx = UiFactory::stretched(v, "Fx");
        for (auto& [fname, def] : rig["fx"].items())
            image(fx, fname, def["sprite"], vec(def["size"]), vec(def["at"]))->setActive(false);
        v->setActive(view == shownView);
        f.views[view] = v;
    }
    f.animator = body->addComponent<engine::Animator>();
    // The default clip first: the animator enters its first state at start.
    std::vector<std::string> order{rig["default_clip"].get<std::string>()};
    for (auto& [trigger, c] : rig["clips"].items())
        if (trigger != order.front()) order.push_back(trigger);
    for (const std::string& trigger : order) {
        const json& c = rig["clips"][trigger];
        engine::AnimClip clip;
        clip.loop = c["loop"];
        for (const json& t : c["tracks"]) {
            static const std::map<std::string, engine::AnimProperty> props = {
                {"PositionX", engine::AnimProperty::PositionX}, {"PositionY", engine::AnimProperty::PositionY},
                {"ScaleX", engine::AnimProperty::ScaleX},       {"ScaleY", engine::AnimProperty::ScaleY},
                {"RotationZ", engine::AnimProperty::RotationZ}, {"Active", engine::AnimProperty::Active}};
            std::vector<engine::AnimKey> keys;
            for (const json& k : t["keys"]) keys.push_back({k[0].get<float>(), k[1].get<float>(), {}});
            clip.add(t["path"], props.at(t["property"]), keys);
        }
        f.animator->addState({trigger, clip, c["next"]});
    }
    return f;
}

class TurtleArtTest : public testing_support::EngineTest {
protected:
    json rig = loadRig();
};

// Every drawing reads, has the size rig.json gives it and rasterises with ink at
// the sizes it is drawn at: its own (the sheet and the shop), a quarter (a turtle
// in the orchard at 1x) and twice its own (a 2x screen's large pictures).
TEST_F(TurtleArtTest, EveryDrawingLoadsAndRasterisesAtItsSizes) {
    engine::Log::Capture cap;
    engine::Sprites& sprites = engine::Sprites::get();
    std::set<std::string> listed;
    for (const json& file : rig["files"]) {
        const std::string name = file["sprite"];
        listed.insert(name);
        ASSERT_TRUE(sprites.exists(name)) << name;
        EXPECT_TRUE(sprites.scalable(name)) << name;
        EXPECT_EQ(sprites.size(name), vec(file["size"])) << name;
        for (float scale : {1.f, 0.25f, 2.f}) {
            const int w = std::max(1, int(file["size"][0].get<float>() * scale + 0.5f));
            const int h = std::max(1, int(file["size"][1].get<float>() * scale + 0.5f));
            SDL_Surface* px = sprites.rasterise(name, w, h);
            ASSERT_TRUE(px) << name << " at " << scale;
            EXPECT_EQ(px->w, w) << name;
            EXPECT_EQ(px->h, h) << name;
            EXPECT_GT(inked(px), 0) << name << " draws nothing at " << scale;
            SDL_FreeSurface(px);
        }
        sprites.release(name);
    }
    EXPECT_FALSE(cap.contains("Sprites")) << "a drawing was refused or missing";
    // Every SVG on disk is listed, so the list (and the README made from it) is whole.
    const fs::path dir = fs::path(assetsDir()) / "sprites";
    for (const auto& e : fs::recursive_directory_iterator(dir / "turtles"))
        if (e.path().extension() == ".svg") {
            const std::string rel = fs::relative(e.path(), dir).replace_extension().string();
            EXPECT_TRUE(listed.count(rel)) << rel << " is not in rig.json";
        }
}

// The description the walker and the windows will build from: twelve kinds by id,
// every part a drawing that exists, the eye sets and triggers the game asks for,
// and every clip track landing on a node of the built figure.
TEST_F(TurtleArtTest, TheRigHoldsTwelveKindsWithTheirEyesTriggersAndSlots) {
    engine::Sprites& sprites = engine::Sprites::get();
    ASSERT_EQ(rig["kinds"].size(), 12u);
    std::set<std::string> shells;
    for (int id = 0; id < 12; ++id) {
        const json& kind = rig["kinds"][id];
        EXPECT_EQ(kind["id"], id);
        shells.insert(kind["shell"]);
        EXPECT_TRUE(sprites.exists(kind["portrait"])) << kind["key"];
        EXPECT_TRUE(sprites.exists(kind["icon"])) << kind["key"];
        for (const char* view : {"side", "front", "back"}) {
            std::set<std::string> names;
            std::function<void(const json&)> visit = [&](const json& p) {
                names.insert(p["name"]);
                if (p.contains("sprite")) EXPECT_TRUE(sprites.exists(p["sprite"])) << p["sprite"];
                for (const json& c : p.value("children", json::array())) visit(c);
            };
            for (const json& p : kind["views"][view]) visit(p);
            for (const char* part : {"Shadow", "Shell", "Head", "Hat"}) EXPECT_TRUE(names.count(part)) << kind["key"] << view << part;
        }
    }
    EXPECT_EQ(shells.size(), 12u) << "two kinds share a shell colour";
    for (const char* set : {"smile", "spiral", "dot", "x", "sad"})
        EXPECT_NE(std::find(rig["eye_sets"].begin(), rig["eye_sets"].end(), set), rig["eye_sets"].end()) << set;
    for (const char* trigger : {"Idle1", "Rest1", "Rest2", "Walk", "Stand", "Drag", "Jump", "Eat", "rotate"})
        EXPECT_TRUE(rig["clips"].contains(trigger)) << trigger;
    for (const char* slot : {"0", "1", "2"})
        for (const json& s : rig["particles"][slot]["sprites"]) EXPECT_TRUE(sprites.exists(s)) << s;

    // Each kind's figure: every track path of every clip names one of its nodes.
    for (const json& kind : rig["kinds"]) {
        Node* holder = Node::create("Holder");
        Figure f = buildFigure(holder, rig, kind, "side");
        for (auto& [trigger, c] : rig["clips"].items())
            for (const json& t : c["tracks"]) {
                const std::string path = t["path"];
                EXPECT_TRUE(f.animator->node()->find(path)) << kind["key"] << " " << trigger << ": " << path;
            }
        Node::destroyImmediate(holder);
    }
}

// The contact sheet, docs/turtles.png when QUILLAMO_SHOTS_DIR is the docs folder.
TEST(TurtleArtShot, DrawsTheContactSheet) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Engine e(clock);
    engine::Log::setEchoToStderr(false);
    const json rig = loadRig();
    constexpr int W = 1860, H = 1900;
    ASSERT_TRUE(engine::Display::get().open({true, W, H, "turtles"}));
    engine::UiRenderer::install();
    auto* canvas = UiFactory::canvas("Canvas");
    canvas->scaleMode = engine::ui::Canvas::ScaleMode::ConstantPixelSize;
    Node* c = canvas->node();
    auto* bg = UiFactory::stretched(c, "Bg");
    bg->addComponent<engine::ui::Image>()->color = engine::Color(0.93f, 0.97f, 0.90f);
    // Positions from the top-left corner, y down, like the page is read.
    auto at = [&](float x, float y) { return Vec2{x - W / 2.f, H / 2.f - y}; };
    auto label = [&](const std::string& text, float x, float y, float size = 17, float width = 170) {
        UiFactory::centredLabel(c, "L", text, size, engine::Color(0.25f, 0.2f, 0.15f), at(x, y), {width, 30});
    };
    auto place = [&](Node* n, float x, float y, float scale) {
        RectTransform::of(n)->anchoredPosition = at(x, y);
        n->localScale = {scale, scale, 1};
    };

    // Rows 1-3: every kind in its three views, at rest.
    const float colW = 150, x0 = 100;
    const char* views[] = {"side", "front", "back"};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 12; ++i) {
            const json& kind = rig["kinds"][i];
            Figure f = buildFigure(c, rig, kind, views[row]);
            place(f.root, x0 + colW * i, 110 + 150 * row, 0.56f);
            if (row == 0) label(kind["key"].get<std::string>() + " (" + std::to_string(kind["id"].get<int>()) + ")", x0 + colW * i, 30);
        }
    // Row 4: the triggers' key poses, each on another kind, sampled at a telling moment.
    struct Pose {
        const char* trigger;
        float at;  // seconds into the clip
        int kind;
        const char* eyes;
        const char* view;
    };
    const Pose poses[] = {{"Idle1", 1.0f, 3, "smile", "side"},  {"Walk", 0.12f, 4, "smile", "side"},
                          {"Rest1", 1.0f, 0, "smile", "side"},  {"Rest2", 1.0f, 8, "dot", "side"},
                          {"Stand", 0.15f, 1, "spiral", "side"}, {"Drag", 0.1f, 5, "x", "front"},
                          {"Jump", 0.3f, 2, "smile", "front"},  {"Eat", 0.45f, 7, "dot", "side"},
                          {"rotate", 0.3f, 11, "smile", "front"}, {"Walk", 0.37f, 9, "smile", "back"},
                          {"Stand", 0.15f, 10, "smile", "front"}, {"Idle1", 1.0f, 6, "sad", "front"}};
    std::vector<std::pair<Figure, Pose>> posed;
    for (int i = 0; i < 12; ++i) {
        const Pose& p = poses[i];
        Figure f = buildFigure(c, rig, rig["kinds"][p.kind], p.view, p.eyes);
        place(f.root, x0 + colW * i, 600, 0.56f);
        label(std::string(p.trigger) + " / " + p.eyes, x0 + colW * i, 700, 17);
        posed.push_back({f, p});
    }
    // Row 5: the eye sets, side and front.
    int col = 0;
    for (const json& set : rig["eye_sets"])
        for (const char* view : {"side", "front"}) {
            Figure f = buildFigure(c, rig, rig["kinds"][(col * 5) % 12], view, set);
            place(f.root, x0 + colW * col, 790, 0.56f);
            label(set.get<std::string>() + " (" + view + ")", x0 + colW * col, 880, 17);
            ++col;
        }
    // Row 6: egg stages with both tints, the glow and hand, the doors.
    const json& egg = rig["egg"];
    for (int i = 0; i < int(egg["stages"].size()); ++i) {
        image(c, "EggShadow", egg["shadow"], {100, 24}, at(70 + 105 * i, 1060));
        Node* n = image(c, "Egg", egg["stages"][i], {100, 120}, at(70 + 105 * i, 1000));
        n->getComponent<engine::ui::Image>()->color = hex(egg["tints"]["color1"]);
        label("egg " + std::to_string(i), 70 + 105 * i, 1085, 17);
    }
    Node* wegg = image(c, "Egg", egg["stages"][2], {100, 120}, at(600, 1000));
    wegg->getComponent<engine::ui::Image>()->color = hex(egg["tints"]["color2"]);
    label("worker egg", 600, 1085, 17);
    image(c, "Glow", egg["glow"], {150, 150}, at(740, 1000));
    image(c, "Egg", egg["stages"].back(), {100, 120}, at(740, 1000))->getComponent<engine::ui::Image>()->color =
        hex(egg["tints"]["color1"]);
    label("hatching glow", 740, 1085, 17);
    image(c, "Hand", egg["hand"], {64, 80}, at(860, 1010));
    image(c, "DoorL", rig["doors"]["left"], {105, 220}, at(960, 1000));
    image(c, "DoorR", rig["doors"]["right"], {105, 220}, at(1065, 1000));
    label("doors (closed)", 1012, 1125, 17);
    // Treasure.
    const json& tr = rig["treasure"];
    image(c, "Box", tr["closed"], {120, 120}, at(1190, 990));
    image(c, "Shine", tr["shine"], {170, 170}, at(1330, 990));
    image(c, "Box", tr["open"], {120, 120}, at(1330, 1000));
    image(c, "Lid", tr["lid"], {120, 68}, at(1330, 930));
    image(c, "Badge", tr["badge"], {90, 36}, at(1190, 1065))->getComponent<engine::ui::Image>()->color =
        hex(tr["badge_colours"]["others"]);
    image(c, "Badge", tr["badge"], {90, 36}, at(1330, 1065))->getComponent<engine::ui::Image>()->color =
        hex(tr["badge_colours"]["picked"]);
    label("box / picked", 1260, 1100, 17);
    // Rock-paper-scissors.
    const char* gestures[] = {"scissors", "rock", "paper", "turtle_rock", "turtle_paper"};
    for (int i = 0; i < 5; ++i) {
        image(c, "G", rig["gestures"][gestures[i]], {88, 88}, at(1430 + 92 * i, 990));
        label(gestures[i], 1430 + 92 * i, 1050, 15, 92);
    }
    // Row 7: effects, marker, sheet icons, mini-games.
    const float y7 = 1230;
    image(c, "Marker", "turtles/fx/marker", {170, 64}, at(90, y7 + 30));
    Figure marked = buildFigure(c, rig, rig["kinds"][11], "side");
    place(marked.root, 90, y7 - 10, 0.56f);
    label("marker", 90, y7 + 80, 17);
    image(c, "Glow", "turtles/fx/full_glow", {200, 100}, at(280, y7 + 40));
    Figure full = buildFigure(c, rig, rig["kinds"][6], "front");
    place(full.root, 280, y7 - 10, 0.56f);
    for (int i = 0; i < 3; ++i) image(c, "Star", "turtles/fx/full_star", {22, 22}, at(220 + 60 * i, y7 - 70 + 25 * (i % 2)));
    label("particle 1: full", 280, y7 + 80, 17);
    const char* pieces[] = {"turtles/fx/eat_sparkle", "turtles/fx/eat_heart", "turtles/fx/crumbs", "turtles/fx/zzz"};
    for (int i = 0; i < 4; ++i) image(c, "Fx", pieces[i], {56, 56}, at(430 + 70 * i, y7));
    label("particle 0: eating / fx", 535, y7 + 80, 17, 260);
    for (int i = 0; i < 5; ++i) image(c, "Smoke", "turtle/drop_smoke_" + std::to_string(i), {80, 45}, at(720 + 80 * i, y7 + 10));
    label("particle 2: landing smoke (existing)", 880, y7 + 80, 17, 340);
    const char* icons[] = {"turtles/sheet/energy_icon", "turtles/sheet/play", "turtles/sheet/done", "turtles/sheet/celebrate",
                           "turtles/sheet/arrow"};
    for (int i = 0; i < 5; ++i) image(c, "Icon", icons[i], {56, 56}, at(1130 + 70 * i, y7));
    label("pet sheet icons", 1270, y7 + 80, 17);
    image(c, "Track", "turtles/minigames/race_track", {320, 60}, at(1640, y7 - 20));
    image(c, "BarFrame", "turtles/minigames/bar_frame", {260, 32}, at(1640, y7 + 40));
    auto* fill = image(c, "BarFill", "turtles/minigames/bar_fill", {150, 22}, at(1640 - 120, y7 + 40), {0, 0.5f});
    (void)fill;
    label("mini-games", 1640, y7 + 80, 17);
    // Shop rows: buyable, too dear, owned (the worker card).
    struct Card {
        int kind;
        const char* card;
        const char* tag;
        const char* button;
        Vec2 buttonSize;
    };
    const Card cards[] = {{3, "turtles/shop/card", "turtles/shop/tag_active", "turtles/shop/buy", {180, 64}},
                          {0, "turtles/shop/card", "turtles/shop/tag_active", "turtles/shop/buy_grey", {180, 64}},
                          {9, "turtles/shop/card_worker", "turtles/shop/tag_worker", "turtles/shop/owned", {150, 64}}};
    for (int i = 0; i < 3; ++i) {
        Node* card = image(c, "Card", cards[i].card, {380, 150}, at(230 + 400 * i, 1410));
        image(card, "Pic", rig["kinds"][cards[i].kind]["portrait"], {124, 124}, {-122, 4});
        image(card, "Tag", cards[i].tag, {40, 40}, {-60, 48});
        image(card, "Buy", cards[i].button, cards[i].buttonSize, {90, -30});
    }
    label("shop rows: buy, too dear, owned", 630, 1500, 17, 400);
    // Bottom band: the twelve portraits (sheet and shop pictures, one drawing each).
    for (int i = 0; i < 12; ++i) image(c, "Portrait", rig["kinds"][i]["portrait"], {120, 120}, at(x0 + colW * i, 1610));
    label("portraits (pet sheet, shop)", 930, 1690, 17, 400);

    // On the orchard as a 2x phone shows it: plots of 150 field units at the camera's zoom,
    // each turtle drawn at 0.6 of its rig, standing on its cell.
    const float zoom = 0.74f;
    for (int i = 0; i < 12; ++i) {
        image(c, "Plot", i % 3 == 1 ? "orchard/plot_green" : (i % 3 == 2 ? "orchard/plot_dry" : "orchard/plot_unsown"),
              {150 * zoom, 150 * zoom}, at(x0 + colW * i, 1790));
        Figure f = buildFigure(c, rig, rig["kinds"][i], i % 4 == 3 ? "front" : "side");
        place(f.root, x0 + colW * i, 1780, 0.6f * zoom);
    }
    label("on the orchard's plots, as a 2x screen draws them", 930, 1880, 17, 500);

    // Play every pose's clip up to its moment: start each so that all reach theirs together.
    float longest = 0;
    for (auto& [f, p] : posed) longest = std::max(longest, p.at);
    const double dt = 1.0 / 120;
    e.stepManual(dt);
    for (double t = 0; t <= longest + dt / 2; t += dt) {
        for (auto& [f, p] : posed)
            if (std::abs((longest - p.at) - t) < dt / 2) f.animator->setTrigger(p.trigger);
        e.stepManual(dt);
    }
    const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
    const std::string file = std::string(out ? out : testing::TempDir().c_str()) + "/turtles.png";
    ASSERT_TRUE(engine::Display::get().screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
