#pragma once
#include <memory>

class PetWalker;

// The turtle's sheet as a walker's tap opens it. The sheet installs itself;
// until then a tap opens nothing.
class PetSheetLink {
public:
    virtual ~PetSheetLink() = default;
    virtual void Open(PetWalker& /*walker*/) {}
    // The walker whose sheet is open, or nullptr.
    virtual PetWalker* shown() const { return nullptr; }

    static PetSheetLink& get() {
        auto& s = slot();
        static PetSheetLink none;
        return s ? *s : none;
    }
    // nullptr restores the default.
    static void install(std::shared_ptr<PetSheetLink> link) { slot() = std::move(link); }

private:
    static std::shared_ptr<PetSheetLink>& slot() {
        static std::shared_ptr<PetSheetLink> s;
        return s;
    }
};
