// The service side of the device platform: social-network login and the
// game service connection, dialogs, store purchases, the device id, the
// version, the badge and the notification hooks.
#include <pugixml.hpp>

#include "platform/MobilePlatform.h"
#include "platform/QORMobile.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/Crypto.h"

namespace bingo {

using standin::AccessToken;
using standin::DialogOutcome;
using standin::DialogResult;
using standin::LoginOutcome;

// Shared by the callbacks of one connection attempt, so the ids and handlers live until the last
// step lets go of them.
struct MobilePlatform::ConnectAttempt {
    std::string appId;
    std::string gameId;
    ConnectSuccess success;
    ConnectFailure failure;
    bool loggedIn = false;
};

// An active token of the same app connects at once, and an inactive one is refreshed first. No
// token, another app's token or a failed refresh leads to the login dialog. Each route ends in the
// success or the failure handler.
void MobilePlatform::facebookConnect(const std::string& appId, const std::string& gameId,
                                     const std::vector<std::string>&, ConnectSuccess success, ConnectFailure failure) {
    auto* social = m_services.social;
    if (!social) {
        rt::debugOut("platform: no social-network extension on this device");
        if (failure) failure(std::nullopt, "failed");
        return;
    }
    auto attempt = std::make_shared<ConnectAttempt>(ConnectAttempt{appId, gameId, std::move(success),
                                                                   std::move(failure)});
    social->init(appId, [this, attempt, social] {
        const auto token = social->currentToken();
        if (!token || token->appId != attempt->appId) return login(attempt);
        if (!social->isActive(*token)) {
            social->refresh([this, attempt](std::optional<AccessToken> fresh) {
                if (!fresh) return login(attempt);
                connectWithToken(attempt, *fresh);
            });
            return;
        }
        connectWithToken(attempt, *token);
    });
}

// Shows the dialog at most once per attempt; being sent here again fails the attempt instead of
// asking the user twice.
void MobilePlatform::login(const std::shared_ptr<ConnectAttempt>& attempt) {
    if (attempt->loggedIn) {
        if (attempt->failure) attempt->failure(std::nullopt, "");
        return;
    }
    attempt->loggedIn = true;
    m_services.social->login({"public_profile", "user_friends", "email"},
                             [this, attempt](LoginOutcome outcome, std::optional<AccessToken> token) {
        // Cancel is tested first because a cancelled login may bring no token either, and would
        // then be reported as failed.
        if (outcome == LoginOutcome::Cancel) {
            if (attempt->failure) attempt->failure(std::nullopt, "cancel");
        } else if (outcome == LoginOutcome::Error || !token) {
            if (attempt->failure) attempt->failure(std::nullopt, "failed");
        } else {
            connectWithToken(attempt, *token);
        }
    });
}

void MobilePlatform::connectWithToken(const std::shared_ptr<ConnectAttempt>& attempt, const AccessToken& token) {
    if (!m_services.connectWithToken) {
        rt::debugOut("platform: no game service connection is wired");
        if (attempt->failure) attempt->failure(std::string("no game service"), "");
        return;
    }
    // The token is captured by value: the reference belongs to the caller and may be gone when the
    // client arrives.
    m_services.connectWithToken(
        attempt->gameId, token.token, "",
        [attempt, token](gs::ClientPtr client) {
            if (attempt->success) attempt->success(std::move(client), token.token, token.userId);
        },
        [attempt](std::string error) {
            if (attempt->failure) attempt->failure(std::move(error), "");
        });
}

namespace {
// Reads a parameter as text. Absent and null both give an empty string, a string comes without
// quotes and other values as JSON text, so the number 5 gives "5".
std::string field(const Record& params, const char* name) {
    auto it = params.find(name);
    if (it == params.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}
} // namespace

void MobilePlatform::facebookRequest(const Record& params, DialogCallback callBack) {
    if (!m_services.social) {
        if (callBack) callBack(Record{{"status", "cancelled"}});
        return;
    }
    standin::RequestDialogParams request{field(params, "title"), field(params, "message"), field(params, "data"), {}};
    if (params.contains("to")) {
        const std::string to = field(params, "to");
        // Splits the recipients at commas. In "12,34" the comma is at 2, which gives "12", and
        // start moves to 3 for "34". On the last piece comma is npos, and substr() cuts the huge
        // length to what is left.
        for (std::size_t start = 0;;) {
            const auto comma = to.find(',', start);
            request.to.push_back(to.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    m_services.social->gameRequestDialog(request, [callBack](DialogResult r) {
        if (!callBack) return;
        if (r.outcome == DialogOutcome::Cancel) return callBack(Record{{"status", "cancelled"}});
        if (r.outcome == DialogOutcome::Error) return callBack(Record{{"error", r.error}});
        // A dialog that ends without a request id has no request to report, so it counts as
        // cancelled.
        if (r.requestId.empty()) return callBack(Record{{"status", "cancelled"}});
        callBack(Record{{"request", r.requestId}, {"to", r.recipients}});
    });
}

void MobilePlatform::facebookPay(const Record& order, DialogCallback callBack) {
    if (!m_services.social) {
        if (callBack) callBack(Record{{"status", "cancelled"}});
        return;
    }
    std::map<std::string, std::string> fields;
    // Strings go in as they are and other values as JSON text; unlike in field(), a null becomes
    // the word null. An order that is not an object sends no fields.
    if (order.is_object())
        for (const auto& [name, value] : order.items()) fields[name] = value.is_string() ? value.get<std::string>() : value.dump();
    m_services.social->payDialog(fields, [callBack](standin::PayDialogResult r) {
        if (callBack) callBack(Record{{"status", r.status}, {"payment_id", r.paymentId}});
    });
}

void MobilePlatform::facebookPublish(const Record& params, DialogCallback callBack) {
    if (!m_services.social) return;
    m_services.social->shareDialog(field(params, "link"), field(params, "message"), [callBack](DialogResult r) {
        if (!callBack) return;
        if (r.outcome == DialogOutcome::Cancel) callBack(Record{{"status", "cancelled"}});
        else if (r.outcome == DialogOutcome::Error) callBack(Record{{"error", r.error}});
    });
}

void MobilePlatform::initPayments(const std::vector<std::string>& products, PaymentsCallback callback) {
    // Stored before the listener is set, and the listener before init(), so events raised during
    // start-up find both in place.
    m_paymentsCallback = std::move(callback);
    if (auto* store = m_services.purchases) {
        m_purchaseListening = true;
        store->setListener([this](const standin::PurchaseEvent& e) { onPurchaseEvent(e); });
        store->init(m_services.settings.storePublicKey, true);
        store->loadProducts(products, {});
    } else {
        rt::debugOut("platform: no in-app purchase extension on this device");
    }
    m_paymentsReady = true;
}

// Turns the store's events into calls of the payments callback. Only a grant carries a product, a
// record and a working ack. Failure and cancel pass an empty product id, an empty object and an
// ack that does nothing, as there is no purchase to finish.
void MobilePlatform::onPurchaseEvent(const standin::PurchaseEvent& e) {
    using standin::PurchaseEventType;
    switch (e.type) {
    case PurchaseEventType::PurchaseSucceeded: {
        // With exceptions switched off, text that does not parse gives a discarded value, which
        // fails the object test below along with arrays and numbers.
        Record tx = Record::parse(e.data, nullptr, false);
        if (!tx.is_object()) {
            rt::debugOut("platform: purchase notification is not a JSON record; skipped");
            return;
        }
        // Finish the purchase under the product id it was granted with,
        // whichever of the two fields carried it.
        const std::string productId = tx.contains("productId") ? field(tx, "productId") : field(tx, "productIdentifier");
        const std::string receipt = field(tx, "receipt");
        auto* store = m_services.purchases;
        // The purchase is taken off the store's queue only when the receiver calls ack(true);
        // ack(false) leaves it there. The lambda copies the store pointer, the id and the receipt
        // but not this, so it can be called later, as long as the store exists.
        PaymentsAck ack = [store, productId, receipt](bool done) {
            if (done && store) store->removePurchaseFromQueue(productId, receipt);
        };
        if (m_paymentsCallback) m_paymentsCallback(PAYMENTS_GRANT, productId, ack, tx);
        break;
    }
    case PurchaseEventType::PurchaseFailed:
        if (m_paymentsCallback) m_paymentsCallback(PAYMENTS_FAILURE, "", [](bool) {}, Record::object());
        break;
    case PurchaseEventType::PurchaseCancelled:
        if (m_paymentsCallback) m_paymentsCallback(PAYMENTS_CANCEL, "", [](bool) {}, Record::object());
        break;
    case PurchaseEventType::ProductDetailsReceived: m_paymentsReady = true; break;
    case PurchaseEventType::ProductDetailsFailed: rt::debugOut("platform: product details failed: " + e.data); break;
    case PurchaseEventType::Initialised: rt::debugOut("platform: purchase extension initialised"); break;
    case PurchaseEventType::InitialisationFailed:
        rt::debugOut("platform: purchase extension failed to initialise: " + e.data);
        break;
    }
}

void MobilePlatform::buyIOSItem(const std::string& productId) {
    if (m_services.purchases) m_services.purchases->purchase(productId);
    else if (m_paymentsCallback) m_paymentsCallback(PAYMENTS_FAILURE, "", [](bool) {}, Record::object());
}

std::string MobilePlatform::udid() {
    if (!m_services.deviceIdStorage) throw PlatformError("no store for the device id");
    // An injected source comes first, and the runtime's secure one is used when none is set.
    // Nothing is cached: each call reads both stores again and repairs them.
    const RandomBytesSource& random = m_services.randomBytes;
    return resolveDeviceId(*m_services.deviceIdStorage,
                           random ? random : RandomBytesSource(&rt::secureRandomBytes));
}

namespace {
// Looks only at the direct children of the root element, compared without their namespace prefix.
// Unlike embeddedText(), it answers an unreadable descriptor with an empty string instead of
// throwing.
std::string descriptorField(const std::string& xml, const char* name) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return {};
    for (auto c : doc.document_element().children()) {
        std::string_view n = c.name();
        if (auto colon = n.find(':'); colon != std::string_view::npos) n = n.substr(colon + 1);
        if (n == name) return c.text().get();
    }
    return {};
}
} // namespace

std::string MobilePlatform::getVersionNumber() { return descriptorField(m_host.descriptor(), "versionNumber"); }

std::string MobilePlatform::getVersion() {
    const std::string& own = m_services.settings.productApplicationId;
    // The configured id must not be empty, because a descriptor without an id also reads as empty
    // and the two would match. On a match, version N gives "mN".
    if (!own.empty() && descriptorField(m_host.descriptor(), "id") == own) return "m" + getVersionNumber();
    return "mobile";
}

// Takes one off the badge: 3 becomes 2, and 0 is left alone.
void MobilePlatform::clearNotification() {
    const int badge = QORMobile::applicationIconBadgeNumber();
    if (badge > 0) QORMobile::setApplicationIconBadgeNumber(badge - 1);
}

void MobilePlatform::sendNotification(double, const std::string&, bool canBeSent, std::function<void()> onSend) {
    if (canBeSent && onSend) onSend();
}

void MobilePlatform::initImageCache() {
    if (m_services.initImageCache) m_services.initImageCache();
}

// Without an image service the url comes back unchanged.
std::string MobilePlatform::getImageByURL(const std::string& url) {
    return m_services.imageByUrl ? m_services.imageByUrl(url) : url;
}

} // namespace bingo
