// The welcome packs' power-ups, as the service drew them.
#include "app/economy/ShellEconomy.h"
#include "framework/dev/Dev.h"
#include "runtime/data/TextSplit.h"
#include "service/Session.h"

namespace bingo {

void ShellEconomy::claimWelcomePack(const std::string& kind, int amount, std::function<void()> added, int triesLeft) {
    if (amount <= 0) return;
    const std::string key = "welcome-" + kind;
    const auto told = [this, amount, added](const gs::Message& m) {
        const std::string ids = m.stringAt(2).value_or("");
        if (ids.empty()) fw::Dev::log("welcome pack: the service paid no " + m.stringAt(1).value_or("") + " pack");
        else m_powerUps->addDrawn(rt::splitText(ids, ","), amount);
        if (added) added();
    };
    if (m_session && m_session->ask(gs::Message("claimWelcomePowerUps").addString(key).addString(kind),
                                    "welcomePowerUps", key, m_life.guard(told)))
        return;
    if (triesLeft <= 0 || !m_ctx.loop)
        return fw::Dev::log("welcome pack: no session room to ask for the " + kind + " pack; none is added");
    m_ctx.loop->setTimeout(1000.0, m_life.guard([this, kind, amount, added, triesLeft] {
        claimWelcomePack(kind, amount, added, triesLeft - 1);
    }));
}

} // namespace bingo
