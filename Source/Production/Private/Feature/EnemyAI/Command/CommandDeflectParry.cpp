/*
 * Registers the deflect and parry commands under a common abstract base, plus a wait command whose
 * WaitTime can be edited per object.
 */
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandDeflectParryBase, "/Script/Production", CLASS_Abstract) {}
IMPLEMENT_CLASS(UCommandDeflect, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandParry, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandWaitForParryCounter, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WaitTime, CPF_Edit | CPF_BlueprintVisible);
}
