#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// A vertical list of many rows over a scroll view that keeps only the rows in
// sight (and one more) as nodes, and reuses them as the list scrolls. Rows
// come from named templates and may differ in height.
class RecyclingList : public Component {
public:
    struct Source {
        // Which template row `index` uses; nullptr: templateName for all.
        std::function<std::string(int index)> templateFor;
        // Its height; nullptr: rowHeight for all.
        std::function<float(int index)> heightFor;
        // Fills a row node for `index` (each time it comes into sight).
        std::function<void(Node* row, int index)> bind;
    };
    // Builds one row of a template under the list's content.
    using TemplateFactory = std::function<Node*(Node* parent)>;

    Handle<ScrollView> scrollView;  // empty: the one on this node
    std::string templateName = "row";
    float rowHeight = 100;
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;

    void addTemplate(const std::string& name, TemplateFactory factory);
    // Runs once for every row object a template makes (its first use).
    std::function<void(Node* row, const std::string& templ)> onRowCreated;

    void setSource(Source s);
    void setCount(int count);
    int count() const { return count_; }
    // Heights asked again (after the data changed).
    void resetSizes();
    void sizeChanged(int) { resetSizes(); }
    // Binds every row in sight again.
    void refreshVisible();
    // Puts row `index` at the top of the view (as far as the list allows).
    void jumpTo(int index);

    // The node showing row `index`, or nullptr when it is out of sight.
    Node* rowFor(int index) const;
    // Rows in sight, first to last.
    std::vector<int> visibleRows() const;
    float rowTop(int index) const;  // distance from the content's top edge
    // Row objects made so far, all templates.
    int createdRowCount() const { return created_; }

    void lateUpdate() override;
    int executionOrder() const override { return 10; }  // after the scroll view has moved
    std::string typeName() const override { return "RecyclingList"; }

    // Lays the rows out now (tests; code that reads rows straight after a change).
    void rebuildNow();

private:
    struct Shown {
        int index;
        std::string templ;
        Handle<Node> node;
    };
    ScrollView* view() const;
    void ensureSizes();
    Node* take(const std::string& templ);
    void keepSiblingOrder();

    Source source_;
    std::map<std::string, TemplateFactory> templates_;
    std::map<std::string, std::vector<Handle<Node>>> pool_;
    std::vector<Shown> shown_;
    std::vector<float> tops_;  // tops_[i]: top of row i; tops_[count]: content height
    int count_ = 0;
    bool sizesDirty_ = true;
    bool rebindAll_ = false;
    int created_ = 0;
};

}  // namespace engine::ui
