# The chat's reader of the bad-words document and its filter of chat lines.
bingo_fuzz_target(fuzz_bad_words
  SOURCES BadWordsFuzz.cpp
  DEPS round_chat
  SEEDS "${BINGO_DATA_DIR}/content/badWords.xml"
  DICT dicts/xml_config.dict)
