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

void GuestWeb::init(rt::LocalStores& stores) { s_store = &stores.store("guestweb"); }
void GuestWeb::close() { s_store = nullptr; }

rt::LocalStore& GuestWeb::store() {
    if (!s_store) throw std::logic_error("GuestWeb::init() was not called");
    return *s_store;
}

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

std::string createGuestWebId(double epochMs, double uptimeMs, double random0to100) {
    const double value = (epochMs * 1000 + uptimeMs) * 100 + random0to100;
    char digits[64];
    // Shortest round-trip digits, then padded to the units place.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::floor(value), std::chars_format::fixed);
    if (ec != std::errc()) throw std::runtime_error("web guest id out of range");
    return "GW" + std::string(digits, end);
}

std::string createGuestWebId() {
    const rt::Loop* loop = rt::Loop::current();
    return createGuestWebId(static_cast<double>(rt::EpochClock::nowMs()),
                            loop ? static_cast<double>(loop->uptimeMs()) : 0.0, rt::Random::instance().next() * 100.0);
}

} // namespace svc
