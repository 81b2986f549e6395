#pragma once
#include <memory>
#include <string>

namespace engine {

namespace detail {
class AudioCore;
}

// Where the mix goes. The device backend pulls it on SDL's sound thread; the
// silent one renders it frame by frame on the engine clock and throws it away.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    virtual bool silent() const = 0;
    // Once a frame, on the main thread, with the core unlocked.
    virtual void advance(double dt) = 0;
};

}  // namespace engine
