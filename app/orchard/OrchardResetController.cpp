/*
 * Runs an orchard's reset from the opening of the dialog to the reload. OpenResetHalf records the
 * chosen orchard and opens the dialog; ResetOrchard then does the wipe. The store changes first,
 * inside one StoreTransaction, and only after its commit do the scenery and music values in
 * memory, the cloud change buffer and the screen follow. That order must be kept: a refused commit
 * then leaves nothing in memory that disagrees with the store.
 */
#include "app/orchard/OrchardResetController.h"

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/RunState.h"
#include "app/core/SceneryDigits.h"
#include "app/core/StoreTransaction.h"
#include "app/orchard/Half_Reset.h"
#include "app/orchard/OrchardMapRules.h"
#include "app/orchard/OrchardService.h"
#include "app/orchard/WindowMapScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

namespace {
constexpr const char* kTag = "OrchardReset";

// The clearing steps log as they run, before the commit, so these lines can appear for a reset
// that is then refused.
void note(const std::string& what, int orchard) {
    engine::Log::tagged(engine::LogLevel::Info, kTag, what + " of orchard " + std::to_string(orchard));
}

struct Selected : engine::Service {
    // -1 means no orchard was chosen yet; ResetOrchard turns it down as invalid.
    int orchard = -1;
};
}  // namespace

int& OrchardResetController::selected_orchard_id() { return runState<Selected>().orchard; }

void OrchardResetController::OpenResetHalf(int orchard) {
    if (!OrchardMapRules::valid(orchard)) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "no orchard " + std::to_string(orchard) + " to reset");
        return;
    }
    HubService::get().busyFor(kBusySeconds, [orchard] {
        // The orchard and the first step are set before openHalf, so the dialog finds both in
        // place as it is built. The orchard is captured by value because this may run after
        // OpenResetHalf has returned.
        selected_orchard_id() = orchard;
        Half_Reset::type() = Half_Reset::kAsk;
        HubService::get().openHalf("reset");
    });
}

bool OrchardResetController::IsConfirmation(std::string_view typed) {
    // Only outer spaces and case are forgiven: " reset " passes, "re set" does not.
    return engine::utf8::equalsIgnoreCase(engine::utf8::trim(typed), kConfirmationWord);
}

void OrchardResetController::ClearPlotData(int orchard) {
    DataBaseScript::DeletePlotDataByOrchard(orchard);
    note("cleared every plot row", orchard);
}

void OrchardResetController::ClearFruit(int orchard) {
    DBManager::SetFruit(orchard, 0);
    note("cleared the fruit", orchard);
}

void OrchardResetController::ClearLearningRecords(int orchard) {
    // Only the orchard's own word ids: an exam word that shares a level
    // word keeps its own row under its own id.
    DataBaseScript::DeleteLearningRecordsByOrchard(orchard);
    note("cleared every learning row", orchard);
}

void OrchardResetController::ClearPetDataRecords(int orchard) {
    DataBaseScript::DeletePetDataByOrchard(orchard);
    note("cleared every turtle row", orchard);
}

// Hands the new values back through the two references and leaves GameManager's own untouched;
// ResetOrchard copies them over once the act is stored.
void OrchardResetController::ResetMusicAndMap(int orchard, std::string& background, std::string& music) {
    background = SceneryDigits::withDigit(GameManager::orchardSceneBG, orchard, 0);
    music = SceneryDigits::withDigit(GameManager::orchardSceneBGM, orchard, 0);
    // Not mirrored here: the change buffer follows only once the act stands.
    DataBaseScript::SaveUserValue("orchardSceneBG", background, false);
    DataBaseScript::SaveUserValue("orchardSceneBGM", music, false);
    note("set the scenery and the music back to the first ones", orchard);
}

void OrchardResetController::ForgetInCloudCopy(int orchard, const std::string& background, const std::string& music) {
    // Without mirroring there is no change buffer to keep in step, and no full copy is prepared
    // either.
    if (!GameManager::CanMirror()) return;
    Data_Backup& buffer = GameManager::RT_Data_Backup;
    // The same ranges the store's deletes use.
    const auto [firstPlot, lastPlot] = Data_Plot::PlotIdRange(orchard);
    const auto [firstWord, lastWord] = Data_Plot::EnglishContentRange(orchard);
    buffer.RemoveRows(Data_Backup::Plot, firstPlot, lastPlot);
    // Turtle rows are cut by the plot id range, the learning rows by the range of word ids.
    buffer.RemoveRows(Data_Backup::Pet, firstPlot, lastPlot);
    buffer.RemoveRows(Data_Backup::Learning, firstWord, lastWord);
    buffer.PutUserValue("orchardSceneBG", background);
    buffer.PutUserValue("orchardSceneBGM", music);
    // A change list cannot say "these rows are gone"; the whole store can.
    GameManager::PrepareFullCopy();
}

bool OrchardResetController::ResetOrchard(int orchard) {
    if (!OrchardMapRules::valid(orchard)) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "no orchard " + std::to_string(orchard) + " to reset");
        return false;
    }
    // Asked once, before anything changes, so the stop at the start and the reload at the end
    // follow the same answer.
    const bool onScreen = orchard == Data_Plot::orchard_id;
    if (onScreen) {
        // No timer may write a plot of the orchard while its rows go.
        OrchardService::get().killTimers();
        HubService::get().closeBottomSheet();
    }
    // Declared outside the block because both strings are needed after the transaction has ended.
    std::string background, music;
    bool stored = false;
    {
        StoreTransaction act("orchard reset");
        ClearPlotData(orchard);
        ClearFruit(orchard);
        ClearLearningRecords(orchard);
        ClearPetDataRecords(orchard);
        ResetMusicAndMap(orchard, background, music);
        // The block closes right after the commit, so the transaction object is gone before the
        // failure path loads plots or the success path reloads the screen.
        stored = act.commit();
    }
    if (!stored) {
        // The act gave the fruit back; the plots on screen never changed and
        // take their timers up again.
        engine::Log::tagged(engine::LogLevel::Error, kTag,
                            "orchard " + std::to_string(orchard) + " not reset: the store refused; nothing changed");
        if (onScreen) OrchardService::get().loadPlots(orchard);
        HubService::get().showBulletScreen(engine::Localization::get("Info/Reset_Failed"));
        return false;
    }
    // Memory takes the new values only now, and before the background, the music and the reload
    // below are started.
    GameManager::orchardSceneBG = background;
    GameManager::orchardSceneBGM = music;
    ForgetInCloudCopy(orchard, background, music);
    if (onScreen) {
        HubService::get().changeSceneBackground(orchard);
        SoundService::get().startMusic(orchard);
        // The dialog stays open over the reload.
        HubService::get().reloadAfterRestore(false);
    } else {
        HubService::get().busyFor(kBusySeconds);
    }
    // The map is refreshed last, and only when it exists, so that it counts the rows left after
    // the reset.
    if (WindowMapScript::me) WindowMapScript::me->Reset();
    return true;
}
