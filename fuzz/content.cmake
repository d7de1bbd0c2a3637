# Documents the content store hands over: the bootstrap document and the
# room documents (rooms XML, minimal room list, room descriptors).
bingo_fuzz_target(fuzz_bootstrap
  SOURCES BootstrapFuzz.cpp
  DEPS bingo_service bingo_tutorial
  SEEDS "${BINGO_DATA_DIR}/config/*/bootstrap.html"
  DICT dicts/xml_config.dict)

bingo_fuzz_target(fuzz_room_documents
  SOURCES RoomDocumentsFuzz.cpp
  DEPS bingo_content
  SEEDS "${BINGO_DATA_DIR}/content/rooms.xml" "${BINGO_DATA_DIR}/content/minimal_rooms.xml"
        "${BINGO_DATA_DIR}/content/room_*.xml"
  DICT dicts/xml_config.dict)

# A guest's stored record, merged into a player and repaired.
bingo_fuzz_target(fuzz_guest_record
  SOURCES GuestRecordFuzz.cpp
  DEPS bingo_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/guest_record/*"
  DICT dicts/json.dict)
