#pragma once
#include <cstdint>
#include <span>
#include <vector>

class Data_Plot;
class PetManager;

// What a harvest does to the plot records and how much fruit it brings.
class HarvestRules {
public:
    static constexpr int kFruit = 10;
    static constexpr int kFruitFertilized = 12;

    // Fruit of one harvested plot.
    static int FruitPerPlot(const PetManager& pets);
    // Takes the fruit and schedules the next one from now (none on a dry
    // plot); returns the fruit it yields. The caller saves the record.
    static int HarvestPlot(Data_Plot& plot, const PetManager& pets, int64_t now);
    // Fruit the harvesting turtle brings for `count` harvests.
    static int TurtleAmount(int count, const PetManager& pets);
    // Plots whose fruit the turtle takes at the 30 s tick: ripe for an hour
    // before the earlier of now and the end of its work.
    static std::vector<int> TurtleDue(std::span<const Data_Plot> plots, int64_t now, int64_t godEnd);
    // The tick's harvest while the home screen is not shown: no flight.
    static void SilentTurtleHarvest(Data_Plot& plot, int64_t now, int64_t timeEnd);
    // Halves every remaining fruit wait not yet halved; the ids changed.
    static std::vector<int> SpeedUpAll(std::span<Data_Plot> plots, int64_t now);
    // Old fruits count their hour from now for a newly fed harvesting turtle.
    static std::vector<int> GodUpdateAllShowTime(std::span<Data_Plot> plots, int64_t now);
};
