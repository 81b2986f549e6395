#include "app/settings/WindowProfileScript.h"

#include "app/core/Utilities.h"
#include "app/core/WordAmountGraphHelper.h"
#include "app/ui/FullWindowScript.h"
#include "app/words/WordAmountGraph.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using engine::Vec2;
using namespace engine::ui;

namespace {

const engine::Color kPaper{0.98f, 0.97f, 0.93f};
const engine::Color kCard{1, 1, 1};
const engine::Color kInk{0.17f, 0.20f, 0.18f};
const engine::Color kMuted{0.47f, 0.50f, 0.47f};
const engine::Color kLeaf{0.30f, 0.62f, 0.36f};

// A label across its parent's width, `top` units below its top edge.
Label* line(Node* parent, const char* name, float size, float top, float height, engine::Color color) {
    Label* l = UiFactory::label(parent, name, "", size, color);
    l->hAlign = HAlign::Center;
    l->vAlign = VAlign::Middle;
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {-80, height};
    return l;
}

Image* card(Node* parent, const char* name, float top, float height) {
    Image* c = UiFactory::image(parent, name, kCard);
    c->cornerRadius = 40;
    auto* rt = c->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {-70, height};
    return c;
}

}  // namespace

Node* WindowProfileScript::build(Node* parent) {
    Node* root = Node::create("profile", parent);
    root->setActive(false);
    RectTransform::ensure(root)->stretch();
    Image* bg = UiFactory::image(root, "Background", kPaper);
    bg->rectTransform()->stretch();
    Label* title = line(root, "Title", 72, 180, 110, kInk);
    title->bold = true;
    title->setText(engine::Localization::get("UI/Window_profile"));

    auto* page = root->addComponent<WindowProfileScript>();

    Image* total = card(root, "TotalWord", 330, 380);
    line(total->node(), "Caption", 44, 40, 70, kMuted)->setText(engine::Localization::get("Statistic/WordAmount_Title"));
    page->TotalWordText = line(total->node(), "TotalWordText", 96, 120, 130, kLeaf);
    page->TotalWordText->bold = true;
    page->PlotCountText = line(total->node(), "PlotCountText", 40, 260, 70, kMuted);
    page->TotalWordNoData = line(total->node(), "TotalWordNoData", 44, 130, 200, kInk);

    Image* graphCard = card(root, "WordAmount", 750, 1420);
    line(graphCard->node(), "Caption", 44, 40, 70, kMuted)->setText(engine::Localization::get("Statistic/WordAmount_Graph"));
    page->wordAmountGraph = WordAmountGraph::build(graphCard->node(), {1120, 1260});
    auto* grt = RectTransform::of(page->wordAmountGraph->node());
    grt->anchorMin = grt->anchorMax = {0.5f, 0};
    grt->pivot = {0.5f, 0};
    grt->anchoredPosition = {0, 30};

    Button* close = UiFactory::button(root, "Close_Button", engine::Localization::get("UI/Close"), {420, 130}, kLeaf);
    auto* crt = RectTransform::of(close->node());
    crt->anchorMin = crt->anchorMax = {0.5f, 0};
    crt->pivot = {0.5f, 0};
    crt->anchoredPosition = {0, 80};
    auto* w = root->addComponent<FullWindowScript>();
    w->closeButton = close;
    return root;
}

void WindowProfileScript::ProcessTotalWord(int plotNum, int totalWord) {
    const bool noData = plotNum < 20;
    TotalWordNoData->node()->setActive(noData);
    TotalWordText->node()->setActive(!noData);
    PlotCountText->node()->setActive(!noData);
    if (noData) {
        TotalWordNoData->setText(engine::Localization::format("Statistic/TotalWordNoData", std::to_string(20 - plotNum)));
        return;
    }
    TotalWordText->setText(engine::Localization::format("Statistic/TotalWord", Utilities::FormatQuantity(totalWord)));
    PlotCountText->setText(engine::Localization::format("Statistic/TotalWordPlots", Utilities::FormatQuantity(plotNum)));
}

void WindowProfileScript::start() {
    int plots = 0, total = 0;
    WordAmountGraphHelper::SelectCurrentWordAmount(plots, total);
    ProcessTotalWord(plots, total);
    if (wordAmountGraph) wordAmountGraph->SetGraph(false);
}
