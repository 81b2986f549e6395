/*
 * Writes the text of the stored language into the node's label; RefreshText looks the label up
 * itself if awake has not found it yet.
 */
#include "app/ui/languageController.h"

#include "app/core/GameManager.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace {

void expandLineBreaks(std::string& s) {
    // A backslash and an n shrink to one newline, so the search can go on at the next index: a\nb
    // goes from four characters to three.
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
}

}  // namespace

void languageController::awake() {
    if (!theTextMP) theTextMP = getComponent<engine::ui::Label>();
}

void languageController::onEnable() { RefreshText(); }

void languageController::RefreshText() {
    if (!theTextMP) theTextMP = getComponent<engine::ui::Label>();
    std::string* chosen = nullptr;
    const char* face = nullptr;
    switch (GameManager::language) {
        case 0: chosen = &Mandarin, face = "NotoSansCJK-TC"; break;
        case 1: chosen = &Chinese, face = "NotoSansCJK-SC"; break;
        default: return;
    }
    // This edits the stored text itself, so a later refresh finds nothing left to replace.
    expandLineBreaks(*chosen);
    engine::ui::Label* label = theTextMP.get();
    if (!label) return;
    label->setText(*chosen);
    if (AssignScriptFace) label->font = face;
}
