/*
 * Gives static access to one local store through a single shared pointer, which init() sets and
 * close() drops. Getters and setters reach it through store(), so init() has to run before them.
 * Setters come in two kinds: writeOnce for the profile and the currencies saved at a switch,
 * writeFlushed for flags and values that may change later.
 */
#include "service/Guest.h"

#include <stdexcept>

#include "runtime/store/LocalStores.h"
#include "service/StoredValues.h"

namespace svc {

namespace {
// Borrowed from the LocalStores given to init(), which must therefore outlive the use of this
// class up to close().
rt::LocalStore* s_store = nullptr;
}

void Guest::init(rt::LocalStores& stores) {
    // The pointer must be set first: fbconnet() and setUpSell() below go through store(), which
    // throws while it is null.
    s_store = &stores.store("guest");
    if (!fbconnet()) setUpSell(false);
}

// Drops only the pointer; the stored values remain for the next init().
void Guest::close() { s_store = nullptr; }
bool Guest::isOpen() { return s_store != nullptr; }

rt::LocalStore& Guest::store() {
    // Calling too early is a programming error, not a missing value. Code that may run before
    // init() asks isOpen() first, as UpSell::init does.
    if (!s_store) throw std::logic_error("Guest::init() was not called");
    return *s_store;
}

std::optional<std::string> Guest::name() { return storedText(store(), "name"); }
void Guest::setName(const std::string& value) { writeOnce(store(), "name", value); }
std::optional<std::string> Guest::gender() { return storedText(store(), "gender"); }
void Guest::setGender(const std::string& value) { writeOnce(store(), "gender", value); }
std::int32_t Guest::xp() { return storedInt(store(), "xp"); }
void Guest::setXp(std::int32_t value) { writeOnce(store(), "xp", value); }
std::int32_t Guest::tickets() { return storedInt(store(), "tickets"); }
void Guest::setTickets(std::int32_t value) { writeOnce(store(), "tickets", value); }
std::int32_t Guest::money() { return storedInt(store(), "money"); }
void Guest::setMoney(std::int32_t value) { writeOnce(store(), "money", value); }
// Writes the same "money" key as setMoney() but replaces what is there: with 500 stored,
// setMoney(800) leaves 500 while replaceMoney(800) makes it 800.
void Guest::replaceMoney(std::int32_t value) { writeFlushed(store(), "money", value); }
void Guest::clearCurrencies() {
    // Only these three keys are set to null; name, gender and the flags survive a merge.
    for (const char* key : {"xp", "tickets", "money"}) writeFlushed(store(), key, nullptr);
}

bool Guest::fbconnet() { return storedFlag(store(), "fbconnet"); }
void Guest::setFbconnet(bool value) { writeFlushed(store(), "fbconnet", value); }
bool Guest::upSell() { return storedFlag(store(), "upsell"); }
void Guest::setUpSell(bool value) { writeFlushed(store(), "upsell", value); }
bool Guest::downloadAll() { return storedFlag(store(), "downloadAll"); }
void Guest::setDownloadAll(bool value) { writeFlushed(store(), "downloadAll", value); }
bool Guest::isDownloading() { return storedFlag(store(), "isDownloading"); }
void Guest::setIsDownloading(bool value) { writeFlushed(store(), "isDownloading", value); }
bool Guest::roomLoad() { return storedFlag(store(), "roomload"); }
void Guest::setRoomLoad(bool value) { writeFlushed(store(), "roomload", value); }
std::int32_t Guest::clearXml() { return storedInt(store(), "clearXml"); }
void Guest::setClearXml(std::int32_t value) { writeFlushed(store(), "clearXml", value); }

} // namespace svc
