/*
 * Declares the card that shows one word and plays its sounds. Hands-free play drives it through
 * the AutoPlayCard interface: four overrides return engine routines, two for the word and two for
 * its sentence, each pair having an English and a localized form. PlaySound is an ordinary call
 * instead and hands back an id at once. The node, label and button pointers are plain ones that
 * start null.
 */
#pragma once
#include <array>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/words/AutoPlayCards.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Label;
}
class Check_Multiple_Script;
class SSSParentScript;

// One page of the word detail: everything known of a word, with its sounds
// in English and in the learner's language.
class WordCardScript : public engine::Component, public AutoPlayCard {
public:
    static constexpr int kMeaningRows = 4;
    static constexpr float kWidth = 1000, kHeight = 1500;

    static WordCardScript* build(engine::Node* parent, const std::string& name);

    void SetData(Data_EnglishContent* word);
    // The English word once; returns its id.
    int PlaySound();
    engine::Routine PlaySoundAsync(bool isSlow, bool ignoreAutoPlay) override;
    engine::Routine PlaySoundLocalizeAsync() override;
    engine::Routine PlaySentenceAsync(bool isSlow, bool ignoreSentenceSlow) override;
    engine::Routine PlaySentenceLocalizeAsync(bool ignoreSentenceSlow) override;

    // This field and the next start as -1 and null, the state of a card that has been given no
    // word. The record is held by a raw pointer, so the card does not keep it alive.
    int cache_id = -1;
    Data_EnglishContent* cache_data = nullptr;

    std::string typeName() const override { return "WordCardScript"; }

private:
    engine::ui::Label* EnglishText = nullptr;
    engine::Node* StandsForGO = nullptr;
    engine::ui::Label* StandsForText = nullptr;
    SSSParentScript* SoundButton = nullptr;
    // The braces set every slot to null; without them the pointers would start with indeterminate
    // values.
    std::array<engine::Node*, kMeaningRows> meaningRows{};
    engine::Node* phoneticGO = nullptr;
    engine::ui::Label* phoneticText = nullptr;
    engine::ui::Label* SentenceText = nullptr;
    engine::ui::Label* ExampleText = nullptr;
    SSSParentScript* SSSSentence = nullptr;
    SSSParentScript* SSSSentenceLocalize = nullptr;
    SSSParentScript* SSSwordLocalize = nullptr;
    engine::Node* VerbStatusGO = nullptr;
    engine::ui::Label* VerbStatusText = nullptr;
    Check_Multiple_Script* check_Multiple_Script = nullptr;
    engine::Node* alertSign = nullptr;
    std::array<engine::ui::Label*, 2> OrchardInfoText{};
};
