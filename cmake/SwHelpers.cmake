# sw_collect_sources(<var> <dir>...): every .cpp/.h under the given folders.
# Globbing keeps module folders self-contained: adding a class means adding its
# file pair, nothing else.
function(sw_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# sw_has_cpp(<var> <files>...): true when the list holds a translation unit.
function(sw_has_cpp out)
  set(has FALSE)
  foreach(f IN LISTS ARGN)
    if(f MATCHES "\\.cpp$")
      set(has TRUE)
    endif()
  endforeach()
  set(${out} ${has} PARENT_SCOPE)
endfunction()

# sw_test_source_dir(<target> <folder>): SW_TEST_SOURCE_DIR, the folder where
# a test finds the fixture files kept beside its sources, given only to the
# target's sources that name it (all of them when a header does). The path
# differs from one checkout to the next and the compiler cache keys on the
# command line, so every other test source then compiles the same in any clone
# and a fresh clone is served from the cache. Called deferred, at the end of the
# folder's CMakeLists.txt, so sources added there with target_sources count.
# The sources are looked at when CMake configures (scripts/build.sh always
# does): a source that starts to name it builds after the next configure.
function(sw_test_source_dir target folder)
  get_target_property(sources ${target} SOURCES)
  set(users)
  set(all FALSE)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      set(source ${folder}/${source})
    endif()
    if(NOT EXISTS "${source}" OR NOT source MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    file(STRINGS ${source} named REGEX "SW_TEST_SOURCE_DIR" LIMIT_COUNT 1)
    if(named)
      list(APPEND users ${source})
      if(source MATCHES "\\.h$")
        set(all TRUE)
      endif()
    endif()
  endforeach()
  if(all)
    target_compile_definitions(${target} PRIVATE SW_TEST_SOURCE_DIR="${folder}")
  elseif(users)
    set_property(SOURCE ${users} APPEND PROPERTY COMPILE_DEFINITIONS SW_TEST_SOURCE_DIR="${folder}")
  endif()
endfunction()

# sw_test_program(<name> [FILTER <expr>] LINKS <targets>...): one GoogleTest
# program of the .cpp/.h files in the calling folder (not its subfolders),
# linking the layers it tests and the shared test support, registered with
# CTest (only the tests FILTER selects, when given).
function(sw_test_program name)
  cmake_parse_arguments(ARG "" "FILTER" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # The arguments taken now: a deferred call reads its variables when it runs.
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL sw_test_source_dir [[${name}]] [[${CMAKE_CURRENT_SOURCE_DIR}]])")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} sw_testsupport)
  if(SW_TEST_PCH_OWNER)
    target_precompile_headers(${name} REUSE_FROM ${SW_TEST_PCH_OWNER})
  endif()
  # A test program is started once per test: as a position-independent
  # program it would relocate every pointer of its data at each start, which
  # under the sanitizers (millions of them) costs more than a short test.
  target_link_options(${name} PRIVATE -no-pie)
  add_dependencies(${name} sw_data)
  if(SW_ROW_LAUNCHER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${SW_ROW_LAUNCHER})
    add_dependencies(${name} sw_row_launcher)
  endif()
  # One variable only: the discovered tests' properties are written out as a
  # flat list, so a second variable would be taken for a property name. The
  # offscreen platform is the test main's own default.
  # The test's own LSAN_OPTIONS replaces any inherited one, so every leak
  # checker option lives here. use_tls=0: the leak checker of Debian 12's
  # compilers misreads glibc's dynamic thread-local blocks and crashes after a
  # test that loaded a library with thread-local data (the print system's);
  # what such libraries keep only there is then reported as leaked, and is
  # suppressed.
  # Each test carries its program's name as a label, so one program's tests
  # run alone with `ctest -L <program>`.
  # Every test runs in seconds alone; its limit leaves room for a machine
  # busy with other work, and names the test that has grown past it. The
  # sanitizers make every test several times slower.
  if(SW_SANITIZE)
    set(limit 300)
  else()
    set(limit 60)
  endif()
  # A table's row is named by its own name alone: the value it stands for is
  # the row's business, and GoogleTest prints values it has no printer for as
  # their bytes, addresses among them. Those changed with every build, so a
  # row's name and its recorded cost did too; and they were two fifths of the
  # length of all the names CTest holds and prints.
  set(filter)
  if(ARG_FILTER)
    set(filter TEST_FILTER ${ARG_FILTER})
  endif()
  gtest_discover_tests(${name}
    ${filter}
    WORKING_DIRECTORY ${SW_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/.ci/lsan.supp:print_suppressions=0:use_tls=0"
               TIMEOUT ${limit}
               LABELS ${name})
endfunction()
