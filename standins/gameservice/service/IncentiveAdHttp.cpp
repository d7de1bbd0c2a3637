/*
 * Registers one POST handler that turns the service's notice into an HTTP answer; it captures the
 * service by reference, so the service must outlive it.
 */
#include "standins/gameservice/service/IncentiveAdHttp.h"

#include "standins/gameservice/service/ContentHttpServer.h"
#include "standins/gameservice/service/Service.h"

namespace gs {

void serveIncentiveAdRewards(ContentHttpServer& server, Service& service) {
    server.handlePost("/incentivAd", [&service](const std::string& body) {
        const IncentiveAdNotice notice = service.incentiveAdReward(body);
        return HttpAnswer{notice.status, notice.text};
    });
}

} // namespace gs
