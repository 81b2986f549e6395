#pragma once
#include <memory>
#include <vector>

class PetWalker;

// The walkers on screen, in the order the orchard shows its turtles, as the
// sheet steps through them and the graduate turtle's party reaches them all.
// The walking component installs it; until then there are none.
class PetWalkerList {
public:
    virtual ~PetWalkerList() = default;
    virtual std::vector<PetWalker*> shown() const { return {}; }

    static PetWalkerList& get() {
        auto& s = slot();
        static PetWalkerList none;
        return s ? *s : none;
    }
    // nullptr restores the default.
    static void install(std::shared_ptr<PetWalkerList> list) { slot() = std::move(list); }

private:
    static std::shared_ptr<PetWalkerList>& slot() {
        static std::shared_ptr<PetWalkerList> s;
        return s;
    }
};
