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
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "standins/crm/CampaignBook.h"

namespace standin {

class CampaignEndpoint {
public:
    // `images`: the folder of the campaigns' pictures.
    CampaignEndpoint(CampaignBook book, std::filesystem::path images);
    ~CampaignEndpoint();
    CampaignEndpoint(const CampaignEndpoint&) = delete;
    CampaignEndpoint& operator=(const CampaignEndpoint&) = delete;

    // Starts listening; the port, or 0 when it could not bind.
    std::uint16_t start();
    void stop();
    std::uint16_t port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // While stalled, requests are read and never answered (a service that
    // hangs); answering resumes for new requests when it is lifted.
    void setStalled(bool stalled);

    struct Reply {
        int status = 200;
        std::string contentType = "application/json";
        std::string body;
    };
    // One request, parsed (for the socket side and for tests).
    Reply answer(const std::string& method, const std::string& target, const std::string& body);
    bool stalled();

    int seenCount(const std::string& player, const std::string& campaignId);
    int checks(const std::string& player);

private:
    struct Server;
    std::mutex m_mutex;
    CampaignBook m_book;
    std::filesystem::path m_images;
    bool m_stalled = false;
    std::unique_ptr<Server> m_server;
    std::thread m_thread;
    std::uint16_t m_port = 0;
};

// "a%20b+c" -> "a b c" (form values); a malformed escape is kept.
std::string formDecoded(const std::string& text);
// The value of one key of a form body or query ("a=1&b=2"); empty when absent.
std::string formValue(const std::string& form, const std::string& key);

} // namespace standin
