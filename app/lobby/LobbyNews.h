#pragma once
// The web lobby's news and the operators' announcement, the lobby module's
// (app/lobby/LobbyNews.cpp): the news document and its library fetched once
// the session room exists, and their windows among the lobby's entry popups.
// What no feature owns yet is `NewsRootSteps`, which the root provides.

namespace bingo {

class NewsRootSteps {
public:
    virtual ~NewsRootSteps() = default;
    // The invite dialog, as the player's press opens it, and the send-gifts popup.
    virtual void openInviteDialog() = 0;
    virtual void openSendGifts() = 0;
};

} // namespace bingo
