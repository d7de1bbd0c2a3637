# Parsers of files and stored data: asset libraries, XML with configuration
# conditions, local-store records, the secure store, JSON.
bingo_fuzz_target(fuzz_asset_library
  SOURCES AssetLibraryFuzz.cpp
  DEPS rt_assets
  SEEDS "${BINGO_DATA_DIR}/*library.xml"
  DICT dicts/asset_library.dict)

bingo_fuzz_target(fuzz_library_cache
  SOURCES LibraryCacheFuzz.cpp
  DEPS rt_assets
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/library_cache/*")

bingo_fuzz_target(fuzz_xml_config
  SOURCES XmlConfigFuzz.cpp
  DEPS fw_framework
  SEEDS "${BINGO_DATA_DIR}/content/locale.xml" "${BINGO_DATA_DIR}/content/loadingOverlay/library.xml"
        "${CMAKE_CURRENT_SOURCE_DIR}/seeds/config/*"
  DICT dicts/xml_config.dict)

bingo_fuzz_target(fuzz_store_record
  SOURCES StoreRecordFuzz.cpp
  DEPS rt_store
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/json/*"
  DICT dicts/json.dict)

bingo_fuzz_target(fuzz_secure_store
  SOURCES SecureStoreFuzz.cpp
  DEPS rt_store
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/secure_store/*"
  DICT dicts/json.dict)

bingo_fuzz_target(fuzz_json
  SOURCES JsonFuzz.cpp
  DEPS rt_data
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/json/*"
  DICT dicts/json.dict)

bingo_fuzz_target(fuzz_image_decoder
  SOURCES ImageDecoderFuzz.cpp
  DEPS rt_assets
  SEEDS "${BINGO_DATA_DIR}/content/botPictures/Maria_1*.jpg" "${BINGO_DATA_DIR}/examples/demo/coin.png")

bingo_fuzz_target(fuzz_remote_notification
  SOURCES RemoteNotificationFuzz.cpp
  DEPS bingo_platform
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/remote_notification/*"
  DICT dicts/json.dict)
