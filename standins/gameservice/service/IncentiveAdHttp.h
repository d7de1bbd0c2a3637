#pragma once
// The ad network reaches the standalone service's "/incentivAd" endpoint
// over its HTTP server: a posted reward goes to Service::incentiveAdReward
// and its status and text are the answer.
namespace gs {

class ContentHttpServer;
class Service;

void serveIncentiveAdRewards(ContentHttpServer& server, Service& service);

} // namespace gs
