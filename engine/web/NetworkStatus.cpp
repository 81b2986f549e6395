/*
 * Keeps the last reported reachability in one atomic, so one thread may set it while another reads
 * it.
 */
#include "engine/web/NetworkStatus.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<Reachability> g_reachability{Reachability::ViaLocalAreaNetwork};
}

Reachability NetworkStatus::reachability() { return g_reachability.load(); }
void NetworkStatus::setReachability(Reachability r) { g_reachability.store(r); }

}  // namespace engine
