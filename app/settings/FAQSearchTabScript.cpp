/*
 * Provides the top row of the help list, where the learner either types a keyword or picks a
 * category chip. Init routes typing to the search callback and chip taps to setCategory, and
 * picking a chip empties the field, so one filter replaces the other. The list pushes its own
 * state back through SetItemData, which updates field and chips silently so that showing a filter
 * does not apply it again. The chips and ToggleCategories are matched by position, an order that
 * building, wiring and selecting all rely on.
 */
#include "app/settings/FAQSearchTabScript.h"

#include <algorithm>

#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "app/ui/UnfocusableSelectable.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using L = engine::Localization;

const std::vector<int>& FAQSearchTabScript::ToggleCategories() {
    // 0 stands for all categories, and 7 is not used. The position in this list is also the chip's
    // index in categoryToggles.
    static const std::vector<int> categories{0, 1, 2, 3, 4, 5, 6, 8, 9};
    return categories;
}

Node* FAQSearchTabScript::build(Node* parent, float width) {
    Node* root = ui::UiFactory::node(parent, kTemplate);
    ui::RectTransform::of(root)->sizeDelta = {width, kHeight};
    auto* tab = root->addComponent<FAQSearchTabScript>();

    tab->inputField = ui::UiFactory::inputField(root, "InputField", L::get("FAQ/Search_Placeholder"), {width, 120});
    WordsUi::atTop(tab->inputField->node(), 20, {width, 120});
    for (ui::Label* l : {tab->inputField->textLabel.get(), tab->inputField->placeholder.get()})
        if (l) LocaleFontApplier::ApplyFont(l);
    ui::Image* icon = ui::UiFactory::image(tab->inputField->node(), "SearchIcon", Color::white(), {64, 64});
    icon->setSprite("words/Search");
    icon->raycastTarget = false;
    icon->rectTransform()->setAnchors({0, 0.5f}, {0, 0.5f});
    icon->rectTransform()->anchoredPosition = {-50, 0};
    // The transparent square is the tap area, 100 wide around an icon of 60, so the button is
    // easier to hit than it looks.
    ui::Image* clearArt = ui::UiFactory::image(tab->inputField->node(), "ClearButton", Color::clear(), {100, 100});
    clearArt->rectTransform()->setAnchors({1, 0.5f}, {1, 0.5f});
    clearArt->rectTransform()->anchoredPosition = {-60, 0};
    ui::Image* x = ui::UiFactory::image(clearArt->node(), "Icon", Color::white(), {60, 60});
    x->setSprite("words/Clear");
    x->raycastTarget = false;
    // A tap on it leaves the keyboard with the field.
    auto* clear = clearArt->node()->addComponent<UnfocusableSelectable>();
    clear->_focusFallbackSelectable = tab->inputField->node();
    tab->clearButton = clearArt->node();

    // Two lines of chips: all and the first four categories, then the rest.
    const auto& cats = ToggleCategories();
    // One chip is always on: a tap on the one already on changes nothing.
    auto* group = root->addComponent<ui::ToggleGroup>();
    // Five chips and the four gaps of 20 between them fill the width: (1000 - 80) / 5 = 184 for a
    // row of 1000.
    const float chipW = (width - 4 * 20) / 5, chipH = 100;
    for (size_t i = 0; i < cats.size(); ++i) {
        const int line = i < 5 ? 0 : 1;
        const int column = line == 0 ? int(i) : int(i) - 5;
        const int inLine = line == 0 ? 5 : int(cats.size()) - 5;
        // Centres each line on its own chip count. With chips 184 wide the step is 204, so the
        // first line starts at -2 × 204 = -408 and the second, with four chips, at -1.5 × 204 =
        // -306.
        const float x = (float(column) - float(inLine - 1) / 2) * (chipW + 20);
        const std::string term = "FAQ/Tab_" + std::to_string(cats[i]);
        ui::Toggle* t = WordsUi::chip(root, "Toggle_" + std::to_string(cats[i]), L::get(term), {chipW, chipH});
        // The lines start at 170 and 290, the first of them 30 below the field, which ends at 140.
        WordsUi::atTop(t->node(), 170 + float(line) * (chipH + 20), {chipW, chipH}, x);
        if (Node* label = t->node()->find("Label")) LocaleFontApplier::ApplyFont(label->getComponent<ui::Label>());
        t->setGroup(group);
        tab->categoryToggles.push_back(t);
    }
    return root;
}

void FAQSearchTabScript::Init() {
    if (initialised_) return;
    initialised_ = true;
    engine::Handle<FAQSearchTabScript> self(this);
    inputField->onValueChanged.add([self](const std::string& text) {
        if (!self) return;
        self->UpdateClearButtonVisibility(text);
        // Gets the text as typed, spaces included, at every change. The callback is looked up at
        // that moment, so it may be set after Init.
        if (self->search) self->search(text);
    });
    clearButton->getComponent<UnfocusableSelectable>()->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        // Set with notification, so the handler above hides the button and searches for the empty
        // text.
        self->inputField->setText("");
    });
    const auto& cats = ToggleCategories();
    for (size_t i = 0; i < categoryToggles.size(); ++i) {
        const int category = cats[i];
        categoryToggles[i]->onValueChanged.add([self, category](bool on) {
            // Changing chips switches one off and another on; acting only on the one going on
            // gives a single category change.
            if (!self || !on) return;
            // A chip set by code, or one already selected, is only recorded: no sound, and the
            // typed keyword stays.
            if (self->suppressToggleCallback_ || category == self->selectedCategory_) {
                self->selectedCategory_ = category;
                return;
            }
            // Recorded before the callback runs, so if the list rebinds this row during it, the
            // selection is already current.
            self->selectedCategory_ = category;
            SoundService::get().playClick();
            self->OnCategoryToggled(category);
        });
    }
}

void FAQSearchTabScript::OnCategoryToggled(int category) {
    // Cleared without notification, otherwise an empty search would run beside the category
    // change. The clear button then has to be updated by hand.
    inputField->setTextWithoutNotify("");
    UpdateClearButtonVisibility("");
    if (setCategory) setCategory(category);
}

void FAQSearchTabScript::UpdateClearButtonVisibility(const std::string& input) { clearButton->setActive(!input.empty()); }

void FAQSearchTabScript::SelectCategoryToggle(int category) {
    const auto& cats = ToggleCategories();
    const auto it = std::find(cats.begin(), cats.end(), category);
    // An unknown category leaves chips and selection as they are.
    if (it == cats.end()) return;
    const size_t i = size_t(it - cats.begin());
    if (i >= categoryToggles.size()) return;
    suppressToggleCallback_ = true;
    // Every chip is set, not just the chosen one, so the others are sure to be off. The flag
    // around the loop marks any change reported meanwhile as not a tap.
    for (size_t j = 0; j < categoryToggles.size(); ++j) WordsUi::setSilently(categoryToggles[j], j == i);
    suppressToggleCallback_ = false;
    selectedCategory_ = category;
}

void FAQSearchTabScript::SetItemData(const std::string& keyword, int category, int itemIndex) {
    itemIndex_ = itemIndex;
    // Skipped when equal, so a rebind that follows typing does not rewrite the field under the
    // learner's cursor.
    if (inputField->text() != keyword) inputField->setTextWithoutNotify(keyword);
    UpdateClearButtonVisibility(keyword);
    SelectCategoryToggle(category);
}
