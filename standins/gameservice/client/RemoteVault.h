#pragma once
// The virtual-goods vault over a client session. Every answer of the
// service carries the balance and the items, which replace the cached ones.
#include <memory>

#include "runtime/core/Lifetime.h"
#include "standins/gameservice/client/ClientSession.h"
#include "standins/gameservice/client/GameClient.h"

namespace gs {

class RemoteVault : public GoodsVault {
public:
    explicit RemoteVault(std::shared_ptr<ClientSession> session) : m_session(std::move(session)) {}

    std::int64_t coins() const override { return m_coins; }
    const std::vector<VaultItem>& items() const override { return m_items; }
    const std::vector<std::string>& consumedPowerUps() const override { return m_consumedPowerUps; }

protected:
    void refreshUnowned(DoneCallback done, ErrorCallback failed) override;
    void creditUnowned(std::int64_t amount, const std::string& reason, nlohmann::json purchase, DoneCallback done,
                       ErrorCallback failed) override;
    void debitUnowned(std::int64_t amount, const std::string& reason, DoneCallback done, ErrorCallback failed) override;
    void giveUnowned(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) override;
    void consumeUnowned(std::vector<std::string> itemIds, bool inRound, DoneCallback done,
                        ErrorCallback failed) override;
    void buyUnowned(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) override;
    void getBuyCoinsInfoUnowned(const std::string& provider, TextMap args, std::function<void(TextMap)> done,
                         ErrorCallback failed) override;
    void getBuyDirectInfoUnowned(const std::string& provider, TextMap args, std::vector<BuyItemInfo> items,
                          std::function<void(TextMap)> done, ErrorCallback failed) override;
    void getOrderInfoUnowned(const std::string& orderId, std::function<void(TextMap)> done,
                             ErrorCallback failed) override;
    void verifyPurchaseUnowned(nlohmann::json purchase, DoneCallback done, ErrorCallback failed) override;

private:
    // readMore reads what else the answer carries, before the state is applied.
    // A request whose answer may name power-ups the service drew ("powerUps"):
    // they become consumedPowerUps().
    void requestDrawing(nlohmann::json req, DoneCallback done, ErrorCallback failed);
    void requestState(nlohmann::json req, DoneCallback done, ErrorCallback failed,
                      std::function<void(const nlohmann::json& reply)> readMore = {});
    void requestInfo(nlohmann::json req, std::function<void(TextMap)> done, ErrorCallback failed);

    std::shared_ptr<ClientSession> m_session;
    std::int64_t m_coins = 0;
    std::vector<VaultItem> m_items;
    std::vector<std::string> m_consumedPowerUps;
    rt::Lifetime m_lifetime;
};

} // namespace gs
