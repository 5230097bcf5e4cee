# Checks that the feature folders of a game module include one way.
#   cmake -DMODULE_DIR=<module folder> -P cmake/CheckFeatureLayers.cmake
# The layer of every folder under <module>/Public/Feature and <module>/Private/Feature is read from
# the layer table of <module>/README.md: rows of the form "| <layer number> | `Folder/` | ...".
# A file of folder F may include "Feature/G/..." only when G is F or G's layer is lower than F's;
# folders of one layer do not include each other, so no two folders can include each other in a
# circle. Every feature folder needs a row. Prints every include against the order and fails when
# there is one.
if(NOT MODULE_DIR)
  message(FATAL_ERROR "CheckFeatureLayers: pass -DMODULE_DIR=<module folder>")
endif()
set(README ${MODULE_DIR}/README.md)
if(NOT EXISTS ${README})
  message(FATAL_ERROR "CheckFeatureLayers: ${README} is missing: it holds the layer table")
endif()

file(STRINGS ${README} ROWS REGEX "^\\|[ \t]*[0-9]+[ \t]*\\|[ \t]*`[A-Za-z0-9_]+/`")
set(PLACED "")
foreach(ROW ${ROWS})
  string(REGEX MATCH "^\\|[ \t]*([0-9]+)[ \t]*\\|[ \t]*`([A-Za-z0-9_]+)/`" MATCHED "${ROW}")
  set(LAYER_OF_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
  list(APPEND PLACED ${CMAKE_MATCH_2})
endforeach()

set(FOLDERS "")
foreach(SIDE Public Private)
  file(GLOB CHILDREN LIST_DIRECTORIES true ${MODULE_DIR}/${SIDE}/Feature/*)
  foreach(CHILD ${CHILDREN})
    if(IS_DIRECTORY ${CHILD})
      get_filename_component(NAME ${CHILD} NAME)
      list(APPEND FOLDERS ${NAME})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES FOLDERS)
list(SORT FOLDERS)

set(PROBLEMS "")
foreach(FOLDER ${FOLDERS})
  if(NOT DEFINED LAYER_OF_${FOLDER})
    string(APPEND PROBLEMS "  Feature/${FOLDER}/ has no row in the layer table of README.md\n")
  endif()
endforeach()

set(COUNT 0)
foreach(FOLDER ${FOLDERS})
  if(NOT DEFINED LAYER_OF_${FOLDER})
    continue()
  endif()
  file(GLOB_RECURSE FILES ${MODULE_DIR}/Public/Feature/${FOLDER}/* ${MODULE_DIR}/Private/Feature/${FOLDER}/*)
  foreach(FILE ${FILES})
    file(STRINGS ${FILE} INCLUDES REGEX "^[ \t]*#[ \t]*include[ \t]*\"Feature/[^/\"]+/")
    foreach(INCLUDE ${INCLUDES})
      string(REGEX MATCH "\"(Feature/([^/\"]+)/[^\"]*)\"" MATCHED "${INCLUDE}")
      set(INCLUDE_PATH ${CMAKE_MATCH_1})
      set(INCLUDED ${CMAKE_MATCH_2})
      if(INCLUDED STREQUAL FOLDER)
        continue()
      endif()
      file(RELATIVE_PATH WHERE ${MODULE_DIR} ${FILE})
      if(NOT DEFINED LAYER_OF_${INCLUDED})
        string(APPEND PROBLEMS "  ${WHERE} includes ${INCLUDE_PATH}: Feature/${INCLUDED}/ has no row in the layer table\n")
        math(EXPR COUNT "${COUNT} + 1")
      elseif(NOT LAYER_OF_${INCLUDED} LESS LAYER_OF_${FOLDER})
        string(APPEND PROBLEMS
               "  ${WHERE} includes ${INCLUDE_PATH}: ${FOLDER} is in layer ${LAYER_OF_${FOLDER}}, ${INCLUDED} in layer ${LAYER_OF_${INCLUDED}}\n")
        math(EXPR COUNT "${COUNT} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(PROBLEMS)
  message(FATAL_ERROR
          "The feature folders of ${MODULE_DIR} include against the layer order of its README.md "
          "(${COUNT} include(s) against it; a folder includes only folders of lower layers):\n${PROBLEMS}")
endif()
