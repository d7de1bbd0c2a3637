#pragma once
// The device's own small profile of its local player, kept outside the
// player's stored object because it is read before any connection exists:
// the device guest's name and gender, whether this device ever completed a
// social-network connection, a switch from guest to social-network player in
// progress, room-download flags, the XML cache counter, and the guest's
// currencies taken when a switch begins. Local store "guest"; every write is
// flushed at once and nothing ever clears the store as a whole.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {
class LocalStore;
class LocalStores;
} // namespace rt

namespace svc {

class Guest {
public:
    // Opens the store and sets "upsell" to false: a switch that never reached
    // the social network lives for one launch. A switch that did connect
    // ("fbconnet") but whose merge has not answered yet stays set, so the
    // next start merges the guest instead of leaving its progress behind;
    // the device merge clears it once it has run.
    static void init(rt::LocalStores& stores);
    // Forgets the store (tests, and the end of a run).
    static void close();
    static bool isOpen();

    // Write-once values keep the first value ever written.
    static std::optional<std::string> name();
    static void setName(const std::string& value);
    static std::optional<std::string> gender();
    static void setGender(const std::string& value);
    static std::int32_t xp();
    static void setXp(std::int32_t value);
    static std::int32_t tickets();
    static void setTickets(std::int32_t value);
    static std::int32_t money();
    static void setMoney(std::int32_t value);
    // The coins a pending switch will grant, replaced: a guest who plays on
    // after its switch could not finish still wins and spends.
    static void replaceMoney(std::int32_t value);
    // Forgets the stored xp, tickets and coins once a merge has granted them.
    static void clearCurrencies();

    static bool fbconnet();
    static void setFbconnet(bool value);
    static bool upSell();
    static void setUpSell(bool value);
    static bool downloadAll();
    static void setDownloadAll(bool value);
    static bool isDownloading();
    static void setIsDownloading(bool value);
    static bool roomLoad();
    static void setRoomLoad(bool value);
    static std::int32_t clearXml();
    static void setClearXml(std::int32_t value);

private:
    static rt::LocalStore& store();
};

} // namespace svc
