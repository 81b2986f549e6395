#pragma once
#include <memory>
#include <optional>
#include <string>

// One upload to the cloud functions: done once the reply (or the lack of
// one) is in. Completed on the main thread.
struct CloudUpload {
    bool done = false;
    std::optional<std::string> reply;  // the body; none when the transport failed
    bool isDone() const { return done; }
    void finish(std::optional<std::string> body) {
        reply = std::move(body);
        done = true;
    }
};

// Posts one form field "userdata" to the cloud-function path of a request
// type (3 is the failure backup). The accounts subsystem installs the real
// one; until then the default answers at once with no reply, as an offline
// device would.
class CloudTransport {
public:
    static constexpr int kFailBackup = 3;

    virtual ~CloudTransport() = default;
    // timeoutSeconds <= 0: the transport's own limit.
    virtual std::shared_ptr<CloudUpload> upload(int type, const std::string& userdata, double timeoutSeconds);

    static CloudTransport& get();
    // nullptr restores the default.
    static void install(std::shared_ptr<CloudTransport> transport);
};
