# The bonuses' documents: the prize wheel's rewards, the slot machine's
# pay table and pay lines, and the daily spinner's prizes, read and then played.
bingo_fuzz_target(fuzz_wheel_rewards
  SOURCES WheelRewardsFuzz.cpp
  DEPS bingo_bonus
  SEEDS "${BINGO_DATA_DIR}/content/wheelGame/wheelRewards.xml"
  DICT dicts/xml_config.dict)
bingo_fuzz_target(fuzz_slot_tables
  SOURCES SlotTablesFuzz.cpp
  DEPS bingo_bonus
  SEEDS "${BINGO_DATA_DIR}/content/slotmachine/paytable.xml" "${BINGO_DATA_DIR}/content/slotmachine/paylines.xml"
  DICT dicts/xml_config.dict)
bingo_fuzz_target(fuzz_daily_gifts
  SOURCES DailyGiftsFuzz.cpp
  DEPS bingo_bonus
  SEEDS "${BINGO_DATA_DIR}/content/game.xml"
  DICT dicts/xml_config.dict)
# The service's answer to a slot machine spin, read against the shipped tables.
bingo_fuzz_target(fuzz_slot_spin_answer
  SOURCES SlotSpinAnswerFuzz.cpp
  DEPS bingo_bonus_slots
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/slot_spin_answer/*")
bingo_fuzz_target(fuzz_wheel_turn_answer
  SOURCES WheelTurnAnswerFuzz.cpp
  DEPS bingo_bonus_draws
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/wheel_turn_answer/*")
# The service's answer to a spin of the daily spinner.
bingo_fuzz_target(fuzz_daily_spin_answer
  SOURCES DailySpinAnswerFuzz.cpp
  DEPS bingo_bonus
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/daily_spin_answer/*")
# The service's answer to a claim of the daily or the weekly bonus.
bingo_fuzz_target(fuzz_bonus_claim_answer
  SOURCES BonusClaimAnswerFuzz.cpp
  DEPS bingo_bonus
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/bonus_claim_answer/*")
