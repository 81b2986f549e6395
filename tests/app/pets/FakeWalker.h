#pragma once
#include <string>
#include <vector>

#include "app/pets/PetWalker.h"
#include "engine/core/Component.h"

namespace pets_test {

// A walker that records what the sheet and the games ask of it.
class FakeWalker : public PetWalker {
public:
    Data_Pet pet;
    LandCell cell{};
    float x = 0, z = 0;
    bool playing = true;
    bool activity = false;
    std::vector<bool> ends;  // the `won` of every end of a game
    int starts = 0, eats = 0, wins = 0, celebrations = 0, refreshes = 0, prevAnims = 0;
    std::string anim, eyes;

    explicit FakeWalker(Data_Pet p = {}) : pet(std::move(p)) {}
    Data_Pet& pet_data_ref() override { return pet; }
    LandCell currentCell() const override { return cell; }
    float worldX() const override { return x; }
    float worldZ() const override { return z; }
    void PlayOrPause(bool play) override {
        if (!activity) playing = play;
    }
    void PlayAnim(const std::string& name) override { anim = name; }
    void PlayPrevAnim() override { ++prevAnims; }
    void ShowEyes(const std::string& name) override { eyes = name; }
    void RefreshSatietyVisual() override { ++refreshes; }
    void StartOrEndActivity(bool start, bool won) override {
        activity = start;
        if (start) {
            ++starts;
            playing = false;
        } else {
            ends.push_back(won);
            playing = true;
        }
    }
    void EatEffect() override { ++eats; }
    void WinEffect() override { ++wins; }
    void CelebrateEffect() override { ++celebrations; }
    bool isShowEffect() const override { return false; }
};

// The same walker as an engine object, which an orchard reload can destroy.
class ComponentWalker : public engine::Component, public FakeWalker {
public:
    std::string typeName() const override { return "ComponentWalker"; }
};

}  // namespace pets_test
