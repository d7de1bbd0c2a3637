#pragma once
// How property trees are kept in the database: the tagged form as one
// MessagePack blob, so every kind of value (byte arrays, unsigned numbers,
// dates) reads back as it was written. Rows written as JSON text by earlier
// versions of the service still read, byte arrays included.
#include <cstdint>
#include <vector>

#include "standins/gameservice/client/Value.h"
#include "standins/gameservice/service/Database.h"

namespace gs {

std::vector<std::uint8_t> encodeStoredObject(const DbObject& object);
// Throws WireError when the column holds no readable tree.
DbObject decodeStoredObject(const Statement& row, int column);

} // namespace gs
