/*
 * Links a client connector to a Service object in the same process, one transport per run of the
 * connector's factory. Starting a transport opens a channel on the service, and outgoing frames go
 * to that channel by direct call. Frames and the close notice coming back are posted to the loop,
 * where a shared open flag decides whether they are still delivered.
 */
#include "standins/gameservice/service/EmbeddedConnector.h"

namespace gs {

using nlohmann::json;

namespace {

class EmbeddedTransport : public Transport {
public:
    EmbeddedTransport(Service& service, rt::Loop& loop) : m_service(service), m_loop(loop) {}
    ~EmbeddedTransport() override { close(); }

    void start(FrameHandler onFrame, ClosedHandler onClosed) override {
        auto state = m_state;
        state->onFrame = std::move(onFrame);
        state->onClosed = std::move(onClosed);
        rt::Loop& loop = m_loop;
        // The callbacks hold the state weakly and never capture the transport, so a task still
        // queued after its destruction finds no state and does nothing. The loop is held by
        // reference and must outlive them.
        std::weak_ptr<State> weak = state;
        m_channel = m_service.openChannel({.send =
                                               [weak, &loop](json frame) {
                                                   loop.post([weak, frame = std::move(frame)]() mutable {
                                                       // The flag is tested when the task runs, not when it
                                                       // is posted, so frames queued before close() are
                                                       // dropped. The locked pointer also keeps the handler
                                                       // alive during its own call.
                                                       if (auto s = weak.lock(); s && s->open) s->onFrame(std::move(frame));
                                                   });
                                               },
                                           .close =
                                               [weak, &loop] {
                                                   loop.post([weak] {
                                                       if (auto s = weak.lock(); s && s->open) {
                                                           // Cleared before the handler runs, so a second close
                                                           // notice is ignored and send() already drops frames.
                                                           s->open = false;
                                                           s->onClosed("dropped by the service");
                                                       }
                                                   });
                                               }});
    }

    void send(json frame) override {
        if (m_channel && m_state->open) m_channel->handle(frame);
    }

    void close() override {
        // Cleared first, so nothing the service sends in answer to closedByClient() is delivered.
        // The reset below makes a repeated close, such as the destructor's, skip the channel.
        m_state->open = false;
        if (m_channel) m_channel->closedByClient();
        m_channel.reset();
    }

private:
    struct State {
        bool open = true;
        FrameHandler onFrame;
        ClosedHandler onClosed;
    };
    Service& m_service;
    rt::Loop& m_loop;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::shared_ptr<ServiceChannel> m_channel;
};

} // namespace

EmbeddedConnector::EmbeddedConnector(Service& service, rt::Loop& loop)
    : RemoteConnector([&service, &loop] { return std::make_unique<EmbeddedTransport>(service, loop); }, loop) {
    setContentBase(service.settings().contentBase);
}

} // namespace gs
