#pragma once
// The campaign service on 127.0.0.1 (an ephemeral port), on its own thread
// like the remote service it stands for; every access to the book goes
// through one lock. It answers
//   GET  /<game>/<player>/check?ts=...   the player's campaign document
//   POST /<game>/<player>/seen           form body id=<campaign id>
//   POST /<game>/<player>/mark           form body actionId=<number>
//   GET  /images/<name>                  a picture of the campaign folder
// Path segments and form values are percent-decoded; a picture's name is
// read under the runtime's confinement rule, so nothing outside the folder
// is served.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "standins/crm/CampaignBook.h"
#include "standins/http/LoopbackHttpServer.h"

namespace standin {

class CampaignEndpoint {
public:
    // `images`: the folder of the campaigns' pictures.
    CampaignEndpoint(CampaignBook book, std::filesystem::path images);
    ~CampaignEndpoint();
    CampaignEndpoint(const CampaignEndpoint&) = delete;
    CampaignEndpoint& operator=(const CampaignEndpoint&) = delete;

    // Starts listening; the port, or 0 when it could not bind.
    std::uint16_t start() { return m_http.start(); }
    void stop() { m_http.stop(); }
    std::uint16_t port() const { return m_http.port(); }
    std::string baseUrl() const { return m_http.baseUrl(); }

    // While stalled, requests are read and never answered (a service that
    // hangs); answering resumes for new requests when it is lifted.
    void setStalled(bool stalled);

    using Reply = HttpReply;
    // One request, parsed (for the socket side and for tests).
    Reply answer(const std::string& method, const std::string& target, const std::string& body);
    bool stalled();

    int seenCount(const std::string& player, const std::string& campaignId);
    int checks(const std::string& player);

private:
    std::mutex m_mutex;
    CampaignBook m_book;
    std::filesystem::path m_images;
    bool m_stalled = false;
    LoopbackHttpServer m_http; // last: it stops before the book goes
};

} // namespace standin
