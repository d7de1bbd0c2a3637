/*
 * A purchase enters m_waiting and leaves it from the front through grantNext, failNext or
 * cancelNext, which a test, the payment sheet, its time-out or autoGrant calls. A grant turns it
 * into a signed transaction in m_queue, which is mirrored to the queue file until
 * removePurchaseFromQueue takes it out. The constructor reads that file, and init() reports what
 * it held. Outcomes reach the listener through emit().
 */
#include "standins/iapstore/SimulatedStore.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "runtime/data/Json.h"
#include "standins/iapstore/Receipt.h"

namespace standin {

using nlohmann::json;

SimulatedStore::SimulatedStore(Settings settings) : m_settings(std::move(settings)) {
    if (!m_settings.nowMs) {
        m_settings.nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
        };
    }
    if (m_settings.receiptKey.empty())
        rt::debugOut("iapstore: no receipt key set; receipts are unsigned and no goods can be credited");
    readQueue();
}

void SimulatedStore::emit(PurchaseEventType type, std::string data) {
    // Store events arrive later on the loop, never inside the call that caused them.
    auto fn = m_lifetime.guard([this, type, data = std::move(data)] {
        // The listener is looked up when the event runs, so one set after the call still receives
        // it; without one the event is dropped.
        if (m_listener) m_listener({type, data});
    });
    if (auto* loop = rt::Loop::current()) loop->post(std::move(fn));
    else fn();
}

void SimulatedStore::init(const std::string&, bool) {
    m_initialised = true;
    emit(PurchaseEventType::Initialised, {});
    for (const auto& tx : m_queue) emit(PurchaseEventType::PurchaseSucceeded, tx.dump());
}

void SimulatedStore::loadProducts(const std::vector<std::string>& productIds, const std::vector<std::string>&) {
    json details = json::array();
    // Keeps the ids as asked for, with unknown and repeated ones included.
    m_registered.insert(m_registered.end(), productIds.begin(), productIds.end());
    for (const auto& id : productIds) {
        auto p = product(id);
        if (!p) {
            // An unknown id gets its own failure event and does not stop the others; the details
            // event still follows, with an empty list if no id was known.
            emit(PurchaseEventType::ProductDetailsFailed, "unknown product " + id);
            continue;
        }
        details.push_back({{"productId", p->id}, {"title", p->title}, {"price", p->price}});
    }
    m_productsLoaded = true;
    emit(PurchaseEventType::ProductDetailsReceived, details.dump());
}

std::optional<StoreProduct> SimulatedStore::product(const std::string& id) const {
    for (const auto& p : m_settings.products)
        if (p.id == id) return p;
    return std::nullopt;
}

void SimulatedStore::purchase(const std::string& productId) {
    if (!m_initialised || !product(productId)) {
        emit(PurchaseEventType::PurchaseFailed, m_initialised ? "unknown product " + productId : "store not set up");
        return;
    }
    m_waiting.push_back(productId);
    // With autoGrant nothing is left waiting from before, so the front that grantNext takes is the
    // purchase just added.
    if (m_settings.autoGrant) grantNext();
    else askFront();
}

void SimulatedStore::askFront() {
    // Called for each new purchase and after each answer, so it does nothing while a sheet is up
    // or when no purchase waits.
    if (!m_dialog || m_asking || m_waiting.empty()) return;
    const auto p = product(m_waiting.front());
    if (!p) return;
    rt::Loop* loop = rt::Loop::current();
    if (!loop) return; // no time-out without a clock: the purchase waits for a test
    m_asking = true;
    // One answer per sheet, and only while its purchase is the one asked
    // about: the sheet's buttons, or its time-out. The time-out's timer
    // names the sheet.
    m_timerLoop = loop;
    // The timer's id is known only after setTimeout returns, so both callbacks share a cell that
    // is filled in afterwards. Once m_answerTimer has moved on, a callback of an older sheet no
    // longer matches and does nothing.
    const auto sheet = std::make_shared<rt::TimerId>(0);
    *sheet = m_answerTimer = loop->setTimeout(m_settings.answerTimeoutMs, m_lifetime.guard([this, sheet] {
        if (*sheet != m_answerTimer || !m_asking) return;
        m_answerTimer = 0;
        rt::debugOut("iapstore: the payment sheet was not answered in time; the purchase fails");
        failNext("the payment sheet timed out");
    }));
    // Comes after the timer and m_asking are set, because a dialog may answer inside ask(), as
    // StoreSheet does without a layer. Such an answer would otherwise be taken for a stale one and
    // the purchase would stay waiting.
    m_dialog->ask(*p, m_lifetime.guard([this, sheet](bool paid) {
        if (*sheet != m_answerTimer || !m_asking) return;
        if (paid) grantNext();
        else cancelNext();
    }));
}

// Callers remove the front purchase first, so askFront() here finds the next one. m_asking must be
// cleared before that call, or no further sheet would appear.
void SimulatedStore::answered() {
    if (m_timerLoop && m_answerTimer) m_timerLoop->cancelTimer(m_answerTimer);
    m_answerTimer = 0;
    if (m_asking && m_dialog) m_dialog->dismiss();
    m_asking = false; // a late answer of that sheet ends nothing
    askFront();
}

bool SimulatedStore::grantNext() {
    if (m_waiting.empty()) return false;
    const std::string productId = m_waiting.front();
    m_waiting.pop_front();
    answered();
    const auto random = rt::secureRandomBytes(8);
    // The counter starts again with each store object; the random part tells apart ids from
    // different runs.
    const std::string transactionId =
        "tx" + std::to_string(++m_counter) + "-" + (random ? rt::toHex(*random) : std::string("0"));
    // Read once, because the record and its signature must carry the same date.
    const std::int64_t date = m_settings.nowMs();
    json tx;
    tx[m_settings.productIdentifierField ? "productIdentifier" : "productId"] = productId;
    tx["transactionId"] = transactionId;
    tx["purchaseDate"] = date;
    tx["receipt"] = signReceipt(m_settings.receiptKey, productId, transactionId, date);
    m_queue.push_back(tx);
    writeQueue();
    emit(PurchaseEventType::PurchaseSucceeded, tx.dump());
    return true;
}

bool SimulatedStore::failNext(const std::string& reason) {
    if (m_waiting.empty()) return false;
    m_waiting.pop_front();
    answered();
    emit(PurchaseEventType::PurchaseFailed, reason);
    return true;
}

bool SimulatedStore::cancelNext() {
    if (m_waiting.empty()) return false;
    m_waiting.pop_front();
    answered();
    emit(PurchaseEventType::PurchaseCancelled, "cancelled by the player");
    return true;
}

void SimulatedStore::removePurchaseFromQueue(const std::string& productId, const std::string& receipt) {
    // Product and receipt must both match, since the same product can be in the queue twice.
    // Unsigned receipts are all empty, so then the first entry of the product goes. Either field
    // name is accepted for the product.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        const std::string id = it->value("productId", it->value("productIdentifier", ""));
        if (id == productId && it->value("receipt", "") == receipt) {
            m_queue.erase(it);
            writeQueue();
            return;
        }
    }
    rt::debugOut("iapstore: finish of an unknown purchase of " + productId + " ignored");
}

void SimulatedStore::readQueue() {
    const auto& file = m_settings.queueFile;
    if (file.empty() || !std::filesystem::exists(file)) return;
    std::ifstream in(file, std::ios::binary);
    try {
        // Bounded: copying a value recurses once per level, so an absurdly
        // deep queue file must be refused before its first copy.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        rt::JsonParseResult parsed = rt::parseJson(text, file.string());
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        const json& j = parsed.value;
        if (!j.is_array()) throw std::runtime_error("not a list");
        for (const auto& tx : j)
            if (tx.is_object()) m_queue.push_back(tx);
    } catch (const std::exception& e) {
        // Keep the damaged file for inspection; unfinished grants in it are
        // not lost, only not delivered.
        std::error_code ec;
        std::filesystem::rename(file, file.string() + ".corrupt", ec);
        rt::debugOut("iapstore: purchase queue " + file.string() + " unreadable (" + e.what() +
                     "); kept aside as .corrupt");
        // Drops entries copied before the failure, so the queue is taken from the file whole or
        // not at all.
        m_queue.clear();
    }
}

void SimulatedStore::writeQueue() {
    const auto& file = m_settings.queueFile;
    if (file.empty()) return;
    std::error_code ec;
    // The error is not looked at here: without the folder the temporary file cannot be opened, and
    // the check of the stream below reports that.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The list is written beside the queue file and then renamed over it, so a failed write leaves
    // the previous queue intact. The inner block closes the stream before the rename.
    const auto tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << json(m_queue).dump(1);
        out.flush();
        if (!out) {
            rt::debugOut("iapstore: cannot write " + tmp);
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) rt::debugOut("iapstore: cannot replace " + file.string() + ": " + ec.message());
}

} // namespace standin
