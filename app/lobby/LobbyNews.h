#pragma once
// The web lobby's news and the operators' announcement, the lobby module's
// (app/lobby/LobbyNews.cpp): the news document and its library fetched once
// the session room exists, and their windows among the lobby's entry popups.
// The social screens their buttons lead to are `NewsRootSteps`, which the
// lobby's module provides over the social module (app/lobby/LobbyModuleEntryChain.cpp).

namespace bingo {

class NewsRootSteps {
public:
    virtual ~NewsRootSteps() = default;
    // The invite dialog, as the player's press opens it, and the send-gifts popup.
    virtual void openInviteDialog() = 0;
    virtual void openSendGifts() = 0;
};

} // namespace bingo
