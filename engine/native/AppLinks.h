#pragma once
#include <functional>
#include <string>

namespace engine {

// The platform's deep-link event and launch address: the link the app was
// started with, and links handed to it while it runs. Main thread only.
class AppLinks {
public:
    using Handler = std::function<void(const std::string& url)>;

    static const std::string& launchUrl();
    static void setLaunchUrl(std::string url);
    // An id for unsubscribe.
    static int subscribe(Handler handler);
    static void unsubscribe(int id);
    // A link arrived: every subscriber hears of it.
    static void deliver(const std::string& url);
    // No launch address, no subscriber (a new run).
    static void reset();
};

}  // namespace engine
