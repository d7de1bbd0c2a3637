# The daily tournament: the game data's tournament element, the stored day
# record, the rankings' reply and the rankings book's file.
bingo_fuzz_target(fuzz_tournament_data
  SOURCES TournamentDataFuzz.cpp
  DEPS rooms_tournament standin_rankings
  SEEDS "${BINGO_DATA_DIR}/content/game.xml"
  DICT dicts/xml_config.dict)
