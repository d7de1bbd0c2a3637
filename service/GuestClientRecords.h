#pragma once
// The guest's own stored record for a merge. Another player's record is only
// visible in its friend view, so the record is read the way the guest itself
// would: a second connection as the guest ("mb" + device id, or the web
// guest's id) with the secret the service issued to it, and a load of its own
// object there. The service checks the guest's credential on that connection
// and the player's on the save that carries the merge. A guest whose secret
// this device does not hold has no record it can reach: it answers "no
// object" and never connects with an empty secret (which would make a new
// guest under that id).
//
// The account the record is merged into then takes the guest's counts over
// its own connection (an object of "GuestHandOver" keyed by the account's
// id, naming the guest and carrying the guest's secret, which the service
// checks against the guest it issued it to), so the service lets the
// account's record rise by the guest's power-ups, bingos, medals and
// experience. The guest's connection cannot do it: it proves only the guest,
// not the account it would name. The hand-over moves the counts: the
// guest's stored record lets go of them, and the service answers what the
// guest held, also to the account's repeat after a switch that failed. The
// record merged is that answer, or the guest's own loaded record when the
// service took no hand-over. The secret is never logged.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "service/GuestCredentials.h"
#include "service/MergeTarget.h"
#include "standins/gameservice/client/GameClient.h"

namespace svc {

class GuestClientRecords final : public GuestRecordSource {
public:
    // `account` gives the connection of the player the record is merged into.
    GuestClientRecords(gs::ServiceConnector& connector, std::string gameId, rt::SecureStore& secrets,
                       std::function<gs::ClientPtr()> account = {})
        : m_connector(connector), m_gameId(std::move(gameId)), m_credentials(secrets), m_account(std::move(account)) {}

    void load(const std::string& key, std::function<void(std::optional<nlohmann::json> data)> answer,
              std::function<void()> failed) override;

private:
    gs::ServiceConnector& m_connector;
    std::string m_gameId;
    GuestCredentials m_credentials;
    std::function<gs::ClientPtr()> m_account;
    // The guest's connection lives while its load runs.
    gs::ClientPtr m_client;
    // `then` receives the guest's record as the service handed it over
    // (none when it took no hand-over).
    void handOver(const std::string& guestId, const std::string& secret,
                  std::function<void(std::optional<nlohmann::json> handed)> then);
    rt::Lifetime m_life;
};

} // namespace svc
