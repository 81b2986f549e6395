#pragma once
#include <array>
#include <string>
#include <string_view>

// The tables of both databases. Column order is part of the format: saves
// insert by position and reads select by index, so the texts here are the
// one definition the template builder, the content builder and the test
// fixtures share.
struct DatabaseSchema {
    // Content database (read only at run time).
    static const char* const EnglishContentNew;
    static const char* const MappingTable;
    static const char* const SentenceBlank;

    // User database: the template holds these five tables.
    static const char* const User;
    static const char* const PlotDataRecord;
    static const char* const PetDataRecord;
    static const char* const LearningRecord;
    static const char* const StatsDataRecord;
    // Created and upgraded at start, not part of the template.
    static const char* const EducationStatsDataRecord;
    static const std::array<const char*, 16> EducationStatsColumns;
    // The game values (seeds, fruit), made at start. Backups and real-time
    // copies carry them as their own field, never as this table.
    static const char* const GameValue;

    // All content tables, then all template tables, as one script each.
    static std::string contentScript();
    static std::string userTemplateScript();

    // Writes a fresh, empty user template to `path` (replacing the file
    // atomically). False with the reason on failure.
    static bool writeUserTemplate(const std::string& path, std::string& error);
};

// Id conventions shared by every subsystem.
namespace StoreIds {
constexpr int kOrchards = 15;
constexpr int kPlotsPerOrchard = 100;
constexpr int kWordsPerPlot = 10;
constexpr int kWordCount = 15000;
constexpr int wordId(int orchard, int plot, int n) { return orchard * 1000 + plot * 10 + n; }
constexpr int plotKey(int orchard, int plot) { return orchard * 100 + plot; }
constexpr int plotKeyOfWord(int wordId) { return wordId / 10; }
constexpr int orchardOfWord(int wordId) { return wordId / 1000; }
constexpr int petKey(int orchard, int turtleId) { return orchard * 100 + turtleId; }
}  // namespace StoreIds
