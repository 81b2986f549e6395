// The turtle shop's rows and the egg of the hatching scene, on a manual
// clock with the hub and the sound layer as recording fakes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/orchard/OrchardService.h"
#include "app/pets/EggScene.h"
#include "app/pets/EggScript.h"
#include "app/pets/TurtleShopCatalogue.h"
#include "app/pets/TurtleShopItemScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using Row = TurtleShopCatalogue::RowState;

namespace {

// A row is Owned if the kind is owned, otherwise Buy when the fruit reaches the price, otherwise
// Grey. The result is indexed by shop position, not by pet id: owning pet 3 marks row 0. The cases
// sit on both sides of a price, so 9 and 10, 999 and 1000, and 49999 and 50000 show that having
// exactly the price is enough.
TEST(TurtleShopCatalogue, RowsFollowTheFruitAndWhatIsOwned) {
    const Row B = Row::Buy, G = Row::Grey, O = Row::Owned;
    struct Case {
        int fruit;
        std::vector<int> owned;
        std::array<Row, 12> rows;
    };
    const Case cases[] = {
        // Rows in shop order: rps 10, slang, idiom, spelling, part 1000, land 5000,
        // fertilizer 10000, Mom 15000, time 20000, god 25000, graduate 50000, sentence 1000.
        {0, {}, {G, G, G, G, G, G, G, G, G, G, G, G}},
        {9, {}, {G, G, G, G, G, G, G, G, G, G, G, G}},
        {10, {}, {B, G, G, G, G, G, G, G, G, G, G, G}},
        {999, {}, {B, G, G, G, G, G, G, G, G, G, G, G}},
        {1000, {}, {B, B, B, B, B, G, G, G, G, G, G, B}},
        {49999, {}, {B, B, B, B, B, B, B, B, B, B, G, B}},
        {50000, {}, {B, B, B, B, B, B, B, B, B, B, B, B}},
        // Owned kinds show the mark whatever the fruit.
        {0, {3, 10, 11}, {O, G, G, G, G, G, G, G, G, G, O, O}},
        {1000000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {O, O, O, O, O, O, O, O, O, O, O, O}},
    };
    for (const Case& c : cases) EXPECT_EQ(TurtleShopCatalogue::rows(c.fruit, c.owned), c.rows) << c.fruit;
    EXPECT_EQ(TurtleShopCatalogue::priceOf(3), 10);
    EXPECT_EQ(TurtleShopCatalogue::priceOf(10), 50000);
    // Ids run from 0 to 11; an unknown one yields -1, which cannot be mistaken for a price.
    EXPECT_EQ(TurtleShopCatalogue::priceOf(12), -1);
    for (int id = 0; id < 12; ++id) EXPECT_EQ(TurtleShopCatalogue::isWorker(id), id >= 5 && id <= 10) << id;
}

// Logs effect keys in play order and ignores the two float arguments. It writes to the fixture's
// vector because the engine owns the service itself.
struct RecordingSound : SoundService {
    std::vector<std::string>* played;
    explicit RecordingSound(std::vector<std::string>* p) : played(p) {}
    void playEffect(const std::string& key, float, float) override { played->push_back(key); }
};

// Counts holds instead of keeping a flag, so nested holds add up and input is free only at 0. A
// hold that is never released, or one released twice, shows up as a count other than 0.
struct CountingHub : HubService {
    int* holders;
    std::vector<std::string>* banners;
    CountingHub(int* h, std::vector<std::string>* b) : holders(h), banners(b) {}
    void block(bool on) override { *holders += on ? 1 : -1; }
    bool blocked() const override { return *holders > 0; }
    void showBulletScreen(const std::string& text) override { banners->push_back(text); }
};

class ShopScreens : public testing_support::EngineTest {
protected:
    std::vector<std::string> played, banners;
    int holders = 0;
    std::vector<std::pair<int, int>> bought;
    engine::Node* root = nullptr;

    void SetUp() override {
        engine->provide<SoundService>(std::make_unique<RecordingSound>(&played));
        engine->provide<HubService>(std::make_unique<CountingHub>(&holders, &banners));
        // A function-local static, so the packaged texts are loaded once per process and not again
        // for each test.
        static const bool loaded = engine::Localization::loadPackaged() > 0;
        ASSERT_TRUE(loaded);
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::Random::seed(7);
        root = engine::Node::create("Root");
        engine::ui::RectTransform::ensure(root)->sizeDelta = {1125, 2436};
    }
    // The language is global state and a test here switches it, so it is put back for whatever
    // runs next.
    void TearDown() override { engine::Localization::setCurrentLanguage("zh-TW"); }

    // An egg of the kind `petId`, switched on as the scene does.
    EggScript* egg(int petId) {
        // The kind and price are static fields, shared by all eggs, and are set before the egg is
        // built. Building a second egg therefore changes them for the first as well.
        EggScript::pet_id = petId;
        EggScript::pet_price = 10;
        engine::Node* holder = engine::Node::create("EggTrans", root);
        engine::ui::RectTransform::ensure(holder);
        // Kept inactive until createPet is in place, so the egg first becomes active fully wired.
        holder->setActive(false);
        EggScript* e = EggScript::build(holder);
        // Stands in for the store: it notes each purchase and accepts it. A test that needs a
        // refusal replaces it before tapping.
        e->createPet = [this](int id, int price) {
            bought.emplace_back(id, price);
            return true;
        };
        holder->setActive(true);
        frame();
        return e;
    }
};

// The same row object is initialised again and again, so each Init must also switch off the
// control left on by the previous one.
TEST_F(ShopScreens, ARowShowsOneOfBuyGreyOrOwnedAndTheInfoAsTheTurtleSaysIt) {
    TurtleShopItemScript* item = TurtleShopItemScript::build(root, 0, 1000);
    struct Case {
        bool owned, canBuy;
        Row state;
    };
    // The last case is both owned and affordable, and Owned must win, or a turtle could be offered
    // twice.
    for (const Case c : {Case{false, true, Row::Buy}, Case{false, false, Row::Grey}, Case{true, false, Row::Owned},
                         Case{true, true, Row::Owned}}) {
        item->Init(3, "猜拳龜", "陪你玩猜拳遊戲。", 1000, c.owned, c.canBuy);
        EXPECT_EQ(item->state(), c.state);
        // Summing the three active flags catches both two overlapping controls and none at all,
        // which checking the state alone would not.
        const int shown = int(item->BuyButtonGO->activeSelf()) + int(item->BuyButtonGreyGO->activeSelf()) +
                          int(item->HaveButtonGO->activeSelf());
        EXPECT_EQ(shown, 1) << "exactly one of the three controls shows";
    }
    EXPECT_EQ(item->PriceText->text, "1,000");
    EXPECT_EQ(item->TurtleImage->sprite, "turtles/portraits/rps");
    // Chinese puts the turtle's "I" before the description; Japanese and Korean read it whole.
    for (const auto& [lang, text] : std::vector<std::pair<std::string, std::string>>{
             {"zh-TW", "我陪你玩猜拳遊戲。"}, {"zh", "我陪你玩猜拳遊戲。"}, {"ja", "陪你玩猜拳遊戲。"}, {"ko", "陪你玩猜拳遊戲。"}}) {
        // The language is set before Init because the text is read right after that call, which
        // has to compose it for the current language.
        engine::Localization::setCurrentLanguage(lang);
        item->Init(3, "猜拳龜", "陪你玩猜拳遊戲。", 10, false, true);
        EXPECT_EQ(item->InfoText->text, text) << lang;
    }
    // A worker's row has the workers' card.
    item->Init(6, "肥料龜", "", 10000, false, false);
    EXPECT_EQ(item->node()->getComponent<engine::ui::Image>()->sprite, "turtles/shop/card_worker");
}

// Five sprites mean four taps: each moves on one sprite and plays its own crack sound. The time
// steps below stop just before and just after each expected moment, so changing a delay in the egg
// means changing them too.
TEST_F(ShopScreens, FiveStagesHatchOnTheFourthTapAndThePriceIsPaidWhenTheEggHasFaded) {
    EggScript* e = egg(3);
    ASSERT_EQ(e->sp.size(), 5u);
    EXPECT_EQ(e->img->sprite, "turtles/egg/egg_0");
    for (int tap = 1; tap <= 3; ++tap) {
        e->Tap();
        EXPECT_EQ(holders, 1) << "each tap holds input for half a second";
        // Slightly more than the half second of the hold, so that the hold has ended before the
        // next tap.
        runFor(0.55);
        EXPECT_EQ(holders, 0);
        EXPECT_FALSE(e->isDone);
        EXPECT_EQ(e->img->sprite, "turtles/egg/egg_" + std::to_string(tap));
    }
    e->Tap();
    // Set within the fourth tap itself, without waiting for an animation.
    EXPECT_TRUE(e->isDone);
    EXPECT_EQ(e->img->sprite, "turtles/egg/egg_4");
    EXPECT_EQ(played, (std::vector<std::string>{"egg_crack01", "egg_crack02", "egg_crack03", "egg_crack04"}));
    // A hatched egg takes no more taps.
    e->Tap();
    EXPECT_EQ(e->which, 4);
    EXPECT_EQ(played.size(), 4u);
    // Nothing is paid while the egg still shows; once it has faded, once.
    runFor(0.8);
    EXPECT_TRUE(bought.empty());
    // Brings the time since the hatching tap to 1.0 s, so the purchase must fall between 0.8 s and
    // 1.0 s.
    runFor(0.2);
    EXPECT_EQ(bought, (std::vector<std::pair<int, int>>{{3, 10}}));
    EXPECT_GT(holders, 0) << "input stays held until the orchard is back";
    // The finale starts 1.85 s after the hatching tap, puts the egg away 2.9 s
    // later and lets input go at 3.4 s.
    runFor(1.85 + 2.8 - 1.0);
    EXPECT_TRUE(e->node()->parent()->activeSelf());
    // Now at 4.85 s, past the moment the egg goes but before input is let go at 1.85 + 3.4 = 5.25
    // s.
    runFor(0.2);
    EXPECT_FALSE(e->node()->parent()->activeSelf()) << "the finale puts the egg away";
    EXPECT_GT(holders, 0);
    // Reaches 5.35 s, just beyond the release.
    runFor(0.5);
    EXPECT_EQ(holders, 0);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], "恭喜你獲得猜拳龜");
    // The finale must not pay a second time.
    EXPECT_EQ(bought.size(), 1u);
}

TEST_F(ShopScreens, AnEggIsTintedForItsKindAndARefusedPurchaseSaysSo) {
    EggScript* worker = egg(6);
    // Pet 6 is a worker and takes color2, while pet 11 is not one and takes color1. Each tint is
    // checked before another egg changes the shared kind.
    EXPECT_EQ(worker->img->color, worker->color2);
    EggScript* active = egg(11);
    EXPECT_EQ(active->img->color, active->color1);
    // The store refused the turtle (the fruit was spent elsewhere meanwhile):
    // the banner says so instead of naming a turtle that is not there.
    active->createPet = [](int, int) { return false; };
    for (int i = 0; i < 4; ++i) {
        active->Tap();
        runFor(0.55);
    }
    // The finale ends 5.25 s after the last tap, so this outlasts it. A refusal must still run to
    // the end, or the input hold would never be released.
    runFor(6);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], engine::Localization::get("Pets/Egg_NotBought"));
    EXPECT_EQ(holders, 0);
}

TEST_F(ShopScreens, TheTapHintComesWhenTheEggWaitsAndGoesAtTheFirstTap) {
    EggScript* e = egg(3);
    EXPECT_EQ(e->CG_Hand->alpha, 0);
    // Much wider than the 1125 of the root, so a tap need not hit the egg itself.
    EXPECT_EQ(e->TriggerRectTrans->sizeDelta.x, 9999) << "the whole screen taps the egg";
    runFor(3.1);
    EXPECT_NEAR(e->CG_Hand->alpha, 1, 1e-3);
    EXPECT_NEAR(e->CG_HintText->alpha, 1, 1e-3);
    e->Tap();
    // The hand vanishes within the tap, whereas the text fades and is checked 0.6 s later.
    EXPECT_EQ(e->CG_Hand->alpha, 0);
    runFor(0.6);
    EXPECT_NEAR(e->CG_HintText->alpha, 0, 1e-3);
}

// Logs the target of each camera zoom as a pair of field x and orthographic size, so a test can
// check both the values and that it happened once.
struct RecordingOrchard : OrchardService {
    std::vector<std::pair<float, float>>* zooms;
    explicit RecordingOrchard(std::vector<std::pair<float, float>>* z) : zooms(z) {}
    void cameraZoomIn(float fieldX, float orthoSize) override { zooms->emplace_back(fieldX, orthoSize); }
};

// Walks along one timeline of about 3 s, with the running total after each step: 0.45, 0.55, 1.05,
// 2.05, 2.95 and 3.05 s. The doors open, the egg moves in front of them, the camera sets off and
// the doors close behind it, all while input is held.
TEST_F(ShopScreens, TheEggSceneHoldsInputFromTheDoorsOpeningUntilTheCameraHasArrived) {
    std::vector<std::pair<float, float>> zooms;
    engine->provide<OrchardService>(std::make_unique<RecordingOrchard>(&zooms));
    EggScript::pet_id = 3;
    engine::Node* field = engine::Node::create("Field");
    engine::ui::RectTransform::ensure(field);
    EggScene* scene = EggScene::ensure(field);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(EggScene::ensure(field), scene) << "built once and kept";
    auto x = [](engine::Node* n) { return engine::ui::RectTransform::of(n)->anchoredPosition.x; };
    // Distances of each door from the middle in canvas units. The doors mirror each other, so the
    // left one is checked against the negative value.
    const float closed = 0.525f * EggScene::kUnit, open = 1.25f * EggScene::kUnit;
    scene->ShowEgg();
    frame();
    EXPECT_TRUE(scene->node()->activeSelf());
    EXPECT_FALSE(scene->EggTrans->activeSelf());
    // Later siblings are drawn over earlier ones, so a lower index puts the egg behind the door.
    // The comparison turns round once the egg has come out.
    EXPECT_LT(scene->EggTrans->siblingIndex(), scene->Door_Left->siblingIndex()) << "the egg starts behind the doors";
    runFor(0.45);
    EXPECT_EQ(holders, 0);
    runFor(0.1);
    EXPECT_EQ(holders, 1) << "held from 0.5 s";
    EXPECT_TRUE(scene->EggTrans->activeSelf());
    EXPECT_EQ(played, (std::vector<std::string>{"door_slide5"}));
    runFor(0.5);
    EXPECT_NEAR(x(scene->Door_Left), -open, 0.5f);
    EXPECT_NEAR(x(scene->Door_Right), open, 0.5f);
    runFor(1.0);  // 2.05 s: the egg is out in front and the camera sets off
    EXPECT_GT(scene->EggTrans->siblingIndex(), scene->Door_Right->siblingIndex()) << "the doors close behind the egg";
    EXPECT_EQ(zooms, (std::vector<std::pair<float, float>>{{EggScene::kFieldX, 3.5f}}));
    runFor(0.9);
    EXPECT_EQ(holders, 1) << "still held at 2.95 s";
    EXPECT_NEAR(x(scene->Door_Left), -closed, 0.5f);
    EXPECT_NEAR(x(scene->Door_Right), closed, 0.5f);
    runFor(0.1);
    EXPECT_EQ(holders, 0) << "let go at 3 s";
    // One slide for the opening, one for the closing, then the sound of the doors shutting.
    EXPECT_EQ(played, (std::vector<std::string>{"door_slide5", "door_slide5", "door_close1"}));
    engine::Node::destroy(field);
    // The frame lets the destruction take effect; the static pointer must then be null, or a later
    // ensure would return a scene that is gone.
    frame();
    EXPECT_EQ(EggScene::me, nullptr);
}

}  // namespace
