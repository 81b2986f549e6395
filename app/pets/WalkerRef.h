#pragma once
#include <memory>

#include "app/pets/PetWalker.h"
#include "engine/core/Handle.h"

// A walker kept by a window or the sheet across frames. The walking component
// is an engine object that may go (an orchard reload, the scene's end) while
// a window still points at it: then this reads empty. A walker that is no
// engine object (a test's fake) is taken as living.
class WalkerRef {
public:
    WalkerRef() = default;
    WalkerRef(PetWalker* walker) : walker_(walker) {
        if (auto* o = dynamic_cast<engine::Object*>(walker)) life_ = o->lifeToken();
    }
    PetWalker* get() const {
        if (life_ && !life_->alive) return nullptr;
        return walker_;
    }
    PetWalker* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = WalkerRef(); }

private:
    PetWalker* walker_ = nullptr;
    std::shared_ptr<engine::LifeToken> life_;
};
