/*
 * Carries a guest's progress into a registered player, with one class for web guests and one for
 * device guests. In both, saveGuest() puts the currencies aside locally before the switch; the
 * merge later loads the guest's record and onRecord() applies both sources to the MergeTarget,
 * then saves. Currencies and the record's merge belong to the first merge only, while bonus dates
 * are copied whenever a record object came. A record that fails to load grants nothing, so the
 * merge can be tried again.
 */
#include "service/GuestMerge.h"

#include <limits>

#include "runtime/core/DebugOut.h"
#include "service/Guest.h"
#include "service/GuestWeb.h"
#include "service/RecordMerge.h"

namespace svc {

namespace {

// Limits instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would usually turn
// it negative.
std::int32_t clamp32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

} // namespace

GuestWebMerge::GuestWebMerge(GuestMergeContext context) : m_ctx(std::move(context)) {}

void GuestWebMerge::saveGuest(std::int64_t xp, std::int64_t tickets, std::int64_t coins) {
    GuestWeb::setXp(clamp32(xp));
    GuestWeb::setTickets(clamp32(tickets));
    GuestWeb::setMoney(clamp32(coins));
}

// Deletes nothing; the callback runs at once, before this returns.
void GuestWebMerge::removeGuest(const std::string&, const std::function<void()>& callback) {
    if (callback) callback();
}

void GuestWebMerge::guestToRegistered(const std::string& id, const std::string& authenticatedId) {
    // Only the account the service authenticated may receive the progress; an empty id is refused
    // even when both are empty.
    if (id.empty() || id != authenticatedId) {
        rt::debugOut("guest merge: refused an account the service did not authenticate");
        return;
    }
    // The progress to carry over is the web guest's own record, read as the
    // guest itself reads it (another player's record is only visible in its
    // friend view). A browser where no web guest ever played has none.
    const auto guest = GuestWeb::uid();
    // Still goes through onRecord(), so currencies put aside locally can be granted without a
    // record.
    if (!guest || guest->empty()) return onRecord(std::nullopt);
    m_ctx.records->load(
        *guest, m_life.guard([this](const std::optional<nlohmann::json>& data) { onRecord(data); }),
        [] { rt::debugOut("guest merge: the record did not load; the merge waits for the next start"); });
}

void GuestWebMerge::onRecord(const std::optional<nlohmann::json>& data) {
    MergeTarget& player = *m_ctx.player;
    // Read once up front, because setFirstTimeQOR(false) further down changes what it is made of.
    const bool first = GuestWeb::firstTime() || GuestWeb::firstTimeQOR();
    bool changed = false;
    if (first) {
        if (const auto money = GuestWeb::money(); money > 0) player.addCoins(money, "Upsell");
        if (const auto stored = GuestWeb::tickets(); stored != 0) {
            // A player past its first time has the first-time tickets taken off the grant. With
            // firstTimeTickets at 30 and 45 stored, it gets 15, a first-time player 45; with 20
            // stored the former gets nothing, as -10 is not granted.
            const std::int64_t grant = stored - (player.isFirstTime() ? 0 : m_ctx.rules.firstTimeTickets);
            if (grant > 0) {
                player.addTickets(grant, "Guest to registered");
                if (m_ctx.rules.redrawTickets) m_ctx.rules.redrawTickets();
            }
        }
        if (const auto xp = GuestWeb::xp(); xp != 0) {
            player.setXp(player.xp() + xp);
            if (m_ctx.rules.redrawXp) m_ctx.rules.redrawXp();
        }
        // Done even when no record came. The first-time flag is not lowered in that case, so
        // currencies left in place would be granted again on the next run.
        GuestWeb::clearCurrencies();
        changed = true;
    }
    if (data && data->is_object()) {
        if (first) mergeRecord(*data, player, m_ctx.rules, MergeKind::Web);
        copyBonusDates(*data, player, m_ctx.rules);
    }
    if (data) {
        GuestWeb::setFirstTimeQOR(false);
        player.clearFirstTime();
        changed = true;
    }
    // One save after all the changes, and before the lobby restarts, so the restart comes after
    // the merged state was sent to be saved.
    if (changed) player.save();
    if (data && m_ctx.restartLobby) m_ctx.restartLobby();
}

UpSell::UpSell(UpSellContext context) : m_ctx(std::move(context)) {}

void UpSell::saveGuest(std::int64_t xp, std::int64_t tickets, std::int64_t coins) {
    Guest::setXp(clamp32(xp));
    Guest::setTickets(clamp32(tickets));
    Guest::setMoney(clamp32(coins));
}

// Returns a live reference into the player's own attribute, replacing anything that is not an
// object. The const getters below rely on this to write their defaults into the player; they do
// not save them.
nlohmann::json& UpSell::attribute() const {
    auto& a = m_ctx.player->attribute("upsell");
    if (!a.is_object()) a = nlohmann::json::object();
    return a;
}

std::string UpSell::name() const {
    auto& a = attribute();
    if (!a.contains("name")) a["name"] = "";
    return a["name"].is_string() ? a["name"].get<std::string>() : "";
}

std::string UpSell::gender() const {
    auto& a = attribute();
    if (!a.contains("gender")) a["gender"] = "";
    return a["gender"].is_string() ? a["gender"].get<std::string>() : "";
}

bool UpSell::firstTime() const {
    auto& a = attribute();
    if (!a.contains("firstTime")) a["firstTime"] = true;
    // A value that is not a boolean counts as true, so a damaged flag leads to a first merge
    // rather than to lost progress.
    return !a["firstTime"].is_boolean() || a["firstTime"].get<bool>();
}

void UpSell::setFirstTime(bool on) {
    attribute()["firstTime"] = on;
    m_ctx.player->save();
}

void UpSell::init(std::function<void()> done) {
    // Raised before the early exit below, since finish() lowers it again on each path and is also
    // what calls `done`.
    s_isMerging = true;
    m_done = std::move(done);
    if (!m_ctx.device || !Guest::isOpen() || !Guest::upSell()) return finish();
    m_ctx.records->load(
        m_ctx.guestKey.empty() ? "mb" + m_ctx.udid : m_ctx.guestKey, m_life.guard([this](const std::optional<nlohmann::json>& data) { onRecord(data); }),
        m_life.guard([this] {
            rt::debugOut("upsell: the guest record did not load; nothing granted");
            finish();
        }));
}

void UpSell::finish() {
    s_isMerging = false;
    // The callback is moved out before it runs, so it may call init() again without its new
    // callback being wiped, and a second finish() does not repeat it. A moved-from std::function
    // has no guaranteed state, hence the explicit null.
    if (auto done = std::move(m_done)) {
        m_done = nullptr;
        done();
    }
}

void UpSell::onRecord(const std::optional<nlohmann::json>& data) {
    MergeTarget& player = *m_ctx.player;
    // Kept in a local, as the attribute is set to false below while checkInfoUpsell still needs
    // the earlier answer.
    const bool first = firstTime();
    if (first) {
        auto& a = attribute();
        a["name"] = Guest::name().value_or("");
        a["gender"] = Guest::gender().value_or("");
        a["udid"] = m_ctx.udid;
        if (const auto money = Guest::money(); money > 0) player.addCoins(money, "Upsell");
    }
    if (data && data->is_object()) {
        // Merged only once per player, since repeating it would count the guest's progress twice;
        // sound and bonus dates are copied on later merges too.
        if (first) mergeRecord(*data, player, m_ctx.rules, MergeKind::Device);
        copySound(*data, player, m_ctx.rules);
        copyBonusDates(*data, player, m_ctx.rules);
    }
    if (data) player.clearFirstTime();
    if (first) {
        // The first merge into this player is done in the same save that
        // carries its grants; the device forgets what it granted.
        attribute()["firstTime"] = false;
        Guest::clearCurrencies();
    }
    // Runs even without a record, so name, gender and coins of a first merge are kept.
    player.save();
    // The switch is closed: this device no longer has a guest to merge.
    Guest::setUpSell(false);
    if (m_ctx.checkInfoUpsell) m_ctx.checkInfoUpsell(first);
    finish();
}

} // namespace svc
