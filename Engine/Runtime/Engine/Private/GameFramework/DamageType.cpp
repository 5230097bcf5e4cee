/*
 * Registers UDamageType for reflection, with bCausedByWorld as an editable property.
 */
#include "GameFramework/DamageType.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageType, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, bCausedByWorld, CPF_Edit);
}
