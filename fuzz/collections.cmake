# The collections document: the item catalogue, its lookups, completions,
# drops and the award check over whatever the document holds.
bingo_fuzz_target(fuzz_collections_document
  SOURCES CollectionsDocumentFuzz.cpp
  DEPS economy_collections
  SEEDS "${BINGO_DATA_DIR}/content/collections.xml"
  DICT dicts/xml_config.dict)
