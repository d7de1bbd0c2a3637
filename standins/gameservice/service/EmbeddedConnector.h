#pragma once
// The client handle's way to a service running in the same process, on the
// same loop and clock: every frame crosses over as a posted task, so replies
// arrive on the loop and never inside the call that sent the request.
#include "standins/gameservice/client/RemoteClient.h"
#include "standins/gameservice/service/Service.h"

namespace gs {

class EmbeddedConnector : public RemoteConnector {
public:
    EmbeddedConnector(Service& service, rt::Loop& loop);
};

} // namespace gs
