/*
 * Decides whether a word's holder shows a speaker or a download button. InitData() works out the
 * voice and the pack, CheckAudio() looks them up in a record shared by the gates, and
 * SwitchButton() sets the flags and the binding before it calls onSwitch. A successful download
 * reloads the record and repeats the last two steps for the word already bound.
 */
#include "app/sound/SoundPackGate.h"

#include "app/core/GameManager.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/ui/HubService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kTag = "SSSParentScript";

// The voice-pack record every gate reads, read once per engine run: a new
// engine (another test, a warm start) reads the stored record again.
struct SharedPacks : engine::Service {
    std::optional<Data_SSS> record;
};

std::optional<Data_SSS>& shared() {
    engine::Engine* e = engine::Engine::currentOrNull();
    if (e) return e->service<SharedPacks>().record;
    // No engine (a tool): one record for the process.
    static std::optional<Data_SSS> process;
    return process;
}
}  // namespace

SoundPackGate::SoundPackGate() {
    // The handler captures this, so the destructor has to unsubscribe it.
    successSubscription_ = DownloadSoundRequest::SubscribeDownloadSuccess([this] { DownloadSuccess(); });
}

SoundPackGate::~SoundPackGate() { DownloadSoundRequest::UnsubscribeDownloadSuccess(successSubscription_); }

void SoundPackGate::ReloadShared() { shared() = Data_SSS::GetData(); }
void SoundPackGate::ForgetShared() { shared().reset(); }

void SoundPackGate::InitData(int wordId, bool isLocalize, bool isSentence) {
    wordId_ = wordId;
    isLocalize_ = isLocalize;
    isSentence_ = isSentence;
    if (isLocalize) {
        auto native = Data_SSS::NativeLanguageFor(GameManager::languageCode);
        if (!native) {
            engine::Log::tagged(engine::LogLevel::Error, kTag, "No such language code:" + GameManager::languageCode);
            // Without a word id, a later DownloadSuccess() does nothing for this gate.
            wordId_.reset();
            binding_.reset();
            language_id = languageID::none;
            showSpeaker_ = showDownload_ = false;
            if (onSwitch) onSwitch();
            return;
        }
        language_id = *native;
    } else {
        language_id = GameManager::pronounce == 0 ? languageID::US : languageID::UK;
    }
    // The thousands of a sentence's word id are its pack and orchard: 12034 / 1000 gives 12.
    // Single words share one pack.
    soundPack_id = isSentence ? wordId / 1000 : static_cast<int>(soundPackID::Word);
    SwitchButton(CheckAudio());
}

bool SoundPackGate::CheckAudio() const {
    if (!shared()) {
        shared() = Data_SSS::GetData();
        engine::Log::tagged(engine::LogLevel::Info, kTag, "Init once");
    }
    return Data_SSS::CheckAudio(*shared(), soundPack_id, static_cast<int>(language_id));
}

void SoundPackGate::SwitchButton(bool hasAudio) {
    showSpeaker_ = hasAudio;
    showDownload_ = !hasAudio;
    if (hasAudio && wordId_) {
        Binding b;
        b.soundString = std::to_string(*wordId_);
        b.isSentence = isSentence_;
        b.orchardId = isSentence_ ? *wordId_ / 1000 : 0;
        b.isLocalize = isLocalize_;
        binding_ = b;
    }
    if (onSwitch) onSwitch();
}

void SoundPackGate::DownloadSuccess() {
    if (!wordId_) return;
    // Reloaded before the check, which would otherwise still see the versions from before the
    // download.
    ReloadShared();
    SwitchButton(CheckAudio());
}

void SoundPackGate::OnDownloadButton() {
    // Replaces whatever set was requested before, so the dialog offers this pack alone.
    DownloadSoundRequest::downloadPacks = {pack()};
    HubService::get().openDownloadSound();
}
