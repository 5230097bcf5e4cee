# Modules register classes, console commands and native tags from static objects in their
# sources, which nothing references by name. Each module is therefore a shared library: it is
# loaded whole, so every registration runs, and a module reached along several paths is still
# one copy.

# production_module(<Name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Declares the library of the module whose folder holds this CMakeLists.txt: every source
# under Private/ is compiled, Public/ is the include directory its users see.
function(production_module NAME)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  if(NOT SOURCES)
    message(FATAL_ERROR "Module ${NAME} has no sources under Private/")
  endif()
  add_library(${NAME} SHARED ${SOURCES})
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# production_tests(<Name> <folder under Tests/> LIBS <targets...>)
# One GoogleTest executable per module: every *.cpp below the folder. LIBS names the modules under
# test and the test-support library of the highest of them (Tests/Support); every binary runs the
# test main, which opens the per-test scope around every test.
function(production_tests NAME DIR)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tests/${DIR}/*.cpp)
  if(NOT SOURCES)
    return()
  endif()
  add_executable(${NAME} ${SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} TestMain GTest::gtest GTest::gmock)
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# production_programs(<Suffix> <Tag>)
# Every <Name><Suffix>.cpp in the calling folder becomes the executable <Name><Suffix>, linking
# the modules named on a line of its own near the top of the file ("// <Tag>-links: A B"), or
# Core when it names none. Returns the targets in PRODUCTION_PROGRAMS.
function(production_programs SUFFIX TAG)
  file(GLOB Sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*${SUFFIX}.cpp)
  set(Targets "")
  foreach(Source ${Sources})
    get_filename_component(Name ${Source} NAME_WE)
    file(STRINGS ${Source} LinkLines REGEX "^// ${TAG}-links:")
    set(Modules "")
    foreach(Line ${LinkLines})
      string(REGEX REPLACE "^// ${TAG}-links:[ \t]*" "" Line "${Line}")
      separate_arguments(LineModules UNIX_COMMAND "${Line}")
      list(APPEND Modules ${LineModules})
    endforeach()
    if(NOT Modules)
      set(Modules Core)
    endif()
    foreach(Module ${Modules})
      if(NOT TARGET ${Module})
        message(FATAL_ERROR "${Name} links ${Module}, which is not a target")
      endif()
    endforeach()
    add_executable(${Name} ${Source})
    target_link_libraries(${Name} PRIVATE ${Modules})
    list(APPEND Targets ${Name})
  endforeach()
  set(PRODUCTION_PROGRAMS ${Targets} PARENT_SCOPE)
endfunction()
