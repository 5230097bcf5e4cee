#include "Feature/HitModel/CombatControlComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatControlComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TotalPower, CPF_Edit | CPF_BlueprintVisible);
}
