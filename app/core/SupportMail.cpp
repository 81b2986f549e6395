/*
 * Puts the support mail's text together, derives an HTML copy from it and hands both to the
 * platform's mail call. Open() builds the plain text once and makes the HTML from that, so the two
 * versions carry the same content.
 */
#include "app/core/SupportMail.h"

#include "engine/core/HtmlEscape.h"
#include "engine/core/Log.h"
#include "engine/native/Platform.h"

std::string SupportMail::Body(const std::string& leadingBody, const std::string& diagnosticInfo,
                              const std::string& usageNumbers) {
    std::string body = "\n\n\n\n\n" + leadingBody;
    // The five line feeds keep back() valid even when leadingBody is empty. "Hi" gains a line feed
    // here, while "Hi\n" stays as it is.
    if (body.back() != '\n') body += '\n';
    return body + diagnosticInfo + "\n" + usageNumbers;
}

std::string SupportMail::HtmlBody(const std::string& body) {
    // Escaped first, so the line breaks are the only markup in it.
    const std::string escaped = engine::htmlEscape(body);
    std::string out;
    out.reserve(escaped.size() + 32);
    for (char c : escaped) {
        // Carriage returns are dropped, so a "\r\n" pair gives one line break instead of two.
        if (c == '\r') continue;
        if (c == '\n')
            out += "<br/>";
        else
            out += c;
    }
    return out;
}

bool SupportMail::Open(const std::string& address, const std::string& leadingBody, const std::string& diagnosticInfo,
                       const std::string& usageNumbers) {
    const std::string body = Body(leadingBody, diagnosticInfo, usageNumbers);
    const bool ok = engine::Platform::email().compose(address, "", body, HtmlBody(body));
    if (!ok) engine::Log::tagged(engine::LogLevel::Warning, "SupportContact", "no mail program could be asked");
    return ok;
}
