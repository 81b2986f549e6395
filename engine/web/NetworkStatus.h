#pragma once

namespace engine {

// How the device reaches the internet, as the platform last reported it.
enum class Reachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

// A value the app reads before it tries a transfer; the platform layer (or a
// test) sets it. A desktop counts as being on a local network.
class NetworkStatus {
public:
    static Reachability reachability();
    static void setReachability(Reachability r);
};

}  // namespace engine
