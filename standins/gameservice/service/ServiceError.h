#pragma once
// A refusal of a request, with the error object the client receives.
#include <stdexcept>

#include "standins/gameservice/client/GsError.h"

namespace gs {

struct ServiceError : std::runtime_error {
    ServiceError(ErrorCode c, const std::string& message) : std::runtime_error(message), code(c) {}
    ErrorCode code;
};

} // namespace gs
