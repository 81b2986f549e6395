#pragma once
#include <string>

#include "app/core/Data_Pet.h"
#include "app/pets/LandGrid.h"

// One turtle walking in the orchard, as the pet sheet, the shop's egg and the
// word games drive it. The walking component fills it; tests use a fake.
class PetWalker {
public:
    virtual ~PetWalker() = default;

    // The turtle's stored record (satiety, play stamps, daily content).
    virtual Data_Pet& pet_data_ref() = 0;
    virtual LandCell currentCell() const = 0;
    // World position of the figure (x, z) on the land, for camera moves.
    virtual float worldX() const = 0;
    virtual float worldZ() const = 0;

    // Ignored while an effect plays or the word game is open.
    virtual void PlayOrPause(bool play) = 0;
    virtual void PlayAnim(const std::string& name) = 0;
    // Replays the animation saved by the last tap, when there is one.
    virtual void PlayPrevAnim() = 0;
    // Hides every eye set, then shows the one named (when the kind has it).
    virtual void ShowEyes(const std::string& name) = 0;
    // Satiety shown: the "full" glow and smiling or spiral eyes.
    virtual void RefreshSatietyVisual() = 0;
    // Start: keeps the walker paused while its word game is open. End:
    // resumes it, with the win effect when `won`.
    virtual void StartOrEndActivity(bool start, bool won) = 0;
    // Effects; each blocks touch and pausing while it runs.
    virtual void EatEffect() = 0;
    virtual void WinEffect() = 0;
    virtual void CelebrateEffect() = 0;
    virtual bool isShowEffect() const = 0;
};
