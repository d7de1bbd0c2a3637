/*
 * Passes the economy's saving flags to the lobby's shared indicator and keeps each error notice
 * alive until a later one opens after its retry.
 */
#include "app/economy/SavingFeedbackAdapters.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "lobby/SavingIcon.h"

namespace bingo {

void LobbySavingIndicator::setFlag(int flag) { lobby::SavingIcon::getInstance().setFlag(static_cast<unsigned>(flag)); }

void LobbySavingIndicator::unsetFlag(int flag) {
    lobby::SavingIcon::getInstance().unsetFlag(static_cast<unsigned>(flag));
}

void LobbySavingErrorPopups::open(const std::string& title, const std::string& message, std::function<void()> retry,
                                  std::function<void()> dismissed) {
    // A notice whose retry ran has hidden itself; it goes now, outside its
    // own click handler.
    std::erase_if(m_notices, [](const Notice& notice) { return *notice.answered; });
    // The click handler and the stored notice share this flag: the handler only marks the notice
    // answered, and the next open() destroys it.
    auto answered = std::make_shared<bool>(false);
    auto view = std::make_unique<lobby::NetworkError>(
        m_loop, m_stage,
        [answered, retry = std::move(retry)] {
            *answered = true;
            if (retry) retry();
        },
        message, title, 0);
    // A notice without content is never stored, so it goes when this call returns and waiting()
    // does not list it.
    if (!view->content()) {
        fw::Dev::log("saving error \"" + message + "\": no notice art, nothing to retry from");
        if (dismissed) dismissed();
        return;
    }
    m_notices.push_back({std::move(view), std::move(answered)});
}

// The pointers are borrowed: once a notice's retry has run, the next open() destroys it, so
// callers should not keep them.
std::vector<lobby::NetworkError*> LobbySavingErrorPopups::waiting() const {
    std::vector<lobby::NetworkError*> out;
    for (const auto& notice : m_notices)
        if (!*notice.answered) out.push_back(notice.view.get());
    return out;
}

} // namespace bingo
