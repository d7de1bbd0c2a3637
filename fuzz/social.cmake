# The social network's answers as the client reads them: friend pages, the
# web page's friends text and invite requests.
bingo_fuzz_target(fuzz_social_friends
  SOURCES FriendPagesFuzz.cpp
  DEPS bingo_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/social_friends/*"
  DICT dicts/json.dict)
