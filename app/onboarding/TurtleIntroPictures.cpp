/*
 * Draws one tour card per call, picked by a number, from orchard and turtle sprites placed at
 * fixed offsets on a rounded card that stretches over its parent. The cards are still pictures
 * except number 4, whose fruit and shine are handed to a TurtleIntroPlotFruitScript that animates
 * them. The card and its sprites have raycasts off, so they do not catch taps.
 */
#include "app/onboarding/TurtleIntroPictures.h"

#include <string>

#include "app/onboarding/TurtleIntroPlotFruitScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const Color kCard{1.0f, 0.98f, 0.92f};

// With preserveAspect on, size is a box the art is fitted into, so a size of other proportions
// does not distort it.
ui::Image* sprite(Node* parent, const std::string& name, const std::string& art, Vec2 size, Vec2 at) {
    ui::Image* img = ui::UiFactory::image(parent, name, Color::white(), size);
    img->setSprite(art);
    img->preserveAspect = true;
    img->raycastTarget = false;
    img->rectTransform()->anchoredPosition = at;
    return img;
}

// An arrow from one drawing to the next, in the board arrow's colours.
void arrow(Node* parent, Vec2 at) {
    ui::Image* a = sprite(parent, "Arrow", "hub/BoardArrow", {90, 90}, at);
    // The same art serves each picture that has an arrow; the quarter turn points it across the
    // card from one drawing to the next.
    a->node()->localRotationZ = -90;
}

}  // namespace

Node* TurtleIntroPictures::build(Node* parent, int which) {
    ui::Image* card = ui::UiFactory::image(parent, "Image_" + std::to_string(which), kCard);
    card->cornerRadius = 48;
    card->raycastTarget = false;
    card->rectTransform()->stretch();
    Node* n = card->node();
    switch (which) {
        case 0:  // sowing: the seed goes into a bare plot
            sprite(n, "Plot", "orchard/plot_unsown", {380, 380}, {-150, -30});
            arrow(n, {90, -30});
            sprite(n, "Seed", "orchard/seed", {170, 170}, {260, 40});
            sprite(n, "Green", "orchard/plot_green", {150, 150}, {260, -180});
            break;
        case 1:  // a green plot dries out when its words are due
            sprite(n, "Green", "orchard/plot_green", {320, 320}, {-210, 0});
            arrow(n, {0, 0});
            sprite(n, "Dry", "orchard/plot_dry", {320, 320}, {210, 0});
            break;
        case 2:  // watering: the rain cloud over a dry plot
            sprite(n, "Dry", "orchard/plot_dry", {380, 380}, {0, -110});
            sprite(n, "Cloud", "orchard/water_cloud", {330, 200}, {0, 210});
            // The drops sit at x -90, 0 and 90, below the cloud's centre at y 210 and above the
            // plot's at y -110.
            for (int i = 0; i < 3; ++i)
                sprite(n, "Drop_" + std::to_string(i), "orchard/raindrop", {44, 60}, {-90.f + 90.f * float(i), 80});
            break;
        case 3: {  // the evergreen plot, sparkling
            sprite(n, "Evergreen", "orchard/plot_evergreen", {440, 440}, {0, -10});
            sprite(n, "Sparkle_L", "turtle/sparkle", {90, 90}, {-250, 200});
            sprite(n, "Sparkle_R", "turtle/sparkle", {70, 70}, {250, -190});
            break;
        }
        case 4: {  // a plot whose fruit ripens
            sprite(n, "Plot", "orchard/plot_green", {420, 420}, {0, -90});
            ui::Image* shine = sprite(n, "Shine", "orchard/fruit_shine", {360, 360}, {0, 150});
            // The holder carries the offset of 150 because the script writes the fruit's own local
            // y: 0 is its resting place and -50 its start, both measured from here.
            Node* holder = ui::UiFactory::node(n, "Fruit");
            ui::RectTransform::of(holder)->anchoredPosition = {0, 150};
            ui::Image* fruit = sprite(holder, "FruitImage", "orchard/fruit_0", {200, 200}, {0, 0});
            // The script sits on the card itself, so it plays again each time the card is
            // activated. It checks for a missing fruit or shine, so the fields can be filled after
            // it is added.
            auto* fx = n->addComponent<TurtleIntroPlotFruitScript>();
            fx->SP = fruit;
            fx->ShineSP = shine;
            fx->theScale = 1;
            break;
        }
        // Number 5 lands here, and so would any other number without a case. The fruits stack at y
        // 150, 0 and -150 on the left.
        default: {  // fruit buys a turtle
            for (int i = 0; i < 3; ++i)
                sprite(n, "Fruit_" + std::to_string(i), "orchard/fruit_0", {130, 130}, {-300.f, 150.f - 150.f * float(i)});
            arrow(n, {-110, 0});
            sprite(n, "Turtle", "turtles/portraits/rps", {360, 360}, {170, 0});
            sprite(n, "Sparkle", "turtle/sparkle", {80, 80}, {330, 180});
            break;
        }
    }
    return n;
}
