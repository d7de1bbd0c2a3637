# The markup of text fields (rich text).
bingo_fuzz_target(fuzz_text_markup
  SOURCES TextMarkupFuzz.cpp
  DEPS rt_display
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/text_markup/*")
