#pragma once
// A guest's way to a social player's record: the guest's own record read
// over its own connection, and the device's and the web's merges.
#include <memory>

#include "service/GuestClientRecords.h"
#include "service/GuestMerge.h"

namespace bingo {

struct GuestMerges {
    // A guest's own record, read for a merge over its own connection.
    std::unique_ptr<svc::GuestClientRecords> guestRecords;
    std::unique_ptr<svc::UpSell> deviceMerge;
    // The device merge closed a guest's first merge in this run.
    bool firstMergeClosed = false;
    std::unique_ptr<svc::GuestWebMerge> webMerge;

    void destroyOwners() {
        deviceMerge.reset();
        webMerge.reset();
        guestRecords.reset();
    }
};

} // namespace bingo
