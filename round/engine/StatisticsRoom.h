#pragma once
// Chooses which instance of a room type to join when the bootstrap does not
// ask for the direct join: the waiting rule looks for a round that starts
// soon enough, the capacity rule fills instances up to a cap that grows with
// their number, helped by a stored hourly average of players.
#include <cstdint>
#include <string>
#include <vector>

#include "round/engine/RoomProtocol.h"
#include "runtime/core/Lifetime.h"

namespace bingo::round {

class Room;

class StatisticsRoom {
public:
    static constexpr int MAX_PLAYERS_PER_ROOM = 175;
    static constexpr const char* kTable = "StatisticsRooms";

    explicit StatisticsRoom(Room& room) : m_room(room) {}

    void load(int roomId);    // the waiting rule
    void loadOld(int roomId); // the capacity rule

    // The pure choices, for the rules above and their tests. Each returns the
    // id of the instance to join, or "" for a new one.
    static std::string chooseWaiting(const std::vector<ListedInstance>& instances);
    static std::string chooseByCapacity(std::vector<ListedInstance> instances, int base, int step, double average);
    static int capFor(int instanceCount, int base, int step);
    // "monday_14_r3": the weekday and hour (UTC) of the server time.
    static std::string statisticsKey(std::int64_t serverMs, int roomId);

    const std::string& lastKey() const { return m_key; }
    double average() const { return m_average; }
    int tableReads() const { return m_reads; }

private:
    void listAndChooseByCapacity();
    void joinChoice(const std::string& id);
    static int assignationValue(const std::vector<std::string>& list, std::size_t index);

    Room& m_room;
    int m_roomId = 0;
    std::string m_key;
    double m_average = -1;
    int m_reads = 0;
    rt::Lifetime m_life;
};

} // namespace bingo::round
