/*
 * Lists the news of this version and saves that version's number once the learner confirms.
 * build() prepares a fixed set of hidden rows, and start() fills and shows as many of them as
 * there are terms, so build() has to run first. The confirm click goes to MarkSeen, which needs no
 * component and works in its own transaction.
 */
#include "app/messages/Half_News.h"

#include "app/core/DataBaseScript.h"
#include "app/core/StoreTransaction.h"
#include "app/messages/MessagesArt.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

namespace {
// Serves as both the height of a row and the step from one row to the next, so rows touch without
// overlapping.
constexpr float kRow = 136;
// Keep one term per line of kLinesOfThisVersion: a missing one would be a null pointer here. That
// count must also stay within kLines, because start() uses it to index the rows.
constexpr const char* kTerms[Half_News::kLinesOfThisVersion] = {"News/News1_2.8", "News/News2_2.8", "News/News3_2.8"};
}  // namespace

Node* Half_News::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "Half_News", false);
    d.subtitle->node()->setActive(false);
    d.body->node()->setActive(false);
    auto* panel = RectTransform::of(d.window->WindowTrans);
    panel->sizeDelta = {panel->sizeDelta.x, 1240};
    auto* half = d.root->addComponent<Half_News>();
    half->halfWindowScript = d.window;
    half->title = d.title;
    half->QuitButton = d.yes;
    d.window->closeButtons = {d.yes};
    d.title->rectTransform()->anchoredPosition = {0, -300};
    MessagesArt::newsSprout(d.window->WindowTrans, {0, -40});
    for (int i = 0; i < kLines; ++i) {
        Node* row = UiFactory::node(d.window->WindowTrans, "News_" + std::to_string(i));
        auto* rt = RectTransform::of(row);
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // Rows hang from the panel's top edge: row 0 starts at -440, row 1 at -576 and row 2 at
        // -712.
        rt->anchoredPosition = {0, -440 - kRow * float(i)};
        // The row is stretched across the panel, so -160 makes it 160 narrower than the panel, 80
        // on each side.
        rt->sizeDelta = {-160, kRow};
        MessagesArt::bullet(row, {40, -10});  // beside the first line
        Label* l = UiFactory::label(row, "Text", "", 44, engine::Color(0.17f, 0.20f, 0.18f));
        l->hAlign = HAlign::Left;
        l->vAlign = VAlign::Top;
        l->rectTransform()->stretch(90, 0, 0, 0);
        half->news[size_t(i)] = l;
        half->newsRows[size_t(i)] = row;
        // Hidden until start() gives it a text, so rows beyond this version's lines leave no lone
        // bullet.
        row->setActive(false);
    }
    return d.root;
}

void Half_News::MarkSeen() {
    StoreTransaction act("news seen");
    DataBaseScript::SaveUserValue("newsVersion", std::to_string(Version), true);
    act.commit();
}

void Half_News::start() {
    halfWindowScript->SetBG_close(false, QuitButton->node());
    title->setText(engine::Localization::get("News/Title_VersionNews_2.8"));
    for (int i = 0; i < kLinesOfThisVersion; ++i) {
        news[size_t(i)]->setText(engine::Localization::get(kTerms[i]));
        newsRows[size_t(i)]->setActive(true);
    }
    if (Node* t = QuitButton->node()->find("Text")) t->getComponent<Label>()->setText(engine::Localization::get("UI/OK"));
    // Nothing is captured because MarkSeen is static; the click does not depend on the component
    // still being there.
    QuitButton->onClick.add([] {
        SoundService::get().playClick();
        MarkSeen();
    });
}
