#include "server/CloudServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>

#include "app/core/PayloadCipher.h"
#include "engine/core/HtmlEscape.h"
#include "engine/core/Log.h"
#include "server/CloudService.h"
#include "server/CloudStore.h"
#include "server/DevIdentityProvider.h"
#include "server/OtpMailer.h"
#include "server/OtpOutbox.h"

namespace cloud {
namespace {

constexpr const char* kTag = "Cloud";

struct Route {
    const char* path;
    int type;
};

constexpr Route kRoutes[] = {
    {"/backupData", CloudService::Backup},       {"/restoreData", CloudService::Restore},
    {"/deleteData", CloudService::DeleteBackup}, {"/failbackupData", CloudService::FailBackup},
    {"/sendOTP", CloudService::SendOtp},         {"/checkloginData", CloudService::CheckLogin},
    {"/setloginData", CloudService::SetLogin},   {"/realtimeData", CloudService::RealTime},
    {"/addTag", CloudService::AddTag},           {"/removeTag", CloudService::RemoveTag},
    {"/bulkRemoveTagsByEmail", CloudService::BulkRemoveTags}, {"/eventCounterData", CloudService::EventCounter},
};
constexpr int kSheetType = -100;

bool usableKey(const std::string& key) {
    if (key.size() != 8) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

const char* kDevIdentityPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Development sign-in</title></head>
<body style="font-family:sans-serif;max-width:32em;margin:3em auto">
<h1>Development sign-in</h1>
<p>Stands in for a social login on this machine. Enter the e-mail of the account to sign in as.</p>
<form method="post" action="/dev-identity/token">
<input type="email" name="email" required autofocus style="width:100%;font-size:1.2em">
<p><button type="submit">Sign in</button></p>
</form></body></html>
)";

}  // namespace

CloudServer::CloudServer(ServerOptions options, CloudConfig config)
    : options_(std::move(options)), config_(std::move(config)) {}

CloudServer::~CloudServer() { stop(); }

std::filesystem::path CloudServer::outboxPath() const {
    return OtpOutbox(options_.dataDir).path();
}

bool CloudServer::resolveKey() {
    if (!config_.payloadKey.empty()) return usableKey(config_.payloadKey);
    if (!options_.keyFile.empty()) {
        std::ifstream in(options_.keyFile, std::ios::binary);
        std::string key;
        std::getline(in, key);
        while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.pop_back();
        if (in.fail() && key.empty())
            engine::Log::tagged(engine::LogLevel::Warning, kTag, "cannot read key file " + options_.keyFile + "; using the configured key");
        else if (!usableKey(key))
            engine::Log::tagged(engine::LogLevel::Warning, kTag,
                                "key file " + options_.keyFile + " does not hold 8 printable ASCII characters; using the configured key");
        else {
            config_.payloadKey = key;
            return true;
        }
    }
    config_.payloadKey = PayloadCipher::configuredKey();
    return true;
}

bool CloudServer::start() {
    if (http_) return true;
    if (!resolveKey()) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "the payload key must be 8 printable ASCII characters");
        return false;
    }
    store_ = std::make_unique<CloudStore>();
    if (!store_->open(options_.dataDir)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot open the store in " + options_.dataDir);
        store_.reset();
        return false;
    }
    if (options_.smtpUrl.empty()) delivery_ = std::make_unique<OtpOutbox>(options_.dataDir);
    else delivery_ = std::make_unique<OtpMailer>(options_.smtpUrl, options_.smtpFrom);
    if (options_.devIdentity) {
        if (!ServerOptions::isLoopback(options_.host)) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag,
                                "--dev-identity is ignored: it is offered only on a loopback address");
        } else {
            dev_ = std::make_unique<DevIdentityProvider>();
            if (!dev_->open(options_.dataDir)) dev_.reset();
        }
    }
    service_ = std::make_unique<CloudService>(*store_, *delivery_, dev_.get(), config_);

    http_ = std::make_unique<httplib::Server>();
    const int threads = options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_keep_alive_max_count(1000);
    // Replies are small; do not let them wait on delayed acknowledgements.
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(30, 0);
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // Path and status only: queries and bodies may carry personal data.
        engine::Log::tagged(engine::LogLevel::Info, kTag, req.method + " " + req.path + " " + std::to_string(res.status));
    });
    routes();
    // The library listens with a backlog of 5, which drops connections when
    // many phones connect at once; listening again on the bound socket
    // widens it (Linux keeps the socket and only changes the queue length).
    int listenFd = -1;
    http_->set_socket_options([&listenFd](socket_t sock) {
        httplib::default_socket_options(sock);
        listenFd = sock;
    });

    port_ = options_.port == 0 ? http_->bind_to_any_port(options_.host) : options_.port;
    if (port_ <= 0 || (options_.port != 0 && !http_->bind_to_port(options_.host, options_.port))) {
        engine::Log::tagged(engine::LogLevel::Error, kTag,
                            "cannot listen on " + options_.host + ":" + std::to_string(options_.port));
        http_.reset();
        service_.reset();
        store_.reset();
        port_ = 0;
        return false;
    }
    http_->set_socket_options(httplib::default_socket_options);
    if (listenFd >= 0 && ::listen(listenFd, SOMAXCONN) != 0)
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "could not widen the listen queue");
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    return true;
}

void CloudServer::stop() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    service_.reset();
    dev_.reset();
    delivery_.reset();
    if (store_) store_->close();
    store_.reset();
}

void CloudServer::envelope(const httplib::Request& req, httplib::Response& res, int type) {
    const std::string& key = config_.payloadKey;
    auto answer = [&](int httpStatus, const CloudService::Json& reply) {
        res.status = httpStatus;
        res.set_content(PayloadCipher::encrypt(reply.dump(), key), "text/plain");
    };
    if (!req.has_param("userdata")) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": no userdata field");
        return answer(400, CloudService::reply(0, "bad_request"));
    }
    const auto plain = PayloadCipher::decrypt(req.get_param_value("userdata"), key);
    if (!plain) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": payload could not be deciphered");
        return answer(400, CloudService::reply(0, "bad_request"));
    }
    const auto payload = CloudService::Json::parse(*plain, nullptr, false);
    if (payload.is_discarded()) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": payload is not JSON");
        return answer(400, CloudService::reply(0, "bad_request"));
    }
    try {
        answer(200, type == kSheetType ? service_->sheet(payload) : service_->cloud(type, payload, req.remote_addr));
    } catch (const std::exception& e) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, req.path + ": " + e.what());
        answer(500, CloudService::reply(0, "server_error"));
    }
}

void CloudServer::routes() {
    for (const auto& r : kRoutes) {
        const int type = r.type;
        http_->Post(r.path, [this, type](const httplib::Request& req, httplib::Response& res) { envelope(req, res, type); });
    }
    http_->Post(kSheetPath, [this](const httplib::Request& req, httplib::Response& res) { envelope(req, res, kSheetType); });

    if (dev_) {
        auto loopbackOnly = [](const httplib::Request& req, httplib::Response& res) {
            if (ServerOptions::isLoopback(req.remote_addr)) return true;
            res.status = 403;
            return false;
        };
        http_->Get("/dev-identity", [loopbackOnly](const httplib::Request& req, httplib::Response& res) {
            if (loopbackOnly(req, res)) res.set_content(kDevIdentityPage, "text/html; charset=utf-8");
        });
        auto issue = [this, loopbackOnly](const httplib::Request& req, httplib::Response& res, bool json) {
            if (!loopbackOnly(req, res)) return;
            const auto email = CloudService::normaliseEmail(req.get_param_value("email"));
            if (!email) {
                res.status = 400;
                return;
            }
            const auto token = dev_->issue(*email, config_.now());
            if (json) {
                nlohmann::ordered_json j;
                j["email"] = *email;
                j["user_id"] = DevIdentityProvider::userIdFor(*email);
                j["id_token"] = token;
                res.set_content(j.dump(), "application/json");
            } else {
                res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>Signed in</title></head>"
                                "<body style=\"font-family:sans-serif;max-width:32em;margin:3em auto\"><h1>Signed in</h1>"
                                "<p>" + engine::htmlEscape(*email) + "</p><p>Identity token (valid 10 minutes):</p>"
                                "<textarea readonly rows=\"6\" style=\"width:100%\">" + engine::htmlEscape(token) +
                                    "</textarea></body></html>",
                                "text/html; charset=utf-8");
            }
        };
        http_->Post("/dev-identity/token", [issue](const httplib::Request& req, httplib::Response& res) { issue(req, res, false); });
        http_->Post("/dev-identity/token.json",
                    [issue](const httplib::Request& req, httplib::Response& res) { issue(req, res, true); });
    }

    // Packs are binary; the library would call an unknown extension text.
    for (const char* ext : {"bin", "bundle", "pack", "zip"})
        http_->set_file_extension_and_mimetype_mapping(ext, "application/octet-stream");
    if (!options_.staticDir.empty() && !http_->set_mount_point("/", options_.staticDir))
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "static folder " + options_.staticDir + " does not exist; nothing is hosted");
}

}  // namespace cloud
