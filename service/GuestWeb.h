#pragma once
// The browser's keys of the standalone web page's players: the web guest id
// and name, the site-account ids that have visited, and the two first-time
// flags. Local store "guestweb"; every write is flushed at once (at the end
// of a hold, under holdWrites()).
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/store/LocalStores.h"

namespace svc {

class GuestWeb {
public:
    static void init(rt::LocalStores& stores);
    static void close();

    static std::optional<std::string> uid();
    static void setUid(const std::string& value);
    // Write-once.
    static std::optional<std::string> name();
    static void setName(const std::string& value);
    static std::optional<std::string> qoruids();
    static void setQoruids(const std::string& value);
    static std::optional<std::string> qoruid();
    static void setQoruid(const std::string& value);
    static bool firstTime();
    static void setFirstTime(bool value);
    static bool firstTimeQOR();
    static void setFirstTimeQOR(bool value);
    // The player's XP, tickets and coins when the guest chose to register.
    static std::int32_t xp();
    static void setXp(std::int32_t value);
    static std::int32_t tickets();
    static void setTickets(std::int32_t value);
    static std::int32_t money();
    static void setMoney(std::int32_t value);
    // Forgets them once a merge has granted them.
    static void clearCurrencies();
    // While the hold lives, the values set go to disk together when it ends.
    static rt::LocalStores::FlushHold holdWrites();

private:
    static rt::LocalStore& store();
};

// A new web guest id: "GW" and the decimal digits of
// (epoch ms × 1000 + uptime ms) × 100 + a random draw in [0, 100), computed
// in 64-bit reals and written in their shortest exact form.
std::string createGuestWebId(double epochMs, double uptimeMs, double random0to100);
std::string createGuestWebId();

} // namespace svc
