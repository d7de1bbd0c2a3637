// Any XML document read as the economy's configuration: the level table,
// the power-ups and their packs, the smiley shop and the collection rewards
// never crash, and the level table keeps its thresholds rising.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "economy/Coins.h"
#include "economy/EconomyKit.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "service/Save.h"

namespace {

// Saves succeed at once, within the call, so each purchase or credit below that saves has its
// success callback run before the next step.
struct InstantSave : svc::Save {
    InstantSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using Save::save;
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback success, ErrorCallback) override {
        if (success) success();
    }
    void load(std::function<void(const svc::SaveResult&)>) override {}
};

// Both interfaces are met by one object that does nothing; s.indicator and s.popups point to it,
// so it is declared before the kit and outlives it.
struct Quiet : eco::SavingIndicator, eco::SavingErrorPopups {
    void setFlag(int) override {}
    void unsetFlag(int) override {}
    void open(const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
};

// The answers vary with the room id so that different cases are met: room 3 has one item of one
// and is completed, room 4 has none and is not, room 6 has none and yet is completed.
struct AllOwned : eco::CollectionProgress {
    int countPerRoom(int) const override { return 1; }
    int itemsByRoom(int roomId) const override { return roomId % 2; }
    bool isOldRoomCompleted(int roomId) const override { return roomId % 3 == 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!parsed.ok()) return 0;
    const rt::XmlNode root = parsed.document->root();
    static rt::Loop loop(true);
    InstantSave save;
    Quiet quiet;
    eco::EconomyServices s;
    s.loop = &loop;
    s.save = &save;
    s.indicator = &quiet;
    s.popups = &quiet;
    eco::EconomyKit kit(s);

    eco::XP xp(kit);
    xp.init(root);
    // Each level is compared with the one before, from 2 against 1, and equal thresholds trap as
    // well as falling ones. With a highest level below 2 there is nothing to compare.
    for (int n = 2; n <= xp.MAX_LEVEL(); ++n)
        if (xp.getXPByLevel(static_cast<std::uint32_t>(n)) <= xp.getXPByLevel(static_cast<std::uint32_t>(n - 1)))
            __builtin_trap();
    xp.addXP(1000);

    eco::PowerUpSources ps;
    // Without a powerUps child the root itself is read as that block, so an input may be the whole
    // document or the bare block. The smiley shop below is found the same way.
    ps.powerUps = root.child("powerUps") ? root.child("powerUps") : root;
    eco::PowerUps powerUps(kit, ps);
    // Both packs are counted into the same tally, so the second call meets a map that may already
    // hold entries.
    std::map<std::string, int> tally;
    powerUps.addPack(3, true, &tally);
    powerUps.addPack(30, false, &tally);
    (void)powerUps.getPowerUps(0);

    eco::Coins coins(kit, eco::CoinServices{});
    // The coins are credited before the buying loop, which works on this same Coins object through
    // Smilies; without them the purchases would start from no credit made here.
    coins.incrementCoins(1000);
    eco::SmileySources ss;
    ss.shop = root.child("smiliesShop") ? root.child("smiliesShop") : root;
    eco::Smilies smilies(kit, coins, ss);
    for (const eco::SmileyRecord& r : smilies.getSmilies(nullptr, true)) smilies.buy(r.key);
    (void)smilies.getRandSmiley();

    eco::Tickets tickets(kit, xp);
    AllOwned owned;
    // The rooms' progress is handed over by pointer, so the object must still exist when the
    // ticket counts below are asked for.
    tickets.setCollectionSources(root, 5, &owned);
    (void)tickets.getGlimmoTickets();
    (void)tickets.getGlimmoTicketsByRoom(2);
    tickets.addBonusTickets(3);
    return 0;
}
