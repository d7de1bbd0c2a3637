#pragma once
// The phone purchase panel's player box: coins and tickets (each with a
// button to its store), the level, the first name and the picture (the
// social network's, else a default silhouette). It works on the panel's
// "profileBox" child; without one every call does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BingoButton.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

struct ProfileBoxHooks {
    std::function<bool()> socialConnected;
    // The player's picture address at the size "normal".
    std::function<std::string()> pictureUrl;
    std::function<std::string()> firstName;
    std::function<int()> level;
    std::function<std::int64_t()> coins, tickets;
    std::function<void()> openCoinStore, openTicketStore;
    // Loads a picture into the holder fitted inside width by height, with a
    // spinner until it comes; the returned loader is dropped to take it out.
    std::function<std::shared_ptr<void>(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                        double width, double height)>
        loadPicture;
    // The default silhouette's address.
    std::string placeholderUrl = "content/botPictures/GuyshapeBratwurst.png";
};

class ProfileBox {
public:
    static constexpr const char* CHILD = "profileBox";
    static constexpr double PICTURE_SIZE = 150;
    static constexpr double PLACEHOLDER_SIZE = 250;
    static constexpr int TICKETS_FRAME = 100;

    // The box on the panel's "profileBox" child (none: an empty box).
    ProfileBox(std::shared_ptr<rt::DisplayObjectContainer> clip, ProfileBoxHooks hooks);
    ~ProfileBox();
    ProfileBox(const ProfileBox&) = delete;
    ProfileBox& operator=(const ProfileBox&) = delete;

    // Picture, name and level.
    void reset();
    void updateTickets();
    void doUpdateMoney();
    void updateXP();

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    bool hasPlayerPicture() const { return m_picture != nullptr; }
    bool hasPlaceholder() const { return m_placeholder != nullptr; }
    std::shared_ptr<fw::BingoButton> coinButton() const { return m_plusCoin; }
    std::shared_ptr<fw::BingoButton> ticketButton() const { return m_plusTicket; }

    // A balance with "," between groups of three digits.
    static std::string balance(std::int64_t value);

private:
    void setText(const std::shared_ptr<rt::DisplayObjectContainer>& bar, const char* name, const std::string& text) const;

    ProfileBoxHooks m_hooks;
    std::shared_ptr<rt::DisplayObjectContainer> m_content, m_money, m_tickets, m_xp, m_holder;
    std::shared_ptr<fw::BingoButton> m_plusCoin, m_plusTicket;
    std::shared_ptr<void> m_picture, m_placeholder;
    rt::Lifetime m_life;
};

} // namespace bingo::round
