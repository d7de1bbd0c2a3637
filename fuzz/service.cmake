# The game service's fuzz targets: frames and requests as the service reads
# them, replies and pushes as the client reads them. Seeds in
# seeds/<target>/, words in service.dict.
bingo_fuzz_target(fuzz_service_frames
  SOURCES service_frames.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_frames/*"
  DICT dicts/service.dict)

bingo_fuzz_target(fuzz_service_requests
  SOURCES service_requests.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_requests/*"
  DICT dicts/service.dict)

bingo_fuzz_target(fuzz_client_replies
  SOURCES client_replies.cpp
  DEPS gs_client
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/client_replies/*"
  DICT dicts/service.dict)

# The pattern descriptions the bingo rooms read from the data folder.
bingo_fuzz_target(fuzz_bingo_patterns
  SOURCES BingoPatternsFuzz.cpp
  DEPS gs_service
  SEEDS "${BINGO_DATA_DIR}/content/patterns/*.html"
  DICT dicts/json.dict)

# A player's messages to a bingo room during a running round, and to its
# session room, as message lines (RoomMessageLines.h).
bingo_fuzz_target(fuzz_service_bingo_round
  SOURCES BingoRoundFuzz.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_bingo_round/*")

bingo_fuzz_target(fuzz_service_session_room
  SOURCES SessionRoomFuzz.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_session_room/*")

# The content HTTP server's request head.
bingo_fuzz_target(fuzz_service_http_request
  SOURCES HttpRequestFuzz.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_http_request/*")

# The service's settings file.
bingo_fuzz_target(fuzz_service_settings
  SOURCES ServiceSettingsFuzz.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_settings/*"
  DICT dicts/json.dict)

# The game data the service's ledger bounds its causes by.
bingo_fuzz_target(fuzz_service_game_data
  SOURCES ServiceGameDataFuzz.cpp
  DEPS gs_service
  SEEDS "${BINGO_DATA_DIR}/content/game.xml" "${BINGO_DATA_DIR}/content/levelProgression.xml"
        "${BINGO_DATA_DIR}/content/rooms.xml" "${BINGO_DATA_DIR}/content/wheelGame/wheelRewards.xml"
        "${BINGO_DATA_DIR}/content/slotmachine/paytable.xml")

# The ad network's reward body at the service's "/incentivAd" endpoint.
bingo_fuzz_target(fuzz_service_incentive_ad
  SOURCES IncentiveAdRewardFuzz.cpp
  DEPS gs_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/service_incentive_ad/*")
