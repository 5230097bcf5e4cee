#include "Feature/Combat/PlayerSwordStanceComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerSwordStanceComponent, "/Script/Production") {}

void UPlayerSwordStanceComponent::StartStateRuleTransition(UAnimMontage* Montage, FStanceCallback Callback)
{
    (void)Montage;
    if (Callback)
    {
        Callback(true);
    }
}
