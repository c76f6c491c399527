# Run as a test: no source takes the date or time of its own build. The build
# trusts the compiler cache to serve a source whatever the clock says (the test
# programs' precompiled header needs that), so such a source would be served
# with the time of an earlier build.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/pages/*.cpp ${SOURCE_DIR}/pages/*.h
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/library/*.cpp ${SOURCE_DIR}/library/*.h
  ${SOURCE_DIR}/simulator/*.cpp ${SOURCE_DIR}/simulator/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h)
set(found)
foreach(source IN LISTS sources)
  file(STRINGS ${source} uses REGEX "__(DATE|TIME|TIMESTAMP)__")
  if(uses)
    list(APPEND found "${source}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "Sources that take the time of their build:\n${text}")
endif()
