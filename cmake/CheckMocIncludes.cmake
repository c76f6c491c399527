# Run as a test: every class with Q_OBJECT in the program's layers ends its
# source with its own moc include. Without it the class's meta-object code goes
# into the target's one shared moc file, and touching any header rebuilds the
# meta-object code of every class of the target.
file(GLOB_RECURSE headers
  ${SOURCE_DIR}/pages/*.h ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/library/*.h)
set(missing)
foreach(header IN LISTS headers)
  file(STRINGS ${header} marks REGEX "Q_OBJECT")
  if(NOT marks)
    continue()
  endif()
  get_filename_component(dir ${header} DIRECTORY)
  get_filename_component(name ${header} NAME_WE)
  set(source ${dir}/${name}.cpp)
  if(NOT EXISTS ${source})
    list(APPEND missing "${header}: no ${name}.cpp beside it")
    continue()
  endif()
  file(STRINGS ${source} includes REGEX "^#include \"moc_${name}\\.cpp\"$")
  if(NOT includes)
    list(APPEND missing "${source}: no #include \"moc_${name}.cpp\"")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n" text)
  message(FATAL_ERROR "Classes whose meta-object code is not built with their own source:\n${text}")
endif()
