/*
 * Builds a one-time-code mail and sends it through an SMTP relay with libcurl, holding the calling
 * thread until the transfer ends. deliver checks both addresses, has message build the whole text,
 * then lets libcurl pull that text through readPayload. The constructor sets up libcurl's
 * process-wide state once, before a handle is made here. Calls share only the two strings set at
 * construction; each works on its own curl handle.
 */
#include "server/OtpMailer.h"

#include <curl/curl.h>
#include <nettle/base64.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"
#include "server/ServerOptions.h"

namespace cloud {
namespace {

constexpr const char* kTag = "OtpMailer";

struct Wording {
    const char* language;
    const char* subject;
    const char* body;  // {code} is replaced
};

// The learner reads this in the interface language the app sent.
constexpr Wording kWordings[] = {
    {"zh-TW", "您的 Quillamo 驗證碼", "您的驗證碼是 {code}，10 分鐘內有效。\r\n如果不是您本人要求的，請忽略這封信。"},
    {"zh", "您的 Quillamo 验证码", "您的验证码是 {code}，10 分钟内有效。\r\n如果不是您本人请求的，请忽略这封邮件。"},
    {"ja", "Quillamo の確認コード", "確認コードは {code} です。10 分間有効です。\r\nお心当たりのない場合は、このメールを無視してください。"},
    {"ko", "Quillamo 인증 코드", "인증 코드는 {code}입니다. 10분 동안 유효합니다.\r\n직접 요청하지 않으셨다면 이 메일을 무시해 주세요."},
    {"en", "Your Quillamo code", "Your code is {code}. It is valid for 10 minutes.\r\nIf you did not ask for it, ignore this message."},
};

// Only an exact match counts, so en-GB falls through to the last entry. English must therefore
// stay last in kWordings (index 5 - 1 = 4).
const Wording& wordingFor(const std::string& language) {
    for (const auto& w : kWordings)
        if (language == w.language) return w;
    return kWordings[sizeof kWordings / sizeof kWordings[0] - 1];
}

// The string is sized exactly, since the encoder adds no terminating NUL: 10 bytes give 16
// characters, padding included.
std::string base64(const std::string& s) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(s.size()), '\0');
    base64_encode_raw(out.data(), s.size(), reinterpret_cast<const uint8_t*>(s.data()));
    return out;
}

struct Upload {
    const std::string* text;
    size_t offset = 0;
};

// libcurl calls this until it answers 0, which ends the mail. The offset never passes the text's
// size, so the subtraction cannot wrap.
size_t readPayload(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, up->text->size() - up->offset);
    std::memcpy(buffer, up->text->data() + up->offset, n);
    up->offset += n;
    return n;
}

bool isLoopbackUrl(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string host = url.substr(scheme + 3);
    host = host.substr(0, host.find_first_of(":/"));
    return ServerOptions::isLoopback(host);
}

}  // namespace

OtpMailer::OtpMailer(std::string url, std::string from) : url_(std::move(url)), from_(std::move(from)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Refusing control bytes keeps a line break from starting another header or SMTP command, and an
// angle bracket would end the <...> that wraps the address. a@b passes; @b and a@ do not.
bool OtpMailer::isPlainAddress(const std::string& address) {
    if (address.empty() || address.size() > 254) return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '\\') return false;
    const auto at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size();
}

std::string OtpMailer::message(const std::string& email, const std::string& code, const std::string& language) const {
    const auto& w = wordingFor(language);
    std::string body = w.body;
    // Every wording must contain {code}: without it find answers npos and replace throws.
    body.replace(body.find("{code}"), 6, code);
    char date[64];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return std::string("Date: ") + date + "\r\nTo: <" + email + ">\r\nFrom: <" + from_ + ">\r\nSubject: =?UTF-8?B?" +
           base64(w.subject) + "?=\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" + base64(body) + "\r\n";
}

bool OtpMailer::deliver(const std::string& email, const std::string& code, const std::string& language) {
    if (!isPlainAddress(email) || !isPlainAddress(from_)) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "address not usable in a mail; code not sent");
        return false;
    }
    const std::string text = message(email, code, language);
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    // libcurl keeps only pointers to this and to the recipient list, so both must outlive
    // curl_easy_perform.
    Upload up{&text};
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + email + ">").c_str());
    const std::string from = "<" + from_ + ">";
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    // Timeouts then work without signals, which do not mix well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!isLoopbackUrl(url_)) curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // With the user name unset or empty no login is set up, and the password is not looked at.
    if (const char* user = std::getenv("QUILLAMO_SMTP_USER"); user && *user) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user);
        if (const char* pass = std::getenv("QUILLAMO_SMTP_PASSWORD")) curl_easy_setopt(curl, CURLOPT_PASSWORD, pass);
    }
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, std::string("relay refused the code mail: ") + curl_easy_strerror(rc));
        return false;
    }
    return true;
}

}  // namespace cloud
