// The room content's side of the store: a popup the player asked for that
// is still loading its art, once the store is made.
#include "app/LateNeighbour.h"
#include "app/room/RoomContentProviders.h"
#include "app/store/ShellStore.h"

namespace bingo {

namespace {

class StorePopupsLoading final : public RoomContentStore {
public:
    explicit StorePopupsLoading(LateNeighbour<ShellStore> store) : m_store(store) {}
    bool popupOnItsWay() override {
        ShellStore* store = m_store.get();
        return store && store->popupOnItsWay();
    }

private:
    LateNeighbour<ShellStore> m_store;
};

} // namespace

std::shared_ptr<RoomContentStore> roomContentStore(const std::unique_ptr<ShellStore>& store) {
    return std::make_shared<StorePopupsLoading>(LateNeighbour<ShellStore>::of(store));
}

} // namespace bingo
