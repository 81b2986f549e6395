#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "server/CloudConfig.h"
#include "server/ServerOptions.h"

namespace cloud {

class HttpServer;
struct HttpRequest;
struct HttpResponse;
class StaticFiles;
class CloudService;
class CloudStore;
class DevIdentityProvider;
class RealtimeTree;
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
    // The hosted database's secret (the "auth" query value), made once per
    // data folder.
    static constexpr const char* kTreeSecretFile = "rtdb.secret";
    const std::string& treeSecret() const { return treeSecret_; }
    // The payload key in use (from --key-file, else the app's setting).
    const std::string& payloadKey() const { return config_.payloadKey; }

private:
    void routes();
    void envelope(const HttpRequest& req, HttpResponse& res, int type);
    void devIdentityRoutes();
    void treeRoutes();
    bool loadTreeSecret();
    bool resolveKey();
    // The client a request is from: the trusted proxy's forwarding header
    // when the request came through it, else the TCP peer.
    std::string clientAddress(const HttpRequest& req) const;

    ServerOptions options_;
    CloudConfig config_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<StaticFiles> static_;
    std::unique_ptr<CloudStore> store_;
    std::unique_ptr<OtpDelivery> delivery_;
    std::unique_ptr<DevIdentityProvider> dev_;
    std::unique_ptr<CloudService> service_;
    std::unique_ptr<RealtimeTree> tree_;
    std::string treeSecret_;
    int port_ = 0;
};

}  // namespace cloud
