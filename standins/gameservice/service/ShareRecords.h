#pragma once
// The "Sharing" records' counters belong to the service: friends' claims
// raise `claimCount` (and set `claimed` to 1) through the service alone, one
// claim per friend and share; the sharer's own writes may only take what
// the claims pay. A sharer's save that raises `receiveCount` is accepted up
// to the smaller of `claimCount` and the sharing document's `totalReceive`,
// and the rise is recorded in the ledger as power-ups the sharer's record
// may then gain: the payout follows the saved record, once.
#include <cstdint>
#include <string>

#include "standins/gameservice/client/Value.h"
#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/Ledger.h"
#include "standins/gameservice/service/ObjectStore.h"

namespace gs {

class ShareRecords {
public:
    ShareRecords(Database& db, ObjectStore& objects, Ledger& ledger);

    // A number field as the client reads it: a number or a text of digits; 0 otherwise.
    static std::int64_t counter(const DbObject& record, const std::string& field);

    // Checks the sharer's create (before empty) or save of its record and
    // records the payout of a raised receiveCount. Throws ServiceError
    // AccessDenied for a change the claims do not allow.
    void checkOwnerWrite(const std::string& owner, const DbObject& before, const DbObject& after,
                         std::int64_t totalReceive);

    // A friend's claim of a share (the landing page's part): false when the
    // record does not exist, is not available, is the claimer's own, or was
    // claimed by this friend before.
    bool claim(const std::string& key, const std::string& claimer, const std::string& claimerName);

private:
    Database& m_db;
    ObjectStore& m_objects;
    Ledger& m_ledger;
};

} // namespace gs
