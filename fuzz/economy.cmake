# The economy's configuration as the content store gives it: the game data's
# power-ups and smiley shop, the level table, the rooms' collection rewards.
bingo_fuzz_target(fuzz_economy_data
  SOURCES EconomyDataFuzz.cpp
  DEPS bingo_economy
  SEEDS "${BINGO_DATA_DIR}/content/game.xml" "${BINGO_DATA_DIR}/content/levelProgression.xml"
        "${BINGO_DATA_DIR}/content/rooms.xml"
  DICT dicts/xml_config.dict)
