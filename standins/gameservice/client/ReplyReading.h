#pragma once
// Wraps a reply reader so that a malformed reply becomes a failure callback.
#include <string>

#include "standins/gameservice/client/ClientSession.h"
#include "standins/gameservice/client/WireFormat.h"

namespace gs {

template <class Read>
ClientSession::Reply reading(Read read, ErrorCallback failed) {
    return [read = std::move(read), failed](const nlohmann::json& reply) mutable {
        try {
            read(reply);
        } catch (const WireError& e) {
            if (failed) failed({ErrorCode::GeneralError, std::string("Malformed reply: ") + e.what()});
        }
    };
}

} // namespace gs
