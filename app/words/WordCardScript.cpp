/*
 * Builds a word card in code and fills it from one vocabulary record. build lays out the labels,
 * speakers, meaning rows and covers at fixed offsets from the card's top and must run first,
 * because SetData and the play methods use the parts it stores. SetData hands the record to the
 * texts, the star control and the speakers, and remembers it to shorten a repeated call. The play
 * methods then sound whatever word was set last, and the asynchronous ones finish when the speaker
 * they wait for does.
 */
#include "app/words/WordCardScript.h"

#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButton.h"
#include "app/sound/SoundButtonView.h"
#include "app/words/CardCover.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;

namespace {
// Offsets from the left edge are worked out from this width, so a label's parent has to be as wide
// as the card for them to hold.
constexpr float W = WordCardScript::kWidth;

// Places a label by its top left corner, with top and left counted from the card's own top left.
// The anchor is the top centre and y grows upward, so left 50 and top 40 become x = -W / 2 + 50
// and y = -40.
ui::Label* text(Node* parent, const std::string& name, float size, Color color, float top, float height, float left,
                float width) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, color);
    auto* rt = l->rectTransform();
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {width, height};
    rt->anchoredPosition = {-W / 2 + left, -top};
    l->vAlign = ui::VAlign::Middle;
    // Lets touches pass through the text to whatever lies beneath it.
    l->raycastTarget = false;
    return l;
}

// Unlike the labels, x counts from the card's centre line: W / 2 - 120 puts the speaker 120 units
// in from the right edge.
SSSParentScript* speaker(Node* parent, const std::string& name, float top, float x) {
    SSSParentScript* s = SoundButtonView::build(parent, name);
    auto* rt = ui::RectTransform::of(s->node());
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->anchoredPosition = {x, -top};
    return s;
}

// Gives null for a missing speaker or one without a child named SoundButton, so callers test the
// result before playing.
SoundButton* buttonOf(SSSParentScript* s) {
    Node* n = s ? s->node()->find("SoundButton") : nullptr;
    return n ? n->getComponent<SoundButton>() : nullptr;
}
}  // namespace

WordCardScript* WordCardScript::build(Node* parent, const std::string& name) {
    ui::Image* bg = ui::UiFactory::image(parent, name, Color::white(), {W, kHeight - 60});
    bg->cornerRadius = 48;
    auto* c = bg->node()->addComponent<WordCardScript>();
    Node* n = bg->node();
    const Color ink = WordsUi::kInk, soft(0.45f, 0.41f, 0.35f);
    c->OrchardInfoText[0] = text(n, "OrchardText", 36, WordsUi::kLeaf, 40, 60, 50, 300);
    c->OrchardInfoText[1] = text(n, "PlotText", 36, WordsUi::kLeaf, 40, 60, 300, 300);
    c->check_Multiple_Script = Check_Multiple_Script::build(n, "check_Multiple_Script", 120);
    auto* srt = ui::RectTransform::of(c->check_Multiple_Script->node());
    srt->setAnchors({0.5f, 1}, {0.5f, 1});
    srt->anchoredPosition = {W / 2 - 90, -90};
    c->alertSign = ui::UiFactory::label(n, "alertSign", "!", 64, Color(0.95f, 0.2f, 0.3f))->node();
    ui::RectTransform::of(c->alertSign)->setAnchors({0.5f, 1}, {0.5f, 1});
    ui::RectTransform::of(c->alertSign)->anchoredPosition = {W / 2 - 190, -90};
    ui::RectTransform::of(c->alertSign)->sizeDelta = {60, 90};
    c->EnglishText = text(n, "EnglishText", 96, ink, 130, 130, 50, 720);
    c->EnglishText->bold = true;
    // With wrapping off and automatic sizing on, a long word shrinks from 96 down to 48 and stays
    // on one line.
    c->EnglishText->wordWrap = false;
    c->EnglishText->autoSize = true;
    c->EnglishText->maxSize = 96;
    c->EnglishText->minSize = 48;
    c->SoundButton = speaker(n, "SoundButton", 195, W / 2 - 120);
    c->StandsForText = text(n, "StandsForText", 38, soft, 270, 60, 50, 880);
    // The node is kept beside its label so that SetData can hide the whole line when the word has
    // no such text.
    c->StandsForGO = c->StandsForText->node();
    c->phoneticText = text(n, "phoneticText", 44, soft, 340, 70, 50, 880);
    c->phoneticText->language = "en";
    c->phoneticGO = c->phoneticText->node();
    for (int i = 0; i < kMeaningRows; ++i) {
        Node* row = ui::UiFactory::node(n, "ChineseAndPart_" + std::to_string(i));
        auto* rt = ui::RectTransform::of(row);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {W, 90};
        // Rows are 90 high and start 430 below the top, so row 2 sits at -(430 + 180) = -610.
        rt->anchoredPosition = {0, -(430 + 90.0f * float(i))};
        // Each row is as wide as the card and centred on it, so the same left offsets work inside
        // it. SetData looks both labels up by name, so PartText and ChineseText must stay the same
        // in both places.
        ui::Label* part = text(row, "PartText", 36, WordsUi::kLeaf, 0, 90, 50, 130);
        (void)part;
        ui::Label* meaning = text(row, "ChineseText", 44, ink, 0, 90, 190, 640);
        meaning->wordWrap = false;
        meaning->autoSize = true;
        meaning->maxSize = 44;
        meaning->minSize = 28;
        c->meaningRows[size_t(i)] = row;
    }
    c->SSSwordLocalize = speaker(n, "SSSwordLocalize", 475, W / 2 - 90);
    c->VerbStatusText = text(n, "VerbStatusText", 36, soft, 800, 70, 50, 900);
    c->VerbStatusGO = c->VerbStatusText->node();
    Node* sentence = ui::UiFactory::node(n, "SentenceBlock");
    // The block fills the card, which keeps offsets inside it equal to offsets on the card;
    // switching the block off would hide the sentence and its speaker together.
    ui::RectTransform::of(sentence)->stretch();
    c->SentenceText = text(sentence, "SentenceText", 44, ink, 900, 220, 50, 780);
    c->SSSSentence = speaker(sentence, "SSSSentence", 1010, W / 2 - 90);
    Node* example = ui::UiFactory::node(n, "ExampleBlock");
    ui::RectTransform::of(example)->stretch();
    c->ExampleText = text(example, "ExampleText", 40, soft, 1140, 200, 50, 780);
    c->SSSSentenceLocalize = speaker(example, "SSSSentenceLocalize", 1240, W / 2 - 90);

    // Added after the other parts. The numbers repeat the tops and heights of the texts above, so
    // moving a text means changing its cover too; the meanings' 360 spans four rows of 90.
    auto* covers = n->addComponent<CardCover>();
    covers->addCover(0, 130, 130, W - 300);  // the English word
    covers->addCover(1, 430, 360, W - 220);  // the meanings
    covers->addCover(2, 340, 70, W - 100);   // the phonetics
    covers->addCover(3, 270, 60, W - 100);   // an abbreviation's expansion
    covers->addCover(4, 900, 220, W - 200);  // the sentence
    covers->addCover(5, 1140, 200, W - 200); // its translation
    return c;
}

// Shows a word on the card; null leaves the card as it was. The card keeps the bare pointer
// without owning the record.
void WordCardScript::SetData(Data_EnglishContent* word) {
    if (!word) return;
    // Both the id and the pointer must match, so a different record with the same id still fills
    // the card anew. On a match only the two sentence speakers are set up again, and the texts,
    // star and warning sign stay as they are.
    if (word->id == cache_id && word == cache_data) {
        SSSSentence->InitData(*word, false, true);
        SSSSentenceLocalize->InitData(*word, true, true);
        return;
    }
    cache_data = word;
    cache_id = word->id;
    // Every field is filled for every word, so a card never keeps the
    // previous word's text, sound or star (a meaning without its part of
    // speech shows with an empty one).
    const std::vector<std::string> meanings = word->all_definition();
    const std::vector<std::string> parts = word->all_pos();
    EnglishText->setText(word->word);
    const std::string stands = word->stands_for();
    StandsForText->setText(stands);
    StandsForGO->setActive(!stands.empty());
    const std::string phon = word->phonetic();
    phoneticText->setText(phon);
    phoneticGO->setActive(!phon.empty());
    SentenceText->setText(word->sentence_bold());
    ExampleText->setText(word->example());
    // In these four calls the first flag is true for the speakers of the translations and the
    // second for those of the sentences.
    SSSSentence->InitData(*word, false, true);
    SSSSentenceLocalize->InitData(*word, true, true);
    SSSwordLocalize->InitData(*word, true, false);
    SoundButton->InitData(*word, false, false);
    alertSign->setActive(word->is_often_wrong());
    check_Multiple_Script->Init(word);
    // Runs over the rows, not the meanings, so spare rows are emptied and hidden, and meanings
    // beyond the last row are not shown. With two meanings and one part of speech, row 1 shows its
    // meaning beside an empty part.
    for (size_t i = 0; i < meaningRows.size(); ++i) {
        Node* row = meaningRows[i];
        const bool has = i < meanings.size();
        row->setActive(has);
        row->find("ChineseText")->getComponent<ui::Label>()->setText(has ? meanings[i] : "");
        row->find("PartText")->getComponent<ui::Label>()->setText(has && i < parts.size() ? parts[i] : "");
    }
    const std::string verbs = word->verb_status_text();
    VerbStatusText->setText(verbs);
    VerbStatusGO->setActive(!verbs.empty());
    // The parent of each text is the block made in build, so this switches on the speaker inside
    // it as well.
    SentenceText->node()->parent()->setActive(true);
    ExampleText->node()->parent()->setActive(true);
    OrchardInfoText[0]->setText(ObjectInSceenInfo::GetOrchardText(word->orchard_id(), false, false));
    // Plot ids count from 0 but are shown from 1, so id 0 reads as plot 1.
    OrchardInfoText[1]->setText(ObjectInSceenInfo::GetLanguage("地塊") + std::to_string(word->plot_id() + 1));
    // Japanese and Korean have no recordings of the translations.
    const bool local = GameManager::languageCode != "ja" && GameManager::languageCode != "ko";
    // Only the speakers are hidden, so the translated text stays on the card in those languages.
    // This also sets them active again after a switch to another language, once a new word is set.
    SSSSentenceLocalize->node()->setActive(local);
    SSSwordLocalize->node()->setActive(local);
}

// Starts the word's sound without waiting for it and returns the id of the word on the card, even
// when there is no button to play.
int WordCardScript::PlaySound() {
    // Inside the class the name SoundButton means the field, which hides the component type of
    // that name, hence auto.
    if (auto* b = buttonOf(SoundButton)) b->PlaySoundDo(false, false);
    return cache_id;
}

engine::Routine WordCardScript::PlaySoundAsync(bool isSlow, bool ignoreAutoPlay) {
    // Without a button the routine ends at once, so a sequence waiting on it moves on.
    if (auto* b = buttonOf(SoundButton)) co_await b->PlaySoundAsync(isSlow, ignoreAutoPlay);
}

engine::Routine WordCardScript::PlaySoundLocalizeAsync() { co_await SSSwordLocalize->PlaySound(false, false); }

// Hands both choices to the sentence's speaker; the translation below always passes false for
// slow, so only the original sentence can be asked to play slowly.
engine::Routine WordCardScript::PlaySentenceAsync(bool isSlow, bool ignoreSentenceSlow) {
    co_await SSSSentence->PlaySound(isSlow, ignoreSentenceSlow);
}

engine::Routine WordCardScript::PlaySentenceLocalizeAsync(bool ignoreSentenceSlow) {
    co_await SSSSentenceLocalize->PlaySound(false, ignoreSentenceSlow);
}
