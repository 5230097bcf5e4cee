#include "Feature/Enemy/KnockbackResistanceComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UKnockbackResistanceComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ResetResistance, {}, FUNC_BlueprintCallable);
}

bool UKnockbackResistanceComponent::TryConsume()
{
    if (!bResistanceActive)
    {
        return false;
    }
    bResistanceActive = false;
    return true;
}

void UKnockbackResistanceComponent::ResetResistance()
{
    bResistanceActive = false;
}
