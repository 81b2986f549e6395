#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/OrderedDict.h"
#include "app/core/SqlReader.h"
#include "app/core/SqliteConnection.h"

// The database component: the runners every query of the app goes through,
// the key/value user table and the settings load.
//
// Each database keeps one connection for the run, opened on first use: the
// content database read-only, the user database in WAL mode. Failures are
// logged (statement, then message) and never raised: readers see fewer rows,
// writers get -1 and change nothing.
class Data_Plot;
class Data_Pet;
class Data_EnglishContent;
struct Data_SentenceBlank;
struct EnglishWordSearchIndexEntry;
struct Data_Stats;
struct Data_EducationStats;
struct Data_Backup;

class DataBaseScript {
public:
    using MethodOneDelegate = std::function<void(SqlReader&)>;

    static inline std::string ContentdbPath;
    static inline std::string UserdbPath;

    // Closes both connections (tests, a restore that replaces the file, quit).
    static void CloseConnections();

    static void sqlLiteActionDirect(std::string_view sql, const MethodOneDelegate& returnFunction);
    static void sqlLiteActionDirect(std::string_view sql, const SqlArgs& args, const MethodOneDelegate& returnFunction);
    static void sqlLiteActionTrans(std::string_view sql, const MethodOneDelegate& returnFunction);
    static void sqlLiteActionTrans(std::string_view sql, const SqlArgs& args, const MethodOneDelegate& returnFunction);
    // Rows changed by the whole text, or -1; a text of several statements
    // takes effect whole or not at all.
    static int sqlLiteActionTransNonQuery(std::string_view sql, const SqlArgs& args = {});

    // The user connection itself, for the store's transactions
    // (StoreTransaction). nullptr when the database cannot be opened (logged).
    static SqliteConnection* UserConnection();

    // Stores one setting (update, else insert) and mirrors it into the
    // real-time buffer when asked, after start-up and while logged in.
    static void SaveUserValue(const std::string& key, const std::string& value, bool includeInRealtimeBackup);

    static void CreateEducationStats();
    static void CheckAndAddMissingColumns();

    // Resets the settings and reads them back from the user table.
    static void InitializeVariables();
    // Settles the interface language.
    static void SetLanguage();

    // The first of this month, "yyyy/MM/dd".
    static std::string FirstOfThisMonth();

    // --- plots, pets and learning rows ---

    struct PlotLoadResult {
        bool hasAdjustData = false;  // a row was repaired: the next refresh saves the orchard
        bool hasPlotData = false;    // the orchard had at least one stored row
    };
    // Fills the 100 records (reset by the caller, Data_Plot::orchard_id set)
    // from the orchard's rows and repairs damaged ones in memory.
    static PlotLoadResult SelectPlotDataRecord(int orchardID, std::span<Data_Plot> all_plot_datas);
    // Orchard id -> {evergreen, growing, dry}; an overdue growing plot counts as dry.
    static void SelectPlotDataForMap(std::map<int, std::array<int, 3>>& plotStatusDict);
    static int SelectPlotNum();
    static int SelectPlotNumByOrchard(int orchardID);
    static int GetPlotNum();
    static void GetPlotCountsByStatus(int& blueCount, int& greenCount, int& yellowCount);
    static void SavePlotDataRecord(const Data_Plot& data);
    // One statement for many plots; -1 when it failed.
    static int SavePlotDataRecords(std::span<Data_Plot> plots);
    // The same for the plots of `plots` at `ids`; -1 (nothing saved) for an id outside it.
    static int SavePlotDataRecords(std::span<Data_Plot> plots, const std::vector<int>& ids);
    static void DeletePlotDataByOrchard(int orchardId);

    static void SelectPetDataRecord(int orchardID, std::vector<Data_Pet>& all_pet_datas);
    static void SavePetDataRecord(const Data_Pet& data);
    static int SavePetDataRecords(std::span<Data_Pet> pets);
    static void DeletePetDataByOrchard(int orchardId);

    static void SaveLearningRecord(const Data_EnglishContent& data);
    static int SaveLearningRecords(std::span<Data_EnglishContent> words);
    static void DeleteLearningRecordsByOrchard(int orchardId);
    static void SelectLearnedEnglishContentIds(std::set<int>& learnedIds);

    // --- word content ---

    using WordMap = OrderedDict<int, Data_EnglishContent>;
    static constexpr size_t MAX_NUM = 3000;

    // The word-order table: entry `id` is the list position of word `id`.
    static inline std::vector<int32_t> ids_sort_value;
    // Loads <packagedAssets>/ids_sort_value.json; ids keep their own order
    // when it is missing or broken (logged).
    static void LoadSortValues();
    // Loads the packaged ranks on first need (once per run).
    static void EnsureSortValues();
    static bool LoadSortValues(const std::string& path);
    static int32_t SortRank(int32_t id);
    static void SortByRank(std::vector<Data_EnglishContent>& list);

    static void SelectEnglishContentDict(int start_id, int end_id, WordMap& questionAnswerDict);
    static void SelectEnglishContent(int start_id, int end_id, WordMap& questionAnswerDict,
                                     std::vector<Data_EnglishContent>& questionAnswerList);
    // `ids`: decimal ids joined by ","; anything else in the list is skipped.
    static void GetEnglishContentWithIds3000(const std::string& ids, WordMap& questionAnswerDict);
    static void AppendEnglishContents(const std::vector<std::string>& contentArr, WordMap& questionAnswerDict);
    static void SelectEnglishContentsByIds(const std::vector<int>& orderedIds, WordMap& resultDict);
    static std::optional<Data_EnglishContent> GetEnglishContentWithId(const std::string& id);
    // lists[0] starred, lists[1] often wrong, lists[2] learned; all sorted by rank.
    static void SelectMyWordContent(WordMap& totalDict, std::vector<Data_EnglishContent>& totalList,
                                    std::array<std::vector<Data_EnglishContent>, 3>& lists);
    // Plot number -> its ids in alphabetical order of the words.
    static void Select_19_Content(int start_id, int end_id, OrderedDict<int, std::string>& contentDict);
    // Upper-case initial -> its ids in alphabetical order.
    static void Select_AZ_Content(int start_id, int end_id, OrderedDict<std::string, std::string>& contentDict);
    static void SelectEnglishSearchIndex(std::vector<EnglishWordSearchIndexEntry>& searchIndex);
    static void Select_Search_Chinese_Content(const std::string& searchString, WordMap& resultDict);
    static void GetSentenceBlank(std::vector<Data_SentenceBlank>& sentenceBlankList);
    // The same keyed by word id, the way questions look their options up.
    static void GetSentenceBlank(OrderedDict<int, Data_SentenceBlank>& sentenceBlankDict);
    static std::optional<Data_SentenceBlank> GetSentenceBlankWithId(const std::string& id);

    // --- turtle activity content ---

    static void SelectIdiomOrSlangContent(int pet_id, std::vector<Data_EnglishContent>& questionAnswerList);
    static std::string SelectTurtleActivityContent(int pet_id);
    static std::string SelectPartActivityContent();
    static constexpr const char* kPartFallback = "256,413,255,818,822,473";

    // --- backup, delete, restore ---

    // Appends every row of the six user tables.
    static void GetBackupData(Data_Backup& backup);
    // Deletes every row of the six tables in one transaction; false (nothing
    // deleted) on failure.
    static bool DeleteData();
    // Replaces all six tables by the record's rows in one transaction. The
    // record is checked first; on any failure nothing changes and the
    // reason is logged and returned in `error`.
    static bool RestoreData(const Data_Backup& backup, std::string& error);

    // --- statistics and the vocabulary estimate ---

    static void SelectStatsDataRecord(Data_Stats& data_Stats);
    // The newest `limit` days, newest first.
    static void SelectStatsDataRecord(std::vector<std::pair<int, Data_Stats>>& data_status_dict, int limit);
    static void SelectEducationStats(Data_EducationStats& data);
    // Day id -> the day's greatest word amount, from the first day with one, newest first.
    static void SelectAllWordAmountRecord(std::vector<std::pair<int, int>>& word_amount_dict);
    static void SelectAllSession(std::vector<std::pair<int, int>>& all_session_dict);
    static void SaveStatsDataRecord(const Data_Stats& data);
    static void SaveEducationStats(const Data_EducationStats& data);
    // The vocabulary estimate (0..10000); plot_num gets the plot rows of orchards 0-12.
    static int SelectAllWordLevelRecord(int& plot_num);
    static int CalculateWordPSM();
    static int GetDateIdWhenSeedCountReaches20();
    static double GetEstimatedFirstWordAmount();
};
