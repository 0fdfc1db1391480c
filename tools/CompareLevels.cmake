# Generates the levels a second time and compares every file with the build's copy, so that a
# change that makes generation depend on anything but the sources shows up at once.
# cmake -DGENERATOR=... -DTUNING=... -DPLAYED=... -DSHIPPED=<Levels folder> -DSCRATCH=<folder> -P CompareLevels.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" "${TUNING}" "${PLAYED}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level generator failed: ${rc}")
endif()
file(GLOB again RELATIVE "${SCRATCH}/Levels" "${SCRATCH}/Levels/*.json")
list(LENGTH again count)
if(NOT count EQUAL 4001)
  message(FATAL_ERROR "expected 4001 level files, got ${count}")
endif()
# The star table beside them is made from the same designs and must match as well.
list(APPEND again "StarScores.txt")
foreach(name ${again})
  file(SHA256 "${SCRATCH}/Levels/${name}" a)
  file(SHA256 "${SHIPPED}/${name}" b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${name} differs between two runs of the generator")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
