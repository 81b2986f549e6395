/*
 * Shows the help entries through a recycling list whose rows are all described by one flat vector,
 * displayList_. The list asks by index for a row's template, height and content, and the callbacks
 * set in buildLayout() answer from that vector. A search or a category choice changes the filter,
 * rebuilds the vector, drops the cached heights and returns the list to its first row. Question
 * heights come from a hidden measuring row or from the shown rows' own reports, and both end up in
 * heights_. The measuring row is made in start() and has to exist before the list is first filled.
 */
#include "app/settings/RightFAQ.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/settings/FAQContactFooterScript.h"
#include "app/settings/FAQItemData.h"
#include "app/settings/FAQItemScript.h"
#include "app/settings/FAQSearchTabScript.h"
#include "app/settings/FAQSectionHeaderScript.h"
#include "app/settings/HelpUi.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using L = engine::Localization;

// The layout is built right here, not in start(), so list() and toTopBtn() are usable as soon as
// this returns. The entries themselves are loaded only in start().
Node* RightFAQ::build(Node* parent) {
    Node* root = ui::UiFactory::node(parent, kAsset);
    ui::RectTransform::of(root)->stretch();
    root->addComponent<ui::Image>()->color = HelpUi::kPaper;
    root->setActive(false);
    auto* p = root->addComponent<RightFAQ>();
    p->buildLayout();
    return root;
}

void RightFAQ::buildLayout() {
    Node* root = node();
    HelpUi::header(root, L::get("UI/Window_faq"));
    // The 80 matches the margins of 40 left at either side of the list: a screen 1080 wide gives
    // rows of 1000.
    rowWidth_ = ObjectInSceenInfo::ScreenWidth - 80;
    ui::ScrollView* sv = ui::UiFactory::scrollView(root, "FAQList", {rowWidth_, 1000});
    ui::RectTransform::of(sv->node())->stretch(40, 0, 40, HelpUi::kHeaderH);
    sv->getComponent<ui::Image>()->color = Color(1, 1, 1, 0);
    listScrollRect_ = sv;
    list_ = sv->node()->addComponent<ui::RecyclingList>();
    list_->spacing = 24;
    list_->paddingTop = 20;
    list_->paddingBottom = 40;
    // The width is copied into the templates, so making a row later does not depend on the panel.
    const float w = rowWidth_;
    list_->addTemplate(FAQSearchTabScript::kTemplate, [w](Node* n) { return FAQSearchTabScript::build(n, w); });
    list_->addTemplate(FAQSectionHeaderScript::kTemplate, [w](Node* n) { return FAQSectionHeaderScript::build(n, w); });
    list_->addTemplate(FAQItemScript::kTemplate, [w](Node* n) { return FAQItemScript::build(n, w); });
    list_->addTemplate(FAQContactFooterScript::kTemplate, [w](Node* n) { return FAQContactFooterScript::build(n, w); });

    // The list and its rows keep these callbacks, so they hold a handle and check it instead of
    // trusting a bare pointer to the panel.
    engine::Handle<RightFAQ> self(this);
    // Connects a row once, when it is made; the binding further down refills it for each index it
    // is reused for. Callbacks are set before Init(), so they are in place when it runs. Section
    // headers have nothing to connect.
    list_->onRowCreated = [self](Node* row, const std::string&) {
        if (!self) return;
        if (auto* tab = row->getComponent<FAQSearchTabScript>()) {
            tab->search = [self](const std::string& k) {
                if (self) self->Search(k);
            };
            tab->setCategory = [self](int c) {
                if (self) self->SetCategory(c);
            };
            tab->Init();
        } else if (auto* item = row->getComponent<FAQItemScript>()) {
            // The row passes its index at each call, so a reused row gets the entry it stands for
            // now, not the one it was made for.
            item->getData = [self](int i) { return self ? self->GetData(i) : nullptr; };
            item->onItemSizeChanged = [self](int i, float h) {
                if (self) self->OnItemSizeChanged(i, h);
            };
            item->Init();
        } else if (auto* footer = row->getComponent<FAQContactFooterScript>()) {
            footer->Init();
        }
    };
    ui::RecyclingList::Source src;
    // An index outside the vector falls back to the question template, so the list always gets the
    // name of a registered one.
    src.templateFor = [self](int i) -> std::string {
        if (!self || i < 0 || i >= int(self->displayList_.size())) return FAQItemScript::kTemplate;
        switch (self->displayList_[size_t(i)].type) {
            case DisplayType::SearchTab: return FAQSearchTabScript::kTemplate;
            case DisplayType::SectionHeader: return FAQSectionHeaderScript::kTemplate;
            case DisplayType::ContactFooter: return FAQContactFooterScript::kTemplate;
            case DisplayType::FAQ: break;
        }
        return FAQItemScript::kTemplate;
    };
    src.heightFor = [self](int i) { return self ? self->heightFor(i) : 100.f; };
    src.bind = [self](Node* row, int i) {
        if (!self || i < 0 || i >= int(self->displayList_.size())) return;
        const DisplayItem& d = self->displayList_[size_t(i)];
        switch (d.type) {
            case DisplayType::SearchTab:
                // The row may have been reused or made anew, so the current keyword and category
                // are handed to it at each binding.
                row->getComponent<FAQSearchTabScript>()->SetItemData(self->curKeyword_, self->curCategory_, i);
                break;
            case DisplayType::SectionHeader:
                row->getComponent<FAQSectionHeaderScript>()->SetTitle(L::get(d.headerTerm));
                break;
            case DisplayType::FAQ:
                row->getComponent<FAQItemScript>()->SetItemData(d.faqData, i, self->curKeyword_);
                break;
            case DisplayType::ContactFooter:
                row->getComponent<FAQContactFooterScript>()->SetNoSearch(self->hasNoSearchResult_);
                break;
        }
    };
    // displayList_ is still empty here; the list learns its count in RefreshListView().
    list_->setSource(src);


    // Anchored to the bottom right corner, then moved 110 inwards and 140 up. It starts hidden,
    // and UpdateToTopVisibility() decides from then on.
    ui::Button* top = HelpUi::roundButton(root, "ToTopButton", "help/ToTop", 150);
    auto* rt = ui::RectTransform::of(top->node());
    rt->setAnchors({1, 0}, {1, 0});
    rt->anchoredPosition = {-110, 140};
    top->onClick.add([self] {
        if (self) self->ScrollToTop();
    });
    toTopBtn_ = top->node();
    toTopBtn_->setActive(false);
}

void RightFAQ::awake() { me = this; }

// The tween's completion uses `this`, so it must be stopped before the panel goes.
void RightFAQ::onDestroy() {
    scrollTween_.kill();
    if (me == this) me = nullptr;
}

void RightFAQ::onDisable() { scrollTween_.kill(); }

void RightFAQ::start() {
    // The measuring row is never shown; it is made while the panel is active,
    // so its labels wake with their line rules as the shown rows do.
    Node* spare = ui::UiFactory::node(node(), "MeasureRow");
    measure_ = FAQItemScript::build(spare, rowWidth_)->getComponent<FAQItemScript>();
    spare->setActive(false);
    // The language is applied once, here; later searches and category choices filter this same
    // list.
    allFaqList_ = FAQDisplayList::ForLanguage(FAQItemData::BuildData(), L::currentLanguage());
    BuildDisplayList();
    RefreshListView();
}

// heights_ is keyed by list index, and after a rebuild index 5 may be another question, so no old
// height may survive.
void RightFAQ::BuildDisplayList() {
    auto rows = FAQDisplayList::Build(allFaqList_, curKeyword_, curCategory_);
    displayList_ = std::move(rows.items);
    hasNoSearchResult_ = rows.hasNoSearchResult;
    heights_.clear();
}

// The count comes first, so the list never works with more rows than displayList_ has. A new
// filter can give the same count with other questions, so the sizes are reset and the visible rows
// refreshed as well.
void RightFAQ::RefreshListView() {
    list_->setCount(int(displayList_.size()));
    list_->jumpTo(0);
    list_->resetSizes();
    list_->refreshVisible();
    UpdateToTopVisibility();
}

// Search, header and footer rows have fixed heights. Questions depend on their text and on being
// open or closed, so they are looked up in heights_ and measured only when missing.
float RightFAQ::heightFor(int i) {
    if (i < 0 || i >= int(displayList_.size())) return 100;
    const DisplayItem& d = displayList_[size_t(i)];
    switch (d.type) {
        case DisplayType::SearchTab: return FAQSearchTabScript::kHeight;
        case DisplayType::SectionHeader: return FAQSectionHeaderScript::kHeight;
        case DisplayType::ContactFooter: return FAQContactFooterScript::kHeight;
        case DisplayType::FAQ: break;
    }
    if (auto it = heights_.find(i); it != heights_.end()) return it->second;
    // A row not in sight yet: measured once from its texts.
    measure_->itemIndex = -1;
    measure_->SetItemData(d.faqData, -1, curKeyword_);
    // A question without data is measured as collapsed.
    const float h = d.faqData && d.faqData->isExpanded ? measure_->LayoutExpandedAndMeasure()
                                                       : measure_->MeasureCollapsedHeight();
    heights_[i] = h;
    return h;
}

// Row 0 is taken to be the search row. The result is null when the list has no row for it at the
// moment, so callers must check.
FAQSearchTabScript* RightFAQ::searchTab() const {
    Node* row = list_ ? list_->rowFor(0) : nullptr;
    return row ? row->getComponent<FAQSearchTabScript>() : nullptr;
}

// A keyword searches across categories: with category 2 chosen, a non-empty keyword sets it back
// to 0 and tells the chips. An empty keyword leaves the category alone.
void RightFAQ::Search(const std::string& keyword) {
    curKeyword_ = FAQDisplayList::Trim(keyword);
    if (!curKeyword_.empty() && curCategory_ != 0) {
        curCategory_ = 0;
        NotifySearchTabCategoryReset();
    }
    BuildDisplayList();
    RefreshListView();
}

// The counterpart of Search(): choosing a category drops the keyword, so a keyword and a category
// other than 0 are never in force together.
void RightFAQ::SetCategory(int category) {
    curCategory_ = category;
    curKeyword_.clear();
    BuildDisplayList();
    RefreshListView();
}

std::shared_ptr<FAQData> RightFAQ::GetData(int listIndex) const {
    if (listIndex < 0 || listIndex >= int(displayList_.size())) return nullptr;
    const DisplayItem& d = displayList_[size_t(listIndex)];
    return d.type == DisplayType::FAQ ? d.faqData : nullptr;
}

// Differences under 0.01 are ignored, so a row repeating its height causes no new layout: with 180
// stored, 180.004 is dropped, while 186 is stored. It is stored before the list is told, so
// heightFor() already answers with the new value.
void RightFAQ::OnItemSizeChanged(int listIndex, float height) {
    if (listIndex < 0 || listIndex >= int(displayList_.size())) return;
    auto it = heights_.find(listIndex);
    if (it != heights_.end() && std::abs(it->second - height) < 0.01f) return;
    heights_[listIndex] = height;
    list_->sizeChanged(listIndex);
}

void RightFAQ::NotifySearchTabCategoryReset() {
    if (FAQSearchTabScript* tab = searchTab()) tab->SelectCategoryToggle(0);
}

// Called every frame, so the button's state is compared first and set only when it changes. Both
// conditions must hold: content taller than the view, and a scroll beyond the threshold.
void RightFAQ::UpdateToTopVisibility() {
    if (!toTopBtn_ || !listScrollRect_ || !listScrollRect_->content) return;
    const float viewH = listScrollRect_->viewBounds().height;
    const bool show = listScrollRect_->contentBounds().height > viewH && scrolled() > TopScrollThreshold;
    if (toTopBtn_->activeSelf() != show) toTopBtn_->setActive(show);
}

// If the content's top is 320 above the view's top and row 0 begins at 20, the result is 300. It
// is negative while the padding above row 0 is in sight, which keeps the button hidden.
float RightFAQ::scrolled() const {
    // How far the list has moved up from its first row at the view's top edge
    // (where jumping to row 0 puts it, the padding above it out of sight).
    return listScrollRect_->contentBounds().yMax() - listScrollRect_->viewBounds().yMax() - list_->rowTop(0);
}

void RightFAQ::lateUpdate() { UpdateToTopVisibility(); }

void RightFAQ::ScrollToTop() {
    SoundService::get().playClick();
    if (!listScrollRect_ || !listScrollRect_->content) return;
    // An earlier run is stopped first, or two tweens would move the content at once; the view's
    // own movement is stopped here and at each step for the same reason.
    scrollTween_.kill();
    listScrollRect_->stopMovement();
    ui::RectTransform* content = listScrollRect_->content.get();
    engine::Handle<ui::ScrollView> view(listScrollRect_);
    // The target is the present position less the distance scrolled: at y 900 with 880 scrolled,
    // the content glides to 20.
    scrollTween_ = tween(ui::tweenAnchoredY(content, content->anchoredPosition.y - scrolled(), ScrollToTopDuration))
                       .setEase(engine::Ease::OutCubic)
                       .onUpdate([view] {
                           if (view) view->stopMovement();
                       })
                       .onComplete([this] {
                           // The target was worked out when the tween began, and row heights may
                           // change on the way, so the jump settles the list exactly on row 0.
                           list_->jumpTo(0);
                           UpdateToTopVisibility();
                           scrollTween_ = {};
                       });
}
