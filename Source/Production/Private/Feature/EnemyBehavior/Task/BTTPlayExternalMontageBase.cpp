/*
 * Runs the life cycle of a montage task: check, optional wait for the current animation to become
 * cancellable, play, watch for an end, clean up. ExecuteTaskAI resets the run state and binds
 * delegates, then either calls StartPlay or leaves that to TickWaitForCancel. The handlers mostly
 * just set flags, and TickTaskAI turns those flags into a task result, so finishing happens on a
 * tick rather than inside a delegate call. Derived tasks supply StartMontage and use
 * PlayAndRecordMontage to feed the end tracking. OnTaskFinishedAI undoes the bindings and the
 * character changes.
 */
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/CombatNotify/MontageControl/NotifyAnimationCancel.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

// CancelAnyTime is met at the first polled tick of the wait. Recovery and notify event names
// arrive through delegates, while CancelOnNotify and notify state names are polled in
// TickWaitForCancel.
IMPLEMENT_ENUM(EAnimationCancelMode, "/Script/Production")
{
    Enum.Value(EAnimationCancelMode::CancelAnyTime, "CancelAnyTime");
    Enum.Value(EAnimationCancelMode::CancelOnRecovery, "CancelOnRecovery");
    Enum.Value(EAnimationCancelMode::CancelOnNotify, "CancelOnNotify");
    Enum.Value(EAnimationCancelMode::CancelOnNotifyEventName, "CancelOnNotifyEventName");
    Enum.Value(EAnimationCancelMode::CancelOnNotifyStateEventName, "CancelOnNotifyStateEventName");
}

// A timeout fails the task under the first two modes; only AlwaysSuccessIncludingTimeout turns it
// into a success, see FinishWithTimeout.
IMPLEMENT_ENUM(EPlayExternalMontageSuccessMode, "/Script/Production")
{
    Enum.Value(EPlayExternalMontageSuccessMode::AlwaysSuccess, "AlwaysSuccess");
    Enum.Value(EPlayExternalMontageSuccessMode::SuccessOnDamageResolveTypes, "SuccessOnDamageResolveTypes");
    Enum.Value(EPlayExternalMontageSuccessMode::AlwaysSuccessIncludingTimeout, "AlwaysSuccessIncludingTimeout");
}

// EndOnAnimationEnded has no binding of its own here: it relies on the montage's end callback and
// on the expected end time. Notify state names are polled on tick, and the other modes use
// delegates.
IMPLEMENT_ENUM(EPlayExternalMontageEndMode, "/Script/Production")
{
    Enum.Value(EPlayExternalMontageEndMode::EndOnAnimationEnded, "EndOnAnimationEnded");
    Enum.Value(EPlayExternalMontageEndMode::EndOnAnimationRecovery, "EndOnAnimationRecovery");
    Enum.Value(EPlayExternalMontageEndMode::EndOnNotifyEventName, "EndOnNotifyEventName");
    Enum.Value(EPlayExternalMontageEndMode::EndOnNotifyStateEventName, "EndOnNotifyStateEventName");
    Enum.Value(EPlayExternalMontageEndMode::EndOnDamageResult, "EndOnDamageResult");
}

IMPLEMENT_CLASS(UBTTPlayExternalMontageBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bDeferToCurrentAnimation, Edit);
    REFLECT_PROPERTY(Class, bAnimFromDA, Edit);
    REFLECT_PROPERTY(Class, AnimGameplayTag, Edit);
    REFLECT_PROPERTY(Class, bGetAnimAtIndex, Edit);
    REFLECT_PROPERTY(Class, AnimIndex, Edit);
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, MontageVariations, Edit);
    REFLECT_PROPERTY(Class, bUniqueRandomVariation, Edit);
    REFLECT_PROPERTY(Class, bSucceedIfNoMontage, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
    REFLECT_PROPERTY(Class, bStopAnimationOnExit, Edit);
    REFLECT_PROPERTY(Class, bCustomDefendFlagWhilePlaying, Edit);
    REFLECT_PROPERTY(Class, DefendFlagWhilePlaying, Edit);
    REFLECT_PROPERTY(Class, bWaitForAnimationCancel, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelMode, Edit);
    REFLECT_PROPERTY(Class, CancelEventName, Edit);
    REFLECT_PROPERTY(Class, bIsCancelOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelBlackboardLoopingKey, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelTimeout, Edit);
    REFLECT_PROPERTY(Class, SuccessMode, Edit);
    REFLECT_PROPERTY(Class, DamageResolveTypes, Edit);
    REFLECT_PROPERTY(Class, EndMode, Edit);
    REFLECT_PROPERTY(Class, EndEventName, Edit);
    // Dynamic delegates find their target by reflected function name, so a handler passed to
    // AddUniqueDynamic has to be registered here as well.
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
    REFLECT_FUNCTION(Class, OnAnimationRecoveryWaitForCancelPreviousAnimation, {});
    REFLECT_FUNCTION(Class, OnDamageResult, {"DamageResult"});
    REFLECT_FUNCTION(Class, OnNotifyEventName, {"Notify"});
    REFLECT_FUNCTION(Class, OnNotifyEventNameWaitForCancelPreviousAnimation, {"Notify"});
    REFLECT_FUNCTION(Class, OnPreviousAnimationEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnPreviousMontageEnded, {"Montage", "bInterrupted"});
}

UBTTPlayExternalMontageBase::UBTTPlayExternalMontageBase()
{
    // Run state is kept in member fields, so each running tree needs its own node object. The two
    // notify flags below are what make the engine call the tick and the finish clean-up.
    bCreateNodeInstance = true;
    bNotifyTick = true;
    bNotifyTaskFinished = true;
}

UAnimInstance* UBTTPlayExternalMontageBase::GetOwnerAnimInstance() const
{
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    USkeletalMeshComponent* Mesh = Enemy ? Enemy->GetMesh() : nullptr;
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}

// ---- Selection -------------------------------------------------------------------------------------

UAnimMontage* UBTTPlayExternalMontageBase::SelectMontage(bool bCommit)
{
    UAnimMontage* Candidate = AnimMontage;
    if (bAnimFromDA && AnimGameplayTag.IsValid())
    {
        PendingVariation.Reset();
        const ACharacterAIBase* Enemy = OwnerCharacter.Get();
        if (!Enemy)
        {
            return nullptr;
        }
        UAnimMontage* Found = nullptr;
        // A failed or empty lookup by index falls back to a random montage for the same tag, so a
        // bad AnimIndex does not by itself leave the task without a montage.
        if (!bGetAnimAtIndex || !Enemy->GetExternalMontageAtIndex(AnimGameplayTag, Found, AnimIndex) || !Found)
        {
            Found = nullptr;
            Enemy->GetRandomExternalMontage(AnimGameplayTag, Found);
        }
        // The data asset's pick stands for the montage the steps below fall back to.
        Candidate = Found;
    }
    if (MontageVariations.IsEmpty())
    {
        PendingVariation.Reset();
        return Candidate;
    }
    TArray<UAnimMontage*> Pool;
    for (UAnimMontage* Variation : MontageVariations)
    {
        // Empty slots are dropped, so the indices below refer to Pool and not to
        // MontageVariations.
        if (Variation)
        {
            Pool.Add(Variation);
        }
    }
    // Only the unique mode puts AnimMontage in the draw. In plain random mode it serves just as
    // the fallback when no variation is set.
    if (bUniqueRandomVariation && AnimMontage)
    {
        Pool.Add(AnimMontage);
    }
    if (Pool.IsEmpty())
    {
        PendingVariation.Reset();
        return Candidate;
    }

    int32 Index = INDEX_NONE;
    // Plain random mode and probes draw independently and may repeat. Clearing PendingVariation
    // keeps such a pick from being recorded as the last played variation.
    if (!bUniqueRandomVariation || !bCommit)
    {
        Index = FMath::RandRange(0, Pool.Num() - 1);
        PendingVariation.Reset();
    }
    else
    {
        // A deferred index points into the pool it was drawn from, so it is discarded when the
        // pool's size changes.
        if (VariationBag.GetSize() != Pool.Num())
        {
            VariationBag.SetSize(Pool.Num());
            DeferredVariationIndex = INDEX_NONE;
        }
        // A variation put off by the previous draw is used up first, without touching the bag.
        if (Pool.IsValidIndex(DeferredVariationIndex))
        {
            Index = DeferredVariationIndex;
            DeferredVariationIndex = INDEX_NONE;
        }
        else
        {
            DeferredVariationIndex = INDEX_NONE;
            Index = VariationBag.GetNextIndex();
            // After the first draw of a cycle, one less than the full pool remains, for example 2
            // of 3.
            const bool bNewCycle = VariationBag.GetRemainingCount() == Pool.Num() - 1;
            // Avoids a repeat across two cycles. With pool A, B, C and C played last, a new cycle
            // that draws C puts it off and draws again, say A. The next commit returns the
            // deferred C, then the bag gives B, so the cycle still plays each one once. A pool of
            // one has no alternative and simply repeats.
            if (Pool.Num() > 1 && bNewCycle && Pool.IsValidIndex(Index) && LastPlayedVariation.IsValid() &&
                Pool[Index] == LastPlayedVariation.Get())
            {
                DeferredVariationIndex = Index;
                Index = VariationBag.GetNextIndex();
            }
        }
        PendingVariation = Pool.IsValidIndex(Index) ? Pool[Index] : nullptr;
    }
    if (Index < 0)
    {
        PendingVariation.Reset();
        return nullptr;
    }
    return Pool.IsValidIndex(Index) ? Pool[Index] : nullptr;
}

// Marks the montage as the one this task started, which the end checks and the clean-up compare
// against. Call it only after playback has really begun.
void UBTTPlayExternalMontageBase::RecordPlayingMontage(UAnimMontage* Montage)
{
    if (!Montage)
    {
        return;
    }
    PlayingMontage = Montage;
    bMontagePlaying = true;
    // Only a committed variation that actually started becomes the last played one; a pick whose
    // playback failed does not influence the next cycle.
    if (PendingVariation.Get() == Montage)
    {
        LastPlayedVariation = Montage;
    }
}

void UBTTPlayExternalMontageBase::SetExpectedEndFromLength(float Length)
{
    // An explicit Timeout takes the place of the length estimate. Otherwise a montage of 2.0
    // seconds started at ElapsedTime 0.5 is expected to end at 2.5, because ElapsedTime also
    // includes any cancel wait.
    if (!IsDurationSet(Timeout) && Length > 0.0f)
    {
        MontageEndTime = ElapsedTime + Length;
    }
}

// Common path for derived tasks. The end callback is handed over with the play request, and the
// montage is recorded only if the character reports a positive length; a missing character or
// montage counts as length zero.
bool UBTTPlayExternalMontageBase::PlayAndRecordMontage(UAnimMontage* Montage, FName Section,
                                                       bool bSkipPreviousEnded, FOnCharacterMontageEnded OnEnded)
{
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    CharacterPlayMontageInfo PlayInfo(Montage, Section, 1.0f, bSkipPreviousEnded);
    PlayInfo.OnEnded = MoveTemp(OnEnded);
    const float Length = Enemy && Montage ? Enemy->PlayMontage(PlayInfo, FVector::ZeroVector) : 0.0f;
    if (Length <= 0.0f)
    {
        // Nothing is playing, so no end callback can be relied on; the finish has to be requested
        // here or the task might run on.
        RequestFinish();
        return false;
    }
    RecordPlayingMontage(Montage);
    SetExpectedEndFromLength(Length);
    return true;
}

// Remembers the montage that is playing now so that its end can finish the task. Returns false,
// with nothing bound, if there is no active montage.
bool UBTTPlayExternalMontageBase::TrackActiveMontageAsPrevious()
{
    UAnimInstance* AnimInstance = GetOwnerAnimInstance();
    UAnimMontage* Active = AnimInstance ? AnimInstance->GetCurrentActiveMontage() : nullptr;
    if (!Active)
    {
        return false;
    }
    PreviousMontage = Active;
    AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &UBTTPlayExternalMontageBase::OnPreviousMontageEnded);
    return true;
}

// Works without a tracked montage too, so callers need not check first.
void UBTTPlayExternalMontageBase::StopTrackingPreviousMontage()
{
    if (UAnimInstance* AnimInstance = GetOwnerAnimInstance())
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &UBTTPlayExternalMontageBase::OnPreviousMontageEnded);
    }
    PreviousMontage.Reset();
}

// Only stores the wish. ExecuteTaskAI applies it to the character, so it has to be set before the
// task starts.
void UBTTPlayExternalMontageBase::HoldDefendFlag(ECharacterDefendFlag Flag)
{
    bCustomDefendFlagWhilePlaying = true;
    DefendFlagWhilePlaying = Flag;
}

bool UBTTPlayExternalMontageBase::GetHeldDefendFlag(ECharacterDefendFlag& OutFlag) const
{
    OutFlag = bCustomDefendFlagWhilePlaying ? DefendFlagWhilePlaying : ECharacterDefendFlag::None;
    return bCustomDefendFlagWhilePlaying;
}

// ---- Execute -----------------------------------------------------------------------------------------

EBTNodeResult::Type UBTTPlayExternalMontageBase::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp,
                                                               uint8* NodeMemory, AAIController* OwnerController,
                                                               APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // Stored even when the cast fails, so that a character from an earlier run is not used by the
    // clean-up.
    OwnerCharacter = Enemy;
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    // The node object is reused between runs, so everything that belongs to one run is reset here.
    // The variation bag, the deferred index and the last played variation are kept on purpose,
    // since avoiding repeats depends on them.
    bStarted = false;
    bFinishRequested = false;
    PreviousMontage.Reset();
    CancelWaitTime = 0.0f;
    StateCheckTime = 0.0f;
    ReceivedDamageResolves = 0;
    PlayingMontage.Reset();
    bCancelReady = false;
    bWaitingForCancel = false;
    bStateConfirmed = false;
    ElapsedTime = 0.0f;
    MontageEndTime = 0.0f;
    bMontagePlaying = false;

    if (!CanStartMontage())
    {
        return EBTNodeResult::Failed;
    }
    const EBTNodeResult::Type NoMontage = bSucceedIfNoMontage ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
    // This only asks whether there is something to play. The real pick is made later with bCommit
    // true, so a run that never starts does not use up a variation.
    if (!SelectMontage(false))
    {
        return NoMontage;
    }
    if (bDeferToCurrentAnimation && !TrackActiveMontageAsPrevious())
    {
        return NoMontage;
    }
    // From here on the character may be changed. Earlier returns leave this false, which makes
    // OnTaskFinishedAI skip the steps that undo those changes.
    bStarted = true;

    // Applied before any cancel wait, so the flag already holds while the previous animation plays
    // out.
    if (bCustomDefendFlagWhilePlaying)
    {
        Enemy->SetTemporaryDefendFlag(DefendFlagWhilePlaying, 0.0f, 0.0f, FGameplayTagContainer());
        Enemy->SetUseTemporaryDefendFlag(true);
    }
    if (EndMode == EPlayExternalMontageEndMode::EndOnAnimationRecovery)
    {
        Enemy->OnEventAnimationRecovery.AddUniqueDynamic(this, &UBTTPlayExternalMontageBase::OnAnimationRecovery);
    }
    else if (EndMode == EPlayExternalMontageEndMode::EndOnNotifyEventName)
    {
        Enemy->OnAnimNotifyTriggered.AddUniqueDynamic(this, &UBTTPlayExternalMontageBase::OnNotifyEventName);
    }

    // A deferring task watches the current montage instead of cutting it off, so it never waits
    // here. With no montage playing there is nothing to wait for and play starts at once.
    if (bWaitForAnimationCancel && !bDeferToCurrentAnimation && Enemy->IsAnyPlayingAnimMontage())
    {
        bWaitingForCancel = true;
        if (HasCancelMode(EAnimationCancelMode::CancelOnRecovery))
        {
            Enemy->OnEventAnimationRecovery.AddUniqueDynamic(
                this, &UBTTPlayExternalMontageBase::OnAnimationRecoveryWaitForCancelPreviousAnimation);
        }
        if (HasCancelMode(EAnimationCancelMode::CancelOnNotifyEventName))
        {
            Enemy->OnAnimNotifyTriggered.AddUniqueDynamic(
                this, &UBTTPlayExternalMontageBase::OnNotifyEventNameWaitForCancelPreviousAnimation);
        }
        // Lets the wait end with the previous animation even if none of its cancel points is
        // reached.
        if (bIsCancelOnAnimationEnd)
        {
            if (UAnimInstance* AnimInstance = GetOwnerAnimInstance())
            {
                AnimInstance->OnMontageEnded.AddUniqueDynamic(this,
                                                              &UBTTPlayExternalMontageBase::OnPreviousAnimationEnd);
            }
        }
        return EBTNodeResult::InProgress;
    }
    return StartPlay(OwnerComp, NodeMemory, OwnerController, ControlledPawn);
}

EBTNodeResult::Type UBTTPlayExternalMontageBase::StartPlay(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                           AAIController* OwnerController, APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    // The wait bindings must go before StartMontage, because a new montage can interrupt the old
    // one and its end would then reach the wait handlers.
    RemoveWaitForCancelBindings();
    // Bound only now, so damage dealt during the cancel wait does not count. It is needed for the
    // success mode as well as for the end mode.
    if (SuccessMode == EPlayExternalMontageSuccessMode::SuccessOnDamageResolveTypes ||
        EndMode == EPlayExternalMontageEndMode::EndOnDamageResult)
    {
        Enemy->OnEventDamageResult.AddUniqueDynamic(this, &UBTTPlayExternalMontageBase::OnDamageResult);
    }
    StartMontage(OwnerComp, NodeMemory, OwnerController, ControlledPawn);
    // StartMontage reports nothing back, so even a failed play returns InProgress here and is
    // resolved through the finish request.
    return EBTNodeResult::InProgress;
}

// Does nothing by default; a derived task that plays a montage overrides it.
void UBTTPlayExternalMontageBase::StartMontage(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) {}

// ---- Tick ----------------------------------------------------------------------------------------------

void UBTTPlayExternalMontageBase::FinishWithTimeout(UBehaviorTreeComponent& OwnerComp)
{
    FinishLatentTask(OwnerComp, SuccessMode == EPlayExternalMontageSuccessMode::AlwaysSuccessIncludingTimeout
                                    ? EBTNodeResult::Succeeded
                                    : EBTNodeResult::Failed);
}

void UBTTPlayExternalMontageBase::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                             AAIController* OwnerController, APawn* ControlledPawn,
                                             float DeltaSeconds)
{
    ElapsedTime += DeltaSeconds;
    // Checked before everything else and measured from ExecuteTaskAI, so Timeout also covers the
    // cancel wait and the state check.
    if (IsDurationSet(Timeout) && ElapsedTime >= Timeout)
    {
        FinishWithTimeout(OwnerComp);
        return;
    }
    if (TickWaitForCancel(OwnerComp, NodeMemory, OwnerController, ControlledPawn, DeltaSeconds))
    {
        return;
    }
    // Holds back all end checks until IsInMontageState has answered true once. A finish requested
    // meanwhile stays set and is handled afterwards.
    if (ShouldConfirmMontageState())
    {
        StateCheckTime += DeltaSeconds;
        if (!bStateConfirmed)
        {
            // Limits the check to the first tenth of each second: 0.05 gives 0 and 1.04 gives 10,
            // which both pass, while 0.5 gives 5 and is skipped. The window for giving up is
            // tested in those slots only.
            if (static_cast<int32>(StateCheckTime * 10.0f) % 10 == 0)
            {
                bStateConfirmed = IsInMontageState();
                if (!bStateConfirmed && StateCheckTime > StateConfirmWindow)
                {
                    FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
                    return;
                }
            }
            if (!bStateConfirmed)
            {
                return;
            }
        }
    }
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    // Notify states are polled at a reduced rate: 0.515 seconds gives 51, divisible by 3, and
    // polls, whereas 0.525 gives 52 and does not.
    if (!bFinishRequested && !IsEndSuppressed() && EndMode == EPlayExternalMontageEndMode::EndOnNotifyStateEventName &&
        !EndEventName.IsNone() && static_cast<int32>(ElapsedTime * 100.0f) % 3 == 0 && Enemy &&
        Enemy->HasNotifyStateEventName(EndEventName))
    {
        bFinishRequested = true;
    }
    // Backstop for a montage whose end was not otherwise reported. If it is still playing past its
    // expected end, the time stays set and the test repeats on the next tick.
    if (MontageEndTime > 0.0f && MontageEndTime <= ElapsedTime &&
        !(Enemy && Enemy->IsPlayingAnimMontage(PlayingMontage.Get())))
    {
        MontageEndTime = 0.0f;
        bFinishRequested = true;
    }
    if (!bFinishRequested)
    {
        return;
    }
    EBTNodeResult::Type Result = EBTNodeResult::Succeeded;
    if (SuccessMode == EPlayExternalMontageSuccessMode::SuccessOnDamageResolveTypes)
    {
        // Each received resolve is one bit. A resolve value of 3 sets bit 8, which matches a
        // DamageResolveTypes of 12, so the task succeeds; with no damage result the mask is 0 and
        // it fails.
        Result = (ReceivedDamageResolves & DamageResolveTypes) != 0 ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
    }
    FinishLatentTask(OwnerComp, ResolveFinishResult(Result));
}

// Returns true when the rest of this tick must be skipped, either because the wait goes on or
// because the task was finished here. False means there was no wait or play has just started, and
// TickTaskAI carries on.
bool UBTTPlayExternalMontageBase::TickWaitForCancel(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                    AAIController* OwnerController, APawn* ControlledPawn,
                                                    float DeltaSeconds)
{
    if (!bWaitingForCancel)
    {
        return false;
    }
    CancelWaitTime += DeltaSeconds;
    // Counts only the wait, independently of the overall Timeout.
    if (IsDurationSet(AnimationCancelTimeout) && CancelWaitTime >= AnimationCancelTimeout)
    {
        FinishWithTimeout(OwnerComp);
        return true;
    }
    if (static_cast<int32>(ElapsedTime * 100.0f) % 3 != 0)
    {
        return true;
    }
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    // The delegate handlers may already have set this between ticks; polling is needed only if
    // they have not.
    if (!bCancelReady)
    {
        if (HasCancelMode(EAnimationCancelMode::CancelAnyTime))
        {
            bCancelReady = true;
        }
        else
        {
            if (HasCancelMode(EAnimationCancelMode::CancelOnNotify) && Enemy &&
                Enemy->GetActiveNotifyState<UNotifyAnimationCancel>())
            {
                bCancelReady = true;
                // Cleared before StartPlay so that the next tick does not take the task for still
                // waiting and start it a second time.
                bWaitingForCancel = false;
                if (StartPlay(OwnerComp, NodeMemory, OwnerController, ControlledPawn) == EBTNodeResult::Failed)
                {
                    FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
                    return true;
                }
                return false;
            }
            if (HasCancelMode(EAnimationCancelMode::CancelOnNotifyStateEventName) && !CancelEventName.IsNone() &&
                Enemy && Enemy->HasNotifyStateEventName(CancelEventName))
            {
                bCancelReady = true;
            }
        }
        if (!bCancelReady)
        {
            return true;
        }
    }
    bWaitingForCancel = false;
    if (StartPlay(OwnerComp, NodeMemory, OwnerController, ControlledPawn) == EBTNodeResult::Failed)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return true;
    }
    return false;
}

// ---- Handlers ------------------------------------------------------------------------------------------

void UBTTPlayExternalMontageBase::OnAnimationRecovery()
{
    // The binding is made before the cancel wait, so IsEndSuppressed is asked on each event rather
    // than once at binding.
    if (!IsEndSuppressed() && EndMode == EPlayExternalMontageEndMode::EndOnAnimationRecovery)
    {
        bFinishRequested = true;
    }
}

void UBTTPlayExternalMontageBase::OnAnimationRecoveryWaitForCancelPreviousAnimation()
{
    bCancelReady = true;
}

void UBTTPlayExternalMontageBase::OnDamageResult(const DamageResult& Result)
{
    // The bit is recorded even while ending is suppressed, since the success mode reads it later.
    // Masking with 31 keeps the shift within the 32 bits.
    ReceivedDamageResolves |= 1u << (static_cast<uint32>(Result.Resolve) & 31u);
    if (!IsEndSuppressed() && EndMode == EPlayExternalMontageEndMode::EndOnDamageResult)
    {
        bFinishRequested = true;
    }
}

void UBTTPlayExternalMontageBase::OnNotifyEventName(UAnimNotify* Notify)
{
    // The delegate delivers other kinds of notify too; the cast drops those that carry no event
    // name.
    const UNotifyEventName* Named = Cast<UNotifyEventName>(Notify);
    if (Named && !IsEndSuppressed() && Named->GetEventName() == EndEventName)
    {
        bFinishRequested = true;
    }
}

void UBTTPlayExternalMontageBase::OnNotifyEventNameWaitForCancelPreviousAnimation(UAnimNotify* Notify)
{
    if (const UNotifyEventName* Named = Cast<UNotifyEventName>(Notify))
    {
        bCancelReady = Named->GetEventName() == CancelEventName;
    }
}

void UBTTPlayExternalMontageBase::OnPreviousAnimationEnd(UAnimMontage*, bool)
{
    bCancelReady = true;
}

void UBTTPlayExternalMontageBase::OnPreviousMontageEnded(UAnimMontage* Montage, bool)
{
    // The anim instance reports the end of any montage, so only the tracked one may finish the
    // task.
    if (Montage && Montage == PreviousMontage.Get())
    {
        bFinishRequested = true;
    }
}

// ---- Clean-up ------------------------------------------------------------------------------------------

void UBTTPlayExternalMontageBase::RemoveWaitForCancelBindings()
{
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy)
    {
        return;
    }
    Enemy->OnEventAnimationRecovery.RemoveDynamic(
        this, &UBTTPlayExternalMontageBase::OnAnimationRecoveryWaitForCancelPreviousAnimation);
    Enemy->OnAnimNotifyTriggered.RemoveDynamic(
        this, &UBTTPlayExternalMontageBase::OnNotifyEventNameWaitForCancelPreviousAnimation);
    if (UAnimInstance* AnimInstance = GetOwnerAnimInstance())
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &UBTTPlayExternalMontageBase::OnPreviousAnimationEnd);
    }
}

void UBTTPlayExternalMontageBase::RemoveEndBindings()
{
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy)
    {
        return;
    }
    Enemy->OnAnimNotifyTriggered.RemoveDynamic(this, &UBTTPlayExternalMontageBase::OnNotifyEventName);
    Enemy->OnEventAnimationRecovery.RemoveDynamic(this, &UBTTPlayExternalMontageBase::OnAnimationRecovery);
    Enemy->OnEventDamageResult.RemoveDynamic(this, &UBTTPlayExternalMontageBase::OnDamageResult);
}

// Single place where a run is undone. Bindings are removed whether or not the run got going, while
// the character changes are reverted only if bStarted was set.
void UBTTPlayExternalMontageBase::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                   AAIController* OwnerController, APawn* ControlledPawn,
                                                   EBTNodeResult::Type TaskResult)
{
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (Enemy)
    {
        RemoveWaitForCancelBindings();
        // Unbound before StopAnimMontage below, so stopping the montage cannot call back into
        // these handlers.
        StopTrackingPreviousMontage();
        RemoveEndBindings();
        if (bStarted)
        {
            if (bCustomDefendFlagWhilePlaying)
            {
                Enemy->SetUseTemporaryDefendFlag(false);
                // The stored flag is reset only if the character no longer reports it in use after
                // this task's release.
                if (!Enemy->IsUsingTemporaryDefendFlag())
                {
                    Enemy->ResetTemporaryDefendFlag();
                }
            }
            if (bStopAnimationOnExit && bMontagePlaying && PlayingMontage.IsValid())
            {
                Enemy->StopAnimMontage(PlayingMontage.Get());
            }
            // The stop command is sent if this task started a montage or the character is in the
            // montage state, which covers a montage that failed to start.
            if (ShouldConfirmMontageState() && (bMontagePlaying || IsInMontageState()))
            {
                Enemy->OnExecuteCommand.Broadcast(NewObject<UCommandStopExternalMontage>(this));
            }
        }
    }
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}
