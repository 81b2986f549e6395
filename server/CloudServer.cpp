/*
 * Ties the HTTP front of the server to its store, code delivery, service and realtime tree.
 * start() settles the payload key, opens the store, loads the tree secret, builds the parts that
 * refer to it and registers the handlers before binding; stop() takes them down from the HTTP side
 * inwards. App calls arrive as an enciphered "userdata" form field, which envelope() turns into
 * JSON, hands to the service and answers in the same cipher. The tree and the development sign-in
 * have handlers and secrets of their own, and a request that no route takes falls to the static
 * folder.
 */
#include "server/CloudServer.h"

#include <fstream>
#include <sstream>

#include "app/core/PayloadCipher.h"
#include "engine/core/HtmlEscape.h"
#include "engine/core/Log.h"
#include "server/CloudService.h"
#include "server/CloudStore.h"
#include "server/DevIdentityProvider.h"
#include "server/Digest.h"
#include "server/HttpServer.h"
#include "server/PrivateFiles.h"
#include "server/RealtimeTree.h"
#include "server/SecureRandom.h"
#include "server/StaticFiles.h"
#include "server/OtpMailer.h"
#include "server/OtpOutbox.h"

namespace cloud {
namespace {

constexpr const char* kTag = "Cloud";

struct Route {
    const char* path;
    int type;
};

// The calls that share envelope(), each registered as a POST. A new operation needs a row here and
// a case in CloudService::cloud(), which answers bad_request to a number it does not know.
constexpr Route kRoutes[] = {
    {"/backupData", CloudService::Backup},       {"/restoreData", CloudService::Restore},
    {"/deleteData", CloudService::DeleteBackup}, {"/failbackupData", CloudService::FailBackup},
    {"/sendOTP", CloudService::SendOtp},         {"/checkloginData", CloudService::CheckLogin},
    {"/setloginData", CloudService::SetLogin},   {"/realtimeData", CloudService::RealTime},
    {"/addTag", CloudService::AddTag},           {"/removeTag", CloudService::RemoveTag},
    {"/bulkRemoveTagsByEmail", CloudService::BulkRemoveTags}, {"/eventCounterData", CloudService::EventCounter},
};
// Not an operation of CloudService::cloud(): envelope() compares with it to choose sheet()
// instead, so it must differ from each type in the table above.
constexpr int kSheetType = -100;

// Exactly 8 bytes, each from 0x20 (space) to 0x7e (tilde). The size counts bytes, so a letter
// outside ASCII fails even when the total is 8.
bool usableKey(const std::string& key) {
    if (key.size() != 8) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// The browser half of a sign-in the app started; the state names it.
std::string devIdentityPage(const std::string& state) {
    // The state comes from the query string, so it is escaped before it lands in the quoted
    // attribute. The hidden field carries it back in the POST, where completeSignIn() matches it
    // to the sign-in the app began.
    return R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Development sign-in</title></head>
<body style="font-family:sans-serif;max-width:32em;margin:3em auto">
<h1>Development sign-in</h1>
<p>Stands in for a social login on this machine. Enter the e-mail of the account to sign in as, then return to the app.</p>
<form method="post" action="/dev-identity/token">
<input type="hidden" name="state" value=")" +
           engine::htmlEscape(state) + R"(">
<input type="email" name="email" required autofocus style="width:100%;font-size:1.2em">
<p><button type="submit">Sign in</button></p>
</form></body></html>
)";
}

const char* kSignedInPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Signed in</title></head>"
    "<body style=\"font-family:sans-serif;max-width:32em;margin:3em auto\"><h1>Signed in</h1>"
    "<p>You can close this page and return to the app.</p></body></html>";

}  // namespace

CloudServer::CloudServer(ServerOptions options, CloudConfig config)
    : options_(std::move(options)), config_(std::move(config)) {}

CloudServer::~CloudServer() { stop(); }

// Asks a temporary OtpOutbox for its path, so this answers before start() as well, and also when
// mail goes through SMTP.
std::filesystem::path CloudServer::outboxPath() const {
    return OtpOutbox(options_.dataDir).path();
}

// Settles config_.payloadKey from the first source that applies: the config, then the first line
// of the key file, then the app's configured key. Only a malformed key in the config makes it
// fail; a bad key file is logged and passed over. It must run before the service takes its copy of
// the config.
bool CloudServer::resolveKey() {
    if (!config_.payloadKey.empty()) return usableKey(config_.payloadKey);
    if (!options_.keyFile.empty()) {
        std::ifstream in(options_.keyFile, std::ios::binary);
        std::string key;
        // getline drops the "\n" but keeps the "\r" of a CRLF file. The loop below removes that
        // and trailing spaces, so "abcdefgh \r" leaves 8 characters.
        std::getline(in, key);
        while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.pop_back();
        // An unopened or empty file sets the fail bit and counts as unreadable; a blank first line
        // reads without error and ends in the next branch instead.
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
    // A call while the server runs changes nothing and reports success.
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
    // dev_ stays null when the option is off, the host is not loopback or the provider cannot open
    // its data. The server still starts, without the sign-in routes and with a service that takes
    // no provider tokens.
    if (options_.devIdentity) {
        if (!ServerOptions::isLoopback(options_.host)) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag,
                                "--dev-identity is ignored: it is offered only on a loopback address");
        } else {
            dev_ = std::make_unique<DevIdentityProvider>();
            if (!dev_->open(options_.dataDir)) dev_.reset();
        }
    }
    if (!loadTreeSecret()) {
        store_.reset();
        return false;
    }
    // Must come before the service is made, which takes the config by value: a later change here
    // would not reach it. The option replaces the quota the config came with.
    config_.backupQuotaBytes = options_.quotaBytes;
    tree_ = std::make_unique<RealtimeTree>(*store_);
    service_ = std::make_unique<CloudService>(*store_, *delivery_, dev_.get(), config_);

    HttpServer::Limits limits;
    limits.maxBodyBytes = options_.maxBodyBytes;
    limits.workers = options_.threads;
    limits.connectionsPerClient = options_.connectionsPerClient;
    limits.requestDeadlineSeconds = options_.requestSeconds;
    http_ = std::make_unique<HttpServer>(limits);
    // Many clients share the proxy's one peer address, so that peer is named as exempt. With no
    // proxy set the test is false for each peer.
    const std::string proxy = options_.trustedProxy;
    http_->uncapped([proxy](const std::string& peer) { return !proxy.empty() && peer == proxy; });
    http_->logger([](const HttpRequest& req, const HttpResponse& res) {
        // Path and status only: queries and bodies may carry personal data.
        engine::Log::tagged(engine::LogLevel::Info, kTag, req.method + " " + HttpServer::loggable(req.path) + " " + std::to_string(res.status));
    });
    // Handlers are registered before the server starts, so no request meets a half-filled table.
    // dev_ must be settled by now, as routes() looks at it to decide on the sign-in paths.
    routes();
    port_ = http_->bind(options_.host, options_.port);
    // On a failed bind the parts are released, users before what they refer to. http_ is null
    // again, so start() can be tried once more.
    if (port_ <= 0) {
        http_.reset();
        service_.reset();
        tree_.reset();
        dev_.reset();
        delivery_.reset();
        store_.reset();
        port_ = 0;
        return false;
    }
    http_->start();
    return true;
}

// Handlers reach into the service, the tree and the sign-in provider, so the HTTP server is halted
// before these go. The service holds references to the store and the delivery and a pointer to the
// provider, which is why they outlive it.
void CloudServer::stop() {
    if (!http_) return;
    http_->stop();
    http_.reset();
    service_.reset();
    tree_.reset();
    dev_.reset();
    delivery_.reset();
    if (store_) store_->close();
    store_.reset();
}

// Quotas and rate limits are counted against this address, so the header is read only when the TCP
// peer is exactly the configured proxy.
std::string CloudServer::clientAddress(const HttpRequest& req) const {
    if (options_.trustedProxy.empty() || req.peer != options_.trustedProxy) return req.peer;
    // The last entry of the last field is the one the proxy added (some proxies
    // add a field of their own); earlier ones are the client's word.
    const std::string* forwarded = nullptr;
    for (const auto& [name, value] : req.headers)
        if (name == "x-forwarded-for") forwarded = &value;
    if (!forwarded) return req.peer;
    // For "a, b" the text after the last comma is " b" and the trims leave "b"; without a comma
    // the whole value is taken. A blank last entry, as in "a, ", gives the peer.
    std::string last = forwarded->substr(forwarded->rfind(',') == std::string::npos ? 0 : forwarded->rfind(',') + 1);
    while (!last.empty() && last.front() == ' ') last.erase(0, 1);
    while (!last.empty() && last.back() == ' ') last.pop_back();
    return last.empty() ? req.peer : last;
}

// The HTTP status tells how far a request got: 400 when the field is missing, does not decipher or
// is not JSON, 500 when the service throws, and 200 for whatever the service answered. A refusal
// by the service is therefore a 200 with its own status inside the body.
void CloudServer::envelope(const HttpRequest& req, HttpResponse& res, int type) {
    const std::string& key = config_.payloadKey;
    auto answer = [&](int httpStatus, const CloudService::Json& reply) {
        res.status = httpStatus;
        res.contentType = "text/plain";
        res.body = PayloadCipher::encrypt(reply.dump(), key);
    };
    const auto form = req.form();
    const auto field = form.find("userdata");
    if (field == form.end()) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": no userdata field");
        return answer(400, CloudService::reply(0, "bad_request"));
    }
    const auto plain = PayloadCipher::decrypt(field->second, key);
    if (!plain) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": payload could not be deciphered");
        return answer(400, CloudService::reply(0, "bad_request"));
    }
    // The false turns parse exceptions off, so bad text comes back as a discarded value. Valid
    // JSON that is not an object passes here and is refused by the service.
    const auto payload = CloudService::Json::parse(*plain, nullptr, false);
    if (payload.is_discarded()) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": payload is not JSON");
        return answer(400, CloudService::reply(0, "bad_request"));
    }
    // The reply is dumped inside the try as well: dump() throws on text that is not valid UTF-8,
    // and that too ends as server_error.
    try {
        answer(200, type == kSheetType ? service_->sheet(payload, clientAddress(req)) : service_->cloud(type, payload, clientAddress(req)));
    } catch (const std::exception& e) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, req.path + ": " + e.what());
        answer(500, CloudService::reply(0, "server_error"));
    }
}

void CloudServer::routes() {
    for (const auto& r : kRoutes) {
        const int type = r.type;
        http_->route("POST", r.path, [this, type](const HttpRequest& req, HttpResponse& res) { envelope(req, res, type); });
    }
    http_->route("POST", kSheetPath, [this](const HttpRequest& req, HttpResponse& res) { envelope(req, res, kSheetType); });
    if (dev_) devIdentityRoutes();
    treeRoutes();

    // Made even when no folder is set, because the fallback uses it without a null check.
    static_ = std::make_unique<StaticFiles>(options_.staticDir);
    if (!options_.staticDir.empty() && !static_->usable())
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "static folder " + options_.staticDir + " does not exist; nothing is hosted");
    http_->fallback([this](const HttpRequest& req, HttpResponse& res) {
        const auto file = static_->resolve(req.path);
        if (!file) {
            res.status = 404;
            return;
        }
        res.file = *file;
        res.contentType = StaticFiles::contentType(*file);
    });
}

// Makes the secret on the first start in a data folder and reads it back on later ones, so clients
// keep working across restarts. A file that is unreadable or too short is not replaced; the start
// fails instead.
bool CloudServer::loadTreeSecret() {
    const auto path = std::filesystem::path(options_.dataDir) / kTreeSecretFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!PrivateFiles::write(path, SecureRandom::hex(32) + "\n")) return false;
    }
    auto text = PrivateFiles::read(path);
    if (text) {
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r' || text->back() == ' ')) text->pop_back();
    }
    // The length is measured after trimming, so blanks at the end do not count towards the 16. It
    // also keeps the secret from being empty, which a request without "auth" would equal.
    if (!text || text->size() < 16 || !PrivateFiles::touch(path)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag,
                            path.string() + " must hold a secret of at least 16 characters; remove it to make a new one");
        return false;
    }
    treeSecret_ = *text;
    return true;
}

void CloudServer::treeRoutes() {
    http_->routePrefix(RealtimeTree::kPrefix, [this](const HttpRequest& req, HttpResponse& res) {
        res.contentType = "application/json";
        // The tree sees HEAD as GET. Methods outside the four get their 405 before the secret is
        // looked at.
        const std::string method = req.method == "HEAD" ? "GET" : req.method;
        if (method != "GET" && method != "PUT" && method != "PATCH" && method != "DELETE") {
            res.status = 405;
            res.body = R"({"error":"Method not allowed."})";
            return;
        }
        // The secret travels as the query's "auth", the form the hosted
        // database's clients use; the request log never shows a query.
        if (!Digest::equalConstantTime(req.queryFields()["auth"], treeSecret_)) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag, HttpServer::loggable(req.path) + ": refused without the database secret");
            res.status = 401;
            res.body = R"({"error":"Permission denied"})";
            return;
        }
        const auto answer = tree_->handle(method, req.rawPath, req.body);
        res.status = answer.status;
        res.body = answer.body;
    });
}

// Two halves meet on a state: the app gets one from start, the browser posts an e-mail with it,
// and the app polls token.json until that e-mail is there. The app's calls must carry the secret;
// the browser's need a state that was started. The handlers use dev_ unchecked, so this runs only
// when it exists.
void CloudServer::devIdentityRoutes() {
    // Looks at the TCP peer and not at clientAddress(), so a forwarding header has no say. On
    // false the 403 is already set and the handler just returns.
    auto loopbackOnly = [](const HttpRequest& req, HttpResponse& res) {
        if (ServerOptions::isLoopback(req.peer)) return true;
        res.status = 403;
        return false;
    };
    auto json = [](HttpResponse& res, const nlohmann::ordered_json& j) {
        res.contentType = "application/json";
        res.body = j.dump();
    };
    // The app's half: every call carries the secret of the data folder.
    auto trusted = [this, loopbackOnly](const HttpRequest& req, HttpResponse& res, std::map<std::string, std::string>& form) {
        if (!loopbackOnly(req, res)) return false;
        form = req.form();
        if (dev_->secretMatches(form["secret"])) return true;
        engine::Log::tagged(engine::LogLevel::Warning, kTag, req.path + ": refused without the identity secret");
        res.status = 403;
        return false;
    };
    auto tokenFor = [this, json](HttpResponse& res, const std::string& email) {
        nlohmann::ordered_json j;
        j["email"] = email;
        j["user_id"] = DevIdentityProvider::userIdFor(email);
        j["id_token"] = dev_->issue(email, config_.now());
        json(res, j);
    };
    http_->route("POST", "/dev-identity/start", [this, trusted, json](const HttpRequest& req, HttpResponse& res) {
        std::map<std::string, std::string> form;
        if (!trusted(req, res, form)) return;
        json(res, {{"state", dev_->beginSignIn(config_.now())}});
    });
    http_->route("POST", "/dev-identity/token.json", [this, trusted, tokenFor](const HttpRequest& req, HttpResponse& res) {
        std::map<std::string, std::string> form;
        if (!trusted(req, res, form)) return;
        // With a state this is a poll: 404 for a sign-in that is not known, 202 while the e-mail
        // is still empty, then the token. Without one the caller names the e-mail itself and gets
        // a token at once.
        if (!form["state"].empty()) {
            const auto email = dev_->collectSignIn(form["state"], config_.now());
            if (!email) res.status = 404;
            else if (email->empty()) res.status = 202;  // the page is not sent yet
            else tokenFor(res, *email);
            return;
        }
        const auto email = CloudService::normaliseEmail(form["email"]);
        if (!email) res.status = 400;
        else tokenFor(res, *email);
    });
    // The browser's half: the page and its form, for a state the app started.
    http_->route("GET", "/dev-identity", [loopbackOnly](const HttpRequest& req, HttpResponse& res) {
        if (!loopbackOnly(req, res)) return;
        res.contentType = "text/html; charset=utf-8";
        res.body = devIdentityPage(req.queryFields()["state"]);
    });
    http_->route("POST", "/dev-identity/token", [this, loopbackOnly](const HttpRequest& req, HttpResponse& res) {
        if (!loopbackOnly(req, res)) return;
        auto form = req.form();
        const auto email = CloudService::normaliseEmail(form["email"]);
        if (!email) {
            res.status = 400;
            return;
        }
        // The address goes in normalised, so the token later collected for this state carries the
        // spelling the service compares with.
        if (!dev_->completeSignIn(form["state"], *email, config_.now())) {
            res.status = 403;
            return;
        }
        res.contentType = "text/html; charset=utf-8";
        res.body = kSignedInPage;
    });
}

}  // namespace cloud
