#pragma once
#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"
#include "app/core/RunState.h"

// Confirms leaving a learning session (0), ending a challenge (1) or a
// practice (2), or quitting the app (3). The caller sets `type` just before it
// opens "suretoquit".
class Half_SureToQuit : public engine::Component {
public:
    static int& type() { return runState<Ask>().type; }
    HalfDialogLayout layout;

    static engine::Node* build(engine::Node* parent);
    void start() override;
    std::string typeName() const override { return "Half_SureToQuit"; }

private:
    struct Ask : engine::Service {
        int type = 0;
    };
};
