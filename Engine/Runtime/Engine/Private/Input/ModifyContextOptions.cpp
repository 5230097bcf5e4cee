/*
 * Registers FModifyContextOptions with the reflection system, making its three flags editable and
 * visible to Blueprints.
 */
#include "Input/ModifyContextOptions.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FModifyContextOptions, "/Script/EnhancedInput")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bIgnoreAllPressedKeysUntilRelease, Flags);
    REFLECT_PROPERTY(Struct, bForceImmediately, Flags);
    REFLECT_PROPERTY(Struct, bNotifyUserSettings, Flags);
}
