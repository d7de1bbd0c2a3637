# The special rooms' readers of outside texts: the panda room's boards.
bingo_fuzz_target(fuzz_panda_board
  SOURCES PandaBoardFuzz.cpp
  DEPS rooms_panda
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/panda_board/*")
