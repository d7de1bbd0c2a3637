# Campaigns: the campaign service's check answer and the popup descriptions
# it carries.
bingo_fuzz_target(fuzz_campaign_document
  SOURCES CampaignDocumentFuzz.cpp
  DEPS bingo_crm
  SEEDS "${BINGO_DATA_DIR}/crm/*.json" "${CMAKE_CURRENT_SOURCE_DIR}/seeds/crm/*"
  DICT dicts/json.dict)

bingo_fuzz_target(fuzz_popup_description
  SOURCES PopupDescriptionFuzz.cpp
  DEPS bingo_crm
  SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/crm/*"
  DICT dicts/json.dict)
