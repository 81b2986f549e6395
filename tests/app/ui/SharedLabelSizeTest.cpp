// A row of labels takes one size: the one its longest text fits at.
#include <gtest/gtest.h>

#include "app/ui/SharedLabelSize.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace ui = engine::ui;

class SharedLabelSizeTest : public testing_support::EngineTest {};

TEST_F(SharedLabelSizeTest, EveryLabelTakesTheSizeTheLongestFitsAt) {
    engine::Node* root = ui::UiFactory::canvas("C")->node();
    auto label = [&](const char* text) {
        ui::Label* l = ui::UiFactory::label(root, "L", text, 34);
        l->wordWrap = false;
        l->rectTransform()->sizeDelta = {128, 56};
        return l;
    };
    // Two wide characters fit at the cap; five need a smaller size.
    std::vector<ui::Label*> row = {label("単語"), label("マイページ"), label("設定"), label("")};
    ui::Label* alone = label("マイページ");
    alone->autoSize = true;
    alone->maxSize = 34;
    const float fits = alone->layout().fontSize;
    ASSERT_LT(fits, 34);

    EXPECT_EQ(SharedLabelSize::apply(row, 34), fits);
    for (ui::Label* l : row) {
        EXPECT_FALSE(l->autoSize);
        EXPECT_EQ(l->layout().fontSize, fits) << l->text;
        EXPECT_FALSE(l->layout().overflows) << l->text;
    }
    // Shorter texts (a language change) give the cap back.
    row[1]->setText("地圖");
    EXPECT_EQ(SharedLabelSize::apply(row, 34), 34);
    EXPECT_EQ(row[0]->layout().fontSize, 34);
}

}  // namespace
