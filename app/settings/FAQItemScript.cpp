/*
 * Shows one help entry as a row that opens and closes, and reports its height so the list can make
 * room. build creates the parts, Init attaches the taps, and SetItemData fills the row for an
 * entry, which may happen many times as rows are reused. Each change of state goes through
 * SetExpanded, which stores it in the bound entry, measures the final height and then either jumps
 * there or animates. Measuring and placing are separate methods that walk the same blocks in the
 * same order, so a change to one needs the same change in the other.
 */
#include "app/settings/FAQItemScript.h"

#include <algorithm>
#include <utility>

#include "app/settings/FAQTextUtil.h"
#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
const Color kBody(0.38f, 0.34f, 0.28f);
const Color kLeaf(0.30f, 0.62f, 0.36f);
constexpr float kPad = 34;
constexpr float kGap = 26;
constexpr float kQuestionSize = 46;
constexpr float kAnswerSize = 40;
constexpr float kButtonH = 120;
constexpr float kPosLine = 74;
constexpr float kMinClosed = 150;

// The parts of speech the word cards use, with the term naming each.
constexpr std::pair<const char*, const char*> kParts[] = {
    {"n.", "FAQ/Pos_n"},     {"v.", "FAQ/Pos_v"},       {"adj.", "FAQ/Pos_adj"}, {"adv.", "FAQ/Pos_adv"},
    {"prep.", "FAQ/Pos_prep"}, {"conj.", "FAQ/Pos_conj"}, {"pron.", "FAQ/Pos_pron"}, {"int.", "FAQ/Pos_int"},
    {"num.", "FAQ/Pos_num"}, {"aux.", "FAQ/Pos_aux"},   {"det.", "FAQ/Pos_det"}, {"art.", "FAQ/Pos_art"},
    {"phr.", "FAQ/Pos_phr"},
};
constexpr int kPartCount = int(std::size(kParts));

// Stretches a label across the parent's top edge with an inset on each side. With left 40 and
// right 150 the width shrinks by 190 and the centre moves 55 to the left, which leaves exactly
// those margins. The height of 60 holds only until placeTop sets the measured one.
ui::Label* textAt(Node* parent, const std::string& name, float size, Color color, float left, float right) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, color);
    auto* rt = l->rectTransform();
    rt->setAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {-(left + right), 60};
    rt->anchoredPosition = {(left - right) / 2, 0};
    l->vAlign = ui::VAlign::Top;
    l->wordWrap = true;
    l->lineSpacing = 1.25f;
    l->node()->addComponent<TextFit>();  // closing marks kept off a line's start
    l->raycastTarget = false;
    return l;
}

// Takes a distance down from the parent's top; y grows upward, hence the minus. The x position and
// width stay as they were, so the insets from textAt survive.
void placeTop(Node* n, float top, float height) {
    auto* rt = ui::RectTransform::of(n);
    rt->anchoredPosition.y = -top;
    rt->sizeDelta.y = height;
}

// The floor of 1.3 times the font size keeps room for one line even when the label is empty.
float heightOf(const ui::Label* l, float width) { return std::max(l->fontSize * 1.3f, l->preferredHeightForWidth(width)); }
}  // namespace

Node* FAQItemScript::build(Node* parent, float width) {
    ui::Image* bg = ui::UiFactory::image(parent, kTemplate, Color::white(), {width, kMinClosed});
    bg->cornerRadius = 30;
    auto* row = bg->node()->addComponent<FAQItemScript>();
    // Must be set before the layout at the end of build, since every text height is measured
    // against it.
    row->width = width;

    // The whole question header is the toggle.
    ui::Image* head = ui::UiFactory::image(bg->node(), "Header", Color::clear(), {width, kMinClosed});
    ui::RectTransform::of(head->node())->setAnchors({0, 1}, {1, 1});
    ui::RectTransform::of(head->node())->pivot = {0.5f, 1};
    // The anchors span the row, so a width of 0 here means the same width as the row.
    ui::RectTransform::of(head->node())->sizeDelta = {0, kMinClosed};
    row->toggleButton = head->node()->addComponent<ui::Button>();
    row->questionText = textAt(head->node(), "QuestionText", kQuestionSize, kInk, kPad + 6, 150);
    row->questionText->bold = true;
    ui::Image* arrow = ui::UiFactory::image(head->node(), "Arrow", Color::white(), {72, 72});
    arrow->setSprite("help/Chevron");
    arrow->raycastTarget = false;
    arrow->rectTransform()->setAnchors({1, 1}, {1, 1});
    arrow->rectTransform()->anchoredPosition = {-80, -kMinClosed / 2};
    row->arrowIcon = arrow->node();

    row->answerText = textAt(bg->node(), "AnswerText", kAnswerSize, kBody, kPad + 6, kPad + 6);
    row->answerGO = row->answerText->node();

    ui::Button* action = ui::UiFactory::button(bg->node(), "ActionButton", "", {560, kButtonH}, kLeaf);
    action->node()->getComponent<ui::Image>()->cornerRadius = kButtonH / 2;
    auto* art = ui::RectTransform::of(action->node());
    art->setAnchors({0.5f, 1}, {0.5f, 1});
    art->pivot = {0.5f, 1};
    row->actionButton = action;
    row->actionButtonGO = action->node();
    // The label is kept because each bound entry brings its own button text.
    row->actionButtonLabel = action->node()->find("Text")->getComponent<ui::Label>();
    row->actionButtonLabel->color = Color::white();
    row->actionButtonLabel->bold = true;
    row->actionButtonLabel->fontSize = 42;

    row->supplementaryText = textAt(bg->node(), "SupplementaryText", 36, kBody, kPad + 6, kPad + 6);
    row->supplementaryTextGO = row->supplementaryText->node();

    // The parts-of-speech panel: two columns of "abbreviation  name".
    Node* pos = ui::UiFactory::node(bg->node(), "PosPanel");
    auto* prt = ui::RectTransform::of(pos);
    prt->setAnchors({0, 1}, {1, 1});
    prt->pivot = {0.5f, 1};
    prt->sizeDelta = {-2 * kPad, 100};
    for (int i = 0; i < kPartCount; ++i) {
        const float column = float(i % 2), line = float(i / 2);
        Node* cell = ui::UiFactory::node(pos, std::string("Pos_") + kParts[i].first);
        auto* crt = ui::RectTransform::of(cell);
        crt->setAnchors({column * 0.5f, 1}, {column * 0.5f + 0.5f, 1});
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, kPosLine};
        crt->anchoredPosition = {0, -line * kPosLine};
        ui::Label* abbr = ui::UiFactory::label(cell, "Abbr", kParts[i].first, 38, kLeaf);
        abbr->bold = true;
        // The abbreviations are the same English ones in every interface language; only the names
        // beside them are translated.
        abbr->language = "en";
        abbr->rectTransform()->setAnchors({0, 0}, {0, 1});
        abbr->rectTransform()->pivot = {0, 0.5f};
        abbr->rectTransform()->sizeDelta = {140, 0};
        abbr->rectTransform()->anchoredPosition = {10, 0};
        abbr->vAlign = ui::VAlign::Middle;
        ui::Label* name = ui::UiFactory::label(cell, "Name", engine::Localization::get(kParts[i].second), 38, kBody);
        // The abbreviation ends at 10 + 140 = 150, so the name starts 10 after it.
        name->rectTransform()->stretch(160, 0, 0, 0);
        name->vAlign = ui::VAlign::Middle;
        // The cell's height is fixed, so a long name shrinks from 38 down to 24 instead of
        // wrapping onto the next line's cell.
        name->autoSize = true;
        name->maxSize = 38;
        name->minSize = 24;
        name->wordWrap = false;
        for (ui::Label* l : {abbr, name}) l->raycastTarget = false;
    }
    row->pos_GO = pos;
    // Fonts go on before the first layout, because text heights depend on them.
    for (ui::Label* l : {row->questionText, row->answerText, row->supplementaryText, row->actionButtonLabel})
        LocaleFontApplier::ApplyFont(l);
    row->RebuildLayoutImmediate(false);
    return bg->node();
}

void FAQItemScript::Init() {
    if (initialised_) return;
    initialised_ = true;
    // The handle turns empty when the row is destroyed, so a late tap finds nothing to act on.
    engine::Handle<FAQItemScript> self(this);
    toggleButton->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        self->ToggleExpand();
    });
    actionButton->onClick.add([self] {
        if (!self) return;
        SoundService::get().playClick();
        // Read at the moment of the tap, so a reused row runs the action of the entry it shows
        // now, without attaching the handler again.
        if (self->currentAction) self->currentAction();
    });
}

// Asks the list each time instead of keeping a pointer; null when no getData is set or the list
// has no entry for this index.
std::shared_ptr<FAQData> FAQItemScript::bound() const { return getData ? getData(itemIndex) : nullptr; }

void FAQItemScript::SetItemData(const std::shared_ptr<FAQData>& data, int index, const std::string& keyword) {
    // Set before anything else, because SetExpanded finds the entry and reports the height through
    // it. With null data only the index changes and the old texts stay.
    itemIndex = index;
    if (!data) return;
    // Only the question is coloured; a keyword found just in the answer leaves no mark.
    questionText->setText(FAQTextUtil::Highlight(data->question, keyword, HighlightHex));
    answerText->setText(data->answer);
    currentAction = data->action;
    usePos = data->usePosPanel;
    hasAction = bool(data->action);
    actionButtonLabel->setText(hasAction ? data->actionButtonText : std::string());
    hasSupplementaryText = !data->supplementaryText.empty();
    supplementaryText->setText(data->supplementaryText);
    // Comes after all texts and flags, since it measures them. Without animation it also stops a
    // movement still running for the row's previous entry.
    SetExpanded(data->isExpanded, false);
}

// Rounds up so an odd last part gets its own line: 13 parts make 7 lines, 7 × 74 = 518.
float FAQItemScript::posHeight() const { return float((kPartCount + 1) / 2) * kPosLine; }

float FAQItemScript::MeasureCollapsedHeight() const {
    // The same insets as the question label has, 40 on the left and 150 for the arrow: a row 1000
    // wide wraps its question at 810.
    const float textWidth = width - (kPad + 6) - 150;
    return std::max(kMinClosed, heightOf(questionText, textWidth) + 2 * kPad);
}

float FAQItemScript::LayoutExpandedAndMeasure() const {
    const float textWidth = width - 2 * (kPad + 6);
    float h = MeasureCollapsedHeight();
    if (usePos) h += posHeight() + kGap;
    else h += heightOf(answerText, textWidth) + kGap;
    if (hasAction) h += kButtonH + kGap;
    if (hasSupplementaryText) h += heightOf(supplementaryText, textWidth) + kGap;
    // Each block has already added a gap below itself, so the space under the last one is 26 + 34
    // - 13 = 47. A closed height of 150 with an answer of 200 gives 150 + 226 + 21 = 397.
    return h + kPad - kGap / 2;
}

// Places the header in both states, then stacks the visible blocks below it. It neither resizes
// the row nor tells the list; SetExpanded does the telling.
void FAQItemScript::RebuildLayoutImmediate(bool s) {
    const float textWidth = width - 2 * (kPad + 6);
    const float closed = MeasureCollapsedHeight();
    placeTop(toggleButton->node(), 0, closed);
    placeTop(questionText->node(), kPad, closed - 2 * kPad);
    ui::RectTransform::of(arrowIcon)->anchoredPosition.y = -closed / 2;
    // The panel takes the answer's place, so the two are never active together.
    answerGO->setActive(s && !usePos);
    actionButtonGO->setActive(s && hasAction);
    supplementaryTextGO->setActive(s && hasSupplementaryText);
    pos_GO->setActive(s && usePos);
    // The running top edge of the next block; a hidden block does not move it, so no hole is left.
    float top = closed;
    if (s && usePos) {
        placeTop(pos_GO, top, posHeight());
        top += posHeight() + kGap;
    } else if (s) {
        const float h = heightOf(answerText, textWidth);
        placeTop(answerGO, top, h);
        top += h + kGap;
    }
    if (s && hasAction) {
        placeTop(actionButtonGO, top, kButtonH);
        top += kButtonH + kGap;
    }
    if (s && hasSupplementaryText) placeTop(supplementaryTextGO, top, heightOf(supplementaryText, textWidth));
}

void FAQItemScript::SetExpanded(bool expanded, bool animate) {
    // Stored first, so the entry holds its new state even if the row is reused before the
    // animation ends.
    if (auto data = bound()) data->isExpanded = expanded;
    // Two height animations at once would send the list competing sizes, so the old ones stop
    // before new ones start.
    heightTween.kill();
    arrowTween.kill();
    const float end = expanded ? LayoutExpandedAndMeasure() : MeasureCollapsedHeight();
    if (!animate) {
        RebuildLayoutImmediate(expanded);
        arrowIcon->localRotationZ = expanded ? 180.f : 0.f;
        shownHeight_ = end;
        if (onItemSizeChanged) onItemSizeChanged(itemIndex, end);
        return;
    }
    // The content stays laid out open while the row grows or shrinks; a
    // closing row hides it once it is closed.
    const float start = shownHeight_ > 0 ? shownHeight_ : ui::RectTransform::of(node())->size().y;
    RebuildLayoutImmediate(true);
    engine::Handle<FAQItemScript> self(this);
    // Steps keep reporting for the row index the animation began with.
    const int index = itemIndex;
    heightTween = tween(engine::TweenManager::get().value(start, end, animDuration, [self, index](float h) {
                            if (!self) return;
                            self->shownHeight_ = h;
                            if (self->onItemSizeChanged) self->onItemSizeChanged(index, h);
                        }))
                      .setEase(engine::Ease::OutCubic)
                      .onComplete([this, expanded, end, index] {
                          // When closing, this is where the content is finally hidden; when
                          // opening, it repeats the open layout.
                          RebuildLayoutImmediate(expanded);
                          shownHeight_ = end;
                          if (onItemSizeChanged) onItemSizeChanged(index, end);
                      });
    // The getter supplies the current angle, so a turn cut short goes on from where it stopped.
    arrowTween = tween(engine::TweenManager::get().to([n = engine::Handle<Node>(arrowIcon)] { return n ? n->localRotationZ : 0.f; },
                                                      [n = engine::Handle<Node>(arrowIcon)](float z) {
                                                          if (n) n->localRotationZ = z;
                                                      },
                                                      expanded ? 180.f : 0.f, animDuration))
                     .setEase(engine::Ease::OutCubic);
}

void FAQItemScript::ToggleExpand() {
    auto data = bound();
    if (!data) return;
    // The new state is the opposite of the entry's, not of what the row happens to show.
    SetExpanded(!data->isExpanded, true);
}
