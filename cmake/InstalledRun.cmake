# Installs the build into PREFIX, checks the installed layout, that the
# installed game takes the installed data folder for its default, and runs
# it headless to a screenshot; the installed service takes the installed data too.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${out}${err}")
endif()
foreach(file bin/bingo bin/bingo-service share/bingo/content/locale.xml share/applications/bingo.desktop
             share/icons/hicolor/64x64/apps/bingo.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
set(shot "${PREFIX}/shot.png")
execute_process(COMMAND "${PREFIX}/bin/bingo" --help OUTPUT_VARIABLE usage ERROR_VARIABLE usageErr)
string(FIND "${usage}${usageErr}" "${PREFIX}/share/bingo" installedData)
if(installedData EQUAL -1)
  message(FATAL_ERROR "the installed bingo does not default to its installed data:\n${usage}${usageErr}")
endif()
execute_process(COMMAND "${PREFIX}/bin/bingo-service" --help RESULT_VARIABLE rc OUTPUT_VARIABLE usage ERROR_VARIABLE usageErr)
string(FIND "${usage}" "${PREFIX}/share/bingo" installedData)
if(NOT rc EQUAL 0 OR installedData EQUAL -1)
  message(FATAL_ERROR "the installed bingo-service --help (${rc}) does not name its installed data:\n${usage}${usageErr}")
endif()
execute_process(COMMAND "${PREFIX}/bin/bingo" --headless --screenshot "${shot}" --data-home "${PREFIX}/home"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed bingo exited with ${rc}: ${out}${err}")
endif()
if(NOT EXISTS "${shot}")
  message(FATAL_ERROR "the installed bingo wrote no screenshot")
endif()
