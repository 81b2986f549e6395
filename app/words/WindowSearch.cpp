/*
 * Builds and runs the search panel laid over a host window. An edit in the input field runs
 * SearchString, which classifies the text, asks either the English service or the database, and
 * puts the matches in a fresh filterList_ that the recycled rows read by index. The host's toggle
 * opens and closes the panel through a fade, and Show and Close do the actual work inside the
 * cover's callback. The callbacks hold a Handle to the component and test it, as they may run
 * after the panel is gone.
 */
#include "app/words/WindowSearch.h"

#include "app/core/DataBaseScript.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/sound/SoundService.h"
#include "app/words/SearchInputKind.h"
#include "app/words/WordDetailHandOff.h"
#include "app/ui/effects/FadeCover.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Handle;
using engine::Node;
using L = engine::Localization;

namespace {
using WordsUi::click;

// The clear button: a tap that leaves the keyboard with the field.
class ClearButton : public engine::Component, public ui::PointerClickHandler, public ui::Unfocusable {
public:
    std::function<void()> onClick;
    void onPointerClick(ui::PointerEvent&) override {
        if (onClick) onClick();
    }
    std::string typeName() const override { return "UnfocusableSelectable"; }
};
}  // namespace

WindowSearch* WindowSearch::build(Node* host, ui::Toggle* toggle, std::vector<Node*> hostToggles) {
    Node* panel = ui::UiFactory::node(host, "searchWindow");
    ui::RectTransform::of(panel)->stretch(0, 0, 0, 180);
    ui::Image* bg = panel->addComponent<ui::Image>();
    bg->color = WordsUi::kPaper;
    auto* s = panel->addComponent<WindowSearch>();
    s->panel_ = panel;
    s->toggle_ = toggle;
    s->hostToggles_ = std::move(hostToggles);
    s->input_ = ui::UiFactory::inputField(panel, "inputField", L::get("Word/Search_Placeholder"), {760, 120});
    WordsUi::atTop(s->input_->node(), 20, {760, 120}, -130);
    ui::Image* clearArt = ui::UiFactory::image(s->input_->node(), "btn_clear", Color::clear(), {100, 100});
    clearArt->rectTransform()->setAnchors({1, 0.5f}, {1, 0.5f});
    clearArt->rectTransform()->anchoredPosition = {-60, 0};
    ui::Image* x = ui::UiFactory::image(clearArt->node(), "Icon", Color::white(), {60, 60});
    x->setSprite("words/Clear");
    // The icon lets the tap through to the transparent art behind it, which carries the
    // ClearButton.
    x->raycastTarget = false;
    auto* clear = clearArt->node()->addComponent<ClearButton>();
    s->clear_ = clearArt->node();
    s->learnedOnly_ = WordsUi::chip(panel, "toggle_filterLearened", L::get("Word/LearnedOnly"), {260, 100});
    WordsUi::atTop(s->learnedOnly_->node(), 30, {260, 100}, 400);
    s->list_ = WordsUi::wordList(panel, "SearchList", 1045, 40, 0, 40, 170);
    Node* none = WordsUi::emptySign(panel, "infoNoResult", "words/NoResult", L::get("Word/Search_NoResult"), 220, 80,
                                    {900, 100}, -100);
    WordsUi::atTop(none, 500, {900, 400});
    s->noResult_ = none;
    s->fade_ = WordsUi::fadeCover(host, "SearchFadeCover", 180);

    Handle<WindowSearch> self(s);
    s->input_->onValueChanged.add([self](const std::string& text) {
        if (self) self->SearchString(text);
    });
    // The learned filter is applied while a list is gathered, not to the rows on screen, so a
    // change of the chip has to run the search again with the current text.
    s->learnedOnly_->onValueChanged.add([self](bool) {
        if (!self) return;
        self->SearchString(self->input_->text());
        click();
    });
    clear->onClick = [self] {
        if (!self) return;
        self->clear();
        click();
    };
    toggle->onValueChanged.add([self](bool on) {
        if (!self) return;
        if (on) self->ShowDo();
        else self->CloseDo();
        click();
    });
    // The rows; the service reads its index at the first English search.
    ui::RecyclingList::Source src;
    // The list is looked up through self at each bind instead of being captured, so rows read the
    // latest result after a search has replaced filterList_. An index outside that list, or an
    // empty record, leaves the row as it is.
    src.bind = [self](Node* row, int i) {
        if (!self) return;
        const WordRefs& words = *self->filterList_;
        if (i < 0 || i >= int(words.size()) || !words[size_t(i)]) return;
        auto* item = row->getComponent<WordLilstItemScript>();
        item->SetItemData(words[size_t(i)].get(), i, 5);
        item->star()->SetFlag(1);
        item->onTap = [self](Data_EnglishContent& w) {
            if (self) self->ForDetailWindow(w.id);
        };
    };
    s->list_->setSource(src);
    s->list_->setCount(0);
    me = s;
    panel->setActive(false);
    return s;
}

void WindowSearch::awake() { me = this; }

void WindowSearch::onDestroy() {
    // Another instance may have registered itself meanwhile; that one must stay reachable.
    if (me == this) me = nullptr;
}

void WindowSearch::start() {}

// Asks the host for its record by id first. Only if no callback is set, or it answers null, is the
// loaded word moved into a new shared record.
WordRef WindowSearch::share(Data_EnglishContent&& w) const {
    if (shared)
        if (WordRef known = shared(w.id)) return known;
    return std::make_shared<Data_EnglishContent>(std::move(w));
}

void WindowSearch::SearchString(const std::string& text) {
    using SearchInputKind::Kind;
    const Kind kind = SearchInputKind::Classify(text);
    // Text that cannot be searched empties the list but keeps the no-result sign hidden, since
    // nothing was looked for.
    if (kind == Kind::None) {
        filterList_ = std::make_shared<WordRefs>();
        RefreshListView();
        noResult_->setActive(false);
        clear_->setActive(false);
        return;
    }
    // Made at the first searchable text and kept for later ones.
    if (!englishWordSearchService_) englishWordSearchService_ = std::make_unique<EnglishWordSearchService>();
    auto list = std::make_shared<WordRefs>();
    const bool learnedOnly = learnedOnly_->isOn();
    if (kind == Kind::English) {
        // The service takes the learned filter and the limit itself; the other branch has to apply
        // both by hand.
        for (auto& w : englishWordSearchService_->SearchContent(text, learnedOnly, max_result))
            list->push_back(share(std::move(w)));
    } else {
        DataBaseScript::WordMap found;
        DataBaseScript::Select_Search_Chinese_Content(text, found);
        for (auto& [id, w] : found) {
            // Tested before the limit is counted, so skipped words use up none of it: of 600
            // matches with 40 learned, all 40 are listed.
            if (learnedOnly && !w.is_learned()) continue;
            list->push_back(share(std::move(w)));
            if (int(list->size()) >= max_result) break;
        }
    }
    filterList_ = std::move(list);
    RefreshListView();
    noResult_->setActive(filterList_->empty());
    clear_->setActive(true);
}

// The count goes first, so that the jump and the rebinding work with the new length. The jump to
// the top drops a scroll position that belonged to the previous result.
void WindowSearch::RefreshListView() {
    list_->setCount(int(filterList_->size()));
    list_->jumpTo(0);
    list_->resetSizes();
    list_->refreshVisible();
}

void WindowSearch::clear() {
    // A notifying change would run SearchString from here; the list, the sign and the button are
    // reset by hand below instead.
    input_->setTextWithoutNotify("");
    filterList_ = std::make_shared<WordRefs>();
    RefreshListView();
    noResult_->setActive(false);
    clear_->setActive(false);
}

void WindowSearch::ShowDo() {
    Handle<WindowSearch> self(this);
    fade_->FadeDo([self] {
        if (self) self->Show();
    });
}

void WindowSearch::CloseDo() {
    Handle<WindowSearch> self(this);
    fade_->FadeDo([self] {
        if (self) self->Close();
    });
}

// The panel is activated before the field takes the focus, and clear() makes it open empty
// whatever was typed last time.
void WindowSearch::Show() {
    panel_->setActive(true);
    for (Node* n : hostToggles_) n->setActive(false);
    clear();
    input_->activate();
}

// Lets go of the result list and gives the host its toggles back. onClose runs last, so the host
// is told when the panel is already closed.
void WindowSearch::Close() {
    filterList_ = std::make_shared<WordRefs>();
    list_->setCount(0);
    list_->jumpTo(0);
    input_->deactivate();
    panel_->setActive(false);
    for (Node* n : hostToggles_) n->setActive(true);
    if (onClose) onClose();
}

void WindowSearch::ForDetailWindow(int32_t startId) {
    // The detail keeps the list it gets; the next search makes a new one.
    WordsService::get().openWordDetail(filterList_, startId, WordDetailHandOff::kFromSearch, {});
}
