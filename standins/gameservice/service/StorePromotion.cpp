/*
 * Decides whether a player's claim on the promotion is paid, and reads the windows during which it
 * runs. A claim must pass the build check and then the time check before the database is touched.
 * After that, the row in store_promotion_claims guards the single payment, and the vault credit
 * follows it.
 */
#include "standins/gameservice/service/StorePromotion.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"
#include "runtime/data/XmlDocument.h"

namespace gs {

namespace {

// A bootstrap's whole number as the client reads it: its leading number, 0
// for none or one past a 32-bit integer.
std::int64_t leadingWholeNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // The range test is negated so that NaN, which fails both comparisons, also gives 0. It must
    // come before the cast, which is undefined for values the integer cannot hold.
    if (end == begin || !(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    // The cast drops any fraction, so "12.9abc" gives 12.
    return static_cast<std::int64_t>(v);
}

// Both ends are exclusive, and milliseconds count: for a window of 100 to 200, 100000 ms is
// closed, 100001 ms open and 200000 ms closed.
bool promotionOpen(const std::vector<std::pair<std::int64_t, std::int64_t>>& windows, std::int64_t nowMs) {
    const double now = static_cast<double>(nowMs) / 1000.0;
    for (const auto& [starts, ends] : windows)
        if (static_cast<double>(starts) < now && now < static_cast<double>(ends)) return true;
    return false;
}

} // namespace

StorePromotionClaim claimStorePromotion(ServiceContext& context, const std::string& userId, const TextMap& joinData) {
    StorePromotionClaim claim;
    if (!storePromotionBuild(userId, joinData)) {
        claim.refusal = "the store promotion is the Amazon build's; this session's build is \"" +
                        sessionBuildOf(userId, joinData) + "\"";
        return claim;
    }
    if (!promotionOpen(context.grants.storePromotionWindows, context.nowMs())) {
        claim.refusal = "the store promotion does not run at " + std::to_string(context.nowMs() / 1000) +
                        " (its bootstraps name " + std::to_string(context.grants.storePromotionWindows.size()) +
                        " window(s))";
        return claim;
    }
    context.db.prepare("INSERT OR IGNORE INTO store_promotion_claims(user) VALUES(?)").bind(1, userId).run();
    // An ignored insert changes no row, so a repeated claim returns here with credited false and
    // an empty refusal. The count must be read before another statement changes it.
    if (context.db.changes() != 1) return claim;
    try {
        context.vault.credit(userId, kStorePromotionCoins, "amazon_promotion", context.nowMs());
    } catch (const std::exception&) {
        // Without this delete the leftover row would block every later try by a player who got
        // nothing.
        context.db.prepare("DELETE FROM store_promotion_claims WHERE user = ?").bind(1, userId).run();
        return claim;
    }
    claim.credited = true;
    claim.coins = kStorePromotionCoins;
    return claim;
}

std::vector<std::pair<std::int64_t, std::int64_t>> storePromotionWindows(const std::filesystem::path& configFolder) {
    std::vector<std::pair<std::int64_t, std::int64_t>> windows;
    std::error_code ec;
    // A missing folder sets ec and yields no windows; an error while advancing ends the loop but
    // keeps those already found.
    for (std::filesystem::directory_iterator it(configFolder / "amazon", ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path file = it->path() / "bootstrap.html";
        if (it->is_symlink() || std::filesystem::is_symlink(file, ec) || !std::filesystem::is_regular_file(file, ec))
            continue;
        const rt::XmlParseResult parsed = rt::XmlDocument::parseFile(file);
        if (!parsed.ok()) {
            rt::debugOut("game service: " + file.string() + " is unreadable; its store promotion never runs");
            continue;
        }
        const auto parts = rt::splitText(parsed.document->root().child("amazonPromotion").text(), ",");
        // The third part is only required to exist: "100,200,page" gives the window 100 to 200,
        // while "100,200" is skipped.
        if (parts.size() < 3) continue;
        windows.emplace_back(leadingWholeNumber(std::string(parts[0])), leadingWholeNumber(std::string(parts[1])));
    }
    return windows;
}

} // namespace gs
