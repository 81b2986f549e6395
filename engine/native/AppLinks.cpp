/*
 * Keeps the launch address and the link subscribers in one function-local state, created on first
 * use. Delivering a link calls the handlers in ascending id order and leaves the launch address
 * alone.
 */
#include "engine/native/AppLinks.h"

#include <map>

namespace engine {
namespace {
struct State {
    std::string launchUrl;
    std::map<int, AppLinks::Handler> handlers;
    int next = 1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

const std::string& AppLinks::launchUrl() { return state().launchUrl; }
void AppLinks::setLaunchUrl(std::string url) { state().launchUrl = std::move(url); }

int AppLinks::subscribe(Handler handler) {
    const int id = state().next++;
    state().handlers[id] = std::move(handler);
    return id;
}

void AppLinks::unsubscribe(int id) { state().handlers.erase(id); }

void AppLinks::deliver(const std::string& url) {
    // A handler may unsubscribe while it runs.
    const auto handlers = state().handlers;
    for (const auto& [id, h] : handlers)
        if (h) h(url);
}

// Ids start again at 1, so ids from before must not be used afterwards.
void AppLinks::reset() { state() = State{}; }

}  // namespace engine
