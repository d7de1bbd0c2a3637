/*
 * Joins a localized sentence with the caller's text, hands it to a timed notice and returns
 * without waiting for that notice to close.
 */
#include "app/room/MissingTickets.h"

#include "app/AssetFailNotice.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"

namespace bingo {

namespace {

constexpr int kNoticeMs = 3000;

// A lookup that finds nothing and one that throws a std::exception both end in the fallback.
std::string text(const std::string& id, const std::string& fallback) {
    try {
        return fw::Locale::i()->getString(id).value_or(fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

void showNotEnoughTickets(const std::string& what, const std::function<void()>& closed) {
    fw::Dev::log("store: the missing-tickets offer is not in this build (" + what + ")");
    std::string line = text("IDS_TAVI_NOMONEY", "You don't have enough $money for ");
    // Replaces the first "$money" only, 6 being its length; a translation without the token stays
    // unchanged.
    if (const auto at = line.find("$money"); at != std::string::npos)
        line.replace(at, 6, text("IDS_TAVI_TICKETS", "Tickets"));
    showAssetFail(line + what, kNoticeMs);
    if (closed) closed();
}

} // namespace bingo
