/*
 * Switches a word's holder between its speaker and its download button as the pack gate decides,
 * and binds the speaker to the word's sound. The gate reaches apply() through onSwitch, which
 * awake() sets, so a switch before awake() changes nothing on screen.
 */
#include "app/sound/SSSParentScript.h"

#include "engine/core/Node.h"

void SSSParentScript::awake() {
    gate_.onSwitch = [this] { apply(); };
}

void SSSParentScript::InitData(const Data_EnglishContent& content, bool isLocalize, bool isSentence) {
    gate_.InitData(content.id, isLocalize, isSentence);
}

void SSSParentScript::apply() {
    SoundButton* button = soundButton.get();
    if (button) button->node()->setActive(gate_.showsSpeaker());
    if (DownloadButtonGO) DownloadButtonGO->setActive(gate_.showsDownload());
    const auto& b = gate_.binding();
    // Comes after the download button was switched, so a holder without a speaker still updates
    // that one.
    if (!button) return;
    if (!b) {
        button->SetSound("", false);  // never the previous word's voice
        return;
    }
    if (!gate_.showsSpeaker()) return;
    if (b->isSentence) button->SetSentence(b->orchardId, b->soundString, b->isLocalize);
    else button->SetSound(b->soundString, b->isLocalize);
}

engine::Routine SSSParentScript::PlaySound(bool isSlow, bool ignoreSentenceSlow) {
    SoundButton* button = soundButton.get();
    if (!button || !gate_.CheckAudio() || !gate_.binding()) co_return;
    co_await button->PlaySoundAsync(isSlow, ignoreSentenceSlow);
}
