/*
 * Keeps the web guest's identity, flags and amounts in the local store "guestweb" and makes new
 * guest ids. Every accessor goes through store(), so init() must run first and none may be used
 * after close().
 */
#include "service/GuestWeb.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/store/LocalStores.h"
#include "service/StoredValues.h"

namespace svc {

namespace {
rt::LocalStore* s_store = nullptr;
}

// Only a pointer is kept, so the stores must live until close().
void GuestWeb::init(rt::LocalStores& stores) { s_store = &stores.store("guestweb"); }
void GuestWeb::close() { s_store = nullptr; }

rt::LocalStore& GuestWeb::store() {
    if (!s_store) throw std::logic_error("GuestWeb::init() was not called");
    return *s_store;
}

rt::LocalStores::FlushHold GuestWeb::holdWrites() { return rt::LocalStores::FlushHold(store().owner()); }

std::optional<std::string> GuestWeb::uid() { return storedText(store(), "uid"); }
void GuestWeb::setUid(const std::string& value) { writeFlushed(store(), "uid", value); }
std::optional<std::string> GuestWeb::name() { return storedText(store(), "name"); }
void GuestWeb::setName(const std::string& value) { writeOnce(store(), "name", value); }
std::optional<std::string> GuestWeb::qoruids() { return storedText(store(), "qoruids"); }
void GuestWeb::setQoruids(const std::string& value) { writeFlushed(store(), "qoruids", value); }
std::optional<std::string> GuestWeb::qoruid() { return storedText(store(), "qoruid"); }
void GuestWeb::setQoruid(const std::string& value) { writeFlushed(store(), "qoruid", value); }
bool GuestWeb::firstTime() { return storedFlag(store(), "firstTime"); }
void GuestWeb::setFirstTime(bool value) { writeFlushed(store(), "firstTime", value); }
bool GuestWeb::firstTimeQOR() { return storedFlag(store(), "firstTimeQOR"); }
void GuestWeb::setFirstTimeQOR(bool value) { writeFlushed(store(), "firstTimeQOR", value); }
std::int32_t GuestWeb::xp() { return storedInt(store(), "xp"); }
void GuestWeb::setXp(std::int32_t value) { writeFlushed(store(), "xp", value); }
std::int32_t GuestWeb::tickets() { return storedInt(store(), "tickets"); }
void GuestWeb::setTickets(std::int32_t value) { writeFlushed(store(), "tickets", value); }
std::int32_t GuestWeb::money() { return storedInt(store(), "money"); }
void GuestWeb::setMoney(std::int32_t value) { writeFlushed(store(), "money", value); }
// Writes null over the three amounts and leaves the identity and the flags as they are.
void GuestWeb::clearCurrencies() {
    for (const char* key : {"xp", "tickets", "money"}) writeFlushed(store(), key, nullptr);
}

std::string createGuestWebId(double epochMs, double uptimeMs, double random0to100) {
    const double value = std::floor((epochMs * 1000 + uptimeMs) * 100 + random0to100);
    // The shortest digits that read back to the same value, then zeros up to
    // the units place: what the id has always looked like.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    // Below 1 the exponent could be negative and the padding below would not work.
    if (ec != std::errc() || value < 1) return "GW0";
    const std::string sci(text, end);
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    const int exponent = std::stoi(sci.substr(e + 1));
    // Keeps the unsigned subtraction in the next statement from wrapping around if there were more
    // digits than places.
    if (exponent + 1 < static_cast<int>(digits.size())) digits.resize(static_cast<std::size_t>(exponent + 1));
    digits.append(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    return "GW" + digits;
}

std::string createGuestWebId() {
    const rt::Loop* loop = rt::Loop::current();
    // Without a current loop the uptime counts as 0, and the clock and the random part alone make
    // the id.
    return createGuestWebId(static_cast<double>(rt::EpochClock::nowMs()),
                            loop ? static_cast<double>(loop->uptimeMs()) : 0.0, rt::Random::instance().next() * 100.0);
}

} // namespace svc
