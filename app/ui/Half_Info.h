#pragma once
#include "app/ui/HalfDialogLayout.h"
#include "engine/core/Component.h"
#include "app/core/RunState.h"

// The information dialog: a title and an explanation chosen by `infoType`,
// which the caller sets just before it opens "info". A type without a row
// shows an empty body and no title.
class Half_Info : public engine::Component {
public:
    static int& infoType() { return runState<Ask>().infoType; }
    HalfDialogLayout layout;
    engine::ui::Label* infoText_Legacy = nullptr;  // the spaced style of the login explanation

    static engine::Node* build(engine::Node* parent);
    void start() override;
    std::string typeName() const override { return "Half_Info"; }

private:
    struct Ask : engine::Service {
        int infoType = 0;
    };
};
