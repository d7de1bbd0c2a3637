# The inbox's outside input: pending requests, data strings, stored messages
# and the sharing configuration.
bingo_fuzz_target(fuzz_social_inbox
  SOURCES SocialInboxFuzz.cpp
  DEPS bingo_social
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/social_inbox/*"
  DICT dicts/json.dict)
