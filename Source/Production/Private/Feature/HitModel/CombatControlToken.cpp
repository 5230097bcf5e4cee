/*
 * Holds one grant of combat power: its issuer, its cost and weight, and weak pointers to the actor
 * that holds it and the actor it is aimed at. The issuer fills it with Assign and clears it with
 * Reset, so one object can serve many grants. Return passes it back through the interface.
 */
#include "Feature/HitModel/CombatControlToken.h"

#include "Feature/HitModel/CombatControlInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatControlToken, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, Assign,
                     {"InCombatControlOwner", "InPower", "InWeight", "InOwnerActor", "InTargetActor"});
    REFLECT_FUNCTION(Class, GetOwnerActor, {}, Pure);
    REFLECT_FUNCTION(Class, GetTargetActor, {}, Pure);
    REFLECT_FUNCTION(Class, GetPower, {}, Pure);
    REFLECT_FUNCTION(Class, GetWeight, {}, Pure);
    REFLECT_FUNCTION(Class, IsValid, {}, Pure);
    REFLECT_FUNCTION(Class, Reset, {});
    REFLECT_FUNCTION(Class, Return, {"bUseCooldown"});
}

void UCombatControlToken::Assign(UObject* InCombatControlOwner, int32 InPower, int32 InWeight,
                                 AActor* InOwnerActor, AActor* InTargetActor)
{
    // An issuer without the interface is not stored, since Return could not call it.
    if (InCombatControlOwner && InCombatControlOwner->Implements<UCombatControlInterface>())
    {
        CombatControlOwner = InCombatControlOwner;
    }
    Power = InPower;
    Weight = InWeight;
    OwnerActor = InOwnerActor;
    TargetActor = InTargetActor;
}

AActor* UCombatControlToken::GetOwnerActor() const
{
    return OwnerActor.Get();
}

AActor* UCombatControlToken::GetTargetActor() const
{
    return TargetActor.Get();
}

// Turns false as soon as either actor is gone, even if Reset has not run.
bool UCombatControlToken::IsValid() const
{
    return OwnerActor.IsValid() && TargetActor.IsValid();
}

void UCombatControlToken::Reset()
{
    CombatControlOwner.Reset();
    Power = 0;
    Weight = 0;
    OwnerActor.Reset();
    TargetActor.Reset();
}

void UCombatControlToken::Return(bool bUseCooldown)
{
    // Does nothing if the issuer is gone or the token was reset. The issuer may reset this token
    // during the call, so no field is read afterwards.
    if (UObject* Issuer = CombatControlOwner.Get())
    {
        ICombatControlInterface::Execute_ReturnCombatControlToken(Issuer, this, bUseCooldown);
    }
}
