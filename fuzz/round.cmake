# The live round's readers of outside texts: pattern descriptions with the
# local check and claim classification, and the game-room texts.
bingo_fuzz_target(fuzz_round_texts
  SOURCES RoundTextsFuzz.cpp
  DEPS round_cards
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/round/*"
  DICT dicts/json.dict)
