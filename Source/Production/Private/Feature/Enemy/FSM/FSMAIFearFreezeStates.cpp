/*
 * Drives an enemy's fear and freeze reactions, and the transition check that lets a fear repeat
 * during a qi drain. Fear takes its duration and player from a command, picks a montage on
 * initialization and replaces finished montages until a timer ends it. Freeze plays the first
 * section of a montage, pauses it for the freeze time and then resumes it, with numbers read from
 * the status effect component. Hits on a frozen enemy add up in ProcessGetHit until they shatter
 * the freeze. Both states alter guard or defend settings on the enemy, so OnStateEnd has to run to
 * put them back.
 */
#include "Feature/Enemy/FSM/FSMAIFearFreezeStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/QiDrainerInterface.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"

#include <cmath>

namespace
{
// The player character lives above the enemy: its class is looked up at run time.
const TCHAR* const PlayerClassPath = TEXT("/Script/Production.CharacterPlayerBase");

// Gives null for a null actor, for an actor of another class, and when the path finds no class, so
// callers need a single null test.
ACharacterBase* AsPlayer(AActor* Actor)
{
    const UClass* PlayerClass = UClass::FindByPath(PlayerClassPath);
    return Actor && PlayerClass && Actor->IsA(PlayerClass) ? Cast<ACharacterBase>(Actor) : nullptr;
}

UAnimInstance* AnimInstanceOf(const ACharacterAIBase* Enemy)
{
    return Enemy && Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
}
} // namespace

IMPLEMENT_CLASS(UFSMAIFear, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsQiDrainEnd, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMAIQiDrainRepeatFear, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIFreezeState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
}

// ---- Fear ---------------------------------------------------------------------------------------------

UFSMAIFear::UFSMAIFear()
{
    bShouldReceiveCommands = true;
}

// Commands of other types are ignored. A command without a live player leaves the current
// PlayerCharacter in place instead of clearing it.
void UFSMAIFear::OnReceiveCommand(UCommandBase* Command)
{
    const UCommandFear* Fear = Cast<UCommandFear>(Command);
    if (!Fear)
    {
        return;
    }
    FearDuration = Fear->Duration;
    bIsQiDrain = Fear->bIsQiDrain;
    if (Fear->Player.IsValid())
    {
        PlayerCharacter = Fear->Player;
    }
}

// Picks the montage but does not play it; OnStateBegin starts it. FearDuration is left alone here,
// because resetting it would wipe a value that a command delivered before the state was entered.
void UFSMAIFear::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    // A last attacker who is the player takes precedence over the player named by the command; any
    // other attacker leaves that one standing.
    if (ACharacterBase* Player = AsPlayer(Enemy->GetLastAttacker()))
    {
        PlayerCharacter = Player;
    }
    // A fear that follows a fear goes on in place; a fresh one may first step away from the player.
    if (!Cast<UFSMAIFear>(GetPreviousActiveState()))
    {
        // The distance limit is inclusive: with an ActiveDistance of 300, a player 300 units away
        // still triggers the reposition, while one at 301 falls through to the plain fear montage.
        const FearRepositionAnimMontage Reposition = Enemy->GetRandomFearRepositionAnimMontage();
        const ACharacterBase* Player = PlayerCharacter.Get();
        if (Reposition.FearReposition && Player &&
            FVector::Dist(Player->GetActorLocation(), Enemy->GetActorLocation()) <= Reposition.ActiveDistance)
        {
            AnimMontage = Reposition.FearReposition;
            return;
        }
    }
    AnimMontage = Enemy->GetRandomFearAnimMontage();
}

void UFSMAIFear::OnStateBegin_Implementation()
{
    // Without a montage the duration alone holds the fear: nothing to start, nothing to end yet.
    const bool bStartAnimation = bStartAnimationOnStart;
    // The flag is changed just for the Super call and restored after it. No montage and a duration
    // of 3 turns it off; no montage and a duration of 0 leaves it as set, since no timer would end
    // that fear.
    bStartAnimationOnStart = bStartAnimation && (AnimMontage || FearDuration <= 0.0f);
    Super::OnStateBegin_Implementation();
    bStartAnimationOnStart = bStartAnimation;
    UWorld* World = GetWorld();
    if (World && FearDuration > 0.0f)
    {
        // Cleared before the timer is set: a value left at true would let the first montage end
        // finish the fear early.
        bTimeOver = false;
        World->GetTimerManager().SetTimer(FearTimer, this, &UFSMAIFear::OnFearTimeOver, FearDuration, false);
    }
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        // The previous pause setting is kept so that OnStateEnd can restore it, rather than
        // unpausing a recovery that was already paused before the fear.
        bSavedGuardRecoveryPaused = Enemy->IsGuardRecoveryPaused();
        Enemy->SetGuardRecoveryPaused(true);
        Enemy->GuardUp();
    }
}

void UFSMAIFear::OnFearTimeOver()
{
    // Has to be set before the call below, which would otherwise take the looping branch and start
    // another montage instead of ending the fear.
    bTimeOver = true;
    NotifyAnimationEnded();
}

// Stands between a finished montage and the end of the state. With a duration of 5 and montages of
// 2 seconds, the ends at 2 and 4 seconds start a new random montage, and the timer ends the fear
// at 5. With a duration of 0 the first end passes straight through.
void UFSMAIFear::NotifyAnimationEnded()
{
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (FearDuration > 0.0f && !bTimeOver && Enemy)
    {
        UAnimMontage* Next = Enemy->GetRandomFearAnimMontage();
        if (Next && AnimInstanceOf(Enemy))
        {
            PlayAnimMontage(Next, NAME_None);
        }
        // Without a fear montage to loop, the duration alone ends the fear.
        return;
    }
    IPlayAnimationState::NotifyAnimationEnded();
}

void UFSMAIFear::OnStateEnd_Implementation()
{
    if (UWorld* World = GetWorld())
    {
        // A timer still running, as when another state interrupts the fear, would otherwise report
        // an end for a state that is no longer active.
        World->GetTimerManager().ClearTimer(FearTimer);
    }
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (Enemy)
    {
        Enemy->SetGuardRecoveryPaused(bSavedGuardRecoveryPaused);
    }
    // Command values last for one fear. Without this reset, a later entry that gets no command
    // would reuse the old duration and drain flag.
    FearDuration = 0.0f;
    bIsQiDrain = false;
    bTimeOver = false;
    if (Enemy)
    {
        Enemy->GuardDown();
    }
    Super::OnStateEnd_Implementation();
}

bool UFSMAIFear::IsPlayerQiDraining() const
{
    const IQiDrainerInterface* Drainer = Cast<IQiDrainerInterface>(PlayerCharacter.Get());
    return Drainer && Drainer->IsDrainingQi();
}

// The drain counts as ended once the fear animation is over and, for a drain fear, the player has
// stopped draining. Without a valid player it is true at once, even while a montage still plays.
bool UFSMAIFear::IsQiDrainEnd() const
{
    if (PlayerCharacter.IsValid() && ((bIsQiDrain && IsPlayerQiDraining()) || !IsAnimationEnded()))
    {
        return false;
    }
    return true;
}

// Opens the transition under the same condition that makes IsQiDrainEnd false. For example, a
// drain fear whose animation has ended while the player goes on draining may repeat; once the
// draining stops, nothing is opened here.
void UFSMAIQiDrainRepeatFear::OnSourceAnimationEnded()
{
    const UFSMAIFear* Fear = Cast<UFSMAIFear>(GetPreviousStateInstance());
    if (!Fear || !Fear->PlayerCharacter.IsValid())
    {
        return;
    }
    if ((Fear->IsQiDrainFear() && Fear->IsPlayerQiDraining()) || !Fear->IsAnimationEnded())
    {
        SetCanEvaluate(true);
    }
}

// ---- Freeze -------------------------------------------------------------------------------------------

UFSMAIFreezeState::UFSMAIFreezeState()
{
    AIStateType = EFSMAIStateType::Freeze;
}

// Without a status effect component the result is a default FreezeData. Callers take a duration of
// zero or less to mean that there is no freeze to run.
FreezeData UFSMAIFreezeState::ReadFreezeData(const ACharacterAIBase& Enemy)
{
    const UStatusEffectComponent* StatusEffects = Enemy.GetStatusEffectComponent();
    return StatusEffects ? StatusEffects->GetAIFreezeData() : FreezeData();
}

void UFSMAIFreezeState::EndFreezeEffect(ACharacterAIBase& Enemy)
{
    UStatusEffectComponent* StatusEffects = Enemy.GetStatusEffectComponent();
    if (StatusEffects && StatusEffects->IsStatusEffectActive(TAG_StatusEffect_Freeze))
    {
        StatusEffects->DeactivateStatusEffect(TAG_StatusEffect_Freeze);
    }
}

// Clears what an earlier freeze left in this instance, then prepares the intro. Each early return
// leaves AnimMontage null, which OnStateBegin reads as nothing to play and answers by ending the
// freeze.
void UFSMAIFreezeState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    DamageMultiplier = 1.0f;
    LoseHitDamageAmount = 0.0f;
    AccumulatedDamage = 0.0f;
    FreezeTime = 0.0f;
    bFrozen = false;
    IntroTime = 0.0f;
    bIntro = false;
    AnimMontage = nullptr;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    const FreezeData Data = ReadFreezeData(*Enemy);
    if (Data.FreezeDuration <= 0.0f)
    {
        return;
    }
    LoseHitDamageAmount = Data.FreezeLoseHitDamageAmount;
    FreezeTime = Data.FreezeDuration;
    bIntro = true;
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    Enemy->GetFreezeAnimMontage(Montage, PushBack);
    if (!Montage)
    {
        bIntro = false;
        return;
    }
    // The turn comes before the push, whose direction is the reverse of the forward vector read in
    // the next call.
    Enemy->ForceLookAtActor(Enemy->GetLastTakenDamage().DamageOwner.Get());
    Enemy->ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve,
                            -Enemy->GetActorForwardVector(), Montage->GetPlayLength(), true);
    AnimMontage = Montage;
    // The intro is the first section alone: with sections of 0.5 and 2 seconds the pose is held
    // after 0.5 seconds, and the rest plays after the thaw. A montage without sections counts as
    // intro for its whole length.
    IntroTime = Montage->GetNumSections() > 0 ? Montage->GetSectionLength(0) : Montage->GetPlayLength();
}

void UFSMAIFreezeState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (Enemy && !AnimMontage)
    {
        // The status effect is ended as well, so that it does not outlast a state that has nothing
        // to show for it.
        EndFreezeEffect(*Enemy);
        // The montage state already reported the end when it had nothing to play.
        if (!IsAnimationEnded())
        {
            NotifyAnimationEnded();
        }
    }
}

void UFSMAIFreezeState::BeginFrozen(ACharacterAIBase& Enemy)
{
    bIntro = false;
    // Set before the data is checked, so that FreezeTime still runs down and the paused montage
    // can resume when the effect has gone in the meantime.
    bFrozen = true;
    if (UAnimInstance* AnimInstance = AnimInstanceOf(&Enemy))
    {
        AnimInstance->Montage_Pause(AnimMontage);
    }
    const FreezeData Data = ReadFreezeData(Enemy);
    if (Data.FreezeDuration <= 0.0f)
    {
        return;
    }
    DamageMultiplier = Data.FreezeDamageMultiplier;
    Enemy.OnFreezeBegin();
    float HPPercentage = 0.0f;
    float GuardPercentage = 0.0f;
    // One shared percentage wins over separate ones when both flags are set. With neither flag,
    // both percentages stay at 0.
    if (Data.bFreezeDamageResistanceWhileSuperArmor)
    {
        HPPercentage = GuardPercentage = Data.FreezeDefendPercentage;
    }
    else if (Data.bFreezeSeparateGuardAndHPResistance)
    {
        HPPercentage = Data.FreezeHPDefendPercentage;
        GuardPercentage = Data.FreezeGuardDefendPercentage;
    }
    Enemy.SetTemporaryDefendFlag(Data.FreezeDefendType, HPPercentage, GuardPercentage,
                                 FGameplayTagContainer());
}

// Undoes BeginFrozen, either when the time runs out or when the state is left early. Clearing
// bFrozen keeps OnStateEnd from doing it a second time.
void UFSMAIFreezeState::EndFrozen(ACharacterAIBase& Enemy)
{
    Enemy.ResetTemporaryDefendFlag();
    Enemy.OnFreezeEnd();
    DamageMultiplier = 1.0f;
    bFrozen = false;
}

void UFSMAIFreezeState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    UpdateFloorProofing();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    if (bIntro)
    {
        IntroTime -= DeltaSeconds;
        if (IntroTime <= 0.0f)
        {
            BeginFrozen(*Enemy);
        }
    }
    // Not an else branch: the update that ends the intro also counts toward the freeze. With 0.01
    // seconds of intro left, a step of 0.03 and a FreezeTime of 2, the update ends with 1.97.
    if (bFrozen)
    {
        FreezeTime -= DeltaSeconds;
        UAnimInstance* AnimInstance = AnimInstanceOf(Enemy);
        if (FreezeTime <= 0.0f && AnimInstance)
        {
            EndFrozen(*Enemy);
            AnimInstance->Montage_Resume(AnimMontage);
        }
    }
}

void UFSMAIFreezeState::OnStateEnd_Implementation()
{
    if (ACharacterAIBase* Enemy = AICharacter.Get(); Enemy && bFrozen)
    {
        EndFrozen(*Enemy);
    }
    Super::OnStateEnd_Implementation();
}

// Adds the scaled damage to a running total and compares it with LoseHitDamageAmount. With a
// multiplier of 0.5 and a limit of 30, a first hit of 40 brings the total to 20 and the freeze
// holds; a second brings it to 40 and shatters it. A limit of 0 lets the first hit shatter it.
void UFSMAIFreezeState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                                      DamageResult& Result)
{
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    DamageProperty Hit = Prop;
    Hit.AttackDamage *= DamageMultiplier;
    AccumulatedDamage += Hit.AttackDamage;

    if (AccumulatedDamage < LoseHitDamageAmount)
    {
        // The freeze holds: the hit may not take the last guard point.
        const float GuardPoints = Enemy->GuardPoint.Value;
        // With 10 guard points, a hit of 25 is cut to 9 at a ratio of 1. With 1 point or less,
        // both damage and ratio become 0. The running total already holds the uncut 25, so the cut
        // does not delay the shatter.
        if (Hit.AttackDamage >= GuardPoints)
        {
            const bool bGuardLeft = GuardPoints > 1.0f;
            Hit.AttackDamage = bGuardLeft ? GuardPoints - 1.0f : 0.0f;
            Hit.DamageHPToGuardPointRatio = bGuardLeft ? 1.0f : 0.0f;
        }
        const float PreviousCap = Enemy->GetGuardDamageCap();
        // The cap covers guard damage that the cut above does not see, such as a hit of 6 with a
        // ratio of 2 against 10 points. It applies to this one hit, so the previous cap is put
        // back afterwards.
        Enemy->SetGuardDamageCap(FMath::Max(0.0f, GuardPoints - 1.0f));
        ResolveHitDefault(HitResult, Hit, Result);
        Enemy->SetGuardDamageCap(PreviousCap);
        return;
    }

    // The freeze shatters.
    const bool bGuardBrokenBefore = Enemy->IsGuardBreak();
    // Taken before the damage lands, because the result below depends on whether this very hit
    // caused the break.
    const bool bPoiseBrokenBefore = Enemy->IsPoiseBroken();
    const bool bCouldShieldBlock = Enemy->CanShieldBlock();
    Result.Resolve = EDamageResolve::Hit;
    const float WholeDamage = std::trunc(Hit.AttackDamage);
    if (bGuardBrokenBefore)
    {
        // Both factors lose their fraction before they are multiplied: damage of 12.9 with a ratio
        // of 2.7 gives 12 * 2 = 24.
        Result.HitPointDamage = WholeDamage * std::trunc(Hit.GuardBreakExtraHPDamageRatio);
        Result.GuardPointDamage = 0.0f;
    }
    else
    {
        Result.HitPointDamage = WholeDamage;
        Result.GuardPointDamage = WholeDamage * Hit.DamageHPToGuardPointRatio;
    }
    // Worked out before ReceiveDamage can change the enemy. ReceiveDamage gets the unreduced
    // figure in Result, and the reduced one is written back for the caller afterwards.
    const float Reduced = Enemy->GetReducedDamage(Result.HitPointDamage);
    Enemy->ReceiveDamage(HitResult, Hit, Result);
    Result.HitPointDamage = Reduced;
    const bool bAlive = !Enemy->IsDead();
    // A guard break outranks a poise break when one hit causes both. An enemy that could block
    // with its shield before the hit does not report a guard break, and a dead one reports
    // neither.
    if (!bGuardBrokenBefore && Enemy->IsGuardBreak() && bAlive && !bCouldShieldBlock)
    {
        Result.Resolve = EDamageResolve::GuardBreak;
    }
    else if (!bPoiseBrokenBefore && bAlive && Enemy->IsPoiseBroken())
    {
        Result.Resolve = EDamageResolve::PoiseBreak;
    }
    EndFreezeEffect(*Enemy);
}
