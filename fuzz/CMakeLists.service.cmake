# The game service's fuzz targets: frames and requests as the service reads
# them, replies and pushes as the client reads them. Built with clang and
# -fsanitize=fuzzer,address,undefined; seeds in corpus/<target>/, words in
# service.dict.
set(BINGO_SERVICE_FUZZ_TARGETS service_frames service_requests client_replies)
foreach(fuzz_target IN LISTS BINGO_SERVICE_FUZZ_TARGETS)
  add_executable(fuzz_${fuzz_target} ${CMAKE_CURRENT_LIST_DIR}/${fuzz_target}.cpp)
  target_compile_features(fuzz_${fuzz_target} PRIVATE cxx_std_20)
  target_compile_options(fuzz_${fuzz_target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${fuzz_target} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(fuzz_${fuzz_target} PROPERTIES
    FUZZ_CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/${fuzz_target}
    FUZZ_DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/service.dict)
endforeach()
target_link_libraries(fuzz_service_frames PRIVATE gs_service)
target_link_libraries(fuzz_service_requests PRIVATE gs_service)
target_link_libraries(fuzz_client_replies PRIVATE gs_client)
