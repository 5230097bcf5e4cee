/*
 * Enemy reactions to a blocked hit and to a broken shield, plus the test that lets a damage result
 * lead into a block. The states read the enemy's last taken damage and derive the reaction from
 * it. The plain block asks the enemy to play its montage and waits for the end callback, while the
 * two shield states put a montage into AnimMontage and start a push-back lasting as long as that
 * montage. When no montage is available, they report the animation's end themselves.
 */
#include "Feature/Enemy/FSM/FSMAIBlockStates.h"

#include "Animation/AnimMontage.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyBlock, Log, All);

namespace
{
// The special reaction of Data when the hit overrides it for the enemy (its distance replacing the
// push-back's when Data overrides that too); false otherwise.
bool FindSpecialReaction(const ACharacterAIBase& Enemy, const DamageProperty& Damage, bool bOverride,
                         const FGameplayTag& Tag, const SpecialMontageData& Data, UAnimMontage*& OutMontage,
                         PushBackVelocity& OutPushBack)
{
    // The cheap conditions come first, so the enemy is asked for a montage only when the hit
    // targets enemies and overrides this reaction. On false the caller falls back to its regular
    // lookup.
    if (Damage.SpecialMontageDamageData.Target != ESpecialMontageTarget::Enemy || !bOverride ||
        !Enemy.GetSpecialReactionMontage(Tag, Damage, OutMontage, OutPushBack))
    {
        return false;
    }
    // If the lookup gives a distance of 200 and Data overrides it with 350, the push covers 350;
    // without the override it stays 200. The curve from the lookup is kept either way.
    if (Data.bOverridePushBackDistance)
    {
        OutPushBack.PushBackDistance = Data.PushBackDistance;
    }
    return true;
}

// Faces the attacker, then pushes back from the new facing over the montage's length.
void FaceAndPushBack(ACharacterAIBase& Enemy, const DamageProperty& Damage, const UAnimMontage& Montage,
                     const PushBackVelocity& PushBack)
{
    // During the special shield notify the enemy keeps its facing, so the push goes backwards from
    // wherever it already looks.
    if (!Enemy.GetActiveNotifyState<UNotifyAITemporarySpecialShield>())
    {
        Enemy.ForceLookAtActor(Damage.DamageOwner.Get());
    }
    Enemy.ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve,
                           -Enemy.GetActorForwardVector(), Montage.GetPlayLength(), true);
}
} // namespace

IMPLEMENT_CLASS(UFSMAIBlockState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnBlockAnimationEnd, {}, FUNC_BlueprintCallable);
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMAIShieldBlockState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAIShieldBreakState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIBlockTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bBlockWhileTryingToDeflectOrParry, CPF_Edit | CPF_BlueprintVisible);
}

// ---- Block ------------------------------------------------------------------------------------------

void UFSMAIBlockState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The end flag of an earlier block must not carry over, or the new block would count as
    // finished before it starts.
    ClearAnimationEnded();
    AICharacter = OwnerCharacter;
}

void UFSMAIBlockState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    // Held in a local, so the montage and the knockback level set at the end come from the same
    // hit.
    const DamageProperty Damage = Enemy->GetLastTakenDamage();
    // Numbers each play so that a late callback can be told apart. If the state is entered again
    // while play 1 is still ending, the serial is 2, and the callback that captured 1 is ignored
    // instead of ending the new block.
    const uint32 ThisPlay = ++PlaySerial;
    // The montage can outlive this state object, so the callback holds a weak pointer and does
    // nothing once the object is gone.
    TWeakObjectPtr<UFSMAIBlockState> WeakThis(this);
    FOnCharacterMontageEnded Ended;
    Ended.BindLambda(
        [WeakThis, ThisPlay](UAnimMontage*, bool)
        {
            if (UFSMAIBlockState* State = WeakThis.Get(); State && State->PlaySerial == ThisPlay)
            {
                State->OnBlockAnimationEnd();
            }
        });
    if (Enemy->PlayBlockMontage(Damage, MoveTemp(Ended)) <= 0.0f)
    {
        // Nothing would ever end the block: report its end now rather than hold the state.
        UE_LOG(LogEnemyBlock, Warning, TEXT("%s (%s): no block montage played; the block ends at once"),
               *Enemy->GetName(), *GetName());
        NotifyAnimationEnded();
    }
    Enemy->SetCurrentKnockbackLevel(Damage.KnockbackLevel);
}

// Normal end of the block, reached from the montage callback and also callable from Blueprint.
void UFSMAIBlockState::OnBlockAnimationEnd()
{
    NotifyAnimationEnded();
}

// ---- Shield block and shield break -----------------------------------------------------------------

void UFSMAIShieldBlockState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    Enemy = OwnerCharacter;
    // Drops the montage of an earlier reaction, so that a return without a new one does not leave
    // the old one in place.
    AnimMontage = nullptr;
    ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner)
    {
        return;
    }
    const DamageProperty Damage = Owner->GetLastTakenDamage();
    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    // Has to come before the push-back, whose direction is the reverse of the facing at that
    // moment. An active special shield notify leaves the facing alone.
    if (!Owner->GetActiveNotifyState<UNotifyAITemporarySpecialShield>())
    {
        Owner->ForceLookAtActor(Damage.DamageOwner.Get());
    }
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    if (!FindSpecialReaction(*Owner, Damage, Special.bOverrideShieldBlock, Special.Block.Tag,
                             Special.ShieldBlock, Montage, PushBack))
    {
        // Regular reaction for the hit, used when no special one applies; it fills both the
        // montage and the push-back.
        Owner->GetShieldBlockMontage(Damage, Montage, PushBack);
    }
    if (!Montage)
    {
        UE_LOG(LogEnemyBlock, Warning, TEXT("%s (%s): no shield-block montage; the reaction ends at once"),
               *Owner->GetName(), *GetName());
        NotifyAnimationEnded();
        return;
    }
    AnimMontage = Montage;
    // The push lasts exactly the montage's play length, which is why the null check has to precede
    // it.
    Owner->ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve,
                            -Owner->GetActorForwardVector(), Montage->GetPlayLength(), true);
}

// Same scheme as the shield block, except that the enemy turns to the attacker only after a
// montage has been found.
void UFSMAIShieldBreakState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AnimMontage = nullptr;
    ACharacterAIBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return;
    }
    const DamageProperty Damage = Owner->GetLastTakenDamage();
    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    if (!FindSpecialReaction(*Owner, Damage, Special.bOverrideShieldBreak, Special.ShieldBreak.Tag,
                             Special.ShieldBreak, Montage, PushBack))
    {
        Owner->GetShieldBreakAnimMontage(Montage, PushBack);
    }
    if (!Montage)
    {
        UE_LOG(LogEnemyBlock, Warning, TEXT("%s (%s): no shield-break montage; the reaction ends at once"),
               *Owner->GetName(), *GetName());
        NotifyAnimationEnded();
        return;
    }
    FaceAndPushBack(*Owner, Damage, *Montage, PushBack);
    AnimMontage = Montage;
}

// ---- Block transition ---------------------------------------------------------------------------------

bool UFSMAIBlockTransition::AcceptsResult(const DamageResult& Result) const
{
    return Result.Resolve == EDamageResolve::Blocked &&
           (!Result.bIsTryingToDeflectOrParry || bBlockWhileTryingToDeflectOrParry);
}
