// The prize wheel's turns as the session room asks them: one request id a
// turn, asked again under the same id when its answer is lost, and a turn
// the wheel gave up on kept until the service's word on it comes (the next
// turn is asked under it), so what the service paid for a turn reaches the
// player once.
#include "app/bonus/ShellBonus.h"

#include <utility>

#include "service/Session.h"

namespace bingo {

namespace {

// Runs the turn's answer for the first answer of its asks; the later ones find it taken.
std::function<void(const gs::Message&)> answerOnce(const std::shared_ptr<std::function<void(const gs::Message&)>>& answer) {
    return [answer](const gs::Message& m) {
        if (auto once = std::exchange(*answer, nullptr)) once(m);
    };
}

bonus::WheelAnswer readAnswer(const gs::Message& m) {
    bonus::WheelAnswer answer;
    if (m.stringAt(1).value_or("") == "paid") answer.slots = m.stringAt(2).value_or("");
    if (const auto balance = m.intAt(3); balance && *balance >= 0) answer.balance = *balance;
    answer.spinsLeft = m.intAt(4);
    return answer;
}

} // namespace

void ShellBonus::wireWheelTurns(bonus::WheelContext& c) {
    c.askTurn = [this](std::function<void(const bonus::WheelAnswer&)> told) {
        svc::Session* session = svc::Session::instance();
        if (m_wheelRun.empty()) m_wheelRun = std::to_string(bonus::RandomSource::entropySeed());
        // Each turn given up on whose answers never came is asked again under
        // its id first: the service tells the turn it paid then (or draws it
        // now, if the request never reached it), credited unshown by the
        // given-up turn's own answer; this turn is asked under its own id.
        if (session)
            for (const auto& [key, answer] : m_wheelGivenUp)
                if (answer && *answer)
                    session->ask(gs::Message("turnWheel").addString(key), "wheelTurned", key, answerOnce(answer));
        m_wheelKey = wheelTurnKey(++m_wheelTurnsAsked);
        m_wheelAnswer = std::make_shared<std::function<void(const gs::Message&)>>(
            m_life.guard([this, told](const gs::Message& m) {
                forgetGivenUpTurn(m.stringAt(0).value_or(""));
                told(readAnswer(m));
            }));
        return session && session->ask(gs::Message("turnWheel").addString(m_wheelKey), "wheelTurned", m_wheelKey,
                                       answerOnce(m_wheelAnswer));
    };
    // The last turn's request again, under its id: the service answers an id
    // it paid from its record, so a lost answer is told and paid once.
    c.askTurnAgain = [this] {
        svc::Session* session = svc::Session::instance();
        if (!session || !m_wheelAnswer || !*m_wheelAnswer) return false;
        return session->ask(gs::Message("turnWheel").addString(m_wheelKey), "wheelTurned", m_wheelKey,
                            answerOnce(m_wheelAnswer));
    };
    c.turnGivenUp = [this] {
        if (!m_wheelKey.empty() && m_wheelAnswer) m_wheelGivenUp[m_wheelKey] = m_wheelAnswer;
    };
}

void ShellBonus::forgetGivenUpTurn(const std::string& key) {
    m_wheelGivenUp.erase(key);
}

} // namespace bingo
