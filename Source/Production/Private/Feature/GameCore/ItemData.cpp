/*
 * Exposes the fields of an item's display record to the editor and Blueprints; the macro takes
 * each member once, with no separate name string to keep in step.
 */
#include "Feature/GameCore/ItemData.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(ItemData, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, ItemTag, Flags);
    REFLECT_PROPERTY(Struct, ItemName, Flags);
    REFLECT_PROPERTY(Struct, Description, Flags);
    REFLECT_PROPERTY(Struct, ItemImage, Flags);
    REFLECT_PROPERTY(Struct, bOverrideDescriptionJustification, Flags);
    REFLECT_PROPERTY(Struct, DescriptionJustification, Flags);
    REFLECT_PROPERTY(Struct, ImageSize, Flags);
}
