# Modules register classes, console commands and native tags from static objects in their
# sources, which nothing references by name. Each module is therefore a shared library: it is
# loaded whole, so every registration runs, and a module reached along several paths is still
# one copy.

# production_module(<Name> [ALL_VISIBLE] [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#                   [SHARED_HEADERS <headers...>] [OWN_COMPILE <sources...>])
# Declares the library of the module whose folder holds this CMakeLists.txt: every source
# under Private/ is compiled, Public/ is the include directory its users see. SHARED_HEADERS
# names the module's public headers that most sources of the module and of the modules above it
# include (as they include them: "UObject/Reflection.h"); they go into the precompiled header of
# the module and of every module and test binary that links it (production_precompiled_header,
# below).
# OWN_COMPILE names sources (relative to the module's folder) that a unity build must compile on
# their own, outside any batch.
# The module exports only what carries its API macro (<NAME>_API, e.g. ENGINE_API for Engine):
# its public classes and structs, and the free functions and globals its public headers declare.
# Everything else is hidden, so the loader has only the module's API to bind at start. On ELF
# the same attribute serves the module itself and its users. Instances of templates over hidden
# types are hidden as well, so every module holds its own copy of their static data: such an
# address is no identity across modules. ALL_VISIBLE keeps every symbol exported (test support,
# which only test binaries load); PRODUCTION_HIDDEN_VISIBILITY=OFF does so for every module.
function(production_module NAME)
  cmake_parse_arguments(ARG "ALL_VISIBLE" "" "DEPS;PRIVATE_DEPS;SHARED_HEADERS;OWN_COMPILE" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  if(NOT SOURCES)
    message(FATAL_ERROR "Module ${NAME} has no sources under Private/")
  endif()
  list(TRANSFORM ARG_OWN_COMPILE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  production_unity_sources(SOURCES ${NAME} ROOT ${CMAKE_CURRENT_SOURCE_DIR}/Private ROOT_ON_INCLUDE_PATH
                           OWN_COMPILE ${ARG_OWN_COMPILE} SOURCES ${SOURCES})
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
  set_target_properties(${NAME} PROPERTIES PRODUCTION_SHARED_HEADERS "${ARG_SHARED_HEADERS}")
  production_precompiled_header(${NAME})
endfunction()

# How the sources of a module or test binary compile (every module gets both from
# production_module, every test binary from production_tests); the sanitizer preset (ci) builds
# with neither, so that every source still compiles with its own includes alone.
#
# production_unity_sources(<Out> <Target> ROOT <dir> [ROOT_ON_INCLUDE_PATH] [OWN_COMPILE <sources...>]
#                          SOURCES <sources...>)
# With PRODUCTION_UNITY_BUILD, sets <Out> to unity files that include SOURCES in batches of up to
# PRODUCTION_UNITY_BATCH_SIZE, and to the sources of OWN_COMPILE, which compile on their own;
# without it, to SOURCES.
# - A batch holds sources of one folder (the first two folders below ROOT, Feature/<Folder> in the
#   game module), so that a new file moves only the batches of its own folder.
# - The sources of a batch are one translation unit, so no two of them may define one name where
#   the other sees it. Each source is read for the names it defines at file scope, in anonymous
#   namespaces or as static (production_source_local_names), and goes into the first batch of its
#   folder, in path order, that has room and none of its names; a source that defines a macro or
#   leaves a using-directive behind ends its batch. A clash the reading misses (a definition it
#   does not recognise) fails the unity build with a redefinition: name the source in the module's
#   OWN_COMPILE, or give the name its own spelling.
# - A unity file names its sources relative to ROOT when ROOT_ON_INCLUDE_PATH says the target
#   finds them there (a module's Private/), else relative to the unity file, and is rewritten only
#   when that list changes: the same in every checkout, so that the compiler cache serves it
#   across them.
function(production_unity_sources OUT TARGET)
  cmake_parse_arguments(ARG "ROOT_ON_INCLUDE_PATH" "ROOT" "OWN_COMPILE;SOURCES" ${ARGN})
  set(SOURCES ${ARG_SOURCES})
  if(NOT PRODUCTION_UNITY_BUILD)
    set(${OUT} ${SOURCES} PARENT_SCOPE)
    return()
  endif()
  list(SORT SOURCES)
  set(UNITY_DIR ${CMAKE_CURRENT_BINARY_DIR}/Unity/${TARGET})
  set(RESULT "")
  set(BATCHES "")
  foreach(SOURCE ${SOURCES})
    if(SOURCE IN_LIST ARG_OWN_COMPILE)
      list(APPEND RESULT ${SOURCE})
      continue()
    endif()
    file(RELATIVE_PATH RELATIVE ${ARG_ROOT} ${SOURCE})
    get_filename_component(GROUP "${RELATIVE}" DIRECTORY)
    if(GROUP STREQUAL "")
      set(GROUP "${TARGET}")
    else()
      string(REGEX MATCH "^[^/]+(/[^/]+)?" GROUP "${GROUP}")
    endif()
    string(REGEX REPLACE "[^A-Za-z0-9]+" "_" GROUP "${GROUP}_")
    production_source_local_names(NAMES ENDS_BATCH ${SOURCE})
    # The first open batch of the group with room and no name of this source.
    set(CHOSEN "")
    foreach(BATCH ${BATCHES_${GROUP}})
      if(CLOSED_${BATCH} OR COUNT_${BATCH} EQUAL PRODUCTION_UNITY_BATCH_SIZE)
        continue()
      endif()
      set(CLASH FALSE)
      foreach(NAME ${NAMES})
        if(NAME IN_LIST NAMES_${BATCH})
          set(CLASH TRUE)
          break()
        endif()
      endforeach()
      if(NOT CLASH)
        set(CHOSEN ${BATCH})
        break()
      endif()
    endforeach()
    if(CHOSEN STREQUAL "")
      list(LENGTH BATCHES_${GROUP} INDEX)
      set(CHOSEN ${GROUP}${INDEX})
      list(APPEND BATCHES_${GROUP} ${CHOSEN})
      list(APPEND BATCHES ${CHOSEN})
      set(COUNT_${CHOSEN} 0)
      set(NAMES_${CHOSEN} "")
      set(LINES_${CHOSEN} "")
      set(CLOSED_${CHOSEN} FALSE)
    endif()
    math(EXPR COUNT_${CHOSEN} "${COUNT_${CHOSEN}} + 1")
    list(APPEND NAMES_${CHOSEN} ${NAMES})
    if(ENDS_BATCH)
      set(CLOSED_${CHOSEN} TRUE)
    endif()
    if(ARG_ROOT_ON_INCLUDE_PATH)
      set(NAMED ${RELATIVE})
    else()
      file(RELATIVE_PATH NAMED ${UNITY_DIR} ${SOURCE})
    endif()
    string(APPEND LINES_${CHOSEN} "#include \"${NAMED}\"\n")
  endforeach()
  foreach(BATCH ${BATCHES})
    set(UNITY_FILE ${UNITY_DIR}/${BATCH}.cpp)
    file(CONFIGURE OUTPUT ${UNITY_FILE}
         CONTENT "// Made by the build: a batch of sources compiled as one (production_unity_sources).\n${LINES_${BATCH}}"
         @ONLY)
    list(APPEND RESULT ${UNITY_FILE})
    # A source included in a batch is no longer the main file, so the compiler would take a type
    # of its anonymous namespace held by one of its classes for a header's fault.
    set_source_files_properties(${UNITY_FILE} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endforeach()
  set(${OUT} ${RESULT} PARENT_SCOPE)
endfunction()

# production_source_local_names(<OutNames> <OutEndsBatch> <Source>)
# Reads a source's lines that start in column 0 (the formatted code's file-scope declarations)
# for the names it defines there unqualified: functions, variables, types and aliases (whether in
# an anonymous or a named namespace, static or not), macros, and static log categories and tags.
# <OutEndsBatch> is true when the source defines a macro or has a using-directive at file scope,
# which would reach the sources after it in a batch.
function(production_source_local_names OUT_NAMES OUT_ENDS SOURCE)
  file(STRINGS ${SOURCE} LINES REGEX "^[A-Za-z_#]")
  set(NAMES "")
  set(ENDS FALSE)
  set(IDENTIFIER "[A-Za-z_][A-Za-z0-9_]*")
  foreach(LINE IN LISTS LINES)
    if(LINE MATCHES "^#[ \t]*define[ \t]+(${IDENTIFIER})")
      list(APPEND NAMES ${CMAKE_MATCH_1})
      set(ENDS TRUE)
    elseif(LINE MATCHES "^using namespace")
      set(ENDS TRUE)
    elseif(LINE MATCHES "^(DEFINE_LOG_CATEGORY_STATIC|UE_DEFINE_GAMEPLAY_TAG_STATIC)\\([ \t]*(${IDENTIFIER})")
      list(APPEND NAMES ${CMAKE_MATCH_2})
    elseif(LINE MATCHES "^(#|namespace|extern|IMPLEMENT_|REFLECT_|//)")
    else()
      # A template's own line may carry the declaration after it.
      string(REGEX REPLACE "^template[ \t]*<[^>]*>[ \t]*" "" LINE "${LINE}")
      if(LINE MATCHES "^(struct|class|enum|union)( class| struct)?[ \t]+(${IDENTIFIER})[ \t]*($|[:{;])")
        list(APPEND NAMES ${CMAKE_MATCH_3})
      elseif(LINE MATCHES "^using[ \t]+(${IDENTIFIER})[ \t]*=")
        list(APPEND NAMES ${CMAKE_MATCH_1})
      else()
        # "<type> Name(", "<type> Name =", "<type> Name[", "<type> Name{" or "<type> Name;": the
        # last word before the first of those, when a type stands before it and no "::" qualifies
        # it.
        string(REGEX MATCH "^[^(=[{;]+" HEAD "${LINE}")
        string(REGEX MATCH "[A-Za-z0-9_>*&][ \t*&]+${IDENTIFIER}[ \t]*$" TAIL "${HEAD}")
        if(TAIL AND NOT HEAD MATCHES "::[ \t]*${IDENTIFIER}[ \t]*$")
          string(REGEX MATCH "${IDENTIFIER}[ \t]*$" NAME "${TAIL}")
          string(STRIP "${NAME}" NAME)
          list(APPEND NAMES ${NAME})
        endif()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES NAMES)
  list(REMOVE_ITEM NAMES operator)
  set(${OUT_NAMES} ${NAMES} PARENT_SCOPE)
  set(${OUT_ENDS} ${ENDS} PARENT_SCOPE)
endfunction()

# production_precompiled_header(<Target> [HEADERS <headers...>])
# With PRODUCTION_PRECOMPILED_HEADERS, compiles the target with a precompiled header of the
# SHARED_HEADERS of the target and of every module it links, directly or through others (lowest
# module first), then HEADERS. A target of fewer than eight compiles (a module of a few sources,
# or whose sources fill a few unity files) gets none: making the header costs about a compile of
# its own and some 150 MB of disk, more than it saves there.
function(production_precompiled_header TARGET)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  if(NOT PRODUCTION_PRECOMPILED_HEADERS)
    return()
  endif()
  get_target_property(COMPILED ${TARGET} SOURCES)
  list(FILTER COMPILED INCLUDE REGEX "\\.(cpp|cxx|cc)$")
  list(LENGTH COMPILED NUM_COMPILED)
  if(NUM_COMPILED LESS 8)
    return()
  endif()
  production_linked_modules(MODULES ${TARGET})
  set(HEADERS "")
  foreach(MODULE ${MODULES})
    get_target_property(SHARED ${MODULE} PRODUCTION_SHARED_HEADERS)
    if(SHARED)
      list(APPEND HEADERS ${SHARED})
    endif()
  endforeach()
  list(APPEND HEADERS ${ARG_HEADERS})
  list(REMOVE_DUPLICATES HEADERS)
  # Named as the sources name them (found on the include path, "<...>"), so that the generated
  # header is the same in every checkout and the compiler cache serves it across them.
  list(TRANSFORM HEADERS PREPEND "<")
  list(TRANSFORM HEADERS APPEND ">")
  if(HEADERS)
    target_precompile_headers(${TARGET} PRIVATE ${HEADERS})
  endif()
endfunction()

# Sets <Out> to TARGET and the modules it links, directly or through the public links of others:
# those it depends on before the ones that depend on them.
function(production_linked_modules OUT TARGET)
  set(ORDER "")
  set(SEEN "")
  # An explicit stack of "module" entries and "module;done" markers: a module goes into ORDER when
  # everything it links is there.
  set(STACK ${TARGET})
  while(STACK)
    list(POP_BACK STACK ENTRY)
    if(ENTRY MATCHES "^(.*)!done$")
      list(APPEND ORDER ${CMAKE_MATCH_1})
      continue()
    endif()
    if(NOT TARGET ${ENTRY} OR ENTRY IN_LIST SEEN)
      continue()
    endif()
    list(APPEND SEEN ${ENTRY})
    list(APPEND STACK "${ENTRY}!done")
    if(ENTRY STREQUAL TARGET)
      get_target_property(LINKED ${ENTRY} LINK_LIBRARIES)
    else()
      get_target_property(LINKED ${ENTRY} INTERFACE_LINK_LIBRARIES)
    endif()
    if(LINKED)
      list(REVERSE LINKED)
      list(APPEND STACK ${LINKED})
    endif()
  endwhile()
  set(${OUT} ${ORDER} PARENT_SCOPE)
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
  production_precompiled_header(${NAME} HEADERS gtest/gtest.h gmock/gmock.h)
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
