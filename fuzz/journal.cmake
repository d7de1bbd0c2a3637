# The backup journal of one player as the local store gives it back.
bingo_fuzz_target(fuzz_backup_journal
  SOURCES BackupJournalFuzz.cpp
  DEPS bingo_service
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/backup_journal/*"
  DICT dicts/json.dict)
