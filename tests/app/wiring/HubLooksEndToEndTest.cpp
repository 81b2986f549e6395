// The home screen as a returning learner sees it, from the app's own runner
// at 2x: the scenery around the field (sky pixels), the orchard's name on the
// board, the bar's icons and one label size across it; in Japanese also the
// course window and the download dialog, whose number and unit share a line.
// With QUILLAMO_SHOTS_DIR set the pictures go there (docs/ keeps a copy).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/orchard/OrchardService.h"
#include "app/runner/AppRunner.h"
#include "app/ui/SceneryMotion.h"
#include "app/sound/Data_SSS.h"
#include "app/sound/DownloadSoundRequest.h"
#include "engine/assets/Sprites.h"
#include "engine/core/Node.h"
#include "engine/locale/Utf8.h"
#include "engine/script/NodePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/AppTestFolder.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;
constexpr int kScale = 2;

struct Look {
    int orchard;
    int scenery;
    const char* language;
    const char* board;  // the orchard's name as the board shows it
    const char* shot;
};

void PrintTo(const Look& l, std::ostream* os) { *os << l.orchard << " " << l.language; }

const char* const kBar[] = {"WordList_Button", "MyWord_Button", "Map_Button",     "TurtleShop_Button",
                            "SceneBG_Button",  "Profile_Button", "Settings_Button"};

struct Rgb {
    int r = -1, g = -1, b = -1;
};

struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    // A point of the layout (414 x 896 units, y down), read at the picture's scale.
    Rgb at(int x, int y) const {
        const Uint32 p = static_cast<Uint32*>(s->pixels)[y * kScale * (s->pitch / 4) + x * kScale];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // Points of a box of the layout where two pictures differ.
    int differences(const Png& o, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb a = at(x, y), b = o.at(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
        return n;
    }
};

// The top `height` units of two pictures side by side, as one PNG.
bool saveSideBySide(const Png& a, const Png& b, int height, const std::string& path) {
    const int w = a.s->w, h = height * kScale, gap = 12 * kScale;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 2 * w + gap, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return false;
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 255, 255, 255));
    SDL_Rect src{0, 0, w, h}, left{0, 0, w, h}, right{w + gap, 0, w, h};
    SDL_BlitSurface(a.s, &src, out, &left);
    SDL_BlitSurface(b.s, &src, out, &right);
    const bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    SDL_FreeSurface(out);
    return ok;
}

class HubLooksEndToEnd : public ::testing::TestWithParam<Look> {
protected:
    testing_support::AppTestFolder folder;
    std::string shots;

    void SetUp() override {
        folder.create("quillamo-hub-looks");
        testing_support::installRunningApp();
        const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
        shots = out ? out : folder.dir.string();
    }
    void TearDown() override {
        DownloadSoundRequest::downloadPacks.clear();
        testing_support::uninstallRunningApp();
        fs::remove_all(folder.dir);
    }
    void storeLearner(const Look& l) {
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
        std::string digits(15, '0');
        digits[size_t(l.orchard)] = char('0' + l.scenery);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT OR REPLACE INTO User VALUES ('startOrchardID', '" + std::to_string(l.orchard) +
                                "'), ('orchardSceneBG', '" + digits + "');";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    int run(const std::string& script, const std::string& language, const std::function<void()>& look) {
        const fs::path file = folder.dir / "looks.script";
        std::ofstream(file) << script;
        quillamo::AppRunner runner(testing_support::packagedAssets());
        runner.afterScript = look;
        const int code = runner.run({"--headless", "--scale", std::to_string(kScale), "--lang", language, "--unix-time",
                                     std::to_string(kStart), "--script", file.string(), "--data-dir", folder.data.string(),
                                     "--assets-dir", folder.assets.string()});
        testing_support::resetAfterLaunch();
        return code;
    }
};

// The bar as it stands: every button has its icon drawn from a picture that
// exists, and every label has the one size, fixed, and fits.
void checkHomeBar() {
    float size = -1;
    for (const char* name : kBar) {
        SCOPED_TRACE(name);
        engine::Node* icon = engine::NodePath::findActive(std::string("**/Interface_BottomLeft/") + name + "/Icon");
        ASSERT_NE(icon, nullptr);
        const std::string sprite = icon->getComponent<engine::ui::Image>()->sprite;
        EXPECT_TRUE(engine::Sprites::get().exists(sprite)) << sprite;
        engine::Node* text = engine::NodePath::findActive(std::string("**/Interface_BottomLeft/") + name + "/Text");
        ASSERT_NE(text, nullptr);
        auto* label = text->getComponent<engine::ui::Label>();
        EXPECT_FALSE(label->text.empty());
        EXPECT_FALSE(label->autoSize);
        EXPECT_FALSE(label->layout().overflows) << label->text;
        EXPECT_EQ(label->layout().lines.size(), 1u) << label->text;
        if (size < 0) size = label->layout().fontSize;
        EXPECT_EQ(label->layout().fontSize, size) << label->text;
    }
    EXPECT_GT(size, 12.0f);
}

TEST_P(HubLooksEndToEnd, HomeShowsTheSceneryTheOrchardsNameAndTheBar) {
    const Look& l = GetParam();
    storeLearner(l);
    const std::string home = shots + "/" + l.shot;
    std::string script = "waitfor **/Field/Plot_0 active 30\nwait 4\n";
    script += std::string("expect **/OrchardBoard/OrchardName text=") + l.board + "\n";
    for (const char* name : kBar) script += std::string("expect **/Interface_BottomLeft/") + name + "/Icon active\n";
    script += "screenshot " + home + "\n";
    // A half over the home screen (the map's explanation), in the first look only.
    const std::string half = shots + "/ui-half.png";
    if (l.orchard == 0) script += "open info\nwait 1.5\nscreenshot " + half + "\n";
    bool looked = false;
    ASSERT_EQ(run(script, l.language, [&] {
                  looked = true;
                  checkHomeBar();
              }),
              0);
    EXPECT_TRUE(looked);

    if (l.orchard == 0) {
        EXPECT_GT(fs::file_size(half), 10000u);
    }
    Png png(home);
    ASSERT_NE(png.s, nullptr);
    EXPECT_EQ(png.s->w, 414 * kScale);
    EXPECT_EQ(png.s->h, 896 * kScale);
    // Sky beside the board and above the field: no grass covers it.
    for (const auto [x, y] : {std::pair{12, 200}, std::pair{400, 180}, std::pair{200, 20}}) {
        const Rgb c = png.at(x, y);
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                     std::to_string(c.b));
        EXPECT_LT(c.g, std::max(c.r, c.b)) << "green where the sky should be";
        if (l.scenery == 0) EXPECT_GT(c.r, c.g) << "the sunset's warm sky";
        else EXPECT_GT(c.b, c.r + 20) << "a blue sky";
    }
    // Two of the houses on the field's far edge: their cream walls.
    for (const auto [x, y] : {std::pair{45, 295}, std::pair{350, 300}}) {
        const Rgb c = png.at(x, y);
        EXPECT_TRUE(c.r >= 240 && c.g >= 230 && c.b >= 200 && c.b < c.r) << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
    }
    // Land under the field's last row, in the scenery's colour (white snow, else green).
    const Rgb land = png.at(200, 640);
    if (l.scenery == 2) EXPECT_GT(std::min({land.r, land.g, land.b}), 200);
    else EXPECT_GT(land.g, std::max(land.r, land.b));
}

INSTANTIATE_TEST_SUITE_P(Orchards, HubLooksEndToEnd,
                         ::testing::Values(Look{0, 0, "zh-TW", "果園 1", "ui-home.png"},
                                           Look{9, 1, "zh", "果园 10", "ui-home-lighthouse.png"},
                                           Look{11, 2, "ko", "유학 영어", "ui-home-snow.png"},
                                           Look{3, 3, "ja", "果樹園 4", "ui-home-countryside.png"}),
                         [](const auto& info) { return std::string("orchard") + std::to_string(info.param.orchard); });

// A field a learner has worked on (green with fruit, dry, evergreen) and one
// plot's sheet open over it, as the app draws them.
TEST_F(HubLooksEndToEnd, AWorkedFieldAndAPlotSheet) {
    storeLearner({0, 3, "zh-TW", "", ""});
    std::string rows;
    for (int c = 0; c < 20; ++c) {
        const auto row = [&](int plot, int status, int level, int64_t water, bool fruit) {
            rows += (rows.empty() ? "" : ", ") + std::string("(") + std::to_string(plot) + ", " + std::to_string(plot) + ", " +
                    std::to_string(status) + ", " + std::to_string(level) + ", " + std::to_string(water) + ", 0, " +
                    (fruit ? "1" : "0") + ", 0, 0)";
        };
        row(c, 1, 1 + c % 4, kStart + 86400 * (1 + c % 5), c % 3 == 0);
        row(20 + c, 1, 2, kStart - 3600, c % 4 == 1);
        if (c < 8) row(40 + c, 2, 9, 0, c % 2 == 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, ("DELETE FROM PlotDataRecord; INSERT INTO PlotDataRecord VALUES " + rows + ";").c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string field = shots + "/orchard-field.png", sheet = shots + "/orchard-sheet.png";
    const std::string script = "waitfor **/Field/Plot_0 active 30\nwait 4\nscreenshot " + field +
                               "\ntap **/Field/Plot_1/Tile\nwait 1\nexpect **/PlotBottomModal active\nscreenshot " + sheet + "\n";
    ASSERT_EQ(run(script, "zh-TW", {}), 0);
    for (const std::string& shot : {field, sheet}) EXPECT_GT(fs::file_size(shot), 10000u) << shot;
}

// In Japanese: the course window over the field, then the word pack's download
// dialog, its title centred with "（50 MB）" whole on one line.
TEST_F(HubLooksEndToEnd, CourseWindowAndTheDownloadDialogInJapanese) {
    storeLearner({0, 0, "ja", "", ""});
    DownloadSoundRequest::downloadPacks = {{int(soundPackID::Word), int(languageID::UK)}};
    const std::string course = shots + "/ui-course.png", dialog = shots + "/ui-download-ja.png";
    const std::string script = "waitfor **/Field/Plot_0 active 30\nwait 4\n"
                               "tap **/Field/Plot_5/Tile/Brown\nwait 1\ntap **/PlotBottomModal/Button_0\nwait 2\n"
                               "expect **/course active\n"
                               "screenshot " + course + "\n"
                               "open downloadsound\nwait 1\n"
                               "expect **/BlackBG/BlurBG active\n"
                               "expect **/SureToDownload/Title text=イギリス英語に切り替えるには、単語音声のダウンロードが必要です（50\u00a0MB）\n"
                               "screenshot " + dialog + "\n";
    ASSERT_EQ(run(script, "ja", [] {
                  engine::Node* t = engine::NodePath::findActive("**/SureToDownload/Title");
                  ASSERT_NE(t, nullptr);
                  auto* title = t->getComponent<engine::ui::Label>();
                  EXPECT_EQ(title->hAlign, engine::ui::HAlign::Center);
                  const auto& glyphs = title->layout().glyphs;
                  int five = -1, m = -1, open = -1;
                  for (size_t i = 0; i < glyphs.size(); ++i) {
                      if (glyphs[i].cp == U'5') five = int(i);
                      if (glyphs[i].cp == U'M') m = int(i);
                      if (glyphs[i].cp == U'（') open = int(i);
                  }
                  ASSERT_GE(five, 0);
                  ASSERT_GE(m, 0);
                  EXPECT_EQ(glyphs[size_t(five)].line, glyphs[size_t(m)].line) << "the number and its unit apart";
                  EXPECT_EQ(glyphs[size_t(open)].line, glyphs[size_t(five)].line) << "the bracket apart from its number";
              }),
              0);
    for (const std::string& shot : {course, dialog}) EXPECT_GT(fs::file_size(shot), 10000u) << shot;
}

// A half window over the home screen draws the screen behind it blurred: the
// sky, houses and board above its card lose their edges, and keep their colours.
TEST_F(HubLooksEndToEnd, AHalfWindowShowsTheHomeBlurredBehindIt) {
    // The countryside in Japanese (the sunset in Chinese is docs/ui-half.png).
    storeLearner({3, 3, "ja", "", ""});
    const std::string home = folder.dir.string() + "/home.png", blurred = shots + "/ui-blur-backdrop.png";
    const std::string script = "waitfor **/Field/Plot_0 active 30\nwait 4\nscreenshot " + home +
                               "\nopen info\nwait 1.5\nexpect **/BlackBG/BlurBG active\nscreenshot " + blurred + "\n";
    ASSERT_EQ(run(script, "ja", {}), 0);
    Png sharp(home), soft(blurred);
    ASSERT_NE(sharp.s, nullptr);
    ASSERT_NE(soft.s, nullptr);
    // Sharp steps between neighbouring pixels over the top of the screen
    // (a blur spreads a step into many small ones), and how bright it is.
    auto measure = [](const Png& png, long& edges, long& light) {
        edges = light = 0;
        for (int y = 10; y < 300; y += 2)
            for (int x = 10; x < 400; ++x) {
                const Rgb a = png.at(x, y), b = png.at(x + 1, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++edges;
                light += a.r + a.g + a.b;
            }
    };
    long sharpEdges = 0, sharpLight = 0, softEdges = 0, softLight = 0;
    measure(sharp, sharpEdges, sharpLight);
    measure(soft, softEdges, softLight);
    EXPECT_GT(sharpEdges, 200);
    EXPECT_LT(softEdges * 10, sharpEdges) << "the screen behind the window is not blurred";
    // Dimmed, not blacked out.
    EXPECT_GT(softLight * 3, sharpLight);
    EXPECT_LT(softLight, sharpLight);
}

// Two sceneries in motion, from the running app: two frames a second and a
// half apart differ where the boats rock and the lamp breathes, or where the
// windmill turns and the smoke sways, and nowhere on the field; a pan of the
// field slides the back scenery a quarter as far. docs/ keeps the two frames
// of each side by side (scenery-motion-*.png).
TEST_F(HubLooksEndToEnd, TwoSceneriesInMotionAndTheParallax) {
    const struct {
        Look look;
        const char* shot;
        int box[4];   // x0, y0, x1, y1 of what moves, in layout units
    } sceneries[] = {
        {{9, 1, "zh", "", ""}, "scenery-motion-lighthouse.png", {180, 225, 340, 285}},  // the boats
        {{3, 3, "ja", "", ""}, "scenery-motion-countryside.png", {185, 190, 235, 240}},  // the windmill
    };
    for (const auto& sc : sceneries) {
        SCOPED_TRACE(sc.shot);
        storeLearner(sc.look);
        const std::string a = folder.dir.string() + "/a.png", b = folder.dir.string() + "/b.png";
        const std::string script = "waitfor **/Field/Plot_0 active 30\nwait 3\nscreenshot " + a + "\nwait 1.5\nscreenshot " + b +
                                   "\ndrag **/Field/Plot_3/Tile/Brown -300 0\nwait 0.5\n";
        float pan = 0, slide = 1;
        ASSERT_EQ(run(script, sc.look.language, [&] {
                      pan = OrchardService::get().cameraPanX();
                      engine::Node* back = engine::NodePath::findActive("**/UIRoot/BackScene");
                      ASSERT_NE(back, nullptr);
                      slide = engine::ui::RectTransform::of(back)->anchoredPosition.x;
                  }),
                  0);
        EXPECT_GT(pan, 100.0f) << "the drag panned the field";
        EXPECT_NEAR(slide, -std::min(pan / 4, SceneryMotion::kBackReach), 0.5f);
        Png first(a), second(b);
        ASSERT_NE(first.s, nullptr);
        ASSERT_NE(second.s, nullptr);
        EXPECT_GT(first.differences(second, sc.box[0], sc.box[1], sc.box[2], sc.box[3]), 40) << "nothing moved";
        EXPECT_EQ(first.differences(second, 20, 420, 390, 600), 0) << "the field moved";
        const std::string out = shots + "/" + sc.shot;
        ASSERT_TRUE(saveSideBySide(first, second, 330, out));
        EXPECT_GT(fs::file_size(out), 10000u);
        fs::remove_all(folder.data);
        fs::create_directories(folder.data);
    }
}

}  // namespace
