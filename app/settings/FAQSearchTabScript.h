#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class InputField;
class Toggle;
}  // namespace engine::ui

// The search row at the top of the help list: the keyword field with its
// clear button, and the category chips (the first is "all"). Typing
// searches; a chip filters by its category and empties the field.
class FAQSearchTabScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "FAQSearchTab";
    static constexpr float kHeight = 420;
    // The category each chip selects, chip 0 being all of them.
    static const std::vector<int>& ToggleCategories();

    static engine::Node* build(engine::Node* parent, float width);

    // The panel's search and filter, set by the panel.
    std::function<void(const std::string& keyword)> search;
    std::function<void(int category)> setCategory;

    void Init();
    void SetItemData(const std::string& keyword, int category, int itemIndex);
    void SelectCategoryToggle(int category);
    void RestoreCategory(int category) { SelectCategoryToggle(category); }
    void OnCategoryToggled(int category);
    void UpdateClearButtonVisibility(const std::string& input);
    int selectedCategory() const { return selectedCategory_; }

    engine::ui::InputField* inputField = nullptr;
    engine::Node* clearButton = nullptr;
    std::vector<engine::ui::Toggle*> categoryToggles;

    std::string typeName() const override { return "FAQSearchTabScript"; }

private:
    bool suppressToggleCallback_ = false;
    int selectedCategory_ = -1;
    int itemIndex_ = -1;
    bool initialised_ = false;
};
