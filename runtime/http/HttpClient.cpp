/*
 * Holds the case-insensitive header lookup of a response and the check that decides from a URL's
 * scheme and host whether a secret may be sent.
 */
#include "runtime/http/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "runtime/core/Loopback.h"

namespace rt {

std::string HttpResponse::header(std::string_view name) const {
    auto same = [name](const std::string& other) {
        // The four-iterator form also compares lengths, so "Content" does not match
        // "Content-Type".
        return std::equal(other.begin(), other.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return {};
}

bool carriesSecretsSafely(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        return url.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   // Only the URL's character is lowered; the schemes passed in are already lower
                   // case.
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (startsWith("https://")) return true;
    if (!startsWith("http://")) return false;
    std::string_view authority = url.substr(7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // "user@host" names the host after the last '@'.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(0, close + 1);
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return isLoopbackHost(host);
}

} // namespace rt
