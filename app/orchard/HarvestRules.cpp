/*
 * Works out harvests on plot records: what a harvest yields, which plots are due and how their
 * timers move. The methods that go through many plots return the ids they picked or changed, so
 * the caller knows which ones to handle.
 */
#include "app/orchard/HarvestRules.h"

#include <algorithm>

#include "app/core/Data_Plot.h"
#include "app/orchard/PetManager.h"

int HarvestRules::FruitPerPlot(const PetManager& pets) {
    return pets.IsPetWork(PetManager::Pet_Fertilizer) ? kFruitFertilized : kFruit;
}

int HarvestRules::HarvestPlot(Data_Plot& plot, const PetManager& pets, int64_t now) {
    if (plot.status != Data_Plot::Yellow) plot.NextFruitTime(pets.IsPetWork(PetManager::Pet_Time), now);
    plot.AddFruit(false, 0);
    return FruitPerPlot(pets);
}

int HarvestRules::TurtleAmount(int count, const PetManager& pets) {
    return count <= 0 ? 0 : count * FruitPerPlot(pets);
}

std::vector<int> HarvestRules::TurtleDue(std::span<const Data_Plot> plots, int64_t now, int64_t godEnd) {
    // Fruit whose wait ends after the turtle's work does stays on the plot: with now 1000 and
    // godEnd 900, a wait that ended at 950 is not due, nor is one at exactly 900.
    const int64_t limit = std::min(now, godEnd);
    std::vector<int> due;
    for (const Data_Plot& p : plots)
        if (p.has_fruit == 1 && p.fruit_show_timestamp + Data_Plot::kHarvestAfter < limit) due.push_back(p.plot_id);
    return due;
}

void HarvestRules::SilentTurtleHarvest(Data_Plot& plot, int64_t now, int64_t timeEnd) {
    plot.AddFruit(false, 0);
    // A Yellow plot gets no new fruit time; any other gets one only when Blue or still before its
    // next watering time.
    if (plot.status == Data_Plot::Yellow) return;
    if (plot.status == Data_Plot::Blue || now < plot.next_water_timestamp) plot.NextFruitTime(now < timeEnd, now);
}

std::vector<int> HarvestRules::SpeedUpAll(std::span<Data_Plot> plots, int64_t now) {
    std::vector<int> changed;
    for (Data_Plot& p : plots) {
        if (p.next_fruit_timestamp > now && p.speed_up == 0) {
            p.speed_up = 1;
            // A wait of 100 becomes 50. The speed_up flag keeps a second call from halving it
            // again.
            p.next_fruit_timestamp -= (p.next_fruit_timestamp - now) / 2;
            changed.push_back(p.plot_id);
        }
    }
    return changed;
}

std::vector<int> HarvestRules::GodUpdateAllShowTime(std::span<Data_Plot> plots, int64_t now) {
    std::vector<int> changed;
    for (Data_Plot& p : plots) {
        if (p.has_fruit == 1 && p.fruit_show_timestamp > 0 && p.fruit_show_timestamp < now - Data_Plot::kHarvestAfter) {
            p.fruit_show_timestamp = now - 2 * Data_Plot::kHarvestAfter;
            changed.push_back(p.plot_id);
        }
    }
    return changed;
}
