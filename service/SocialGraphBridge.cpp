/*
 * Three factories turn the game's JSON requests into calls on one SocialGraph and shape its
 * results as graph-style JSON: one for reads and request deletion, one for posts and lookups made
 * with an explicit method, one for dialogs. Each returned function keeps the network by reference,
 * so the network must outlive it and any callback still pending. The token is fetched anew for
 * each request, so a changed token takes effect with the next one. An unknown graph path is only
 * logged and gets no answer, while an unknown dialog is answered with an error object.
 */
#include "service/SocialGraphBridge.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"
#include "standins/social/SocialGraph.h"
#include "runtime/data/PercentEncoding.h"

namespace svc {

namespace {

// The first four fields are always present, even when empty. The others are left out when the
// network has no value, so a reader must test for the key.
nlohmann::json profileOf(const standin::SocialUser& u) {
    nlohmann::json j{{"id", u.id}, {"name", u.name}, {"first_name", u.firstName}, {"gender", u.gender}};
    if (!u.email.empty()) j["email"] = u.email;
    if (!u.birthday.empty()) j["birthday"] = u.birthday;
    if (!u.location.empty()) j["location"] = {{"name", u.location}, {"id", ""}};
    if (u.currency)
        j["currency"] = {{"user_currency", u.currency->userCurrency},
                         {"usd_exchange", u.currency->usdExchange},
                         {"usd_exchange_inverse", u.currency->usdExchangeInverse},
                         {"currency_offset", u.currency->currencyOffset}};
    return j;
}

// A path segment as its sender encoded it (%XX), decoded.
std::string decoded(const std::string& segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        // Both hex digits must lie inside the segment: "%41b" becomes "Ab", while a cut-off "%4"
        // at the end, or a "%" before other characters, is copied unchanged.
        if (segment[i] == '%' && i + 2 < segment.size() && std::isxdigit(static_cast<unsigned char>(segment[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(segment[i + 2]))) {
            out += static_cast<char>(std::stoi(segment.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out += segment[i];
        }
    }
    return out;
}

// A local file as a file:// address, every byte but the unreserved ones and
// "/" percent-encoded.
std::string fileAddress(const std::string& path) { return "file://" + rt::percentEncoded(path, "/"); }

// The graph treats "/me/apprequests/" as "/me/apprequests".
std::vector<std::string> pathParts(const std::string& path) {
    // The leading slash yields an empty first part, so "/me" has two parts and "/me/friends"
    // three, and the names start at index 1. "/me/" loses its empty tail and counts as "/me"; a
    // bare "/" keeps both empty parts, which is why callers also test that parts[1] is not empty.
    auto parts = rt::splitText(path, "/");
    if (parts.size() > 2 && parts.back().empty()) parts.pop_back();
    return parts;
}

// A "method" parameter, in any case ("DELETE", "delete").
std::string methodOf(const nlohmann::json& params) {
    // value() throws on anything but an object, so parameters such as null are treated as naming
    // no method.
    std::string method = params.is_object() ? params.value("method", std::string()) : std::string();
    for (char& c : method) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return method;
}

// Only a JSON integer counts: 25 is taken, while "25" as text, 25.0 or a missing name gives the
// fallback. Null parameters also give the fallback, since find() then returns end().
int intParam(const nlohmann::json& params, const char* name, int fallback) {
    auto it = params.find(name);
    return it != params.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

} // namespace

GraphRequest socialGraphBridge(standin::SocialGraph& network, std::function<std::string()> token) {
    return [&network, token = std::move(token)](const std::string& path, const nlohmann::json& params,
                                                std::function<void(nlohmann::json)> done) {
        const auto parts = pathParts(path);
        const std::string t = token();
        // This test must stay ahead of the profile branch, which accepts the same two-part paths
        // and would otherwise answer a deletion with a profile.
        if (parts.size() == 2 && !parts[1].empty() && methodOf(params) == "delete") {
            // A request the player has dealt with: "/<request id>", method delete.
            // A request that is gone already answers with an error, as the graph does.
            network.deleteAppRequest(t, decoded(parts[1]), [done] { done({{"success", true}}); },
                                     [done] { done({{"error", {{"message", "no such request"}}}}); });
        } else if (parts.size() == 2 && !parts[1].empty()) {
            network.me(t, [done](standin::SocialUser u) { done(profileOf(u)); });
        } else if (parts.size() == 3 && parts[2] == "friends") {
            // The clamps keep a page at one entry or more and stop a negative offset from indexing
            // before the list.
            const int limit = std::max(1, intParam(params, "limit", 50));
            const int offset = std::max(0, intParam(params, "offset", 0));
            // The two lists are fetched one after the other, and both callbacks hold copies of
            // what they need because this call may have returned by then. Players come first and
            // alone carry "installed", which is how a reader tells them from the others.
            network.appFriends(t, [&network, t, done, limit, offset](std::vector<standin::SocialUser> players) {
                network.invitableFriends(t, [players, done, limit, offset](std::vector<standin::SocialUser> others) {
                    nlohmann::json all = nlohmann::json::array();
                    for (const auto& u : players) all.push_back({{"id", u.id}, {"name", u.name}, {"installed", true}});
                    for (const auto& u : others) all.push_back({{"id", u.id}, {"name", u.name}});
                    nlohmann::json page = nlohmann::json::array();
                    // Paging runs over the joined list. With 3 players, 4 others, limit 5 and
                    // offset 2, the page holds the last player and all 4 others; an offset past
                    // the end gives an empty "data" array, not an error.
                    for (int i = offset; i < offset + limit && i < static_cast<int>(all.size()); ++i)
                        page.push_back(all[static_cast<std::size_t>(i)]);
                    done({{"data", page}});
                });
            });
        } else if (parts.size() == 3 && parts[2] == "invitable_friends") {
            // The friends who do not play yet, one page of at most `limit`.
            const auto limit = static_cast<std::size_t>(std::max(1, intParam(params, "limit", 25)));
            network.invitableFriends(t, [&network, done, limit](std::vector<standin::SocialUser> others) {
                nlohmann::json data = nlohmann::json::array();
                for (std::size_t i = 0; i < others.size() && i < limit; ++i) {
                    nlohmann::json entry{{"id", others[i].id}, {"name", others[i].name}};
                    // The network's picture of the person, where it keeps one.
                    if (const std::string picture = network.picturePath(others[i].id); !picture.empty())
                        entry["picture"] = {{"data", {{"url", fileAddress(picture)}}}};
                    data.push_back(std::move(entry));
                }
                done({{"data", data}});
            });
        } else if (parts.size() == 3 && parts[2] == "likes") {
            network.likes(t, [done](std::vector<std::string> pages) {
                nlohmann::json data = nlohmann::json::array();
                for (const auto& id : pages) data.push_back({{"id", id}});
                done({{"data", data}});
            });
        } else if (parts.size() == 3 && parts[2] == "apprequests") {
            network.appRequests(t, [done](std::vector<standin::AppRequest> requests) {
                nlohmann::json data = nlohmann::json::array();
                for (const auto& r : requests)
                    data.push_back({{"id", r.id}, {"from", {{"id", r.fromId}}}, {"message", r.message}, {"data", r.data}});
                done({{"data", data}});
            });
        } else {
            rt::debugOut("graph: no such request " + path.substr(0, 80));
        }
    };
}

SendingGraph socialSendingBridge(standin::SocialGraph& network, std::function<std::string()> token) {
    return [&network, token = std::move(token)](const std::string& method, const std::string& path,
                                                const nlohmann::json& params, std::function<void(nlohmann::json)> done) {
        // Split without pathParts(), so a trailing slash counts here: "/me/feed/" has four parts
        // and does not reach the feed branch.
        const auto parts = rt::splitText(path, "/");
        const std::string t = token();
        // Checked before any branch, because the friends and subscription answers need the owner's
        // user and app ids. Without an owner, done is not called.
        const auto owner = network.verifyToken(t);
        if (!owner) {
            rt::debugOut("graph: refused without a valid access token");
            return;
        }
        if (method == "get" && parts.size() == 4 && parts[2] == "friends") {
            nlohmann::json data = nlohmann::json::array();
            const std::string other = decoded(parts[3]);
            // The answer is a list of one or none: an empty "data" means the two are not friends.
            if (network.areFriends(owner->userId, other)) data.push_back({{"id", other}, {"installed", true}});
            done({{"data", data}});
        } else if (method == "post" && parts.size() == 3 && parts[2] == "feed") {
            network.postFeed(t, params.value("name", std::string()), params.value("link", std::string()),
                             [done](std::string id) { done({{"id", id}}); });
        } else if (method == "post" && parts.size() == 3 && parts[1] == "me" && parts[2].find(':') != std::string::npos) {
            // A story action: each parameter is the object's address under its type, or the explicit-share flag.
            std::map<std::string, std::string> fields;
            // Parameters that are not text are dropped, so a flag sent as a JSON true does not
            // reach the network, while "true" does.
            for (const auto& [name, value] : params.items())
                if (value.is_string()) fields[name] = value.get<std::string>();
            network.postAction(t, parts[2], fields, [done](std::string id) { done({{"id", id}}); });
        } else if (parts.size() == 4 && parts[1] == "me" && parts[2] == "objects" && params.value("method", "") == "POST") {
            // This branch is chosen by the "method" parameter, exactly "POST" in capitals, and not
            // by the method argument. The object travels as JSON text, "{}" when none is given.
            network.createObject(t, parts[3], params.value("object", std::string("{}")),
                                 [done](std::string id) { done({{"id", id}}); });
        } else if (method == "get" && parts.size() == 3 && parts[2] == "payment.subscriptions") {
            // The player's own token: the application token is not known here.
            network.subscriptions(t, [done, appId = owner->appId](std::vector<std::string> products) {
                // The network returns product names only; the status is fixed, and the app id was
                // copied from the token's owner, which is a local that may be gone by now.
                nlohmann::json data = nlohmann::json::array();
                for (const auto& p : products)
                    data.push_back({{"application", {{"id", appId}}}, {"status", "active"}, {"product", p}});
                done({{"data", data}});
            });
        } else {
            rt::debugOut("graph: no such request " + path.substr(0, 80));
        }
    };
}

namespace {
// A dialog closed without doing its work: {} when the player closed it,
// the network's refusal when it refused.
nlohmann::json dialogRefusal(const standin::DialogResult& r) {
    // An empty object therefore means closed by the player, and an "error" key means failure, with
    // a general text when the network gave none.
    if (r.outcome == standin::DialogOutcome::Cancel) return nlohmann::json::object();
    return {{"error", {{"message", r.error.empty() ? std::string("the dialog failed") : r.error}}}};
}
} // namespace

std::function<void(const nlohmann::json& params, std::function<void(nlohmann::json)> done)>
socialDialogBridge(standin::SocialGraph& network, std::function<std::string()> token) {
    // The parameters must be a JSON object, as value() throws on other types. Each branch returns,
    // so what follows the last test is the request dialog alone.
    return [&network, token = std::move(token)](const nlohmann::json& params, std::function<void(nlohmann::json)> done) {
        const std::string method = params.value("method", std::string());
        if (method == "feed") {
            // A story on the player's wall: its id once posted, {} when closed without posting.
            network.feedDialog(token(), params.value("name", std::string()), params.value("link", std::string()),
                               [done](standin::DialogResult r) {
                                   if (r.outcome == standin::DialogOutcome::Success) done({{"post_id", r.postId}});
                                   else done(dialogRefusal(r));
                               });
            return;
        }
        if (method == "pay") {
            // Only the subscription is paid through this dialog; items and coins
            // go through the page's own pay dialog and the service's orders.
            if (params.value("action", std::string()) != "create_subscription") {
                rt::debugOut("dialog: no such pay action " + params.value("action", std::string()).substr(0, 40));
                done({{"error", {{"message", "unknown pay action"}}}});
                return;
            }
            network.subscriptionDialog(token(), params.value("product", std::string()), [done](standin::DialogResult r) {
                // The dialog's request id serves as the subscription's id in the answer.
                if (r.outcome == standin::DialogOutcome::Success) done({{"id", r.requestId}, {"status", "active"}});
                else done(dialogRefusal(r));
            });
            return;
        }
        if (method != "apprequests") {
            rt::debugOut("dialog: no such dialog " + method.substr(0, 40));
            done({{"error", {{"message", "unknown dialog"}}}});
            return;
        }
        standin::RequestDialogParams p;
        p.title = params.value("title", std::string());
        p.message = params.value("message", std::string());
        p.data = params.value("data", std::string());
        // contains() has to come first, since operator[] on a const object must not be given a
        // missing key. A "to" that is not text counts as none.
        const std::string to = params.contains("to") && params["to"].is_string() ? params["to"].get<std::string>() : "";
        // "100,200" names two recipients; without any, p.to keeps its default.
        if (!to.empty()) p.to = rt::splitText(to, ",");
        network.requestDialog(token(), p, [done](standin::DialogResult r) {
            if (r.outcome != standin::DialogOutcome::Success) {
                // Unlike the feed and pay dialogs, every outcome but success gives {}, so a
                // refusal reads the same as a closed dialog.
                done(nlohmann::json::object());
                return;
            }
            done({{"request", r.requestId}, {"to", r.recipients}});
        });
    };
}

} // namespace svc
