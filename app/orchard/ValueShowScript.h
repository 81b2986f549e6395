#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
class Label;
class RectTransform;
}
class NoticeEffectScript;

// The home screen's fruit and seed counters, and the flights to them. Fruit
// is stored before a flight starts; the counter shows the stored number less
// what is still in the air, so it counts up as the icons land and ends exact.
class ValueShowScript : public engine::Component {
public:
    static inline ValueShowScript* me = nullptr;

    // Builds the two counters at the top of `parent` (a screen canvas).
    static ValueShowScript* create(engine::Node* parent);

    void RefreshText();
    // A plot's harvest flying from its tile; returns its length in seconds.
    float FlyHarvest(engine::Node* from, int amount);
    // A reward flying from a screen point (check-in, treasure, first sowing).
    float FlyReward(engine::Vec2 screenFrom, int amount);
    // Seed icons flying from the seed counter to a sown plot (seeds are unlimited).
    float FlySeedsTo(engine::Node* target);
    // The floating "+10" above the fruit counter.
    void ShowAddValue(int value);

    int shownFruit() const { return shown_; }
    int inFlight() const { return pending_; }
    const engine::ui::Label* fruitLabel() const { return fruitText_; }
    const engine::ui::Label* addValueLabel() const { return addText_; }
    // The counters' background.
    engine::ui::Image* panel() const { return panel_; }

    void awake() override;
    void onDestroy() override;
    std::string typeName() const override { return "ValueShowScript"; }

private:
    float fly(engine::Vec2 screenFrom, const int (&portions)[5], float seconds, float stagger);
    engine::Vec2 fruitIconScreen() const;
    void redraw();
    void landingRing();

    engine::ui::Label* fruitText_ = nullptr;
    engine::ui::Label* addText_ = nullptr;
    engine::ui::RectTransform* fruitIcon_ = nullptr;
    engine::ui::RectTransform* seedIcon_ = nullptr;
    engine::ui::Image* panel_ = nullptr;
    NoticeEffectScript* landingRings_ = nullptr;
    NoticeEffectScript* seedRings_ = nullptr;
    int pending_ = 0;
    int shown_ = 0;
    int listener_ = -1;
};
