/*
 * Leads through an orchard reset in three steps on one panel: a question, a typed confirmation and
 * a closing message. build creates all steps at once; SetUp shows one and rewires the buttons they
 * share, and Confirm checks the word, runs the reset and moves on after a delay. busy_ keeps the
 * buttons quiet during that delay. Meanwhile lateUpdate lifts the content while the keyboard would
 * cover the confirmation field, and every change of step puts it back.
 */
#include "app/orchard/Half_Reset.h"

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Pet.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/orchard/KeyboardLift.h"
#include "app/orchard/OrchardResetController.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using engine::Color;
using engine::Localization;
using engine::Node;
namespace ui = engine::ui;

namespace {

constexpr float kPanelHeight = 1120;
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kBorder{0.72f, 0.70f, 0.64f};
const Color kDanger{0.86f, 0.30f, 0.27f};
const Color kCalm{0.72f, 0.72f, 0.70f};
const Color kLeaf{0.30f, 0.62f, 0.36f};

// Fills the parent, so the step containers lie over each other and SetUp must show only one.
Node* container(Node* parent, const char* name) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(n)->stretch();
    return n;
}

// Hangs from the top edge: y is negative downwards and the width is the parent's less 120, so 60
// stays free on each side.
ui::Label* text(Node* parent, const char* name, float size, float y, float h, bool bold) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, kInk);
    HalfDialogLayout::styleText(l, bold);
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, y};
    rt->sizeDelta = {-120, h};
    return l;
}

// Stands 80 above the bottom edge. With the offsets -230 and 230 used in build, two buttons 420
// wide leave 40 between them.
ui::Button* button(Node* parent, const char* name, Color c, float x, ui::Label*& label) {
    ui::Button* b = ui::UiFactory::button(parent, name, "", {420, 130}, c);
    auto* rt = ui::RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {x, 80};
    label = b->node()->find("Text")->getComponent<ui::Label>();
    return b;
}

std::string orchardName(int orchard, bool withSpace) { return ObjectInSceenInfo::GetOrchardText(orchard, true, withSpace); }

int turtleCount(int orchard) {
    std::vector<Data_Pet> rows;
    DataBaseScript::SelectPetDataRecord(orchard, rows);
    return static_cast<int>(rows.size());
}

}  // namespace

Node* Half_Reset::build(Node* parent, const std::string& key) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, key, false);
    // The shared layout brings its own texts and button; this dialog uses its own per step and
    // hides them.
    for (Node* n : {d.title->node(), d.subtitle->node(), d.body->node(), d.yes->node()}) n->setActive(false);
    Node* panel = d.window->WindowTrans;
    ui::RectTransform::of(panel)->sizeDelta.y = kPanelHeight;
    auto* s = d.root->addComponent<Half_Reset>();
    s->halfWindow = d.window;
    Node* rect = container(panel, "WindowRect");
    // Steps and buttons hang under this rect, so the keyboard lift moves texts, field and buttons
    // together without touching the panel.
    s->windowRect = ui::RectTransform::of(rect);

    s->ResetContainer = container(rect, "ResetContainer");
    s->ResetTitle = text(s->ResetContainer, "ResetTitle", 60, -160, 420, true);

    s->DefaultContainer = container(rect, "DefaultContainer");
    s->TitleText = text(s->DefaultContainer, "TitleText", 60, -80, 110, true);
    s->DescriptionText = text(s->DefaultContainer, "DescriptionText", 42, -200, 330, false);
    s->ResetCheckText = text(s->DefaultContainer, "ResetCheckText", 42, -540, 90, false);
    s->ResetConfirmationInputBorder = ui::UiFactory::image(s->DefaultContainer, "ResetConfirmationInputBorder", kBorder, {780, 140});
    s->ResetConfirmationInputBorder->cornerRadius = 28;
    auto* brt = s->ResetConfirmationInputBorder->rectTransform();
    brt->anchorMin = brt->anchorMax = {0.5f, 1};
    brt->pivot = {0.5f, 1};
    brt->anchoredPosition = {0, -650};
    s->ResetConfirmationInputField =
        ui::UiFactory::inputField(s->ResetConfirmationInputBorder->node(), "ResetConfirmationInputField",
                                  OrchardResetController::kConfirmationWord, {760, 120});
    ui::RectTransform::of(s->ResetConfirmationInputField->node())->anchoredPosition = {0, 0};
    s->ResetConfirmationInputField->characterLimit = 20;

    s->TitleOnlyContainer = container(rect, "TitleOnlyContainer");
    s->TitleOnlyTitle = text(s->TitleOnlyContainer, "TitleOnlyTitle", 60, -200, 420, true);

    s->HorizontalBtnGroup = container(rect, "HorizontalBtnGroup");
    s->No_Button_Horizontal = button(s->HorizontalBtnGroup, "No_Button_Horizontal", kCalm, -230, s->No_Text);
    s->Yes_Button_Horizontal = button(s->HorizontalBtnGroup, "Yes_Button_Horizontal", kDanger, 230, s->Yes_Text);
    // Placed beside the group and not in it, so it can show while the pair is hidden.
    s->Single_Button = button(rect, "Single_Button", kLeaf, 0, s->SingleButtonText);
    return d.root;
}

void Half_Reset::start() {
    // Kept before SetUp, which paints the border with it when the confirmation step opens.
    borderDefaultColor = ResetConfirmationInputBorder->color;
    SetUp(type());
}

// The steps share these buttons. Without dropping the old handlers, Yes on the confirmation step
// would also run the first step's handler and set the step up again.
void Half_Reset::ResetAllBtns() {
    HorizontalBtnGroup->setActive(false);
    Single_Button->node()->setActive(false);
    for (ui::Button* b : {Yes_Button_Horizontal, No_Button_Horizontal, Single_Button}) b->onClick.removeAll();
}

// Wires No alone; the caller adds what Yes does, after ResetAllBtns has cleared both.
void Half_Reset::showButtons(const char* yes, const char* no) {
    Yes_Text->setText(Localization::get(yes));
    No_Text->setText(Localization::get(no));
    HorizontalBtnGroup->setActive(true);
    engine::Handle<Half_Reset> self(this);
    No_Button_Horizontal->onClick.add([self] {
        if (!self || self->busy_ || self->halfWindow->closing()) return;
        SoundService::get().playClick();
        self->halfWindow->CloseWindow(false);
    });
}

void Half_Reset::SetUp(int t) {
    // Only the confirmation step has a field to keep above the keyboard.
    resetConfirmationActive = t == kConfirm;
    shownType = t;
    backToRest();
    for (Node* n : {ResetContainer, DefaultContainer, TitleOnlyContainer}) n->setActive(false);
    ResetAllBtns();
    const int orchard = OrchardResetController::selected_orchard_id();
    engine::Handle<Half_Reset> self(this);
    switch (t) {
        case kAsk:
            ResetTitle->setText(Localization::format("Info/Reset_Title_0", orchardName(orchard, true)));
            showButtons("Info/Btn_Sure_0", "UI/Cancel");
            Yes_Button_Horizontal->onClick.add([self] {
                if (!self || self->busy_ || self->halfWindow->closing()) return;
                SoundService::get().playClick();
                self->SetUp(kConfirm);
            });
            ResetContainer->setActive(true);
            break;
        case kConfirm:
            ResetConfirmationInputField->setText("");
            ResetConfirmationInputBorder->color = borderDefaultColor;
            TitleText->setText(Localization::get("Info/Reset_Title_1"));
            ResetCheckText->setText(Localization::format("Info/Reset_Confirm", OrchardResetController::kConfirmationWord));
            // Counted when the step opens, so the text names what the orchard holds at that
            // moment.
            DescriptionText->setText(Localization::format(
                "Info/Reset_Description_2", orchardName(orchard, false),
                Utilities::FormatQuantity(DataBaseScript::SelectPlotNumByOrchard(orchard)),
                Utilities::FormatQuantity(turtleCount(orchard)), Utilities::FormatQuantity(DBManager::GetFruit(orchard))));
            showButtons("Info/Btn_Sure_1", "UI/Cancel");
            Yes_Button_Horizontal->onClick.add([self] {
                if (self) self->Confirm();
            });
            DefaultContainer->setActive(true);
            // The field lies in DefaultContainer, so the container is shown before the field is
            // activated.
            ResetConfirmationInputField->activate();
            break;
        case kDone:
            TitleOnlyTitle->setText(Localization::format("Info/Reset_Title_2", orchardName(orchard, true)));
            SingleButtonText->setText(Localization::get("Button/BackToGame"));
            Single_Button->node()->setActive(true);
            Single_Button->onClick.add([self] {
                if (!self || self->halfWindow->closing()) return;
                SoundService::get().playClick();
                self->halfWindow->CloseWindow(false);
            });
            TitleOnlyContainer->setActive(true);
            break;
        default:
            engine::Log::tagged(engine::LogLevel::Warning, "OrchardReset", "no reset step " + std::to_string(t));
            break;
    }
    // Runs after the texts are set, and over hidden labels too, so each step needs no list of its
    // own.
    for (ui::Label* l : {ResetTitle, TitleText, DescriptionText, ResetCheckText, TitleOnlyTitle, Yes_Text, No_Text,
                         SingleButtonText})
        LocaleFontApplier::ApplyFont(l);
}

void Half_Reset::Confirm() {
    if (busy_ || halfWindow->closing() || shownType != kConfirm) return;
    SoundService::get().playClick();
    if (!OrchardResetController::IsConfirmation(ResetConfirmationInputField->text())) {
        // The typed word stays for correcting, and busy_ is still false, so Yes can be tapped
        // again.
        ResetConfirmationInputBorder->color = kWrongColor;
        return;
    }
    // Cleared first, or the next lateUpdate could lift the content again while the keyboard is
    // still going down.
    resetConfirmationActive = false;
    ResetConfirmationInputField->deactivate();
    backToRest();
    // Holds through the delay below, so neither a second Yes nor No gets through before the last
    // step.
    busy_ = true;
    if (!OrchardResetController::ResetOrchard(OrchardResetController::selected_orchard_id())) {
        // Nothing was reset and the learner was told: no "done" step.
        busy_ = false;
        halfWindow->CloseWindow(false);
        return;
    }
    after(kDoneDelay, [this] {
        busy_ = false;
        SetUp(kDone);
    });
}

// Does nothing until a first lift has recorded the rest position.
void Half_Reset::backToRest() {
    if (hasRestPosition_ && windowRect) windowRect->anchoredPosition = restPosition_;
}

void Half_Reset::lateUpdate() { keepAboveKeyboard(); }

void Half_Reset::keepAboveKeyboard() {
    const float keyboard = ui::Keyboard::get().height();
    const bool usable = ResetConfirmationInputField->node()->activeInHierarchy() && ResetConfirmationInputField->interactable;
    if (!KeyboardLift::Applies(resetConfirmationActive, keyboard, halfWindow->closing(), usable)) {
        backToRest();
        return;
    }
    // Taken once, before the first shift; taken during a lift it would make the raised place the
    // new rest.
    if (!hasRestPosition_) {
        restPosition_ = windowRect->anchoredPosition;
        hasRestPosition_ = true;
    }
    // Measured from rest each frame; otherwise the last frame's lift would count in the corners
    // and the content would jump up and down.
    windowRect->anchoredPosition = restPosition_;
    const auto corners = ResetConfirmationInputBorder->rectTransform()->worldCorners();
    // Corners 0 and 3 are the two ends of the lower edge, so this is its middle.
    const engine::Vec2 bottom{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2};
    auto* canvas = node()->getComponentInParent<ui::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const auto target = KeyboardLift::TargetY(bottom.y, keyboard, scale);
    // Without a target the content stays at the rest position set above.
    if (!target) return;
    ui::RectTransform* parent = ui::RectTransform::of(windowRect->node()->parent());
    if (!parent) return;
    // anchoredPosition counts in the parent's space, so both points are converted: from -300 to
    // -100 gives a lift of 200.
    const engine::Vec2 from = parent->worldToLocalPoint(bottom);
    const engine::Vec2 to = parent->worldToLocalPoint({bottom.x, *target});
    windowRect->anchoredPosition = restPosition_ + (to - from);
}

void Half_Reset::onDisable() {
    // A dialog hidden while lifted would otherwise come back raised.
    resetConfirmationActive = false;
    backToRest();
}
