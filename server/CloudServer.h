#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/CloudConfig.h"
#include "server/ServerOptions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace cloud {

class CloudService;
class CloudStore;
class DevIdentityProvider;
class OtpDelivery;

// quillamo-cloud over HTTP: the cloud-function paths, the spreadsheet web app
// at "/sheet", the static folder, and (when asked, on loopback only) the
// development identity provider. Each request is logged by path and status.
class CloudServer {
public:
    static constexpr const char* kSheetPath = "/sheet";

    explicit CloudServer(ServerOptions options, CloudConfig config = {});
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Opens the store, binds and serves on a thread of its own; false (logged)
    // when it cannot.
    bool start();
    void stop();
    int port() const { return port_; }
    const std::string& host() const { return options_.host; }
    // Where codes go when no SMTP relay is set.
    std::filesystem::path outboxPath() const;
    // The payload key in use (from --key-file, else the app's setting).
    const std::string& payloadKey() const { return config_.payloadKey; }

private:
    void routes();
    void envelope(const httplib::Request& req, httplib::Response& res, int type);
    bool resolveKey();

    ServerOptions options_;
    CloudConfig config_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<CloudStore> store_;
    std::unique_ptr<OtpDelivery> delivery_;
    std::unique_ptr<DevIdentityProvider> dev_;
    std::unique_ptr<CloudService> service_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace cloud
