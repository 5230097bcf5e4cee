# Modules register classes, console commands and native tags from static objects in their
# sources. Nothing references those objects by name, so a plain static link would drop them:
# every link to a module goes through production_link, which links modules whole.
#
# production_link(<Target> <PUBLIC|PRIVATE|INTERFACE> <libraries...>)
function(production_link TARGET SCOPE)
  get_property(Modules GLOBAL PROPERTY PRODUCTION_MODULES)
  set(Libraries "")
  foreach(Library ${ARGN})
    if(Library IN_LIST Modules)
      list(APPEND Libraries "$<LINK_LIBRARY:WHOLE_ARCHIVE,${Library}>")
    else()
      list(APPEND Libraries ${Library})
    endif()
  endforeach()
  target_link_libraries(${TARGET} ${SCOPE} ${Libraries})
endfunction()

# production_module(<Name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Declares the static library of the module whose folder holds this CMakeLists.txt: every source
# under Private/ is compiled, Public/ is the include directory its users see.
function(production_module NAME)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  if(NOT SOURCES)
    # A module that is only headers so far still links as a library.
    set(SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${NAME}Empty.cpp)
    file(WRITE ${SOURCES} "// ${NAME} has no sources yet.\n")
  endif()
  add_library(${NAME} STATIC ${SOURCES})
  set_property(GLOBAL APPEND PROPERTY PRODUCTION_MODULES ${NAME})
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  # Linked once every module is declared, so a module may name one declared after it. A deferred
  # call reads its arguments when it runs, so the values are written into it here.
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL production_link ${NAME} PUBLIC ${ARG_DEPS})
    cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL production_link ${NAME} PRIVATE ${ARG_PRIVATE_DEPS})")
endfunction()

# production_tests(<Name> <folder under Tests/> LIBS <targets...>)
# One GoogleTest executable per module: every *.cpp below the folder.
function(production_tests NAME DIR)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tests/${DIR}/*.cpp)
  if(NOT SOURCES)
    return()
  endif()
  add_executable(${NAME} ${SOURCES})
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR}/Tests/Support)
  production_link(${NAME} PRIVATE ${ARG_LIBS})
  target_link_libraries(${NAME} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
