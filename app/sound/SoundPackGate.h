#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/sound/Data_SSS.h"

// The rule of a word's sound-button holder: which pack the word's word or
// sentence needs in which voice, and whether it is installed and current. The
// holder shows the speaker button bound to the word when it is, and a
// download button for exactly that pack when it is not.
class SoundPackGate {
public:
    // The speaker button's binding.
    struct Binding {
        std::string soundString;
        int orchardId = 0;
        bool isSentence = false;
        bool isLocalize = false;
    };

    SoundPackGate();
    ~SoundPackGate();
    SoundPackGate(const SoundPackGate&) = delete;
    SoundPackGate& operator=(const SoundPackGate&) = delete;

    // Binds a word. An interface language without a native voice logs the
    // error and leaves no binding and no button: the holder must not keep
    // playing the previous word.
    void InitData(int wordId, bool isLocalize, bool isSentence);
    bool CheckAudio() const;
    void SwitchButton(bool hasAudio);
    // After any successful download: reload the shared record and re-check.
    void DownloadSuccess();
    // The download button: asks the hub's dialog for this one pack.
    void OnDownloadButton();

    bool showsSpeaker() const { return showSpeaker_; }
    bool showsDownload() const { return showDownload_; }
    const std::optional<Binding>& binding() const { return binding_; }
    SoundPackKey pack() const { return {soundPack_id, static_cast<int>(language_id)}; }

    // One shared copy of the stored record for every gate, loaded on first use.
    static void ReloadShared();
    static void ForgetShared();

    // Called after every SwitchButton, so a holder can show the buttons.
    std::function<void()> onSwitch;

    int soundPack_id = static_cast<int>(soundPackID::Word);
    languageID language_id = languageID::none;

private:
    std::optional<int> wordId_;
    bool isLocalize_ = false, isSentence_ = false;
    bool showSpeaker_ = false, showDownload_ = false;
    std::optional<Binding> binding_;
    int successSubscription_ = 0;
};
