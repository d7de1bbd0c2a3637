#pragma once
// Where a feature made before the collections' owner reads the player's item
// collections at each use. In the running game the round summary provides
// it; the store, the bonuses, the daily gifts, the social features, the
// tournament and the mystery rooms read it, each through a holder bound to
// the summary's slot, so the one question is asked the same way by all.

namespace eco {

class Collections;

class CollectionSource {
public:
    virtual ~CollectionSource() = default;
    virtual Collections& itemCollections() = 0;
};

} // namespace eco
