#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace engine::ui

// The orchard map ("map"): all fifteen orchards, each with its sown plots in
// three bars (evergreen, green, dry), its tags and word range, its sample
// words and the way to go there. The counts are read from the stored rows
// each time the window shows.
class WindowMapScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_Map";
    static inline WindowMapScript* me = nullptr;

    struct Entry {
        int orchard = 0;
        engine::Node* node = nullptr;
        engine::ui::Label* title = nullptr;
        engine::ui::Label* wordNum = nullptr;
        engine::ui::Label* plotNum = nullptr;
        engine::Node* tag1 = nullptr;
        engine::Node* tag2 = nullptr;
        std::array<engine::Node*, 3> bars{};
        engine::Node* active = nullptr;
        engine::Node* here = nullptr;
        engine::ui::Button* go = nullptr;
        engine::ui::Button* sampleWords = nullptr;
        // Shown while the orchard has stored rows; a greyed copy otherwise.
        engine::ui::Button* reset = nullptr;
        engine::Node* resetDisabled = nullptr;
    };
    std::vector<Entry> entries;
    engine::ui::ScrollView* scroll = nullptr;
    std::map<int, std::array<int, 3>> plotStatusDict;

    // What the sample-words popup shows.
    static std::string& titleString();
    static std::string& leftString();
    static std::string& rightString();

    static engine::Node* build(engine::Node* parent);

    // The counts read again and every entry filled.
    void Reset();
    void OpenSampleWords(int orchard);
    void Go(int orchard);
    void OpenReset(int orchard);

    void awake() override { me = this; }
    void onEnable() override;
    void start() override;
    void onDestroy() override {
        if (me == this) me = nullptr;
    }
    std::string typeName() const override { return "WindowMapScript"; }

private:
    void fill(Entry& e);
};
