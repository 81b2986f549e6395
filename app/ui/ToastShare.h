#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/native/Share.h"

namespace engine {
class Node;
}

// A desktop has no share sheet: what would be shared is written to the
// "Shared" folder of app storage, and a toast says where, so the learner can
// pass it on by hand.
class ToastShare final : public engine::Share {
public:
    explicit ToastShare(engine::Node* layer) : layer_(layer) {}
    static std::string folder();
    void shareText(const std::string& subject, const std::string& message) override;
    void shareFile(const std::string& path, engine::ShareType type, const std::string& subject,
                   const std::string& message) override;
    // A short line at the bottom of the screen that fades by itself.
    static void toast(engine::Node* layer, const std::string& text);

private:
    void saved(const std::string& path, bool ok);
    engine::Handle<engine::Node> layer_;
};
