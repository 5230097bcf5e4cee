/*
 * Lowers a hit enemy's guard for a set time, refusing enemies that hold a shield.
 */
#include "Feature/Enemy/DamageEffectGuardDown.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageEffectGuardDown, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Duration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOverrideCurrentDuration, CPF_Edit | CPF_BlueprintVisible);
}

bool UDamageEffectGuardDown::ApplyDamageEffect(AActor* DamagedActor)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(DamagedActor);
    if (!Enemy || Enemy->IsHoldingShield())
    {
        return false;
    }
    // Without the override a longer guard-down is kept: at Duration 2, 3 seconds left returns
    // false, but 1 second left applies it.
    if (!bOverrideCurrentDuration && Enemy->GetTemporaryGuardDownRemaining() >= Duration)
    {
        return false;
    }
    Enemy->SetTemporaryGuardDown(Duration);
    return true;
}
