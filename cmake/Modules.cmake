# Modules register classes, console commands and native tags from static objects in their
# sources, which nothing references by name. Each module is therefore a shared library: it is
# loaded whole, so every registration runs, and a module reached along several paths is still
# one copy.

# production_module(<Name> [ALL_VISIBLE] [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Declares the library of the module whose folder holds this CMakeLists.txt: every source
# under Private/ is compiled, Public/ is the include directory its users see.
# The module exports only what carries its API macro (<NAME>_API, e.g. ENGINE_API for Engine):
# its public classes and structs, and the free functions and globals its public headers declare.
# Everything else is hidden, so the loader has only the module's API to bind at start. On ELF
# the same attribute serves the module itself and its users. Instances of templates over hidden
# types are hidden as well, so every module holds its own copy of their static data: such an
# address is no identity across modules. ALL_VISIBLE keeps every symbol exported (test support,
# which only test binaries load); PRODUCTION_HIDDEN_VISIBILITY=OFF does so for every module.
function(production_module NAME)
  cmake_parse_arguments(ARG "ALL_VISIBLE" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  if(NOT SOURCES)
    message(FATAL_ERROR "Module ${NAME} has no sources under Private/")
  endif()
  add_library(${NAME} SHARED ${SOURCES})
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  string(TOUPPER "${NAME}_API" API_MACRO)
  target_compile_definitions(${NAME} PUBLIC "${API_MACRO}=__attribute__((visibility(\"default\")))")
  if(PRODUCTION_HIDDEN_VISIBILITY AND NOT ARG_ALL_VISIBLE)
    set_target_properties(${NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  endif()
  production_declared_types(${NAME})
endfunction()

# Records on the module's target the classes and structs its sources declare ("CLASS:AActor",
# "STRUCT:FHitResult"), for the start-up registration check.
function(production_declared_types NAME)
  file(GLOB_RECURSE FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Public/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.h ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  set(DECLARED "")
  foreach(FILE ${FILES})
    file(STRINGS ${FILE} LINES REGEX "^[ \t]*DECLARE_(CLASS|STRUCT)\\([A-Za-z_0-9:]+[,)]")
    foreach(LINE ${LINES})
      string(REGEX MATCH "DECLARE_(CLASS|STRUCT)\\(([A-Za-z_0-9:]+)" MATCHED "${LINE}")
      list(APPEND DECLARED "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    endforeach()
  endforeach()
  set_target_properties(${NAME} PROPERTIES PRODUCTION_DECLARED_TYPES "${DECLARED}"
                                           PRODUCTION_SCANNED_FILES "${FILES}")
  # The same files, a path a line, for the build's scan of object pointers.
  list(JOIN FILES "\n" FILE_LINES)
  file(WRITE ${CMAKE_BINARY_DIR}/ObjectPointers/${NAME}.files "${FILE_LINES}\n")
endfunction()

# production_registration_check(<Target> <modules...>)
# Adds to a program or test binary the list of what the modules it links (directly or through
# others) declare, so that FRegistrationCheck can tell at start-up whether all of it registered,
# and the list of their reflected types' object-pointer members, made by the build from the
# sources (cmake/ObjectPointerScan.cmake) whenever one of them changes, so that it can tell
# whether each is reflected. Does nothing for a target that does not reach the object system.
function(production_registration_check TARGET)
  set(PENDING ${ARGN})
  set(SEEN "")
  while(PENDING)
    list(POP_FRONT PENDING MODULE)
    if(NOT TARGET ${MODULE} OR MODULE IN_LIST SEEN)
      continue()
    endif()
    list(APPEND SEEN ${MODULE})
    get_target_property(DEPS ${MODULE} INTERFACE_LINK_LIBRARIES)
    if(DEPS)
      list(APPEND PENDING ${DEPS})
    endif()
  endwhile()
  if(NOT "CoreUObject" IN_LIST SEEN)
    return()
  endif()
  set(ENTRIES "")
  foreach(MODULE ${SEEN})
    get_target_property(DECLARED ${MODULE} PRODUCTION_DECLARED_TYPES)
    if(NOT DECLARED)
      continue()
    endif()
    foreach(TYPE ${DECLARED})
      string(REPLACE ":" ";" PARTS "${TYPE}")
      list(POP_FRONT PARTS KIND)
      list(JOIN PARTS ":" CPP_NAME)
      if(KIND STREQUAL "CLASS")
        string(APPEND ENTRIES "    {TEXT(\"${MODULE}\"), true, TEXT(\"${CPP_NAME}\")},\n")
      else()
        string(APPEND ENTRIES "    {TEXT(\"${MODULE}\"), false, TEXT(\"${CPP_NAME}\")},\n")
      endif()
    endforeach()
  endforeach()
  set(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}DeclaredTypes.cpp)
  file(CONFIGURE OUTPUT ${SOURCE} CONTENT "// Made by the build: what the modules of ${TARGET} declare.
#include \"UObject/RegistrationCheck.h\"

namespace
{
const FDeclaredType DeclaredTypes[] = {
${ENTRIES}};
const bool bDeclared = FRegistrationCheck::AddDeclared(DeclaredTypes, sizeof(DeclaredTypes) / sizeof(DeclaredTypes[0]));
} // namespace
" @ONLY)
  target_sources(${TARGET} PRIVATE ${SOURCE})

  set(SCANNED_MODULES "")
  set(SCANNED_FILES "")
  foreach(MODULE ${SEEN})
    get_target_property(FILES ${MODULE} PRODUCTION_SCANNED_FILES)
    if(FILES)
      list(APPEND SCANNED_MODULES ${MODULE})
      list(APPEND SCANNED_FILES ${FILES} ${CMAKE_BINARY_DIR}/ObjectPointers/${MODULE}.files)
    endif()
  endforeach()
  list(JOIN SCANNED_MODULES "," MODULE_ARGUMENT)
  set(POINTERS ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}ObjectPointers.cpp)
  add_custom_command(OUTPUT ${POINTERS}
                     COMMAND ${CMAKE_COMMAND} -DOUTPUT=${POINTERS} -DMODULES=${MODULE_ARGUMENT}
                             -DLISTS=${CMAKE_BINARY_DIR}/ObjectPointers -P ${CMAKE_SOURCE_DIR}/cmake/ObjectPointerScan.cmake
                     DEPENDS ${SCANNED_FILES} ${CMAKE_SOURCE_DIR}/cmake/ObjectPointerScan.cmake
                     COMMENT "Listing the object pointers of the modules of ${TARGET}" VERBATIM)
  target_sources(${TARGET} PRIVATE ${POINTERS})
endfunction()

# production_tests(<Name> <folder under Tests/> [SHARDS <n>] LIBS <targets...>)
# One GoogleTest executable per module: every *.cpp below the folder. LIBS names the modules under
# test and the test-support library of the highest of them (Tests/Support); every binary runs the
# test main, which opens the per-test scope around every test.
# CTest runs the binary as SHARDS tests (1 when not given), <Name>.Shard<i> (or <Name> for one), each
# a process running its share of the cases by GoogleTest's sharding: every case runs in exactly
# one shard, and a failing shard's output names its failed cases. Starting a process costs more
# than most cases, so a suite gets a shard per few seconds of its cases, not one per case. A single
# case: run the binary with --gtest_filter.
function(production_tests NAME DIR)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tests/${DIR}/*.cpp)
  if(NOT SOURCES)
    return()
  endif()
  add_executable(${NAME} ${SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} TestMain GTest::gtest GTest::gmock)
  production_registration_check(${NAME} ${ARG_LIBS})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR LAST_SHARD "${ARG_SHARDS} - 1")
  foreach(SHARD RANGE ${LAST_SHARD})
    if(ARG_SHARDS EQUAL 1)
      set(TEST_NAME ${NAME})
    elseif(SHARD LESS 10)
      set(TEST_NAME ${NAME}.Shard0${SHARD})
    else()
      set(TEST_NAME ${NAME}.Shard${SHARD})
    endif()
    add_test(NAME ${TEST_NAME} COMMAND ${NAME} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${TEST_NAME} PROPERTIES ENVIRONMENT
                         "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${SHARD}")
  endforeach()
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
