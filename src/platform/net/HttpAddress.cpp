/*
 * Decides whether an address may be requested and builds the form of it that goes into logs.
 * Refusal and ForLog both rest on Parse, which splits the text with curl's URL functions, so
 * without the library each address counts as invalid. GameServerBase applies the same check to the
 * configured server and returns nothing when it fails.
 */
#include "platform/net/HttpAddress.h"

#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Url.h"

namespace {

struct UrlParts {
    std::string scheme, user, host, port, path;
    bool ok = false;
};

// An absent part and an empty one both come back as an empty string. curl allocates the value, so
// it is copied and released with curl's own free function.
std::string Part(const CurlLibrary& curl, CURLU* u, CURLUPart part) {
    char* value = nullptr;
    if (curl.url_get(u, part, &value, 0) != CURLUE_OK || value == nullptr) return {};
    std::string out(value);
    curl.free_text(value);
    return out;
}

// Parsed with curl's own parser, so the host we check is the host curl will connect to.
UrlParts Parse(std::string_view url) {
    UrlParts parts;
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return parts;
    // The deleter is the cleanup function from the loaded table, so the handle is released on each
    // return below.
    std::unique_ptr<CURLU, decltype(curl->url_cleanup)> u(curl->url(), curl->url_cleanup);
    if (!u) return parts;
    std::string text(url);
    // With no flags curl does not guess a scheme, so a bare host name fails here.
    if (curl->url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return parts;
    parts.scheme = Part(*curl, u.get(), CURLUPART_SCHEME);
    parts.user = Part(*curl, u.get(), CURLUPART_USER);
    parts.host = Part(*curl, u.get(), CURLUPART_HOST);
    // Lower case lets Refusal compare the scheme exactly and pass one spelling of the host to the
    // loopback test.
    std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.port = Part(*curl, u.get(), CURLUPART_PORT);
    parts.path = Part(*curl, u.get(), CURLUPART_PATH);
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.ok = !parts.scheme.empty() && !parts.host.empty();
    return parts;
}

}  // namespace

std::string HttpAddress::Refusal(std::string_view url) {
    UrlParts p = Parse(url);
    if (!p.ok) return "not a valid address";
    // A user part can hide the real host from a reader ("http://127.0.0.1@elsewhere/").
    if (!p.user.empty()) return "address carries a user name";
    if (p.scheme == "https") return {};
    if (p.scheme == "http") {
        if (Url::IsLoopbackHost(p.host)) return {};
        return "plain http is allowed to loopback hosts only";
    }
    return "scheme " + p.scheme + " is not allowed";
}

std::string HttpAddress::ForLog(std::string_view url) {
    UrlParts p = Parse(url);
    if (!p.ok) return "<invalid address>";
    std::string out = p.scheme + "://" + p.host;
    // The port appears only if the address spelled one out; curl is not asked to fill in a
    // default.
    if (!p.port.empty()) out += ":" + p.port;
    out += p.path.empty() ? "/" : p.path;
    return out;
}

std::optional<std::string> HttpAddress::GameServerBase() {
    std::optional<std::string> base = Settings::CheckedAddress("game_server_url");
    if (!base) return std::nullopt;
    // Requests append their own paths; a query or fragment here would swallow them.
    if (base->find_first_of("?#") != std::string::npos || !IsAllowed(*base)) {
        Log::Warning("Game server address refused: " + ForLog(*base) + "; playing offline");
        return std::nullopt;
    }
    // back() needs a non-empty string, which the check above ensures, as an empty address is
    // refused. A base ending in "/api" becomes "/api/", and one ending in "/" stays as it is.
    if (base->back() != '/') *base += '/';
    return base;
}
