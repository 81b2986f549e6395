/*
 * Ties the download dialog's state to the life of its node: activation opens it, the button runs
 * the download as a routine, and deactivation closes it.
 */
#include "app/sound/DownloadSoundScript.h"

#include "app/core/GameManager.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Node.h"

namespace {
void click() {
    if (SoundManager* sm = SoundManager::me.get()) sm->PlaySoundEffect("click_2", GameManager::volume_toggle);
}
}  // namespace

void DownloadSoundScript::onEnable() {
    dialog_.Open();
    if (dialog_.musicMode()) startRoutine(dialog_.UpdateMusicPackDownloadTitle());
}

void DownloadSoundScript::onDisable() {
    // Deactivation has stopped the routines, and with them any request.
    dialog_.Closed();
}

void DownloadSoundScript::OnDownloadButton() {
    // A second tap during a download or the closing delay is ignored.
    if (running_.valid() && !running_.isDone()) return;
    click();
    running_ = startRoutine(run());
}

engine::Routine DownloadSoundScript::run() {
    co_await dialog_.Download();
    // On any other page, such as a failure, the dialog stays open.
    if (dialog_.page() != SoundPackDownload::Page::Done) co_return;
    co_await engine::WaitSeconds{kDoneCloseSeconds};
    node()->setActive(false);
}

void DownloadSoundScript::OnCloseButton(bool withClick) {
    if (withClick) click();
    // Comes before the deactivation, which runs onDisable and with it Closed().
    dialog_.CloseByButton();
    node()->setActive(false);
}
