#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class Data_Plot;
class PlotFruitScript;
namespace engine::ui {
class Image;
}

// One plot tile "Plot_N": the ground of its status and the ripe fruit; a tap
// harvests the fruit (or the square around it while the land turtle works)
// or opens the plot sheet; plays the effects of a status change.
class PlotScript : public engine::Component,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler,
                   public engine::ui::PointerClickHandler {
public:
    // Builds a tile's nodes: the four grounds, the fruit and the tap ring.
    static PlotScript* create(engine::Node* parent, int plotId, float cell);
    // Sprite of a ground by status, and of an orchard's fruit.
    static const char* groundSprite(int status);
    static std::string fruitSprite(int orchardId);

    Data_Plot* plot_data_ref = nullptr;
    bool isShowEffect = false;

    void Initialize(Data_Plot* record);
    // Applies a status change the caller already set on the record, saves it
    // and plays its effect.
    void ChangePlotStatus(int from_status, int to_status);
    // The same change of a plot already stored: its effects and popups only.
    void PlayPlotStatusChange(int from_status, int to_status);
    float ChangePlotEffect(int from_status, int to_status);
    void GrowFruit();
    void GrowFruitEffect();
    // One plot of a harvest (through HarvestAct): takes the fruit and counts
    // it, returning the amount; the act stores both. Then either its flight to
    // the counter (its length returned) or, when the store refused, the plot
    // as it was before.
    int HarvestDO();
    float FlyHarvest(int amount);
    void UndoHarvest(const Data_Plot& before);
    void HarvestOne();
    void HarvestMore();
    // The active ground's status (what the learner sees), -1 when none.
    int shownStatus() const;
    bool fruitShown() const;
    // Some of the tile is inside the screen.
    bool onScreen() const;
    PlotFruitScript* fruit() const { return fruitScript_; }

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void onPointerClick(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "PlotScript"; }

private:
    void setGround(int status);
    std::array<engine::Node*, 4> grounds_{};
    engine::Node* fruit_ = nullptr;
    PlotFruitScript* fruitScript_ = nullptr;
    float hop_ = 0;
    engine::Node* ring_ = nullptr;
    engine::Node* tileTrans_ = nullptr;
};
