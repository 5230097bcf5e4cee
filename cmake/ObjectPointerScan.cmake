# Lists the object-pointer members of the reflected classes and structs in a module's sources, for
# the registration check (UObject/RegistrationCheck.h), which fails on each one that is not
# reflected. Run by the build, with cmake -P, whenever a scanned file changes:
#   cmake -DOUTPUT=<file.cpp> -DMODULES=<A,B> -DLISTS=<folder> -P ObjectPointerScan.cmake
# writes the source that adds the members of the modules whose file lists (<folder>/<Module>.files,
# a path a line) are named;
#   cmake -DOUTPUT=<file.cpp> -DFILES=<a.h,b.h> -DLIST_NAME=<Name> -P ObjectPointerScan.cmake
# writes a source that only defines them, as `const FObjectPointerMember <Name>[]` and
# `const int32 <Name>Num` (tests check such a list without adding it);
#   cmake -DFILES=<a.h,b.h> -P ObjectPointerScan.cmake
# prints them, one "CLASS|UFoo|Bar|UBaz" a line.
#
# A member is a line at the class's own indentation (four spaces, the layout of .clang-format)
# between DECLARE_CLASS / DECLARE_STRUCT and the class's closing "};", whose declarator holds a raw
# pointer or TObjectPtr to a U- or A-prefixed type ("UFoo* Bar", "TArray<AFoo*> Bar",
# "TMap<FName, TObjectPtr<UFoo>> Bar"). Functions (a parenthesis before the initialiser), statics,
# and members marked NOT_OWNED are left out. The check tells pointers to objects from pointers to
# other types by whether a class of the pointee's name is registered.

# Answers in OUT the "Kind|Owner|Member|Pointee" entries of the files.
function(production_scan_object_pointers OUT)
  set(FOUND "")
  foreach(FILE ${ARGN})
    file(STRINGS ${FILE} LINES REGEX "^(};|    DECLARE_(CLASS|STRUCT)\\(|    [A-Za-z].*(\\*|TObjectPtr<))")
    set(OWNER "")
    foreach(LINE IN LISTS LINES)
      if(LINE MATCHES "^};")
        set(OWNER "")
      elseif(LINE MATCHES "^    DECLARE_(CLASS|STRUCT)\\(([A-Za-z_0-9:]+)")
        set(KIND ${CMAKE_MATCH_1})
        set(OWNER ${CMAKE_MATCH_2})
      elseif(OWNER AND NOT LINE MATCHES "NOT_OWNED|^    (static|using|typedef|friend|return|virtual|template)[ <]")
        string(REGEX REPLACE "[ ]*(=|{|;).*$" "" DECLARATOR "${LINE}")
        if(DECLARATOR MATCHES "\\(")
          continue()
        endif()
        if(DECLARATOR MATCHES "TObjectPtr<[ ]*(const[ ]+)?([UA][A-Z][A-Za-z0-9_]*)")
          set(POINTEE ${CMAKE_MATCH_2})
        elseif(DECLARATOR MATCHES "(^|[^A-Za-z0-9_])([UA][A-Z][A-Za-z0-9_]*)[ ]*\\*")
          set(POINTEE ${CMAKE_MATCH_2})
        else()
          continue()
        endif()
        if(DECLARATOR MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ ]*(\\[[^]]*\\])?[ ]*$")
          list(APPEND FOUND "${KIND}|${OWNER}|${CMAKE_MATCH_1}|${POINTEE}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${OUT} ${FOUND} PARENT_SCOPE)
endfunction()

# The entries of the array, for the files of the group Name.
function(production_pointer_entries OUT NAME)
  production_scan_object_pointers(FOUND ${ARGN})
  set(ENTRIES "")
  foreach(ENTRY ${FOUND})
    string(REPLACE "|" ";" PARTS "${ENTRY}")
    list(GET PARTS 0 KIND)
    list(GET PARTS 1 OWNER)
    list(GET PARTS 2 MEMBER)
    list(GET PARTS 3 POINTEE)
    if(KIND STREQUAL "CLASS")
      set(IS_CLASS true)
    else()
      set(IS_CLASS false)
    endif()
    string(APPEND ENTRIES
           "    {TEXT(\"${NAME}\"), ${IS_CLASS}, TEXT(\"${OWNER}\"), TEXT(\"${MEMBER}\"), TEXT(\"${POINTEE}\")},\n")
  endforeach()
  set(${OUT} "${ENTRIES}" PARENT_SCOPE)
endfunction()

set(ENTRIES "")
if(DEFINED FILES)
  string(REPLACE "," ";" FILES "${FILES}")
  if(NOT DEFINED OUTPUT)
    production_scan_object_pointers(FOUND ${FILES})
    foreach(ENTRY ${FOUND})
      message("${ENTRY}")
    endforeach()
    return()
  endif()
  production_pointer_entries(ENTRIES Tests ${FILES})
else()
  string(REPLACE "," ";" MODULES "${MODULES}")
  foreach(MODULE ${MODULES})
    file(STRINGS ${LISTS}/${MODULE}.files MODULE_FILES)
    production_pointer_entries(MODULE_ENTRIES ${MODULE} ${MODULE_FILES})
    string(APPEND ENTRIES "${MODULE_ENTRIES}")
  endforeach()
endif()
if(NOT ENTRIES)
  # An array may not be empty.
  set(ENTRIES "    {TEXT(\"\"), true, TEXT(\"\"), TEXT(\"\"), TEXT(\"\")},\n")
endif()
if(DEFINED LIST_NAME)
  set(CONTENT "// Made by the build: the object-pointer members of the reflected types of ${FILES}.
#include \"UObject/RegistrationCheck.h\"

extern const FObjectPointerMember ${LIST_NAME}[];
extern const int32 ${LIST_NAME}Num;
const FObjectPointerMember ${LIST_NAME}[] = {
${ENTRIES}};
const int32 ${LIST_NAME}Num = sizeof(${LIST_NAME}) / sizeof(${LIST_NAME}[0]);
")
else()
  set(CONTENT "// Made by the build: the object-pointer members of the reflected types of ${MODULES}.
#include \"UObject/RegistrationCheck.h\"

namespace
{
const FObjectPointerMember PointerMembers[] = {
${ENTRIES}};
const bool bPointerMembers =
    FRegistrationCheck::AddPointerMembers(PointerMembers, sizeof(PointerMembers) / sizeof(PointerMembers[0]));
} // namespace
")
endif()
file(WRITE ${OUTPUT} "${CONTENT}")
