/*
 * Turns one parsed HTTP request into a reply about campaigns, seen reports, completions or
 * pictures. The server's callback first asks stalled() and then calls answer(), which splits the
 * path, serves pictures straight from disk and takes the other requests to the book under m_mutex.
 * That mutex is not recursive, so code already holding it must not call stalled(), seenCount() or
 * checks().
 */
#include "standins/crm/CampaignEndpoint.h"

#include <vector>

#include "runtime/store/ConfinedPath.h"

namespace standin {

namespace {

constexpr std::uintmax_t kMaxPictureBytes = 8u << 20;

// Splits before decoding, so an encoded slash stays inside its segment: "/bingo/p%201/check" gives
// "bingo", "p 1", "check", while "/images/..%2Fa" gives "images", "../a". A trailing slash adds an
// empty last segment.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 1;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        out.push_back(rt::confined::percentDecoded(path.substr(start, slash - start)));
        start = slash + 1;
    }
    return out;
}

std::string contentTypeOf(const std::string& name) {
    // The length test comes first because the subtraction would wrap round for a name shorter than
    // the suffix. Matching is case-sensitive, so "A.PNG" gets the generic type.
    auto ends = [&name](const std::string& suffix) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    if (ends(".svg")) return "image/svg+xml";
    return "application/octet-stream";
}

} // namespace

CampaignEndpoint::CampaignEndpoint(CampaignBook book, std::filesystem::path images)
    : m_book(std::move(book)), m_images(std::move(images)),
      m_http("campaign service", [this](const HttpRequest& request) -> std::optional<HttpReply> {
          // The empty optional stands for no reply. stalled() has released the lock again by the
          // time answer() takes it.
          if (stalled()) return std::nullopt;
          return answer(request.method, request.target, request.body);
      }) {}

CampaignEndpoint::~CampaignEndpoint() { m_http.stop(); }

void CampaignEndpoint::setStalled(bool stalled) {
    std::lock_guard lock(m_mutex);
    m_stalled = stalled;
}

bool CampaignEndpoint::stalled() {
    std::lock_guard lock(m_mutex);
    return m_stalled;
}

int CampaignEndpoint::seenCount(const std::string& player, const std::string& campaignId) {
    std::lock_guard lock(m_mutex);
    return m_book.seenCount(player, campaignId);
}

int CampaignEndpoint::checks(const std::string& player) {
    std::lock_guard lock(m_mutex);
    return m_book.checks(player);
}

HttpReply CampaignEndpoint::answer(const std::string& method, const std::string& target,
                                                 const std::string& body) {
    const auto mark = target.find('?');
    const std::vector<std::string> path = segments(target.substr(0, mark));
    if (method == "GET" && path.size() == 2 && path[0] == "images") {
        auto picture = rt::confined::readFile(m_images, path[1], kMaxPictureBytes);
        if (!picture) return {404, "text/plain", "no such picture"};
        return {200, contentTypeOf(path[1]), std::string(picture.value->begin(), picture.value->end())};
    }
    if (path.size() != 3 || path[0].empty() || path[1].empty()) return {404, "text/plain", "no such path"};
    const std::string& player = path[1];
    const std::string& operation = path[2];
    std::lock_guard lock(m_mutex);
    if (method == "GET" && operation == "check") {
        m_book.countCheck(player);
        return {200, "application/json", m_book.check(player, baseUrl()).dump()};
    }
    if (method == "POST" && operation == "seen") {
        const std::string id = formValue(body, "id");
        if (id.empty()) return {400, "text/plain", "no id"};
        m_book.seen(player, id);
        return {200, "text/plain", "ok"};
    }
    if (method == "POST" && operation == "mark") {
        try {
            std::size_t used = 0;
            const std::string text = formValue(body, "actionId");
            const long long action = std::stoll(text, &used);
            // stoll stops at the first character that is no digit, so "3x" parses as 3 with used 1
            // against a size of 2 and is rejected here. Empty or out-of-range text makes stoll
            // itself throw, which ends in the same 400.
            if (used != text.size()) throw std::invalid_argument("trailing text");
            m_book.mark(player, action);
        } catch (const std::exception&) {
            return {400, "text/plain", "no actionId"};
        }
        return {200, "text/plain", "ok"};
    }
    return {404, "text/plain", "no such path"};
}

} // namespace standin
