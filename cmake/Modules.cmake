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
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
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
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
