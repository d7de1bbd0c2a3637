#pragma once
// The "Sharing" records' counters belong to the service: friends' claims
// raise `claimCount` (and set `claimed` to 1) through the service alone, one
// claim per friend and share; the sharer's own writes may only take what
// the claims pay. A sharer's save that raises `receiveCount` is accepted up
// to the smaller of `claimCount` and the sharing document's `totalReceive`,
// and the rise is owed to the sharer as power-ups the service draws when the
// sharer asks for them (payOut): the payout follows the saved record, once,
// each power-up paid for the id drawn.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

    // Checks the sharer's create (before empty) or save of its record `key`
    // and owes the sharer the rise of its receiveCount. Throws ServiceError
    // AccessDenied for a change the claims do not allow.
    void checkOwnerWrite(const std::string& owner, const std::string& key, const DbObject& before,
                         const DbObject& after, std::int64_t totalReceive);

    // The power-ups the share `key` owes its sharer and has not drawn yet:
    // drawn now, each recorded in the ledger for its id, and returned; the
    // same ids again for a request asked before (its answer lost), drawing
    // nothing more. None for another player's share or one that owes none.
    std::vector<std::string> payOut(const std::string& owner, const std::string& key, const std::string& request,
                                    std::mt19937_64& random);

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
