#pragma once
#include <string>
#include <string_view>

// Wipes one orchard back to unsown: its plot rows, the learning rows of its
// own words, its turtles, its fruit and its chosen scenery and music, all as
// one act. The map's reset button starts it; the "reset" dialog asks, takes
// the typed word and runs it.
class OrchardResetController {
public:
    static constexpr const char* kConfirmationWord = "RESET";
    static constexpr float kBusySeconds = 0.5f;

    // The orchard the dialog speaks of, set before it opens.
    static int& selected_orchard_id();

    // The busy cover for a moment, then the dialog's first step for `orchard`.
    static void OpenResetHalf(int orchard);

    // The typed word, trimmed, is the confirmation word in any case.
    static bool IsConfirmation(std::string_view typed);

    // The reset itself. The orchard on screen first stops its timers and
    // closes its sheet; then every row and value goes in one act. True once
    // stored (the orchard on screen reloads, another shows the busy cover,
    // the map recounts); false when the store refused: nothing changed, in
    // the store or on screen, and the learner is told.
    static bool ResetOrchard(int orchard);

private:
    static void ClearPlotData(int orchard);
    static void ClearFruit(int orchard);
    static void ClearLearningRecords(int orchard);
    static void ClearPetDataRecords(int orchard);
    static void ResetMusicAndMap(int orchard, std::string& background, std::string& music);
    // The cloud copy follows: the orchard's rows leave the change buffer and
    // the next upload carries the whole store.
    static void ForgetInCloudCopy(int orchard, const std::string& background, const std::string& music);
};
