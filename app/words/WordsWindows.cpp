/*
 * Hands engine::Prefabs one factory per word-library window, each keyed by an asset name and
 * called with the parent node to build under. Three of them forward to the static build of a
 * window's own script. The fourth fills a HalfDialogLayout with localized strings and returns its
 * root.
 */
#include "app/words/WordsWindows.h"

#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/words/WindowMyWordScript.h"
#include "app/words/WindowWordListScript.h"
#include "app/words/WordDetailNewScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Label.h"

namespace {
// The word book's explanation: what each tab holds and what Start does.
engine::Node* infoMyWord(engine::Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "info_myword", false);
    d.title->setText(engine::Localization::get("Word/Info_MyWord_Title"));
    d.body->setText(engine::Localization::get("Word/Info_MyWord"));
    d.yesText->setText(engine::Localization::get("Word/Info_MyWord_OK"));
    // Assigning replaces the whole list, so yes is its one entry whatever build put there before.
    d.window->closeButtons = {d.yes};
    return d.root;
}
}  // namespace

void WordsWindows::registerAll() {
    engine::Prefabs::registerFactory(WindowMyWordScript::kAsset, [](engine::Node* p) { return WindowMyWordScript::build(p); });
    engine::Prefabs::registerFactory(WindowWordListScript::kAsset,
                                     [](engine::Node* p) { return WindowWordListScript::build(p); });
    engine::Prefabs::registerFactory(WordDetailNewScript::kAsset,
                                     [](engine::Node* p) { return WordDetailNewScript::build(p); });
    engine::Prefabs::registerFactory("Half_Info_MyWord", infoMyWord);
}
