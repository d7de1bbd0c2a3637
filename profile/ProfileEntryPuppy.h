#pragma once
// One pet of the pets room as a row: the pictures of its first three items,
// the pet and its house, a bar of four steps, and the pet's ticket reward
// or, once its four items are owned, a tick.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/collections/WrpCollectionItem.h"
#include "framework/controls/LoadingImage.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace profile {

struct ProfileServices;

// Which bar segments (0 to 3) are greyed for an incomplete pet: the last
// always, then down from item 2 until the first owned item.
std::vector<int> greyedSegments(const std::vector<bool>& owned);
// A pet's ticket reward: the second comma-separated field of its first
// item's reward ("" when there is none).
std::string petReward(const std::string& reward);

class ProfileEntryPuppy {
public:
    // `friendCollections` counts the friend's items (null: the player's).
    ProfileEntryPuppy(int index, std::vector<eco::CollectionItemPtr> items, const nlohmann::json* friendCollections,
                      const ProfileServices& services);
    ~ProfileEntryPuppy();
    ProfileEntryPuppy(const ProfileEntryPuppy&) = delete;
    ProfileEntryPuppy& operator=(const ProfileEntryPuppy&) = delete;

    bool complete() const { return m_complete; }
    int puppyComplete() const { return m_complete && !m_kitten ? 1 : 0; }
    int kittenComplete() const { return m_complete && m_kitten ? 1 : 0; }
    const std::string& kind() const { return m_kind; }
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    void destroy();

private:
    void load(const std::string& path, const std::string& holder, double side, bool grey, double dy = 0);

    const ProfileServices& m_services;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::vector<std::unique_ptr<fw::LoadingImage>> m_loaders;
    bool m_kitten = true;
    std::string m_kind;
    bool m_complete = false;
    rt::Lifetime m_life;
};

} // namespace profile
