/*
 * Interface for handing text, or one file with its kind, to other apps; neither call reports an
 * outcome.
 */
#pragma once
#include <string>

namespace engine {

// DesktopShare logs these numbers, so 1 in its log line means a GIF.
enum class ShareType { Image = 0, Gif = 1, Video = 2 };

// The system share sheet.
class Share {
public:
    virtual ~Share() = default;
    virtual void shareText(const std::string& subject, const std::string& message) = 0;
    virtual void shareFile(const std::string& path, ShareType type, const std::string& subject,
                           const std::string& message) = 0;
};

}  // namespace engine
