/*
 * Registers two plain data structs with the reflection system, so that the editor can fill in
 * their fields and Blueprint can read and write them; beyond that registration there is no
 * run-time logic here.
 */
#include "Feature/GameCore/MapAreaData.h"

#include "Data/DataTable.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(MapAreaData, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, AreaKey, Flags);
    REFLECT_PROPERTY(Struct, AreaText, Flags);
    REFLECT_PROPERTY(Struct, ChineseText, Flags);
    REFLECT_PROPERTY(Struct, ChineseTextImage, Flags);
    REFLECT_PROPERTY(Struct, Chapter, Flags);
}

IMPLEMENT_STRUCT(AreaDiscoveryData, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, MapDataTable, Flags);
    REFLECT_PROPERTY(Struct, AreaKey, Flags);
    REFLECT_PROPERTY(Struct, bShowIgnoreCheckKey, Flags);
}
