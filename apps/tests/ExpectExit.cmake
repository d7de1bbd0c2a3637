# Runs bingo with ARGS (a ;-list) and checks its exit code is RC and its
# error output holds TEXT.
execute_process(COMMAND "${BINGO}" ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "bingo ${ARGS} exited with ${rc}, not ${RC}: ${out}${err}")
endif()
string(FIND "${err}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "bingo ${ARGS} said \"${err}\", without \"${TEXT}\"")
endif()
