// The settings page's layout: cards of rows under a title bar, in reference units.
#include "app/settings/SettingsScript.h"

#include <string>

#include "app/settings/SettingsLook.h"
#include "app/settings/TermLabels.h"
#include "app/ui/FullWindowScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using engine::Vec2;
using namespace engine::ui;
namespace look = SettingsLook;

namespace {
// The hub's canvas is 2436 units high; the page fits it without scrolling.
constexpr float kRow = 96;
constexpr float kCaption = 58;
constexpr float kGap = 14;
constexpr float kLeft = 40;
constexpr float kBar = 220;
}  // namespace

// Builds the page's pieces; a friend of the page, so that it fills its fields.
struct SettingsPage {
    SettingsScript* page;
    TermLabels* terms;
    Node* content;
    // Distance from the container's top to the next card's top edge. Only card() moves it, so
    // cards stack in the order of the calls.
    float y = 0;

    // Adds the next card, as tall as its caption, `rows` rows and 10 units of bottom margin, and
    // returns its node for row(). Four rows give 58 + 384 + 10 = 452, so the following card starts
    // 466 lower. The height is fixed here: a row() index of `rows` or more would land below the
    // card's edge.
    Node* card(const char* name, const char* caption, int rows) {
        const float h = kCaption + kRow * static_cast<float>(rows) + 10;
        Image* c = look::card(content, name, y, h);
        y += h + kGap;
        Label* l = UiFactory::label(c->node(), "Caption", "", 38, look::kMuted);
        l->raycastTarget = false;
        l->vAlign = VAlign::Middle;
        // Starts 8 units down and is 8 shorter than the caption strip, so it ends exactly where
        // row 0 begins.
        place(l->node(), {0, 1}, {kLeft, -8}, {700, kCaption - 8});
        terms->bind(l, caption);
        return c->node();
    }
    // A row of a card: a node across it, `index` rows under the caption.
    Node* row(Node* card, const char* name, int index) {
        Node* r = UiFactory::node(card, name);
        auto* rt = RectTransform::of(r);
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // Negative because y grows upwards and the row hangs from the card's top: index 2 sits at
        // -(58 + 192) = -250.
        rt->anchoredPosition = {0, -(kCaption + kRow * static_cast<float>(index))};
        rt->sizeDelta = {0, kRow};
        return r;
    }
    // Pins `n` by the same point of itself and of its parent, so `at` is the offset between the
    // two: anchor {0, 1} measures from top-left corner to top-left corner, {1, 0.5} from right
    // edge to right edge at mid-height. An inset from the top or the right therefore needs a
    // negative offset.
    static void place(Node* n, Vec2 anchor, Vec2 at, Vec2 size) {
        auto* rt = RectTransform::of(n);
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = anchor;
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
    }
    // Across the fraction [from, to] of the row's width, `height` high, centred on the row.
    static void span(Node* n, float from, float to, float height, float margin = 14) {
        auto* rt = RectTransform::of(n);
        rt->anchorMin = {from, 0.5f};
        rt->anchorMax = {to, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        // The margin comes off both ends: with the default 14 a node loses 28 in width, and two
        // neighbours sharing an edge stand 28 apart.
        rt->sizeDelta = {-2 * margin, height};
    }
    Label* name(Node* row, const char* term, float width = 300) {
        Label* l = UiFactory::label(row, "Name", "", 42, look::kInk);
        l->raycastTarget = false;
        l->vAlign = VAlign::Middle;
        l->wordWrap = false;
        place(l->node(), {0, 0.5f}, {kLeft, 0}, {width, kRow});
        terms->bind(l, term);
        return l;
    }
    // A switch: the check box alone, the row's name saying what it switches.
    // A switch: the check box alone, the row's name saying what it switches.
    Toggle* onOff(Node* row, const char* nodeName) {
        Toggle* t = UiFactory::toggle(row, nodeName, "", {100, 80});
        place(t->node(), {0, 0.5f}, {310, 0}, {100, 80});
        return t;
    }
    // A slider beside the switch, to the row's right edge.
    Slider* slider(Node* row, const char* nodeName) {
        Slider* s = UiFactory::slider(row, nodeName, {500, 40});
        auto* rt = RectTransform::of(s->node());
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {1, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        // Leaves 460 units free on the left and 60 on the right at any row width: the size delta
        // takes off 520 in all, 260 a side, and the shift of 200 makes that 460 and 60. The switch
        // ends at 410, which leaves 50 between them.
        rt->anchoredPosition = {(460.f - 60.f) / 2, 0};
        rt->sizeDelta = {-(460.f + 60.f), 40};
        return s;
    }
    // A toggle with its term, one of a group, across [from, to] of the row.
    Toggle* choice(Node* row, const char* nodeName, const char* term, float from, float to, ToggleGroup* group) {
        Toggle* t = UiFactory::toggle(row, nodeName, "", {300, 76});
        span(t->node(), from, to, 76, 8);
        t->setGroup(group);
        if (Node* l = t->node()->find("Label")) {
            Label* label = l->getComponent<Label>();
            label->fontSize = 36;
            terms->bind(label, term);
        }
        return t;
    }
    ToggleGroup* group(Node* row) { return row->addComponent<ToggleGroup>(); }
    Button* button(Node* row, const char* nodeName, const char* term, float from, float to, engine::Color color = look::kLeaf) {
        Button* b = UiFactory::button(row, nodeName, "", {300, 80}, color);
        span(b->node(), from, to, 80);
        if (Node* t = b->node()->find("Text")) {
            Label* l = t->getComponent<Label>();
            l->fontSize = l->maxSize = 34;
            terms->bind(l, term);
        }
        return b;
    }
    // Three buttons across a row.
    std::array<Button*, 3> three(Node* row, std::array<const char*, 3> names, std::array<const char*, 3> terms3) {
        std::array<Button*, 3> out{};
        for (size_t i = 0; i < 3; ++i) {
            const float f = static_cast<float>(i) / 3;
            out[i] = button(row, names[i], terms3[i], f, f + 1.f / 3);
        }
        return out;
    }
};

// Assembles the whole window under `parent` and stores in the page the nodes that SettingsScript
// works with later. start() and the redraws use many of these fields without a null check, so a
// control dropped here has to be dropped there too.
Node* SettingsScript::build(Node* parent) {
    Node* root = Node::create("settings", parent);
    // Inactive from the start, before the page component exists, and left so on return; nothing
    // here switches it on again.
    root->setActive(false);
    RectTransform::ensure(root)->stretch();
    Image* bg = UiFactory::image(root, "Background", look::kPaper);
    bg->rectTransform()->stretch();
    auto* page = root->addComponent<SettingsScript>();
    page->terms_ = root->addComponent<TermLabels>();
    TermLabels* terms = page->terms_;

    Image* top = UiFactory::image(root, "TopGO", look::kLeafPale);
    page->TopGO = top->node();
    auto* trt = top->rectTransform();
    trt->anchorMin = {0, 1};
    trt->anchorMax = {1, 1};
    trt->pivot = {0.5f, 1};
    trt->sizeDelta = {0, kBar};
    Label* title = look::centredLine(top->node(), "Title", 60, look::kInk);
    title->bold = true;
    terms->bind(title, "UI/Window_settings");
    Button* close = UiFactory::button(top->node(), "Close_Button", "", {140, 120}, look::kLeaf);
    look::backArrow(close->node());
    SettingsPage::place(close->node(), {0, 0}, {36, 24}, {140, 120});

    Node* container = UiFactory::node(root, "ContainerGO");
    page->ContainerGO = container;
    // Insets of 30 at the sides, 0 at the bottom and 234 at the top, below the bar. Of the 2436
    // units 2202 remain, and the six cards with their gaps take 2028. One more row of 96 would run
    // into the version line, which needs the lowest 96.
    RectTransform::of(container)->stretch(30, 0, 30, kBar + kGap);
    SettingsPage b{page, terms, container};

    Node* sound = b.card("Sound", "Setting/Title_Sound", 4);
    Node* r = b.row(sound, "Music", 0);
    b.name(r, "Setting/Music");
    page->Toggle_Music = b.onOff(r, "Toggle_Music");
    page->Slider_Music = b.slider(r, "Slider_Music");
    r = b.row(sound, "Ambient", 1);
    b.name(r, "Setting/Ambient");
    page->Toggle_Ambient = b.onOff(r, "Toggle_Ambient");
    page->Slider_Ambient = b.slider(r, "Slider_Ambient");
    r = b.row(sound, "SoundEffect", 2);
    b.name(r, "Setting/SoundEffect");
    page->Toggle_SoundEffect = b.onOff(r, "Toggle_SoundEffect");
    page->Slider_SoundEffect = b.slider(r, "Slider_SoundEffect");
    r = b.row(sound, "Voice", 3);
    b.name(r, "Setting/Voice");
    page->Slider_Voice = b.slider(r, "Slider_Voice");

    Node* language = b.card("Language", "Setting/Title_Language", 1);
    r = b.row(language, "Languages", 0);
    ToggleGroup* g = b.group(r);
    // Order matters: chooseLanguage() takes a toggle's index as the index into
    // SettingsRules::kLanguageCodes (zh-TW, zh, ja, ko), and showStoredValues() does the reverse.
    // A change in one list needs the same change in the other.
    static const char* const languageTerms[] = {"Setting/Lang_zhTW", "Setting/Lang_zh", "Setting/Lang_ja", "Setting/Lang_ko"};
    for (size_t i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i) / 4;
        page->Toggle_Language[i] =
            b.choice(r, ("Toggle_Language_" + std::to_string(i)).c_str(), languageTerms[i], f, f + 0.25f, g);
    }

    // Two choices beside a row's name.
    auto pair = [&](Node* card, const char* rowName, int index, const char* term, const char* a, const char* aTerm,
                    const char* c, const char* cTerm, Toggle*& first, Toggle*& second) {
        // The two toggles share the row from 30 percent on, 35 percent each, and come back through
        // the reference parameters; the row itself is returned for a caller that hides it as a
        // whole.
        Node* row = b.row(card, rowName, index);
        b.name(row, term, 280);
        ToggleGroup* group = b.group(row);
        first = b.choice(row, a, aTerm, 0.30f, 0.65f, group);
        second = b.choice(row, c, cTerm, 0.65f, 1.0f, group);
        return row;
    };
    Node* voice = b.card("Pronunciation", "Setting/Title_Pronunciation", 3);
    pair(voice, "Accent", 0, "Setting/Accent", "Toggle_USA", "Setting/Tog_US", "Toggle_UK", "Setting/Tog_UK",
         page->Toggle_USA, page->Toggle_UK);
    // The returned row is kept because the KK choice applies to the US accent only;
    // SetPronounceToggle() and showStoredValues() hide it for UK.
    page->KKToggleParentGO = pair(voice, "KKToggleParentGO", 1, "Setting/Phonetic", "Toggle_Phonetic_IPA", "Setting/Tog_IPA",
                                  "Toggle_Phonetic_KK", "Setting/Tog_KK", page->Toggle_Phonetic_IPA, page->Toggle_Phonetic_KK);
    pair(voice, "SentenceSpeed", 2, "Setting/SentenceSpeed", "Toggle_SentenceSpeed_Normal", "Setting/Tog_SpeedNormal",
         "Toggle_SentenceSpeed_Changed", "Setting/Tog_SpeedSlow", page->Toggle_SentenceSpeed_Normal,
         page->Toggle_SentenceSpeed_Changed);

    Node* reminders = b.card("Reminders", "Setting/Title_Reminder", 2);
    r = b.row(reminders, "Daily", 0);
    b.name(r, "Setting/DailyReminder", 280);
    page->Toggle_PushNotification = b.onOff(r, "Toggle_PushNotification");
    // The three time controls share one node, so a single call hides them when the reminder is
    // off, while the switch outside it stays in reach.
    Node* picker = UiFactory::node(r, "TimePickerGO");
    page->TimePickerGO = picker;
    SettingsPage::span(picker, 0.5f, 1.0f, kRow);
    page->Button_TimePrev = UiFactory::button(picker, "Button_TimePrev", "\xE2\x88\x92", {120, 80}, look::kLeaf);
    SettingsPage::place(page->Button_TimePrev->node(), {0, 0.5f}, {0, 0}, {120, 80});
    page->Text_Time = UiFactory::centredLabel(picker, "Text_Time", "", 46, look::kInk, {0, 0}, {240, kRow});
    page->Button_TimeNext = UiFactory::button(picker, "Button_TimeNext", "+", {120, 80}, look::kLeaf);
    SettingsPage::place(page->Button_TimeNext->node(), {1, 0.5f}, {0, 0}, {120, 80});
    for (Button* step : {page->Button_TimePrev, page->Button_TimeNext})
        if (Node* t = step->node()->find("Text")) t->getComponent<Label>()->fontSize = t->getComponent<Label>()->maxSize = 56;
    r = b.row(reminders, "Realtime", 1);
    b.name(r, "Setting/RealtimeReminder", 280);
    page->Toggle_RealtimeNotification = b.onOff(r, "Toggle_RealtimeNotification");
    page->Button_RealtimeInfo = b.button(r, "Button_RealtimeInfo", "Setting/Btn_WhatIsThis", 0.6f, 1.0f, look::kMuted);

    Node* account = b.card("Account", "Setting/Title_Account", 3);
    Node* select = b.row(account, "Login_Select_GO", 0);
    page->Login_Select_GO = select;
    // Both messages lie on the same spot and RefreshLoginUI() shows one of them: the second, in
    // the warning colour, for a status code of -1, the first otherwise.
    for (int i = 0; i < 2; ++i) {
        Label* l = UiFactory::label(select, i == 0 ? "Login_Select_Status1" : "Login_Select_Status2", "", 36,
                                    i == 0 ? look::kInk : look::kWarn);
        SettingsPage::place(l->node(), {0, 0.5f}, {kLeft, 0}, {620, kRow});
        l->vAlign = VAlign::Middle;
        terms->bind(l, i == 0 ? "Setting/Content_NotLogin" : "Setting/Content_LoginExpired");
        (i == 0 ? page->Login_Select_Status1 : page->Login_Select_Status2) = l->node();
    }
    page->Button_LoginInfo = b.button(select, "Button_LoginInfo", "Setting/Btn_WhatIsThis", 0.6f, 1.0f, look::kMuted);
    // This row has no field of its own: RefreshLoginUI() hides it as the parent of
    // Button_EmailLogin, so that button must stay a direct child of the row.
    auto ways = b.three(b.row(account, "Login_Ways", 1), {"Button_EmailLogin", "Button_GoogleLogin", "Button_AppleLogin"},
                        {"Setting/Btn_EmailLogin", "Setting/Btn_GoogleLogin", "Setting/Btn_AppleLogin"});
    page->Button_EmailLogin = ways[0];
    page->Button_GoogleLogin = ways[1];
    page->Button_AppleLogin = ways[2];
    // The status block takes the place of the choice while logged in.
    Node* status = UiFactory::node(account, "Login_Status_GO");
    page->Login_Status_GO = status;
    auto* srt = RectTransform::of(status);
    srt->anchorMin = {0, 1};
    srt->anchorMax = {1, 1};
    srt->pivot = {0.5f, 1};
    srt->anchoredPosition = {0, -kCaption};
    // Two rows, 192 units, cover exactly the choice and the login ways; row 2 with the backup
    // buttons begins at 250, just below, and stays visible in both states.
    srt->sizeDelta = {0, kRow * 2};
    // The position in this list is the login_type for which RefreshLoginUI() shows the icon, so
    // the order must not change.
    static const char* const icons[] = {"settings/Login_Email", "settings/Login_Google", "settings/Login_Apple"};
    for (size_t i = 0; i < 3; ++i) {
        Image* icon = look::picture(status, ("Login_Status_Icon_" + std::to_string(i)).c_str(), icons[i], {120, 120}, {0, 0});
        SettingsPage::place(icon->node(), {0, 0.5f}, {kLeft, 0}, {120, 120});
        page->Login_Status_Icons[i] = icon->node();
    }
    page->Login_Status_Text = UiFactory::label(status, "Login_Status_Text", "", 38, look::kLeaf);
    SettingsPage::place(page->Login_Status_Text->node(), {0, 1}, {kLeft + 150, -14}, {860, 80});
    page->Login_Status_Text->vAlign = VAlign::Middle;
    page->Login_Status_Email = UiFactory::label(status, "Login_Status_Email", "", 38, look::kInk);
    // Hung from the bottom as the status text is from the top: in a block of 192 the first fills
    // 14 to 94 and this one 98 to 178, without touching.
    SettingsPage::place(page->Login_Status_Email->node(), {0, 0}, {kLeft + 150, 14}, {860, 80});
    page->Login_Status_Email->vAlign = VAlign::Middle;
    page->Login_Status_Email->wordWrap = false;
    auto backup = b.three(b.row(account, "Backup", 2), {"Button_Account", "Button_Upload", "Button_Download"},
                          {"Setting/Btn_Account", "Setting/Btn_Upload", "Setting/Btn_Download"});
    page->Button_Account = backup[0];
    page->Button_Upload = backup[1];
    page->Button_Download = backup[2];

    Node* more = b.card("More", "Setting/Title_More", 3);
    page->MoreCardGO = more;
    // The full height, 58 + 288 + 10 = 356, is kept apart because RefreshLanguageSpecificUI()
    // works from it; subtracting from the current height would shrink the card further at each
    // change.
    page->moreCardHeight = RectTransform::of(more)->sizeDelta.y;
    page->moreCardRow = kRow;
    auto help = b.three(b.row(more, "Help", 0), {"Button_Help", "Button_Contact", "Button_About"},
                        {"Setting/Btn_Help", "Setting/Btn_Contact", "Setting/Btn_About"});
    page->Button_Help = help[0];
    page->Button_Contact = help[1];
    page->Button_About = help[2];
    auto share = b.three(b.row(more, "Share", 1), {"Button_Share", "Button_Rate", "Button_School"},
                         {"Setting/Btn_Share", "Setting/Btn_Rate", "Setting/Btn_School"});
    page->Button_Share = share[0];
    page->Button_Rate = share[1];
    page->Button_School = share[2];
    // Has to stay the last row: in Japanese and Korean it is hidden and the card shortened by one
    // row from below, which would otherwise cut off a row still in use.
    Node* products = b.row(more, "Products", 2);
    page->Button_Product = b.three(products, {"Button_Product1", "Button_Product2", "Button_Product3"},
                                   {"Setting/Btn_Product1", "Setting/Btn_Product2", "Setting/Btn_Product3"});
    page->JPKO_disable_GOs = {products, page->Button_School->node()};
    // The school programme's ribbon, over its button's corner.
    Image* ribbon = UiFactory::image(page->Button_School->node(), "Title_SpecialBanner", look::kWarn, {110, 44});
    ribbon->cornerRadius = 22;
    ribbon->raycastTarget = false;
    // Its top-right corner lies 16 units right of the button's and 22 above it, so half of the
    // ribbon's 44 sticks out over the top.
    SettingsPage::place(ribbon->node(), {1, 1}, {16, 22}, {110, 44});
    Label* rl = look::centredLine(ribbon->node(), "Text", 26, engine::Color::white());
    // centredLine() insets by 180 on each side, more than the ribbon's whole width of 110, so the
    // text is stretched again without insets.
    rl->rectTransform()->stretch();
    terms->bind(rl, "Setting/Banner_New");
    page->Title_SpecialBanner = {ribbon->node()};

    page->Text_Version = look::line(container, "Text_Version", 32, 0, 56, look::kMuted);
    // line() hangs a label from the top; these anchors move it to the bottom, its lower edge 40
    // up. The width delta of -60 and the height of 56 from line() remain.
    auto* vrt = page->Text_Version->rectTransform();
    vrt->anchorMin = {0, 0};
    vrt->anchorMax = {1, 0};
    vrt->pivot = {0.5f, 0};
    vrt->anchoredPosition = {0, 40};

    auto* w = root->addComponent<FullWindowScript>();
    w->closeButton = close;
    page->window = w;
    return root;
}
