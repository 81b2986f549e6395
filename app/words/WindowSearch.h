#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/EnglishWordSearchService.h"
#include "app/words/WordsService.h"
#include "engine/core/Component.h"

class FadeCover;
namespace engine::ui {
class Image;
class InputField;
class RecyclingList;
class Toggle;
}  // namespace engine::ui

// The search panel: English words and their verb forms, or the meanings in
// the learner's language, searched as the learner types; at most 500 rows.
class WindowSearch : public engine::Component {
public:
    static constexpr int max_result = 500;
    static inline WindowSearch* me = nullptr;

    // The panel under `host`, opened and closed by `toggle`; `hostToggles`
    // hide while it is open.
    static WindowSearch* build(engine::Node* host, engine::ui::Toggle* toggle, std::vector<engine::Node*> hostToggles);

    void SearchString(const std::string& text);
    void ShowDo();
    void CloseDo();
    void RefreshListView();
    void ForDetailWindow(int32_t startId);

    // The record a list already shows for a word, so a star set here is the
    // same star there (set by the host); none: the loaded record.
    std::function<WordRef(int32_t id)> shared;
    std::function<void()> onClose;
    const std::shared_ptr<WordRefs>& filterList() const { return filterList_; }
    engine::ui::RecyclingList* list() const { return list_; }
    engine::ui::InputField* input() const { return input_; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "WindowSearch"; }

private:
    void Show();
    void Close();
    void clear();
    WordRef share(Data_EnglishContent&& w) const;

    std::unique_ptr<EnglishWordSearchService> englishWordSearchService_;
    std::shared_ptr<WordRefs> filterList_ = std::make_shared<WordRefs>();
    engine::ui::InputField* input_ = nullptr;
    engine::Node* clear_ = nullptr;
    engine::ui::Toggle* learnedOnly_ = nullptr;
    engine::ui::Toggle* toggle_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* noResult_ = nullptr;
    FadeCover* fade_ = nullptr;  // over the list while it is swapped
    engine::ui::RecyclingList* list_ = nullptr;
    std::vector<engine::Node*> hostToggles_;
};
