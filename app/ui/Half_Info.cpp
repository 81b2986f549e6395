/*
 * Shows an explanation picked by a number. build prepares two body labels in the same place, one
 * with wider line spacing, and start looks the number up in a table, fills the texts and leaves
 * one of the two bodies visible. The number is read once, in start, so it has to be set before
 * then.
 */
#include "app/ui/Half_Info.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Localization;

engine::Node* Half_Info::build(engine::Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "Half_Info", false);
    // The card's subtitle has no use here, as the table gives just a title and a body.
    d.subtitle->node()->setActive(false);
    // The confirm button only closes.
    d.window->closeButtons = {d.yes};
    // A twin of the body label with the same anchors, pivot, position and size, so switching
    // between the two does not move the text. It stays hidden until start decides.
    auto* legacy = engine::ui::UiFactory::label(d.body->node()->parent(), "Body_Spaced", "", 50, d.body->color);
    auto* rt = legacy->rectTransform();
    auto* brt = d.body->rectTransform();
    rt->anchorMin = brt->anchorMin;
    rt->anchorMax = brt->anchorMax;
    rt->pivot = brt->pivot;
    rt->anchoredPosition = brt->anchoredPosition;
    rt->sizeDelta = brt->sizeDelta;
    legacy->lineSpacing = 1.25f;
    legacy->node()->setActive(false);
    auto* s = d.root->addComponent<Half_Info>();
    s->layout = d;
    s->infoText_Legacy = legacy;
    return d.root;
}

void Half_Info::start() {
    // A null body means that the text is not a plain localized string and is asked for at run
    // time.
    struct Row {
        int type;
        const char *title, *body;
    };
    // The numbers have gaps: 4, 9 and 12 to 16 have no row. Type 17, for example, takes its title
    // from "Common/Rain" and its body from "Info/Content_ReclaimRainInfo", while type 4 ends with
    // both texts empty. Keep each type unique, since the search below runs to the end and a later
    // duplicate would win.
    static const Row rows[] = {
        {0, "Info/Title_Map", "Info/Map"},
        {1, "Info/Title_Profile_TotalWord", "Info/Profile_TotalWord"},
        {2, "Info/Title_Profile_SeedNum", "Info/Profile_SeedNum"},
        {3, "Info/Title_Profile_Evergreen", "Info/Profile_Evergreen"},
        {5, "Info/Title_Profile_CorrectPercent", "Info/Profile_CorrectPercent"},
        {6, "Info/Title_Profile_Checkin", "Info/Profile_Checkin"},
        {7, "Info/Title_Notification_Timely", "Info/Notification_Timely"},
        {8, "Info/Title_Nosync", "Info/Nosync"},
        {10, "Info/LoginAndLogout", nullptr},
        {11, "Info/Title_Profile_7DaysCheck", "Info/Profile_7DaysCheck"},
        {17, "Common/Rain", "Info/Content_ReclaimRainInfo"},
    };
    const Row* row = nullptr;
    for (const auto& r : rows)
        if (r.type == infoType()) row = &r;
    const std::string title = row ? Localization::get(row->title) : std::string();
    std::string body;
    if (row && row->body)
        body = Localization::get(row->body);
    else if (row)
        body = ObjectInSceenInfo::GetLoginInfoText();
    layout.body->setText(body);
    // Type 10, the row with the null body, is the one shown in the spaced label; the other types
    // use the normal one.
    const bool spaced = infoType() == 10;
    if (spaced) infoText_Legacy->setText(body);
    infoText_Legacy->node()->setActive(spaced);
    layout.body->node()->setActive(!spaced);
    // An empty title hides its label rather than leaving a blank one active.
    layout.title->node()->setActive(!title.empty());
    layout.title->setText(title);
    layout.yesText->setText(Localization::get("UI/OK"));
    for (auto* l : {layout.title, layout.body, infoText_Legacy}) LocaleFontApplier::ApplyFont(l);
}
