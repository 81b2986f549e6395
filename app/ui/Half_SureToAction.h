#pragma once
#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "app/core/RunState.h"

// Confirms one action: report a question with several right answers (0), the
// contact e-mail (1), buying a turtle (2), deleting the account (3), or that
// the learner cannot listen now (4). The caller sets `type` just before it
// opens "suretoaction".
class Half_SureToAction : public engine::Component {
public:
    static int& type() { return runState<Ask>().type; }
    HalfDialogLayout layout;
    engine::Color color_red{0.86f, 0.27f, 0.24f};

    static engine::Node* build(engine::Node* parent);
    void start() override;
    std::string typeName() const override { return "Half_SureToAction"; }

private:
    struct Ask : engine::Service {
        int type = 0;
    };
};
