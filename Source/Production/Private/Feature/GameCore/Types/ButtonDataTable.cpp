/*
 * Registers a button row with separate icons for keyboard, PS and Xbox, all editable and Blueprint
 * visible.
 */
#include "Feature/GameCore/Types/ButtonDataTable.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(ButtonDataTable, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, KeyboardIcon, Edit);
    REFLECT_PROPERTY(Struct, PSIcon, Edit);
    REFLECT_PROPERTY(Struct, XboxIcon, Edit);
}
