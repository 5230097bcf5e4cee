/*
 * Deals the death blow of a player to the enemy being stepped on, without any collision trace. The
 * notify finds the enemy through the player, works out the damage with a guard part scaled to that
 * enemy, stops its movement and then delivers the result. If there is no such enemy, it logs and
 * leaves.
 */
#include "Feature/Player/Notify/NotifyDeathBlowAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDeathBlowAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DamageCalculation, CPF_Edit | CPF_BlueprintVisible);
}

// Works on a copy, so the values set on the shared notify stay as they were for the next use. With
// a maximum guard of 200 and a multiplier of 0.5 for the enemy's rank, GuardDamageRatio becomes
// 100.
DamageCalculation UNotifyDeathBlowAttack::MakeCalculation(const ACharacterPlayerBase& Player,
                                                          const ACharacterAIBase& Enemy) const
{
    ::DamageCalculation Calculation = DamageCalculation;
    Calculation.bOverrideAttackDamage = true;
    Calculation.GuardDamageRatio =
        Enemy.GetMaxGuardPoint() * Player.GetDeathBlowMultiplier(Enemy.GetEnemyRank());
    return Calculation;
}

void UNotifyDeathBlowAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    ACharacterAIBase* Enemy =
        Player ? Cast<ACharacterAIBase>(Player->GetStepEnemyAttackCharacter()) : nullptr;
    // Covers both failures at once, since a missing player also leaves Enemy null.
    if (!Enemy)
    {
        UE_LOG(LogCombatNotify, Verbose, TEXT("%s: no enemy under the player; the death blow hits nothing"),
               *GetNotifyName());
        return;
    }
    // No trace was made, so the hit result stays at its defaults and carries no impact point.
    const FHitResult Hit;
    DamageProperty Damage;
    // Fills Damage, which the result below is built from, so this call has to come first.
    Player->OnDamageCalculate(Damage, Enemy, Hit, MakeCalculation(*Player, *Enemy));
    DamageResult Result(Enemy, Damage);
    if (UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement())
    {
        // Old velocity and push-back are cleared before the damage is delivered; done afterwards,
        // this would also wipe out any motion the hit itself sets off.
        Movement->Velocity = FVector::ZeroVector;
    }
    Enemy->DeactivatePushBack(true);
    Enemy->OnReceiveDamage(Hit, Damage, Result, Result);
}
