/*
 * Lays out a spelling question as rows of letter cells above a pad of letter keys, and runs the
 * typing. SetUp must come before any key press: it recycles the old cells, fills the rows and
 * starts a new SpellingAnswer. A key press then goes to SpellCharButtonDo, which writes the next
 * blank and checks the answer once the last one is filled, while BackDo undoes one letter, also
 * after a check. Key j stands for letter j of the answer's buttons, and entry i of
 * Char_UpperQuestionList for blank i, so these orders must stay in step.
 */
#include "app/learning/SpellingQuestion.h"

#include <algorithm>

#include "app/learning/Char_UpperQuestion.h"
#include "app/learning/SpellingRules.h"
#include "app/sound/SoundService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Handle;
using engine::Node;
namespace ui = engine::ui;
using engine::utf8::toUtf32;
using engine::utf8::toUtf8;

namespace {
constexpr float kKey = 112;
constexpr float kKeyGap = 14;
constexpr float kRowHeight = Char_UpperQuestion::kSize.y + 10;
constexpr float kWordGap = 36;

std::string letterOf(char32_t c) { return toUtf8(std::u32string(1, c)); }
}  // namespace

// Makes the fixed frame only: word area, cell pool, key grid, back key and blocker. Rows, cells
// and keys are added by SetUp as a question needs them.
SpellingQuestion* SpellingQuestion::build(Node* parent, float width) {
    Node* root = ui::UiFactory::node(parent, "SpellingQuestion");
    auto* rt = ui::RectTransform::of(root);
    rt->sizeDelta = {width, 0};
    auto* column = root->addComponent<ui::VerticalLayoutGroup>();
    column->spacing = 40;
    column->childAlignH = ui::HAlign::Center;
    column->controlChildHeight = true;
    auto* fit = root->addComponent<ui::ContentSizeFitter>();
    // The root starts with height 0 and takes its height from the column's content, so it grows
    // with the number of rows and keys.
    fit->verticalFit = ui::ContentSizeFitter::Fit::PreferredSize;
    auto* q = root->addComponent<SpellingQuestion>();
    q->width_ = width;

    q->Trans_UpperWords = ui::UiFactory::node(root, "Trans_UpperWords");
    ui::RectTransform::of(q->Trans_UpperWords)->sizeDelta = {width, 0};
    // The words of a phrase run on like text, wrapping where the width ends.
    auto* words = q->Trans_UpperWords->addComponent<ui::FlowLayoutGroup>();
    words->spacing = kWordGap;
    words->rowSpacing = 6;
    words->childAlignH = ui::HAlign::Center;

    q->PoolingTrans = ui::UiFactory::node(root, "PoolingTrans");
    // Parked cells must neither take room in the column nor be drawn, so the pool is left out of
    // the layout and kept inactive.
    q->PoolingTrans->addComponent<ui::LayoutElement>()->ignoreLayout = true;
    q->PoolingTrans->setActive(false);

    // The keys with the back key beside them, and the blocker over both.
    Node* pad = ui::UiFactory::node(root, "Keys");
    ui::RectTransform::of(pad)->sizeDelta = {width, 0};
    auto* padColumn = pad->addComponent<ui::VerticalLayoutGroup>();
    padColumn->childAlignH = ui::HAlign::Center;
    padColumn->controlChildHeight = true;
    padColumn->spacing = kKeyGap;
    q->ButtonsTrans = ui::UiFactory::node(pad, "Buttons");
    ui::RectTransform::of(q->ButtonsTrans)->sizeDelta = {width, 0};
    auto* grid = q->ButtonsTrans->addComponent<ui::FlowLayoutGroup>();
    grid->spacing = kKeyGap;
    grid->rowSpacing = kKeyGap;
    grid->childAlignH = ui::HAlign::Center;

    Node* backRow = ui::UiFactory::node(pad, "BackRow");
    ui::RectTransform::of(backRow)->sizeDelta = {width, kKey};
    // The row has no layout group to measure its content, so it states its height itself for the
    // column that sets child heights.
    backRow->addComponent<ui::LayoutElement>()->preferredHeight = kKey;
    q->BackButton = ui::UiFactory::button(backRow, "BackButton", "", {200, kKey}, Color::white());
    if (auto* img = q->BackButton->getComponent<ui::Image>()) img->setSprite("learning/BackKey");
    ui::RectTransform::of(q->BackButton->node())->anchoredPosition = {width / 2 - 110, 0};
    ui::Image* retry = ui::UiFactory::image(q->BackButton->node(), "RetryMark", Color::white(), {64, 64});
    retry->setSprite("learning/RetryMark");
    retry->raycastTarget = false;
    ui::RectTransform::of(retry->node())->anchoredPosition = {-130, 0};
    q->GO_BackButtonTriangle = retry->node();
    q->GO_BackButtonTriangle->setActive(false);
    q->BackButton->node()->setActive(false);

    // The blocker is a child of the key grid alone. The back key sits in its own row outside it,
    // which fits BackDo working while the keys are blocked.
    q->BlockButtonImg = ui::UiFactory::image(q->ButtonsTrans, "BlockButtonImg", Color(0.96f, 0.95f, 0.91f), {width, 0});
    q->BlockButtonImg->cornerRadius = 28;
    // Without this the flow layout would place the blocker as one more key instead of leaving it
    // stretched over the grid.
    q->BlockButtonImg->node()->addComponent<ui::LayoutElement>()->ignoreLayout = true;
    ui::RectTransform::of(q->BlockButtonImg->node())->stretch(-10, -10, -10, -10);
    q->BlockButtonImg->node()->setActive(false);

    Handle<SpellingQuestion> self(q);
    q->BackButton->onClick.add([self] {
        if (self) self->BackDo();
    });
    return q;
}

// Rows are only ever added. SetUp switches off all of them and turns on the first ones it needs,
// so a short word after a long phrase reuses what is there.
void SpellingQuestion::ensureRows(int count) {
    while (int(rows.size()) < count) {
        Node* row = ui::UiFactory::node(Trans_UpperWords, "Row_" + std::to_string(rows.size()));
        ui::RectTransform::of(row)->sizeDelta = {width_, kRowHeight};
        auto* h = row->addComponent<ui::HorizontalLayoutGroup>();
        h->spacing = SpellingRules::kNormalSpacing;
        h->childAlignH = ui::HAlign::Center;
        h->childAlignV = ui::VAlign::Middle;
        row->addComponent<ui::LayoutElement>()->preferredHeight = kRowHeight;
        rows.push_back(row);
    }
}

// Adds keys up to the count and keeps the earlier ones. Each button sits in a holder of its own: a
// pressed key hides only the button, and the holder keeps its place so the other keys do not move.
void SpellingQuestion::ensureButtons(int count) {
    while (int(Char_AnswerButton_GO.size()) < count) {
        const int j = int(Char_AnswerButton_GO.size());
        Node* holder = ui::UiFactory::node(ButtonsTrans, "Key_" + std::to_string(j));
        ui::RectTransform::of(holder)->sizeDelta = {kKey, kKey};
        ui::Button* b = ui::UiFactory::button(holder, "Button", "", {kKey, kKey}, Color::white());
        if (auto* img = b->getComponent<ui::Image>()) img->setSprite("learning/LetterKey");
        ui::Label* text = b->node()->find("Text")->getComponent<ui::Label>();
        text->fontSize = 56;
        text->bold = true;
        // A letter is shown as it is, even a character that rich text would read as markup.
        text->richText = false;
        text->color = Color(0.17f, 0.20f, 0.18f);
        ui::RectTransform::of(text->node())->anchoredPosition = {0, 6};
        Handle<SpellingQuestion> self(this);
        // j is captured by value and matches the key's place in both key lists, so the same index
        // serves the press, the hidden button and the one Back frees.
        b->onClick.add([self, j] {
            SoundService::get().playEffect("type", 0.8f, 0.7f);
            if (self) self->SpellCharButtonDo(j);
        });
        Char_AnswerButton_GO.push_back(b);
        Char_AnswerButton_Text.push_back(text);
    }
    // The blocker stays over every key.
    BlockButtonImg->node()->setSiblingIndex(int(ButtonsTrans->childCount()) - 1);
}

// Takes the cell that has waited longest in the pool and builds a new one only when the pool is
// empty. The cell keeps its old look until the caller sets it up.
Char_UpperQuestion* SpellingQuestion::takeCell(Node* row) {
    Char_UpperQuestion* c = nullptr;
    if (!RecycleQueue.empty()) {
        c = RecycleQueue.front();
        RecycleQueue.pop_front();
        c->node()->setParent(row);
    } else {
        c = Char_UpperQuestion::build(row);
    }
    c->node()->setActive(true);
    return c;
}

// Replaces the question that is showing. The order matters: the old cells go back to the pool
// before new ones are taken, and the layout is rebuilt last, when rows and keys have their final
// content.
void SpellingQuestion::SetUp(const std::string& word, const std::string& mask, const std::u32string& table) {
    // The list points at cells that are about to be recycled, so it is emptied before they change
    // hands.
    Char_UpperQuestionList.clear();
    OpenOrCloseBlockButton(false, false);
    for (Node* row : rows) {
        row->setActive(false);
        // Moving a cell to the pool takes it out of the row, so the walk runs from the last child
        // down and the indices still to come stay valid.
        for (int i = int(row->childCount()) - 1; i >= 0; --i) {
            Node* cell = row->child(size_t(i));
            cell->setParent(PoolingTrans);
            if (auto* c = cell->getComponent<Char_UpperQuestion>()) RecycleQueue.push_back(c);
        }
    }

    const SpellingRules::Layout layout = SpellingRules::Build(toUtf32(word), toUtf32(mask));
    ensureRows(int(layout.rows.size()));
    bool first = true;
    for (size_t r = 0; r < layout.rows.size(); ++r) {
        Node* row = rows[r];
        row->setActive(true);
        const int cells = int(layout.rows[r].size());
        const float spacing = SpellingRules::RowSpacing(cells);
        row->getComponent<ui::HorizontalLayoutGroup>()->spacing = spacing;
        // Cell widths plus the gaps between them: five cells make five widths and four gaps. The
        // flow layout needs this width to decide where the rows wrap.
        const float w = float(cells) * Char_UpperQuestion::kSize.x + float(cells - 1) * spacing;
        row->getComponent<ui::LayoutElement>()->preferredWidth = w;
        ui::RectTransform::of(row)->sizeDelta = {w, kRowHeight};
        for (const SpellingRules::Cell& cell : layout.rows[r]) {
            Char_UpperQuestion* c = takeCell(row);
            const std::string letter = letterOf(cell.letter);
            c->Initialize(letter);
            // A given letter is drawn at once and stays out of Char_UpperQuestionList, which holds
            // blanks only. In a word with its second and fourth letters blank, those cells become
            // entries 0 and 1.
            if (!cell.blank) {
                c->SetNormalText(letter);
                continue;
            }
            c->SetHintText(letter);
            // Only the first blank of the whole question waits for input, not the first of each
            // row.
            if (first)
                c->SetWaitingText();
            else
                c->SetUnAnsweredText();
            first = false;
            Char_UpperQuestionList.push_back(c);
        }
    }

    // Nothing to type needs no keys.
    answer_ = SpellingAnswer(layout.answer, layout.answer.empty() ? std::u32string()
                                                                  : SpellingRules::ButtonLetters(layout.answer, table));
    const std::u32string& letters = answer_.buttons();
    ensureButtons(int(letters.size()));
    // Goes over every key built so far, not just the ones in use: buttons hidden by earlier
    // presses come back, and the holders beyond this question's letters are switched off.
    for (size_t m = 0; m < Char_AnswerButton_GO.size(); ++m) {
        ui::Button* b = Char_AnswerButton_GO[m];
        b->node()->setActive(true);
        const bool used = m < letters.size();
        b->node()->parent()->setActive(used);
        Char_AnswerButton_Text[m]->setText(used ? letterOf(letters[m]) : std::string());
        LocaleFontApplier::ApplyFont(Char_AnswerButton_Text[m]);
    }
    ShowBackButton(false);
    // A question on one line sits in the middle; one that wraps reads from the left.
    auto* words = Trans_UpperWords->getComponent<ui::FlowLayoutGroup>();
    words->childAlignH = words->preferredSize().y < 200 ? ui::HAlign::Center : ui::HAlign::Left;
    if (auto* rt = ui::RectTransform::of(node())) ui::LayoutRebuilder::forceRebuildLayoutImmediate(rt);
}

// Reads the blocker's own switch, so hiding the whole question does not count as blocked.
bool SpellingQuestion::blocked() const { return BlockButtonImg && BlockButtonImg->node()->activeSelf(); }

// A press that is blocked or that the answer refuses changes nothing on screen.
void SpellingQuestion::SpellCharButtonDo(int j) {
    if (blocked() || !answer_.Press(j)) return;
    ShowBackButton(true);
    // Press has already moved current() on, so the blank just filled is one behind: after the
    // first letter current() is 1 and i is 0.
    const int i = answer_.current() - 1;
    Char_AnswerButton_GO[size_t(j)]->node()->setActive(false);
    Char_UpperQuestion* cell = Char_UpperQuestionList[size_t(i)];
    cell->SetCharText(letterOf(answer_.typedAt(i)));
    cell->SetAnswered_UnAnsweredTextColor();
    if (!answer_.filled())
        Char_UpperQuestionList[size_t(i + 1)]->SetWaitingText();
    else
        CheckAnswer();
}

// Takes back one letter. It does not ask blocked(), since it is also the way out of a checked
// answer, and it lifts the blocker itself.
void SpellingQuestion::BackDo() {
    // Both are read before Back() shortens the typed letters, because the cells to repaint depend
    // on the state before the undo.
    const int before = answer_.current();
    const bool wasFilled = answer_.filled();
    const int j = answer_.Back();
    if (j < 0) return;
    SoundService::get().playEffect("dot2", 1);
    if (answer_.current() == 0) ShowBackButton(false);
    OpenOrCloseBlockButton(false, false);
    Char_AnswerButton_GO[size_t(j)]->node()->setActive(true);
    // With three blanks and two letters typed, before is 2: cell 2 stops waiting and cell 1 waits
    // again. From a full answer before would be 3, past the last cell, so that case has its own
    // branch.
    if (!wasFilled) {
        Char_UpperQuestionList[size_t(before)]->SetUnAnsweredText();
        Char_UpperQuestionList[size_t(before - 1)]->SetWaitingText();
    } else {
        // Undoing a checked answer: the letters kept lose the wrong colour.
        for (int i = 0; i + 1 < answer_.blanks(); ++i) Char_UpperQuestionList[size_t(i)]->SetAnsweredText(letterOf(answer_.typedAt(i)));
        Char_UpperQuestionList.back()->SetWaitingText();
    }
    // Called last, so the listener finds keys and cells already updated; the flag tells it that a
    // checked answer was reopened.
    if (onBack) onBack(wasFilled);
}

// Colours the wrong blanks and hands the verdict to the listener. It does not raise the blocker,
// but a full answer already refuses further letters until Back.
void SpellingQuestion::CheckAnswer() {
    const std::vector<bool> wrong = answer_.Wrong();
    for (size_t i = 0; i < wrong.size() && i < Char_UpperQuestionList.size(); ++i)
        if (wrong[i]) Char_UpperQuestionList[i]->SetWrongText();
    if (onChecked) onChecked(answer_.Right());
}

void SpellingQuestion::ShowOrHideHint(bool isShow) {
    for (Char_UpperQuestion* c : Char_UpperQuestionList) c->ShowOrHideHint(isShow);
}

// The retry mark shows only together with the blocker, so closing hides both whatever retry says.
void SpellingQuestion::OpenOrCloseBlockButton(bool is_open, bool retry) {
    if (GO_BackButtonTriangle) GO_BackButtonTriangle->setActive(is_open && retry);
    if (!BlockButtonImg) return;
    BlockButtonImg->color.a = 0.3f;
    BlockButtonImg->node()->setActive(is_open);
}

void SpellingQuestion::ShowBackButton(bool on) {
    if (BackButton) BackButton->node()->setActive(on);
}

// Gives one string per active row, in row order, with "_" for a cell whose letter is empty: cells
// c, empty, t read "c_t".
std::vector<std::string> SpellingQuestion::shownRows() const {
    std::vector<std::string> out;
    for (Node* row : rows) {
        if (!row->activeSelf()) continue;
        std::string s;
        for (size_t i = 0; i < row->childCount(); ++i) {
            auto* c = row->child(i)->getComponent<Char_UpperQuestion>();
            const std::string l = c ? c->letter() : std::string();
            s += l.empty() ? "_" : l;
        }
        out.push_back(s);
    }
    return out;
}
