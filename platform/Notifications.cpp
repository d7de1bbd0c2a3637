/*
 * Decides whether a reminder may be scheduled and records it when its send callback runs. The
 * rules, the record store and the clock sit in one process-wide object shared by all reminders; a
 * rule is the child of the document root named after the reminder's type. canBeSent compares the
 * clock with the fire time that an earlier callback stored. Load the rules before building a
 * reminder, because its overwrite flag is read once, in the constructor.
 */
#include "platform/Notifications.h"

#include <chrono>

#include "runtime/core/DebugOut.h"

namespace bingo {

namespace {

struct Rules {
    std::shared_ptr<pugi::xml_document> doc;
    NotificationRecords* records = nullptr;
    std::function<double()> now;
};

Rules& rules() {
    static Rules r;
    return r;
}

double systemNowMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

} // namespace

void Notifications::data(const std::string& rulesXml) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (const auto result = doc->load_string(rulesXml.c_str()); !result) {
        rt::debugOut(std::string("notifications: rules are not XML (") + result.description() + "); none apply");
        // A failed parse can leave part of a tree behind; an empty document makes sure no rule is
        // found in it.
        doc = std::make_shared<pugi::xml_document>();
    }
    rules().doc = std::move(doc);
}

void Notifications::setRecords(NotificationRecords* records) { rules().records = records; }

void Notifications::setClock(std::function<double()> nowMs) { rules().now = std::move(nowMs); }

Notifications::Notifications(double date, std::string text, std::string type)
    : m_date(date), m_text(std::move(text)), m_type(std::move(type)) {
    const auto r = rule();
    m_overwrite = r && std::string_view(r.child("overwrite").text().get()) == "true";
}

pugi::xml_node Notifications::rule() const {
    const auto& doc = rules().doc;
    if (!doc || m_type.empty()) return {};
    return doc->document_element().child(m_type.c_str());
}

bool Notifications::canBeSent() const {
    const auto r = rule();
    // No rule means no restriction, but a rule that exists must have enabled read exactly "true".
    if (!r) return true;
    if (std::string_view(r.child("enabled").text().get()) != "true") return false;
    // A recorded reminder still ahead blocks a new one: with fireDate 5000, a clock of 4000 gives
    // false and 5000 gives true. Overwrite skips this check.
    if (r.child("waitUntilExpires") && !m_overwrite) {
        auto* records = rules().records;
        const auto entry = records ? records->entry(m_type) : std::nullopt;
        const double now = rules().now ? rules().now() : systemNowMs();
        if (entry && now < entry->fireDate) return false;
    }
    return true;
}

std::function<void()> Notifications::getOnSendCallback() const {
    const auto r = rule();
    const bool record = r && (r.child("waitUntilExpires") || m_overwrite);
    // Captures copies instead of this, so the callback may outlive the reminder; the record store
    // is looked up when it runs.
    return [record, type = m_type, date = m_date, text = m_text] {
        if (!record) return;
        if (auto* records = rules().records) {
            records->setEntry(type, {date, text});
            records->save();
        } else {
            rt::debugOut("notifications: no player save to record " + type + " in");
        }
    };
}

} // namespace bingo
