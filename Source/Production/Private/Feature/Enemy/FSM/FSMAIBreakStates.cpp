/*
 * Enemy states for broken guard, on the ground and in the air, broken poise and stun, with the
 * transitions that lead into the last two. Initialization picks a montage from the enemy and, for
 * ground guard break and poise break, starts the push-back; begin applies the effects on the
 * enemy. Poise is disabled while a guard break or poise break runs and enabled again in
 * OnStateEnd, so begin and end must stay paired. Without a montage, the ground guard break and the
 * poise break report their end at once, while the stun waits for its time to run out.
 */
#include "Feature/Enemy/FSM/FSMAIBreakStates.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyBreak, Log, All);

namespace
{
// What every guard break does to the enemy when it begins.
void BeginGuardBreak(ACharacterAIBase& Enemy)
{
    Enemy.AddGuardBreakCount();
    // Undone by SetPoiseDisabled(false) in the OnStateEnd of both guard-break states; a new caller
    // of this function needs the same counterpart.
    Enemy.SetPoiseDisabled(true);
    Enemy.TriggerOpenQiDrain();
    // Sent last, so listeners find the count raised and poise already disabled.
    Enemy.OnGuardBreakEvent.Broadcast();
}

// Chooser data that brings its own push configuration.
bool HasOwnPushConfiguration(const UAnimMontageInfo* Info)
{
    // The cast gives null for a null Info as well, so a guard break without chooser data counts as
    // having no push configuration of its own.
    const UAnimMontageWithPushBack* WithPush = Cast<UAnimMontageWithPushBack>(Info);
    return WithPush && (WithPush->bOverrideConfiguration || WithPush->PushConfigurationTag.IsValid());
}
} // namespace

IMPLEMENT_CLASS(UFSMAIGuardBreak, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnMontageEnd, {"Montage", "bInterrupted"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UFSMAIGuardBreakInAir, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bTransitionToGuardBreak, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_CLASS(UFSMAIPoiseBreak, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIStunState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAIPoiseBreakTransition, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAIStunTransition, "/Script/Production") {}

// ---- Guard break --------------------------------------------------------------------------------------

UFSMAIGuardBreak::UFSMAIGuardBreak()
{
    AIStateType = EFSMAIStateType::GuardBreak;
}

// Chooses the montage in order of priority: the hit's special reaction, then the chooser's
// montage, then the plain guard-break animation. The choice also decides who starts the montage
// and whether the push-back is started here.
void UFSMAIGuardBreak::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    const DamageProperty Hit = Enemy->GetLastTakenDamage();
    // Set back to true because an earlier entry with chooser data may have left it false.
    // ChooserData is cleared for the same reason, as OnStateBegin and OnMontageEnd branch on it.
    bStartAnimationOnStart = true;
    AnimMontage = nullptr;
    ChooserData = nullptr;

    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    const SpecialMontageDamageData& Special = Hit.SpecialMontageDamageData;
    // A special reaction that yields no montage is not accepted, so the guard break falls through
    // to the regular lookup instead of ending.
    if (Special.Target == ESpecialMontageTarget::Enemy && Special.bOverrideGuardBreak &&
        Enemy->GetSpecialReactionMontage(Special.GuardBreak.Tag, Hit, Montage, PushBack) && Montage)
    {
        if (Special.GuardBreak.bOverridePushBackDistance)
        {
            PushBack.PushBackDistance = Special.GuardBreak.PushBackDistance;
        }
    }
    else
    {
        // The special lookup may have written to this variable before being rejected.
        Montage = nullptr;
        Enemy->GetGuardBreakAnimation(Hit, Montage, PushBack);
        UAnimMontageInfo* Info = Enemy->GetGuardBreakMontageInfo(Hit);
        // The chooser's montage replaces the plain one, while the push-back from the plain lookup
        // remains available below.
        if (Info && Info->Montage)
        {
            ChooserData = Info;
            Montage = Info->Montage;
        }
    }
    if (!Montage)
    {
        UE_LOG(LogEnemyBreak, Warning, TEXT("%s (%s): no guard-break montage; the guard break ends at once"),
               *Enemy->GetName(), *GetName());
        NotifyAnimationEnded();
        return;
    }
    AnimMontage = Montage;
    if (ChooserData)
    {
        // With chooser data OnStateBegin plays the montage itself through PlayMontage, so the
        // automatic start is switched off to avoid starting it twice.
        bStartAnimationOnStart = false;
    }
    // A push started here would compete with one the chooser data configures. With a distance of
    // 300 and no such configuration the push starts; with a valid PushConfigurationTag, or a
    // distance of 0, it does not.
    if (!HasOwnPushConfiguration(ChooserData) && PushBack.PushBackDistance != 0.0f)
    {
        Enemy->ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve,
                                -Enemy->GetActorForwardVector(), Montage->GetPlayLength(), true);
    }
    Enemy->IgnoreSlowTimeOnHit();
}

void UFSMAIGuardBreak::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    if (ChooserData && !bStartAnimationOnStart)
    {
        CharacterPlayMontageInfo PlayInfo;
        PlayInfo.MontageInfo = ChooserData;
        PlayInfo.PlayRate = 1.0f;
        // The montage may end after this object is gone, so the callback checks a weak pointer
        // first.
        TWeakObjectPtr<UFSMAIGuardBreak> WeakThis(this);
        PlayInfo.OnEnded.BindLambda(
            [WeakThis](UAnimMontage* Montage, bool bInterrupted)
            {
                if (UFSMAIGuardBreak* State = WeakThis.Get())
                {
                    State->OnMontageEnd(Montage, bInterrupted);
                }
            });
        // A length of zero or less means nothing is playing and no end callback can be expected,
        // so the end is reported here.
        if (Enemy->PlayMontage(PlayInfo, -Enemy->GetActorForwardVector()) <= 0.0f)
        {
            NotifyAnimationEnded();
        }
    }
    // Runs for any valid enemy, even if no montage was found: the guard break still counts and
    // still notifies its listeners.
    BeginGuardBreak(*Enemy);
}

// Ignores the end of a montage other than the chooser's, which would otherwise cut the guard break
// short. Interruption counts as an end too, so the state is not left waiting.
void UFSMAIGuardBreak::OnMontageEnd(UAnimMontage* Montage, bool)
{
    if (ChooserData && ChooserData->Montage != Montage)
    {
        return;
    }
    NotifyAnimationEnded();
}

void UFSMAIGuardBreak::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        Enemy->SetPoiseDisabled(false);
    }
}

// ---- Guard break in the air ---------------------------------------------------------------------------

void UFSMAIGuardBreakInAir::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    // PickInAirMontage only raises this flag, so it has to be lowered here before each new entry.
    bTransitionToGuardBreak = false;
}

// Returns the enemy's in-air montages and, when they lack a start montage, raises
// bTransitionToGuardBreak to signal that the air version cannot be played.
InAirMontageInfo UFSMAIGuardBreakInAir::PickInAirMontage()
{
    const ACharacterAIBase* Enemy = AICharacter.Get();
    const InAirMontageInfo Info = Enemy ? Enemy->GetGuardBreakInAirMontageInfo() : InAirMontageInfo();
    if (!Info.InAirStart)
    {
        bTransitionToGuardBreak = true;
    }
    return Info;
}

void UFSMAIGuardBreakInAir::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        BeginGuardBreak(*Enemy);
    }
}

void UFSMAIGuardBreakInAir::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        Enemy->SetPoiseDisabled(false);
    }
}

// ---- Poise break --------------------------------------------------------------------------------------

UFSMAIPoiseBreak::UFSMAIPoiseBreak()
{
    AIStateType = EFSMAIStateType::PoiseBreak;
}

void UFSMAIPoiseBreak::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    AnimMontage = nullptr;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    Enemy->GetPoiseBreakAnimation(Montage, PushBack);
    // Checked before the push-back, which needs the montage's length; ending here keeps the state
    // from waiting on an animation that does not exist.
    if (!Montage)
    {
        UE_LOG(LogEnemyBreak, Warning, TEXT("%s (%s): no poise-break montage; the poise break ends at once"),
               *Enemy->GetName(), *GetName());
        NotifyAnimationEnded();
        return;
    }
    AnimMontage = Montage;
    Enemy->ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve,
                            -Enemy->GetActorForwardVector(), Montage->GetPlayLength(), true);
    Enemy->IgnoreSlowTimeOnHit();
}

void UFSMAIPoiseBreak::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        Enemy->SetPoiseDisabled(true);
    }
}

// Unlike the guard break, leaving this state also starts poise recovery, after poise has been
// enabled again.
void UFSMAIPoiseBreak::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        Enemy->SetPoiseDisabled(false);
        Enemy->StartPoiseRecovery();
    }
}

// ---- Stun ---------------------------------------------------------------------------------------------

UFSMAIStunState::UFSMAIStunState()
{
    AIStateType = EFSMAIStateType::Stun;
}

void UFSMAIStunState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy)
    {
        return;
    }
    // May be null, which OnStateBegin turns into a timed stun.
    AnimMontage = Enemy->GetStunAnimMontage();
    if (!AnimMontage)
    {
        UE_LOG(LogEnemyBreak, Warning, TEXT("%s (%s): no StunAnimMontage; the stun lasts its time"),
               *Enemy->GetName(), *GetName());
    }
}

void UFSMAIStunState::OnStateBegin_Implementation()
{
    // Without a montage the state's animation is the stun itself: it ends when the stun's time
    // runs out (the update below), not at once, which would re-enter the stun every frame.
    bHoldsForTheStun = AnimMontage == nullptr;
    if (bHoldsForTheStun)
    {
        // Set before the Super call so that the base class already sees it when the state begins.
        bStartAnimationOnStart = false;
    }
    Super::OnStateBegin_Implementation();
    // Catches a stun that ran out between initialization and begin, without waiting for the first
    // update.
    EndWhenTheStunIsOver();
}

void UFSMAIStunState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    EndWhenTheStunIsOver();
}

// Does nothing when a montage was found. Otherwise it reports the end once, guarded by
// IsAnimationEnded, as soon as the enemy is no longer stunned; a missing enemy counts as over, so
// the state cannot hang.
void UFSMAIStunState::EndWhenTheStunIsOver()
{
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (bHoldsForTheStun && !IsAnimationEnded() && (!Enemy || !Enemy->IsStunned()))
    {
        NotifyAnimationEnded();
    }
}

// ---- Transitions --------------------------------------------------------------------------------------

void UFSMAIPoiseBreakTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    SetCanEvaluate(true);
}

// Death takes precedence: a dead enemy does not enter the poise break even if its poise is broken.
bool UFSMAIPoiseBreakTransition::CanEnterTransition_Implementation() const
{
    const ACharacterAIBase* Enemy = GetAICharacter();
    return Enemy && !Enemy->IsDead() && Enemy->IsPoiseBroken();
}

// Stays true for as long as the enemy is stunned, so UFSMAIStunState must not report its end
// before the stun is over.
bool UFSMAIStunTransition::CanEnterTransition_Implementation() const
{
    const ACharacterAIBase* Enemy = GetAICharacter();
    return Enemy && Enemy->IsStunned();
}
