#pragma once
// Another player in the instance the run's room joined, with tickets of its
// own, who buys cards for the coming round: that round runs without the
// run's player in it. The room is made one joined directly (as a host whose
// switch names no instance reduction joins it), so the run's player stays in
// it past the chances to enter instead of moving to a waiting instance.
#include <memory>
#include <string>

#include "StartupWorld.h"
#include "round/engine/Room.h"
#include "round/engine/RoomProtocol.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace apptest {

struct OtherPlayer {
    rt::Lifetime life;
    std::unique_ptr<gs::EmbeddedConnector> connector;
    gs::ClientPtr client;
    gs::RoomPtr room;
    std::string error;

    bool joinAndBuy(StartupWorld& w, bingo::round::Room& joined) {
        joined.roomReduce = false;
        gs::Service& service = *w.shell->embeddedService();
        const std::string user = "mbotherplayer" + std::to_string(joined.roomId);
        connector = std::make_unique<gs::EmbeddedConnector>(service, w.loop);
        connector->connect(life, w.shell->login().gameId(), "public", user, "", [&](gs::ClientPtr c) { client = c; },
                           [&](const gs::Error& e) { error = "connect: " + e.message; });
        if (!w.runUntil([&] { return client != nullptr; }, 200)) return false;
        gs::DbObject counts;
        counts.set("tickets", gs::Value(gs::Ledger::kCounterBias + 20));
        if (!service.objects().load("PlayerObjects", client->connectUserId())) service.objects().create("PlayerObjects", client->connectUserId(), {});
        service.objects().update(
            "PlayerObjects", client->connectUserId(), std::nullopt,
            [&](gs::DbObject& props) {
                if (!props.getObject("data")) props.set("data", gs::Value(gs::DbObject{}));
                props.getObject("data")->set("tickets", gs::Value(counts));
            },
            [](const gs::DbObject&, const gs::DbObject&) {});
        client->multiplayer().createJoinRoom(life, joined.roomInstanceTrack, bingo::round::roomTypeName(joined.roomId), false, {},
                                             {{"firstName", "Other"}}, [&](gs::RoomPtr r) { room = r; },
                                             [&](const gs::Error& e) { error = "join: " + e.message; });
        if (!w.runUntil([&] { return room != nullptr; }, 200)) return false;
        room->send(gs::Message("buy").addInt(2));
        return true;
    }
};

} // namespace apptest
