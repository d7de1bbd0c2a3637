#pragma once
// The two actors of a puppies card: the pet (a kitten or a puppy, index 1
// to 6) and its house, which shows the collection item the pet brings home
// and chooses it from the pet's set of four in the room's collection.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/collections/WrpCollectionItem.h"

namespace rooms::pets {

class Pet {
public:
    static constexpr const char* TYPE_PUPPY = "puppie";
    static constexpr const char* TYPE_KITTY = "kitten";
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_WALK = "walk";
    static constexpr const char* ANIM_HAPPY = "idle";
    static constexpr const char* ANIM_SAD = "sad";
    static constexpr double POSE_MS = 1000;

    // The service's pet id 0 to 11: even ids are kittens, odd ones puppies,
    // index id / 2 + 1. None for an id out of range.
    static std::unique_ptr<Pet> fromWireId(int wireId);

    Pet(std::string type, int index);

    const std::string& type() const { return m_type; }
    int index() const { return m_index; }
    const std::string& id() const { return m_id; }
    bool isPuppy() const { return m_type == TYPE_PUPPY; }
    const std::string& pose() const { return m_pose; }
    void playAnim(const std::string& pose) { m_pose = pose; }
    eco::CollectionItemPtr item() const { return m_item; }
    void setItem(eco::CollectionItemPtr item) { m_item = std::move(item); }

private:
    std::string m_type;
    int m_index;
    std::string m_id;
    std::string m_pose = ANIM_IDLE;
    eco::CollectionItemPtr m_item;
};

class House {
public:
    // The last item of every pet's set stands for the house itself.
    static constexpr const char* NAME_HOUSE = "P&K04";

    // The pet's set among the room's items (catalogue order: kitten 1,
    // puppy 1, kitten 2, ...): the first of the four the player does not
    // own, the fourth when it owns them all, none when the set is missing.
    static eco::CollectionItemPtr checkPuppyAchievements(const Pet& pet, const std::vector<eco::CollectionItemPtr>& items,
                                                        const std::function<std::int64_t(const std::string&)>& count);

    // Chooses the item and hands it to the pet.
    House(Pet& pet, const std::vector<eco::CollectionItemPtr>& items,
          const std::function<std::int64_t(const std::string&)>& count);

    bool isHouse() const { return m_isHouse; }
    eco::CollectionItemPtr item() const { return m_item; }
    // The victory effect played on the pet's arrival.
    void petArrived() { ++m_arrivals; }
    int arrivals() const { return m_arrivals; }

private:
    eco::CollectionItemPtr m_item;
    bool m_isHouse = false;
    int m_arrivals = 0;
};

} // namespace rooms::pets
