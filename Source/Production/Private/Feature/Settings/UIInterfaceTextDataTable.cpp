/*
 * Registers the struct's nine text fields, told apart by a two-letter suffix, with the same flags
 * for editor and Blueprint. A further suffix needs its own line here.
 */
#include "Feature/Settings/UIInterfaceTextDataTable.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(UIInterfaceTextDataTable, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Text_Th, Edit);
    REFLECT_PROPERTY(Struct, Text_En, Edit);
    REFLECT_PROPERTY(Struct, Text_Cn, Edit);
    REFLECT_PROPERTY(Struct, Text_Fr, Edit);
    REFLECT_PROPERTY(Struct, Text_Es, Edit);
    REFLECT_PROPERTY(Struct, Text_Ru, Edit);
    REFLECT_PROPERTY(Struct, Text_It, Edit);
    REFLECT_PROPERTY(Struct, Text_De, Edit);
    REFLECT_PROPERTY(Struct, Text_Ja, Edit);
}
