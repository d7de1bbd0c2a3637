/*
 * Puts one replaceable instance between the client and the native device extension. The static
 * calls forward to the extension when there is one and otherwise do nothing or give a fallback
 * answer. In the other direction the extension reports through the status callback and
 * onNotification, and listeners registered by event type receive the resulting events. Listeners,
 * pooled objects and the stage belong to the instance, so connect() must come before they are set
 * up; a later connect() discards them.
 */
#include "platform/QORMobile.h"

#include <charconv>
#include <cmath>

#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "standins/hostfacts/Host.h"

namespace bingo {

namespace {
std::unique_ptr<QORMobile>& slot() {
    static std::unique_ptr<QORMobile> s;
    return s;
}
} // namespace

// The extension receives this object and a callback that captures it. A refused set-up clears
// m_context, and from then on each operation takes its fallback path.
QORMobile::QORMobile(standin::DeviceExtension* extension, standin::Host* host) : m_context(extension), m_host(host) {
    if (m_context && !m_context->setUp(*this, [this](const std::string& l, const std::string& c) { onStatus(l, c); })) {
        rt::debugOut("QORMobile: the device extension refused the set-up; using fallbacks");
        m_context = nullptr;
    }
    if (m_host) {
        // The handler tests m_context when the event comes, because the host is listened to even
        // without an extension.
        m_hostListeners.push_back(m_host->listen(standin::HostEventType::Activate, [this](standin::HostEvent&) {
            if (m_context) m_context->onActivate();
        }));
        m_hostListeners.push_back(m_host->listen(standin::HostEventType::Deactivate, [this](standin::HostEvent&) {
            if (m_context) m_context->onDeactivate();
        }));
    }
}

// The host's handlers capture this, so they must be removed here or a later activation would call
// into a destroyed object.
QORMobile::~QORMobile() {
    if (m_host)
        for (auto id : m_hostListeners) m_host->unlisten(id);
}

void QORMobile::connect(standin::DeviceExtension* extension, standin::Host* host) {
    // The old instance goes first, so its host listeners are removed before the new one registers.
    // A single reset(new ...) would construct the new one while the old still listens.
    slot().reset();
    slot().reset(new QORMobile(extension, host));
}

QORMobile& QORMobile::instance() {
    // An early call makes an instance with neither extension nor host, so callers never meet a
    // null instance.
    if (!slot()) slot().reset(new QORMobile(nullptr, nullptr));
    return *slot();
}

bool QORMobile::hasContext() { return instance().m_context != nullptr; }

// The stage serves only the screen size fallback. It is not owned and must outlive its use here.
void QORMobile::init(const standin::Host* stage) { instance().m_stage = stage; }

Record QORMobile::deviceInfo() {
    auto* c = instance().m_context;
    Record info = c ? c->getDeviceInfo() : Record::object();
    // An answer that is not an object becomes an empty one, so callers can look up names without
    // checking the type.
    return info.is_object() ? info : Record::object();
}

void QORMobile::log(const std::string& text) {
    if (auto* c = instance().m_context) c->log(text);
}

void QORMobile::fixMuteSwitch() {
    if (auto* c = instance().m_context) c->fixMuteSwitch();
}

// The fallback is the stage's diagonal in inches: 1200 by 1600 at 200 dpi is 6 by 8, which gives
// 10. It answers 0 when there is no stage or no usable dpi, which also avoids dividing by zero.
double QORMobile::screenSize() {
    auto& self = instance();
    if (self.m_context) return self.m_context->screenSize();
    if (!self.m_stage) return 0;
    const double dpi = self.m_stage->facts().screenDpi;
    if (dpi <= 0) return 0;
    return std::hypot(self.m_stage->stageWidth() / dpi, self.m_stage->stageHeight() / dpi);
}

bool QORMobile::isTablet() {
    if (auto* c = instance().m_context) return c->isTablet();
    // An unknown size of 0 counts as no tablet; 600 by 800 at 200 dpi is 5 inches and is none
    // either.
    return screenSize() >= 6;
}

void QORMobile::scheduleLocalNotification(const Record& n) {
    if (auto* c = instance().m_context) c->scheduleLocalNotification(n);
}

void QORMobile::presentLocalNotificationNow(const Record& n) {
    if (auto* c = instance().m_context) c->presentLocalNotificationNow(n);
}

void QORMobile::cancelAllLocalNotifications() {
    if (auto* c = instance().m_context) c->cancelAllLocalNotifications();
}

void QORMobile::cancelLocalNotification(const Record& n) {
    if (auto* c = instance().m_context) c->cancelLocalNotification(n);
}

int QORMobile::applicationIconBadgeNumber() {
    auto* c = instance().m_context;
    return c ? c->applicationIconBadgeNumber() : 0;
}

void QORMobile::setApplicationIconBadgeNumber(int value) {
    if (auto* c = instance().m_context) c->setApplicationIconBadgeNumber(value);
}

Record QORMobile::scheduledLocalNotifications() {
    auto* c = instance().m_context;
    Record list = c ? c->scheduledLocalNotifications() : Record::array();
    return list.is_array() ? list : Record::array();
}

void QORMobile::setScheduledLocalNotifications(const Record& list) {
    if (auto* c = instance().m_context) c->setScheduledLocalNotifications(list);
}

bool QORMobile::verifyTransaction(const Record& transaction, std::function<void(bool)> done) {
    if (auto* c = instance().m_context) return c->verifyTransaction(transaction, std::move(done));
    if (done) {
        if (auto* loop = rt::Loop::current()) loop->setTimeout(2, [done] { done(true); });
        else done(true);
    }
    return true;
}

// Without the extension nothing is shown and done is not called.
void QORMobile::showNativePopup(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons, std::function<void(int)> done) {
    if (auto* c = instance().m_context) c->showNativePopup(title, message, buttons, std::move(done));
}

void QORMobile::setRecordTransactionURL(const std::string& url) {
    if (auto* c = instance().m_context) c->setRecordTransactionURL(url);
}

std::uint64_t QORMobile::addEventListener(const std::string& type, Listener listener) {
    auto& self = instance();
    // Ids start at 1 and are not reused within an instance. The map is ordered by id, so listeners
    // are called in the order they were added.
    const auto id = self.m_nextListener++;
    self.m_listeners[id] = {type, std::move(listener)};
    return id;
}

void QORMobile::removeEventListener(std::uint64_t id) { instance().m_listeners.erase(id); }

void QORMobile::dispatch(const QORMobileEvent& event) {
    // The functions are copied out first, so a listener may add or remove listeners while it runs
    // without upsetting the loop. One removed during a dispatch is still called for that event.
    std::vector<Listener> targets;
    for (const auto& [id, l] : m_listeners)
        if (l.type == event.type) targets.push_back(l.fn);
    for (auto& fn : targets) fn(event);
}

void QORMobile::onNotification(const std::string& type, const Record& notification) {
    dispatch({type, notification, {}});
}

std::string QORMobile::getQualifiedClassName(const Record& object) const {
    switch (object.type()) {
    case Record::value_t::object: return "Object";
    case Record::value_t::array: return "Array";
    case Record::value_t::string: return "String";
    case Record::value_t::boolean: return "Boolean";
    case Record::value_t::number_integer:
    case Record::value_t::number_unsigned: return "int";
    case Record::value_t::number_float: return "Number";
    default: return "null";
    }
}

std::vector<std::string> QORMobile::enumerateObjectProperties(const Record& object) const {
    std::vector<std::string> names;
    if (object.is_object())
        for (const auto& [k, v] : object.items()) names.push_back(k);
    return names;
}

// Stores a copy under a new id, the first being 1. It stays in the pool until a RELEASE status
// names that id.
int QORMobile::retainObject(const Record& object) {
    m_pool[++m_poolCounter] = object;
    return m_poolCounter;
}

Record QORMobile::getObject(int id) const {
    auto it = m_pool.find(id);
    // An unknown or released id gives a null record.
    return it == m_pool.end() ? Record() : it->second;
}

// The level picks the action and the code is its argument: a ticket to claim, a pool id to release
// or a URL for the listeners. Other levels are ignored.
void QORMobile::onStatus(const std::string& level, const std::string& code) {
    if (level == "TICKET") {
        if (m_context) m_context->claimTicket(code);
    } else if (level == "RELEASE") {
        int id = 0;
        const auto [ptr, ec] = std::from_chars(code.data(), code.data() + code.size(), id);
        // The whole code must be a number: "12" releases object 12, while "12x" stops before the
        // end and releases nothing. Erasing an unknown id has no effect.
        if (ec == std::errc() && ptr == code.data() + code.size()) m_pool.erase(id);
    } else if (level == "OPEN_URL") {
        dispatch({EVENT_OPEN_URL, Record(), code});
    }
}

} // namespace bingo
