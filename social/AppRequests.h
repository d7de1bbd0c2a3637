#pragma once
// The social features read the login's one list of pending app requests.
#include "service/AppRequests.h"

namespace social {

using AppRequests = svc::AppRequests;

} // namespace social
