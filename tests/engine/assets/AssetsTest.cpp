/*
 * Exercises sprite lookup and prefab creation. SetUp builds a temporary asset folder holding a
 * bitmap, a drawing, an unreadable PNG and a file outside the sprites folder, then points the
 * shared Sprites object at it; TearDown deletes the folder. The prefab test uses none of these
 * files: it registers its own factory and follows immediate and next-frame creation through to
 * release.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Sprites.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetsTest : public testing_support::EngineTest {
protected:
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/quillamo-assets-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        fs::create_directories(dir / "sprites" / "icons");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF336699);
        IMG_SavePNG(s, (dir / "sprites" / "icons" / "leaf.png").c_str());
        SDL_FreeSurface(s);
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before a test reads it.
        std::ofstream(dir / "sprites" / "broken.png") << "not a png";
        std::ofstream(dir / "sprites" / "dot.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><circle cx=\"20\" cy=\"15\" r=\"10\"/></svg>";
        // Sits one level above sprites, where "../secret" would lead if such names were followed.
        std::ofstream(dir / "secret.png") << "outside";
        Sprites::get().setAssetsDir(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(AssetsTest, SpritesLoadByNameAndMissingOnesGetThePlaceholderSize) {
    Log::Capture cap;
    Sprites& s = Sprites::get();
    EXPECT_EQ(s.size("icons/leaf"), Vec2(24, 12));
    ASSERT_TRUE(s.surface("icons/leaf"));
    EXPECT_EQ(s.size("dot"), Vec2(40, 30));  // drawn from its SVG
    const Vec2 placeholder(Sprites::kPlaceholderSize, Sprites::kPlaceholderSize);
    struct Case {
        const char* name;
        const char* log;
    };
    const Case cases[] = {
        {"nothing", "not found"},
        {"broken", "cannot read"},
        {"../secret", "not a plain asset name"},
        {"/etc/hostname", "not a plain asset name"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(s.exists(c.name)) << c.name;
        EXPECT_EQ(s.size(c.name), placeholder) << c.name;
        EXPECT_TRUE(cap.contains(c.log)) << c.name;
    }
    EXPECT_EQ(cap.count("\"nothing\" not found"), 1u);  // logged once, not every frame
}

TEST_F(AssetsTest, DrawingsRasteriseAtTheSizeAskedAndReleasedPixelsKeepTheSize) {
    Sprites& s = Sprites::get();
    EXPECT_TRUE(s.scalable("dot"));
    EXPECT_FALSE(s.scalable("icons/leaf"));
    struct Case {
        const char* name;
        int w, h;        // asked
        int gotW, gotH;  // given: a drawing at that size, a bitmap at its own
    };
    // The drawing is asked for at three times and at a fifth of its 40 by 30; the bitmap, asked
    // for at ten times its size, still comes back 24 by 12.
    const Case cases[] = {{"dot", 120, 90, 120, 90}, {"dot", 8, 6, 8, 6}, {"icons/leaf", 240, 120, 24, 12}};
    for (const Case& c : cases) {
        SDL_Surface* px = s.rasterise(c.name, c.w, c.h);
        ASSERT_TRUE(px) << c.name;
        EXPECT_EQ(px->w, c.gotW) << c.name;
        EXPECT_EQ(px->h, c.gotH) << c.name;
        // The caller frees what rasterise returns, whereas the result of surface is left alone in
        // these tests.
        SDL_FreeSurface(px);
    }
    // Once a texture holds them the pixels go; the size stays and they read again when asked.
    s.release("dot");
    EXPECT_EQ(s.size("dot"), Vec2(40, 30));
    EXPECT_TRUE(s.exists("dot"));
    ASSERT_TRUE(s.surface("dot"));
    EXPECT_EQ(s.surface("dot")->w, 40);
    EXPECT_FALSE(s.rasterise("nothing", 10, 10));
}

TEST_F(AssetsTest, PrefabsBuildNowOrNextFrameAndReleaseDestroys) {
    Prefabs::registerFactory("Panel", [](Node* parent) {
        Node* n = Node::create("Panel", parent);
        n->createChild("Close_Button");
        return n;
    });
    Node* root = Node::create("Root");
    Node* now = Prefabs::instantiate("Panel", root);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->find("Close_Button"));
    Log::Capture cap;
    EXPECT_EQ(Prefabs::instantiate("Nope", root), nullptr);
    EXPECT_TRUE(cap.contains("no prefab named \"Nope\""));

    auto h = Prefabs::instantiateAsync("Panel", root);
    EXPECT_FALSE(h->isDone());
    frame();
    ASSERT_TRUE(h->succeeded());
    // A Handle can be tested after its node is gone, which a plain pointer can't; it turns false
    // once release has destroyed the node.
    Handle<Node> made(h->result());
    EXPECT_EQ(made->parent(), root);
    h->release();
    frame();
    EXPECT_FALSE(made);

    // Released before it was made: nothing is built.
    const size_t before = root->childCount();
    auto early = Prefabs::instantiateAsync("Panel", root);
    // Released before any frame has run since the request, so root must keep the child count it
    // had.
    early->release();
    frame();
    EXPECT_EQ(root->childCount(), before);
    // The parent went first: nothing is built, and the handle is done.
    Node* doomed = Node::create("Doomed");
    auto orphan = Prefabs::instantiateAsync("Panel", doomed);
    // Destroys the parent at once, so it is already gone when the next frame would build the
    // panel.
    Node::destroyImmediate(doomed);
    frame();
    EXPECT_TRUE(orphan->isDone());
    EXPECT_FALSE(orphan->succeeded());
}
