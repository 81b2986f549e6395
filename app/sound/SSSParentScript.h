#pragma once
#include "app/core/Data_EnglishContent.h"
#include "app/sound/SoundButton.h"
#include "app/sound/SoundPackGate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Holder of a word's speaker button: shows the speaker bound to the word
// when its voice pack is installed and current, else a download button that
// asks the hub's dialog for exactly that pack.
class SSSParentScript : public engine::Component {
public:
    engine::Handle<SoundButton> soundButton;
    engine::Node* DownloadButtonGO = nullptr;  // may be absent

    void awake() override;
    void InitData(const Data_EnglishContent& content, bool isLocalize, bool isSentence);
    bool CheckAudio() const { return gate_.CheckAudio(); }
    void DownloadSuccess() { gate_.DownloadSuccess(); }
    // The download button.
    void OnDownloadButton() { gate_.OnDownloadButton(); }
    // Plays through the speaker button when the pack is usable; at once
    // without sound otherwise.
    engine::Routine PlaySound(bool isSlow, bool ignoreSentenceSlow);

    const SoundPackGate& gate() const { return gate_; }

private:
    void apply();
    SoundPackGate gate_;
};
