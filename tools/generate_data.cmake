# Runs the data generator unless data/ already holds this very generator's
# output. The stamp names the generator binary and the time it was built: the
# normal and the sanitizer build share data/, and their generators, made by
# different compilers, differ in a few pixels, so each build regenerates when
# the other one wrote data/ last.
#   cmake -DGENERATOR=path -DDATA_DIR=dir -DSHEET_DIR=dir -P generate_data.cmake
file(TIMESTAMP "${GENERATOR}" built "%Y-%m-%dT%H:%M:%S" UTC)
set(identity "${GENERATOR} ${built}\n")
set(stamp "${DATA_DIR}/.generated")
if(EXISTS "${stamp}")
  file(READ "${stamp}" previous)
  if(previous STREQUAL identity)
    return()
  endif()
endif()
message(STATUS "Generating data/ and the contact sheets")
file(REMOVE "${stamp}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHEET_DIR}")
execute_process(COMMAND "${GENERATOR}" "${DATA_DIR}" "${SHEET_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The data generator failed (${result}).")
endif()
file(WRITE "${stamp}" "${identity}")
