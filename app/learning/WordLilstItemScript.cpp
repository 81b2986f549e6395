/*
 * Builds a word row and keeps its look in step with one word record. The build step creates the
 * labels, speaker, star, outline and covers once and wires their taps; binding a word then refills
 * all of them at once. The row holds only a pointer to the record, which must stay alive while it
 * is bound. Cover state lives in the record's two flags, so a tap flips a flag and redraws from
 * it, and binding the same record again restores it. Outline choice and cover scales come from
 * WordRowLook.
 */
#include "app/learning/WordLilstItemScript.h"

#include "app/core/Data_EnglishContent.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/sound/SoundService.h"
#include "app/learning/WordRowLook.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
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

Color rgba(uint32_t c) {
    // Unpacks red from the top byte down to alpha in the lowest: 0xFF000080 gives 1, 0, 0 and
    // about 0.5.
    return Color(float((c >> 24) & 0xFF) / 255.f, float((c >> 16) & 0xFF) / 255.f, float((c >> 8) & 0xFF) / 255.f,
                 float(c & 0xFF) / 255.f);
}

// Rows take the list's width: texts keep to the left edge, the speaker and
// the star to the right one.
void place(Node* n, float anchorX, engine::Vec2 pos) {
    auto* rt = ui::RectTransform::of(n);
    // Both anchors share one point at mid-height, so the node keeps its own size, and x counts
    // from that edge: with anchorX 1, -230 lies 230 inside the right edge.
    rt->setAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    rt->anchoredPosition = pos;
}

ui::Label* rowLabel(Node* parent, const std::string& name, float size, Color color, float left, float y, float width) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, color);
    l->rectTransform()->sizeDelta = {width, size * 1.5f};
    // The position is that of the label's centre, so half the width is added: left 40 and width
    // 600 give x 340.
    place(l->node(), 0, {left + width / 2, y});
    l->vAlign = ui::VAlign::Middle;
    l->wordWrap = false;
    // Long text stays on one line and shrinks instead, down to 60 percent of its size: 52 can fall
    // to 31.2.
    l->autoSize = true;
    l->maxSize = size;
    l->minSize = size * 0.6f;
    l->raycastTarget = false;
    return l;
}

// A cover over a text: its tap area and the white sheet that hides the text.
Node* cover(Node* parent, const std::string& name, float left, float y, engine::Vec2 size) {
    // Alpha 0.01 leaves the tap area practically invisible while the image still takes taps, also
    // when the sheet is folded away.
    ui::Image* button = ui::UiFactory::image(parent, name, Color(1, 1, 1, 0.01f), size);
    place(button->node(), 0, {left + size.x / 2, y});
    button->node()->addComponent<ui::Button>();
    ui::Image* sheet = ui::UiFactory::image(button->node(), "whiteCover", Color(0.96f, 0.94f, 0.88f), size);
    sheet->raycastTarget = false;
    sheet->cornerRadius = 16;
    // With its pivot on the left edge, the sheet folds towards the left when its x scale goes to
    // 0. The shift by half the width, -300 for a 600 wide cover, brings that edge back to the
    // button's left side.
    sheet->rectTransform()->pivot = {0, 0.5f};
    sheet->rectTransform()->anchoredPosition = {-size.x / 2, 0};
    // The sign that a tap shows what the sheet hides.
    ui::Image* eye = ui::UiFactory::image(sheet->node(), "eyeIcon", Color::white(), {52, 52});
    eye->setSprite("words/CoverEye");
    eye->raycastTarget = false;
    eye->rectTransform()->anchoredPosition = {size.x / 2 - 40, 0};
    return button->node();
}
}  // namespace

Node* WordLilstItemScript::build(Node* parent, float width) {
    ui::Image* bg = ui::UiFactory::image(parent, kTemplate, Color::white(), {width, kHeight - 16});
    bg->cornerRadius = 28;
    auto* row = bg->node()->addComponent<WordLilstItemScript>();
    auto* info = bg->node()->addComponent<ui::Button>();
    row->outline_ = ui::UiFactory::image(bg->node(), "WrongSignGO", Color::white());
    ui::RectTransform::of(row->outline_->node())->stretch(0, 8, 0, 8);
    row->outline_->cornerRadius = 28;
    row->outline_->raycastTarget = false;
    // The inset white panel leaves a ring of the outline's colour, 6 units wide. As a child of the
    // outline it disappears along with it.
    ui::Image* inner = ui::UiFactory::image(row->outline_->node(), "Inner", Color::white());
    ui::RectTransform::of(inner->node())->stretch(6, 6, 6, 6);
    inner->cornerRadius = 24;
    inner->raycastTarget = false;
    row->englishText_ = rowLabel(bg->node(), "EnglishText", 52, kInk, 40, 28, 600);
    row->englishText_->bold = true;
    // The part of speech spans 40 to 150 and the meaning starts at 160. The meaning's cover starts
    // there too, so the part of speech stays readable while the meaning is hidden.
    row->partText_ = rowLabel(bg->node(), "PartText", 32, Color(0.55f, 0.62f, 0.4f), 40, -40, 110);
    row->chineseText_ = rowLabel(bg->node(), "ChineseText", 38, Color(0.4f, 0.36f, 0.3f), 160, -40, 600);
    row->sound_ = SoundButtonView::build(bg->node(), "SoundButton");
    place(row->sound_->node(), 1, {-230, 0});
    row->alertSign_ = ui::UiFactory::label(bg->node(), "alertSign", "!", 44, Color(0.95f, 0.2f, 0.3f))->node();
    ui::RectTransform::of(row->alertSign_)->sizeDelta = {40, 60};
    place(row->alertSign_, 0, {18, 30});
    row->alertSign_->getComponent<ui::Label>()->raycastTarget = false;
    row->star_ = Check_Multiple_Script::build(bg->node(), "check_Multiple_Script", 110);
    place(row->star_->node(), 1, {-90, 0});
    row->englishCover_ = cover(bg->node(), "englishCoverButton", 40, 28, {600, 78});
    row->chineseCover_ = cover(bg->node(), "chineseCoverButton", 160, -40, {600, 60});
    // The tap handlers hold a handle rather than a bare pointer, so a call after the row is gone
    // does nothing.
    engine::Handle<WordLilstItemScript> self(row);
    row->englishCover_->getComponent<ui::Button>()->onClick.add([self] {
        if (self) self->tapCover(true);
    });
    row->chineseCover_->getComponent<ui::Button>()->onClick.add([self] {
        if (self) self->tapCover(false);
    });
    info->onClick.add([self] {
        // Needs both a bound word and a set callback, since calling an empty std::function throws.
        if (self && self->data_ && self->onTap) self->onTap(*self->data_);
    });
    return bg->node();
}

// Binds the row to a word and redraws every part from it. Null clears data_ and returns early,
// after which taps on the row and its covers have no effect.
void WordLilstItemScript::SetItemData(Data_EnglishContent* word, int /*index*/, int fromType) {
    data_ = word;
    fromWindowType = fromType;
    if (!word) return;
    englishText_->setText(word->word);
    chineseText_->setText(word->choice());
    partText_->setText(word->one_pos());
    sound_->InitData(*word, false, false);
    alertSign_->setActive(word->is_often_wrong());
    star_->Init(word);
    const WordRowLook::Outline o = WordRowLook::OutlineFor(*word);
    outline_->node()->setActive(o != WordRowLook::Outline::None);
    outline_->color = rgba(o == WordRowLook::Outline::Red ? WordRowLook::Colors_Red_Outline
                                                          : WordRowLook::Colors_Green_Outline);
    // Covers jump straight to the new word's state, so a rebound row doesn't play a fold that
    // belongs to its previous word.
    drawCovers(false);
}

// Uncovers both texts on screen only. The flags in the record stay as they are, so the next
// drawCovers call applies them again.
void WordLilstItemScript::RemoveCover() {
    for (Node* c : {englishCover_, chineseCover_}) {
        const auto look = WordRowLook::CoverFor(false);
        c->localScale.x = look.buttonScaleX;
        c->find("whiteCover")->localScale.x = look.coverScaleX;
    }
}

void WordLilstItemScript::drawCovers(bool animate) {
    if (!data_) return;
    const std::pair<Node*, bool> covers[2] = {{englishCover_, data_->english_cover_status},
                                               {chineseCover_, data_->chinese_cover_status}};
    for (const auto& [button, covered] : covers) {
        const auto look = WordRowLook::CoverFor(covered);
        Node* sheet = button->find("whiteCover");
        // Stops a fold still running from an earlier tap, which would otherwise go on changing the
        // scale set here.
        engine::killTweens(sheet);
        button->localScale.x = look.buttonScaleX;
        if (animate) engine::tweenScaleX(sheet, look.coverScaleX, 0.15f).setEase(engine::Ease::InSine);
        else sheet->localScale.x = look.coverScaleX;
        // The eye switches at once, while an animated sheet takes 0.15 seconds to fold or unfold.
        if (auto* eye = sheet->find("eyeIcon")) eye->setActive(covered);
    }
}

void WordLilstItemScript::tapCover(bool english) {
    if (!data_) return;
    SoundService::get().playClick();
    // A reference into the record, so the flip changes the word itself and not a copy held by the
    // row.
    bool& status = english ? data_->english_cover_status : data_->chinese_cover_status;
    status = !status;
    drawCovers(true);
}
