#pragma once
// The "bingo" object of the service's settings file.
#include <nlohmann/json.hpp>

#include "standins/gameservice/service/bingo/BingoSettings.h"

namespace gs {

// Takes the keys present in `j` (each optional, named as the fields of
// BingoSettings except dataDir) and validates the result. Throws
// std::invalid_argument naming the key for a wrong type or value.
void readBingoSettings(const nlohmann::json& j, BingoSettings& settings);

} // namespace gs
