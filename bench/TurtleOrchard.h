/*
 * Sets up a populated orchard on a manual clock and a temporary user database, then advances it in
 * fixed steps of 1/60 s. The constructor seeds the random generator and fills the database before
 * it initializes the managers and overwrites the plots.
 */
#pragma once
// The orchard screen with its hundred plots showing (every status, half of
// them with a ripe fruit) and `turtles` fed turtles of the first orchard
// walking among them; shared by the frame benchmark and the allocation test.
#include <memory>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardScene.h"
#include "app/orchard/PlotManager.h"
#include "app/pets/TurtleManager.h"
#include "bench/BenchUserDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

struct TurtleOrchard {
    static constexpr int64_t T = 1800000000;
    // Members are built in declaration order, so the clock exists before the engine takes it.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(T);
    engine::Engine e{clock};
    BenchUserDatabase db;
    PlotManager* pm = nullptr;
    std::shared_ptr<TurtleManager> pets = std::make_shared<TurtleManager>();

    TurtleOrchard(const std::string& name, int turtles) : db(name) {
        engine::Log::setEchoToStderr(false);
        engine::Random::seed(12);
        DBManager::InitDB();
        PetManager::install(pets);
        OrchardScene::Parts parts = OrchardScene::build();
        pm = parts.manager;
        pets->setField(pm->node(), PlotManager::kCell);
        for (int pet = 0; pet < turtles; ++pet)
            DataBaseScript::sqlLiteActionTransNonQuery("INSERT INTO PetDataRecord VALUES (?, 24, ?, 0, 0, '', 0)",
                                                       {int64_t{pet}, T});
        pets->Initialize(0);
        pm->Initialize(0);
        PlotManager::BackgroundReady();
        PlotManager::BackgroundReady();
        // Gives loading at most 600 steps, ten simulated seconds, and stops sooner once it ends.
        for (int i = 0; i < 600 && PlotManager::isLoadingStart(); ++i) e.stepManual(1.0 / 60);
        // Odd plots get a 1 and a time one minute before T, even plots zeros; plot 5 receives 5,
        // 1, 3, T + 86400, T + 3605, 1, 0, T - 60.
        for (int i = 0; i < 100; ++i)
            pm->all_plot_datas[i].SetData(i, i % 4, 3, T + 86400, T + 3600 + i, i % 2, 0, i % 2 ? T - 60 : 0);
        pm->RefreshAllPlot();
    }
    // Resets process-wide state that would otherwise outlive this object.
    ~TurtleOrchard() {
        PetManager::install(nullptr);
        TurtleManager::hasMom = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.stepManual(1.0 / 60);
    }
};
