// DamageableInterface: something that takes hits (characters, attackable props). OnReceiveDamage
// is the damage entry; the take-damage event is handed out for subscribers.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnEventCharacterTakeDamage, const FHitResult&, HitResult,
                                               const DamageProperty&, Damage, const DamageResult&, Result);

class PRODUCTION_API UDamageableInterface : public UInterface
{
    DECLARE_CLASS(UDamageableInterface, UInterface)
};

class PRODUCTION_API IDamageableInterface
{
    DECLARE_INTERFACE(IDamageableInterface, UDamageableInterface)

    virtual bool IsDeadInterface() const { return false; }
    // The damage entry: Damage may be rewritten (the slayer bonus); OutDamageResult receives the
    // outcome, starting from InDamageResult.
    virtual void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                 const DamageResult& InDamageResult, DamageResult& OutDamageResult)
    {
        (void)HitResult;
        (void)Damage;
        (void)InDamageResult;
        (void)OutDamageResult;
    }
    // The take-damage event of the damageable; null when it has none.
    virtual FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() { return nullptr; }
};
