/*
 * Ties each journalled increase to the save that will carry it. A manager journals the increase,
 * writes it into the save object and then calls requestSave. A confirmed save drops the entries
 * numbered before its request, while a failed one leaves them for a later save. After a failure
 * openSavingError can offer a retry, which polls until the connection is back.
 */
#include "economy/EconomyKit.h"

#include <algorithm>
#include <stdexcept>

#include "service/PlayerioDataBackUp.h"

namespace eco {

EconomyKit::EconomyKit(EconomyServices services) : m_s(std::move(services)) {
    if (!m_s.loop || !m_s.save || !m_s.indicator || !m_s.popups)
        throw std::logic_error("the economy needs a loop, a save, a saving indicator and its popups");
}

EconomyKit::~EconomyKit() = default;

int EconomyKit::journalSlot(const std::string& property, const nlohmann::json& data) {
    if (!m_s.journal) return -1;
    return m_s.journal->backupData(property, data);
}

void EconomyKit::deleteSlot(const std::string& property, int slot) {
    if (m_s.journal && slot >= 0) m_s.journal->deleteSavedData(property, slot);
}

bool EconomyKit::journal(const std::string& property, const nlohmann::json& data) {
    int slot = journalSlot(property, data);
    if (slot < 0) return false;
    m_entries.push_back({m_nextSeq++, property, slot});
    return true;
}

// The entries leave m_entries before their slots are deleted, and the survivors keep their order.
void EconomyKit::dropCarried(std::uint64_t upTo) {
    std::vector<Entry> carried;
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.seq >= upTo; });
    carried.assign(keep, m_entries.end());
    m_entries.erase(keep, m_entries.end());
    for (const Entry& e : carried) deleteSlot(e.property, e.slot);
}

// The bound is taken before the save starts. With entries 1 and 2 journalled, upTo is 3; an entry
// written while the save is under way gets number 3 and stays for the next one.
void EconomyKit::requestSave(std::function<void()> success, std::function<void()> error) {
    // Every entry journalled so far is in the save object now.
    const std::uint64_t upTo = m_nextSeq;
    m_s.save->save(m_life.guard([this, upTo, success = std::move(success)] {
                       dropCarried(upTo);
                       if (success) success();
                   }),
                   m_life.guard([error = std::move(error)](const std::optional<svc::SaveResult>&) {
                       if (error) error();
                   }));
}

void EconomyKit::setFlag(int flag) { m_s.indicator->setFlag(flag); }
void EconomyKit::unsetFlag(int flag) { m_s.indicator->unsetFlag(flag); }

bool EconomyKit::popupOpen(const std::string& kind) const {
    auto it = m_popups.find(kind);
    return it != m_popups.end() && it->second;
}

void EconomyKit::runWhenConnected(std::function<void()> fn) {
    if (!m_s.connected || m_s.connected()) {
        fn();
        return;
    }
    m_s.loop->setTimeout(RETRY_WAIT_MS, m_life.guard([this, fn = std::move(fn)]() mutable {
        runWhenConnected(std::move(fn));
    }));
}

// The kind counts as open until the popup is dismissed or the connection is back after a retry, so
// further failures meanwhile open no second popup. The mark is cleared before retry runs, because
// a retry that fails again must be able to open a new one.
bool EconomyKit::openSavingError(const std::string& kind, const std::string& message, std::function<void()> retry) {
    if (popupOpen(kind)) return false;
    m_popups[kind] = true;
    m_s.popups->open(
        SAVING_ERROR_TITLE, message,
        m_life.guard([this, kind, retry = std::move(retry)] {
            runWhenConnected(m_life.guard([this, kind, retry] {
                m_popups[kind] = false;
                if (retry) retry();
            }));
        }),
        m_life.guard([this, kind] { m_popups[kind] = false; }));
    return true;
}

} // namespace eco
