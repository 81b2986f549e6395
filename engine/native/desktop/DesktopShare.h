#pragma once
#include "engine/native/Share.h"

namespace engine {

// No share sheet on a desktop: the log says what would have been shared, and
// where the file is, so the learner can pass it on by hand.
class DesktopShare final : public Share {
public:
    void shareText(const std::string& subject, const std::string& message) override;
    void shareFile(const std::string& path, ShareType type, const std::string& subject,
                   const std::string& message) override;
};

}  // namespace engine
