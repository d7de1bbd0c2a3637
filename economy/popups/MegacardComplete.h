#pragma once
// The mega-card complete popup: grants the item the finished card promised,
// moves the mega card on to the next card and shows the item; either button
// opens the collection-complete popup when the grant completed a
// collection, then hands control back.
#include <functional>
#include <string>

#include "economy/MegaCardProgress.h"
#include "economy/popups/PopupKit.h"

namespace eco {

class MegacardComplete : public RewardPopup {
public:
    const char* className() const override { return "MegacardComplete"; }
    // The mega card's progress; set at start.
    static void setMegaCard(MegaCardProgress* megaCard);

    const std::string& rewardKey() const { return m_reward; }
    int cardNumber() const { return m_card; }
    void close();

protected:
    MegacardComplete(bool goToMenu, std::function<void()> callback);
    void init() override;

private:
    std::string m_reward;
    int m_card = 0;
    std::function<void()> m_callBack;
};

} // namespace eco
