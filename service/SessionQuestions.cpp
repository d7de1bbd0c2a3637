// The session room's questions of the social features (gift sends and
// claims): a message out, and its answer matched by its first field.
#include "service/Session.h"

namespace svc {

bool Session::sendSocial(const gs::Message& message) {
    if (!connected()) return false;
    m_room->send(message);
    return true;
}

bool Session::ask(const gs::Message& question, const std::string& answerType, const std::string& key,
                  std::function<void(const gs::Message&)> answer) {
    if (!answer || !connected()) return false;
    auto [byType, first] = m_answers.try_emplace(answerType);
    if (first)
        m_room->addMessageHandler(m_life, answerType, [this, answerType](const gs::Message& m) {
            auto waiting = m_answers.find(answerType);
            const auto field = m.stringAt(0);
            if (waiting == m_answers.end() || !field) return;
            auto it = waiting->second.find(*field);
            if (it == waiting->second.end()) return;
            auto done = std::move(it->second);
            waiting->second.erase(it);
            done(m);
        });
    byType->second.emplace(key, std::move(answer));
    m_room->send(question);
    return true;
}

} // namespace svc
