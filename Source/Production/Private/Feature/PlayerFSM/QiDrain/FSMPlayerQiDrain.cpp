/*
 * Drives a drain attack in two phases: the player rushes to a target, then both play a paired
 * animation during which the hit lands. OnStateBegin picks the target and plans the time limit,
 * OnStateUpdate runs either the rush or the turn toward a follow-up target, and animation notifies
 * trigger the hit and the chaining. Abort is the common way out, for failures as well as for a
 * finished pair: it releases the target, forgets it and signals the end. Player events stay bound
 * from initialisation to shutdown, the pair handlers for one pairing. The air variant swaps the
 * montage, and two transitions guard the entry and the chain into the next drain.
 */
#include "Feature/PlayerFSM/QiDrain/FSMPlayerQiDrain.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyMontageRecords.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Player/Notify/NotifyQiDrain.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Skill/PlayerSkillAnalytics.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY(LogPlayerQiDrain);

IMPLEMENT_CLASS(UFSMPlayerQiDrain, "/Script/Production")
{
    // Edit marks the tuning values set on the asset; Runtime marks values that blueprints may read
    // but not write and that are not saved.
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient;
    REFLECT_PROPERTY(Class, RushSpeed, Edit);
    REFLECT_PROPERTY(Class, RushSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, RushTimeout, Edit);
    REFLECT_PROPERTY(Class, RushTimeoutScale, Edit);
    REFLECT_PROPERTY(Class, RushTimeoutPadding, Edit);
    REFLECT_PROPERTY(Class, StuckProgressRatio, Edit);
    REFLECT_PROPERTY(Class, StuckCancelTime, Edit);
    REFLECT_PROPERTY(Class, RushingTargetSpeedDilation, Edit);
    REFLECT_PROPERTY(Class, AimTargetMaxDistance, Edit);
    REFLECT_PROPERTY(Class, AimTargetMaxAngle, Edit);
    REFLECT_PROPERTY(Class, EnemyTraceCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, BreakableActorTraceCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, ObstacleCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, FearingAreaOverlapChannels, Edit);
    REFLECT_PROPERTY(Class, QiDrainInput, Edit);
    REFLECT_PROPERTY(Class, CommandWaitForExecution, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CommandFearQiDrain, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Player, Runtime);
    REFLECT_PROPERTY(Class, TargetCharacterAI, Runtime);
    REFLECT_PROPERTY(Class, LastLockTarget, Runtime);
    // The two input handlers are bound by name through BindUFunction, so these reflected names
    // must match the strings in BindPlayerEvents.
    REFLECT_FUNCTION(Class, OnInputHoldPerformed, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnInputHoldFinished, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnNotifyQiDrainAttackEvent, {"HitTags"});
    REFLECT_FUNCTION(Class, OnNotifyQiDrainChainEvent, {});
    REFLECT_FUNCTION(Class, OnAnimNotifyStateAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnAnimNotifyStateRemove, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnPlayerPairAnimationEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnTargetPairAnimationEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnPlayerPairAnimationFinished, {"Actor"});
}

IMPLEMENT_CLASS(UFSMPlayerAirQiDrain, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerInputQiDrain, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerQiDrainChainTransition, "/Script/Production") {}

// ---- Stuck detector -----------------------------------------------------------------------------

void UFSMPlayerQiDrain::FStuckDetector::Configure(float InProgressRatio, float InCancelTime)
{
    ProgressRatio = InProgressRatio;
    CancelTime = InCancelTime;
}

// Clears time and count together, since Sample needs both to reach their limits before it reports
// a stuck rush.
void UFSMPlayerQiDrain::FStuckDetector::Reset()
{
    MissTime = 0.0f;
    MissCount = 0;
}

// Compares the step asked for with the step made and returns true after enough consecutive misses.
// Both limits must be met: a long frame adds much time but a single miss, and many short frames
// add misses but little time.
bool UFSMPlayerQiDrain::FStuckDetector::Sample(const FVector& Expected, const FVector& Actual,
                                               float DeltaSeconds)
{
    const double ExpectedLength = Expected.Size();
    // A step shorter than StuckMinExpectedStep proves nothing either way. It neither clears nor
    // adds misses, and the return below still judges those gathered so far.
    if (ExpectedLength >= StuckMinExpectedStep)
    {
        // Measures the movement along the wanted direction, so sliding along a wall earns little.
        // For an expected step of (10, 0, 0) and an actual one of (2, 9, 0) the progress is 2;
        // with a ratio of 0.5 it would need 5, so this is a miss.
        const double Progress = FVector::DotProduct(Actual, Expected / ExpectedLength);
        if (Progress >= ProgressRatio * ExpectedLength)
        {
            Reset();
        }
        else
        {
            ++MissCount;
            MissTime += DeltaSeconds;
        }
    }
    return MissCount >= MinMissCount && MissTime >= CancelTime;
}

// ---- Planning -----------------------------------------------------------------------------------

float UFSMPlayerQiDrain::PlanRushTime(float Distance, float Speed, float Cap, const UCurveFloat* Curve)
{
    if (Distance <= 0.0f)
    {
        return 0.0f;
    }
    if (Speed <= 0.0f || Cap <= 0.0f)
    {
        // Without speed the distance cannot be covered, so the whole cap is returned, raised to
        // zero if it was negative.
        return FMath::Max(Cap, 0.0f);
    }
    // Steps are counted, not summed, so that the time stays an exact multiple of the step.
    constexpr double Tolerance = 1.0e-4;
    // Adds up the distance covered in fixed steps until it reaches Distance. With a step of 0.02
    // s, a speed of 1000 and no curve, each step covers 20 units, so a distance of 50 is reached
    // after three steps and the result is 0.06 s, provided the cap is larger.
    double Covered = 0.0;
    for (int32 Step = 0;; ++Step)
    {
        const double Time = Step * static_cast<double>(RushPlanStep);
        // Tested first, so the result does not exceed Cap. It also ends the loop when the curve
        // stays at zero and the distance is never reached.
        if (Time >= Cap)
        {
            return Cap;
        }
        // The tolerance absorbs rounding in the sum; otherwise a distance that is an exact number
        // of steps could cost one step more.
        if (Covered >= Distance - Tolerance)
        {
            return static_cast<float>(Time);
        }
        // Negative curve values count as standing still, so the planned distance does not shrink.
        const double Multiplier =
            Curve ? FMath::Max(Curve->GetFloatValue(static_cast<float>(Time)), 0.0f) : 1.0;
        Covered += Multiplier * Speed * RushPlanStep;
    }
}

// Without a curve the multiplier is 1, which gives a rush at constant RushSpeed and agrees with
// PlanRushTime.
float UFSMPlayerQiDrain::CurveAt(float Time) const
{
    return RushSpeedCurve ? RushSpeedCurve->GetFloatValue(Time) : 1.0f;
}

// ---- Lifecycle ----------------------------------------------------------------------------------

UFSMPlayerQiDrain::UFSMPlayerQiDrain()
{
    StateType = EFSMPlayerStateType::QiDrain;
}

// OnStateBegin gets its montage through this method, so a variant of the drain can replace the
// montage without repeating the start sequence.
UAnimMontage* UFSMPlayerQiDrain::GetQiDrainMontage() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    return Owner ? Owner->GetQiDrainAttackMontage() : nullptr;
}

// Touches run-time values alone; the tuning properties and the event subscriptions keep theirs.
void UFSMPlayerQiDrain::ResetRunTimeFields()
{
    TargetCharacterAI.Reset();
    LastLockTarget.Reset();
    FollowUpTarget.Reset();
    PlayerPairMontage.Reset();
    TargetPairMontage.Reset();
    ChosenDirection = EQiDrainDirection::Forward;
    bOverrideKnockback = false;
    OverriddenKnockbackLevel = EKnockbackLevel::None;
    bSavedBurningDrainPaused = false;
    bHoldsBurningDrainPause = false;
    bHadLockTarget = false;
    bHoldingInput = false;
    bChainRequested = false;
    bAttackPending = false;
    bPairStarted = false;
    bRushing = false;
    RushElapsed = 0.0f;
    StopDistance = 0.0f;
    PlannedRushTime = 0.0f;
    RushTimeLimit = 0.0f;
    Stuck = FStuckDetector();
    SavedTargetPlayRate = 1.0f;
    Turn = FTurnRoutine();
}

void UFSMPlayerQiDrain::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // OnStateBegin starts the montage by hand, after a target has been found and slowed down.
    bStartAnimationOnStart = false;
    bStopMontageOnExitState = true;
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    Player = Owner;
    if (!Owner)
    {
        return;
    }
    ResetRunTimeFields();
    BindPlayerEvents(*Owner);
    // A command set up on the asset is kept as it is. Only one created here gets initialised, with
    // the pairing setting on.
    if (!CommandWaitForExecution)
    {
        CommandWaitForExecution = NewObject<UCommandWaitForExecution>(this);
        UCommandWaitForExecution::WaitSettings Settings;
        Settings.bIsPairing = true;
        CommandWaitForExecution->Initialize(Owner, Settings);
    }
}

void UFSMPlayerQiDrain::BindPlayerEvents(ACharacterPlayerBase& Owner)
{
    // Clears earlier subscriptions first. AddUObject and the input subscriptions do not check for
    // duplicates as AddUniqueDynamic does, and their old handles would be overwritten below.
    UnbindPlayerEvents();
    BoundPlayer = &Owner;
    Owner.OnAnimNotifyStateAdded.AddUniqueDynamic(this, &UFSMPlayerQiDrain::OnAnimNotifyStateAdded);
    Owner.OnAnimNotifyStateRemoved.AddUniqueDynamic(this, &UFSMPlayerQiDrain::OnAnimNotifyStateRemove);
    QiDrainAttackHandle =
        Owner.OnNotifyQiDrainAttack.AddUObject(this, &UFSMPlayerQiDrain::OnNotifyQiDrainAttackEvent);
    Owner.OnNotifyQiDrainChainEvent.AddUniqueDynamic(this, &UFSMPlayerQiDrain::OnNotifyQiDrainChainEvent);
    InputActionDelegate Performed;
    Performed.BindUFunction(this, FName(TEXT("OnInputHoldPerformed")));
    HoldTriggeredHandle =
        Owner.SubscribeToAction(EPlayerInputAction::QiDrain, ETriggerEvent::Triggered, Performed);
    // Completed and Canceled share one handler: however the hold ends, bHoldingInput has to drop,
    // or CanChain would go on seeing a held button.
    InputActionDelegate Finished;
    Finished.BindUFunction(this, FName(TEXT("OnInputHoldFinished")));
    HoldCompletedHandle =
        Owner.SubscribeToAction(EPlayerInputAction::QiDrain, ETriggerEvent::Completed, Finished);
    HoldCanceledHandle =
        Owner.SubscribeToAction(EPlayerInputAction::QiDrain, ETriggerEvent::Canceled, Finished);
}

void UFSMPlayerQiDrain::UnbindPlayerEvents()
{
    ACharacterPlayerBase* Owner = BoundPlayer.Get();
    // Forgotten before the handlers are removed. With no player bound, as on the first call from
    // BindPlayerEvents, the method just clears the handles.
    BoundPlayer.Reset();
    if (Owner)
    {
        Owner->OnAnimNotifyStateAdded.RemoveDynamic(this, &UFSMPlayerQiDrain::OnAnimNotifyStateAdded);
        Owner->OnAnimNotifyStateRemoved.RemoveDynamic(this, &UFSMPlayerQiDrain::OnAnimNotifyStateRemove);
        Owner->OnNotifyQiDrainAttack.Remove(QiDrainAttackHandle);
        Owner->OnNotifyQiDrainChainEvent.RemoveDynamic(this, &UFSMPlayerQiDrain::OnNotifyQiDrainChainEvent);
        Owner->UnsubscribeFromAction(HoldTriggeredHandle);
        Owner->UnsubscribeFromAction(HoldCompletedHandle);
        Owner->UnsubscribeFromAction(HoldCanceledHandle);
    }
    QiDrainAttackHandle.Reset();
    HoldTriggeredHandle = FInputHandlerId();
    HoldCompletedHandle = FInputHandlerId();
    HoldCanceledHandle = FInputHandlerId();
}

void UFSMPlayerQiDrain::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        // Signals the end at once, so that the machine can leave a state that has nothing to do.
        NotifyAnimationEnded();
        return;
    }
    UQiDrainTrackComponent* Track = Owner->QiDrainTrackComponent;
    // Coming straight from another drain state means this one is chained. It then searches anew in
    // the relaxed mode, the same search CanChain used to allow the chain; a first drain takes the
    // target the track component already holds.
    const bool bChained = Owner->GetPreviousStateType() == EFSMPlayerStateType::QiDrain;
    ACharacterAIBase* Target = bChained ? Owner->FindQiDrainTarget(UQiDrainTrackComponent::RelaxedSearchMode)
                               : Track  ? Track->GetQiDrainTarget()
                                        : nullptr;
    // Also drops the target when there is no track component. Past the null check below, Track is
    // therefore valid, which the GetRushStopDistance call relies on.
    if (Target && (!Track || !Track->IsRushPathClear(Target)))
    {
        UE_LOG(LogPlayerQiDrain, Log, TEXT("%s: the rush path to %s is blocked"), *Owner->GetName(),
               *Target->GetName());
        Target = nullptr;
    }
    TargetCharacterAI = Target;
    if (!Target)
    {
        UE_LOG(LogPlayerQiDrain, Log, TEXT("%s: no qi-drain target"), *Owner->GetName());
        NotifyAnimationEnded();
        return;
    }
    bRushing = true;
    RushElapsed = 0.0f;
    StopDistance = Track->GetRushStopDistance(Target);
    // The rush ends at StopDistance, so just the rest has to be travelled: 500 units apart with a
    // stop at 150 leaves 350. A player already inside the stop distance gets 0, and the first
    // RushStep moves on to the pairing.
    const float Gap = FMath::Max(
        static_cast<float>(FVector::Dist2D(Owner->GetActorLocation(), Target->GetActorLocation())) -
            StopDistance,
        0.0f);
    PlannedRushTime = PlanRushTime(Gap, RushSpeed, RushTimeout, RushSpeedCurve);
    // Gives the plan some slack without exceeding RushTimeout. With a scale of 1.5, a padding of
    // 0.2 and a timeout of 1.0, a plan of 0.4 s yields a limit of 0.8 s, while a plan of 0.8 s
    // would yield 1.4 s and is cut to 1.0 s.
    RushTimeLimit = FMath::Min(PlannedRushTime * RushTimeoutScale + RushTimeoutPadding, RushTimeout);
    Stuck.Configure(StuckProgressRatio, StuckCancelTime);
    Stuck.Reset();
    // A target that plays nothing reads as rate 0: it gets the normal rate back, not a freeze.
    const float TargetRate = Target->GetAnimationPlayRate();
    SavedTargetPlayRate = TargetRate > 0.0f ? TargetRate : 1.0f;
    // The slow-down and the drained mark belong together; ReleaseTarget undoes both, from Abort or
    // from OnStateEnd.
    Target->SetAnimationPlayRate(RushingTargetSpeedDilation);
    Target->SetIsGettingQiDrained(true);
    Owner->ForceLookAtActor(Target);
    UAnimMontage* Montage = GetQiDrainMontage();
    if (!Montage)
    {
        // The target has already been slowed and marked here, so a bare NotifyAnimationEnded would
        // not do: Abort releases it first.
        Abort(TEXT("the player has no qi-drain montage"));
        return;
    }
    AnimMontage = Montage;
    PlayAnimMontage(Montage);
    Owner->ActivateCombatMode();
    bSavedBurningDrainPaused = Owner->bIsBurningDrainPaused;
    // Tells OnStateEnd that the saved value is valid. An entry that returned before this point
    // must not write an old value over the player's flag.
    bHoldsBurningDrainPause = true;
    Owner->bIsBurningDrainPaused = true;
    bHadLockTarget = false;
    // Remembered for RestoreLockOn, because the pairing switches the lock off.
    LastLockTarget = Cast<ACharacterBase>(Owner->GetLockTargetActor());
    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(Owner);
    if (WitchTime && WitchTime->IsWitchTimeActive())
    {
        WitchTime->EndWitchTime();
    }
    ApplyPlayerRow(*Owner);
    UE_LOG(LogPlayerQiDrain, Log, TEXT("%s: rushes to %s (%.2f s planned, %.2f s limit, stop at %.0f)"),
           *Owner->GetName(), *Target->GetName(), PlannedRushTime, RushTimeLimit, StopDistance);
}

// Values from the player's data row replace the aim limits set on the asset; without a row those
// stay in force. ChoosePairAnimation uses them to look for the follow-up target.
void UFSMPlayerQiDrain::ApplyPlayerRow(const ACharacterPlayerBase& Owner)
{
    if (const PlayerDataTable* Row = Owner.FindPlayerDataRow())
    {
        AimTargetMaxDistance = Row->QiDrainAimTargetMaxDistance;
        AimTargetMaxAngle = Row->QiDrainAimTargetMaxAngle;
    }
}

void UFSMPlayerQiDrain::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterAIBase* Target = TargetCharacterAI.Get();
    if (!Target)
    {
        // The target is gone, either destroyed or let go by Abort. The check avoids signalling the
        // end again on every further update.
        if (!IsAnimationEnded())
        {
            NotifyAnimationEnded();
        }
        return;
    }
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    if (bRushing)
    {
        RushStep(*Owner, *Target, DeltaSeconds);
        return;
    }
    TurnStep(*Owner, DeltaSeconds);
}

void UFSMPlayerQiDrain::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Owner = Player.Get();
    if (Owner && bHoldsBurningDrainPause)
    {
        Owner->bIsBurningDrainPaused = bSavedBurningDrainPaused;
    }
    bHoldsBurningDrainPause = false;
    // After Abort the target is already empty and was released there. This covers a state that is
    // left from outside in mid-drain.
    if (ACharacterAIBase* Target = TargetCharacterAI.Get())
    {
        ReleaseTarget(*Target);
    }
    // Does nothing unless a pairing began and the lock has not been dealt with yet.
    RestoreLockOn();
    UnbindPairAnimationHandlers();
}

void UFSMPlayerQiDrain::OnStateShutdown_Implementation()
{
    // Player events are removed here and not in OnStateEnd, so bHoldingInput follows the button
    // between drains as well.
    UnbindPlayerEvents();
    UnbindPairAnimationHandlers();
    TargetCharacterAI.Reset();
    Super::OnStateShutdown_Implementation();
}

// ---- Rush ---------------------------------------------------------------------------------------

void UFSMPlayerQiDrain::RushStep(ACharacterPlayerBase& Owner, ACharacterAIBase& Target, float DeltaSeconds)
{
    // Counts time at the player's own dilation, which also sets the position on the speed curve:
    // at a dilation of 0.5, a DeltaSeconds of 0.02 adds 0.01.
    RushElapsed += DeltaSeconds * Owner.CustomTimeDilation;
    if (RushElapsed > RushTimeLimit)
    {
        Abort(TEXT("the rush timed out"));
        return;
    }
    // Uses the same flat distance and StopDistance as the plan in OnStateBegin, so a difference in
    // height does not delay the arrival.
    if (FVector::Dist2D(Owner.GetActorLocation(), Target.GetActorLocation()) <= StopDistance)
    {
        // Cleared first, so later updates go to TurnStep and CanChain no longer refuses because of
        // the rush.
        bRushing = false;
        StartPairAnimation(Owner, Target);
        return;
    }
    if (Target.IsPushing())
    {
        Target.DeactivatePushBack(true);
    }
    const FVector Start = Owner.GetActorLocation();
    FVector Velocity =
        (Target.GetActorLocation() - Start).GetSafeNormal() * (RushSpeed * CurveAt(RushElapsed));
    const UCharacterMovementComponent* Movement = Owner.GetCharacterMovement();
    if (Movement && Movement->IsMovingOnGround())
    {
        // On the ground the vertical part is dropped after normalising, so height costs some
        // speed: a direction of (0.8, 0, 0.6) at 1000 moves 800 along the floor. Off the ground Z
        // is kept, and the rush closes the height as well.
        Velocity.Z = 0.0;
    }
    Owner.AddMoveSmooth(Velocity, DeltaSeconds);
    Owner.ForceLookAtActor(&Target);
    // Start was read before the move, so the difference is what the player really travelled in
    // this step.
    const bool bStuck = Stuck.Sample(Velocity * DeltaSeconds, Owner.GetActorLocation() - Start, DeltaSeconds);
    // A player who stops moving because the target has been reached is not stuck; the next
    // RushStep sees the arrival and starts the pairing.
    if (bStuck && FVector::Dist2D(Owner.GetActorLocation(), Target.GetActorLocation()) > StopDistance)
    {
        Abort(TEXT("the rush got stuck"));
    }
}

// The order matters. The target is released while it is still known and forgotten before the end
// is signalled, because listeners to that signal may leave this state or enter the next drain at
// once. Without a target it still signals the end.
void UFSMPlayerQiDrain::Abort(const TCHAR* Reason)
{
    bRushing = false;
    ACharacterAIBase* Target = TargetCharacterAI.Get();
    if (Target)
    {
        ReleaseTarget(*Target);
    }
    TargetCharacterAI.Reset();
    const ACharacterPlayerBase* Owner = Player.Get();
    UE_LOG(LogPlayerQiDrain, Log, TEXT("%s: the qi drain ends: %s"),
           Owner ? *Owner->GetName() : TEXT("player"), Reason);
    NotifyAnimationEnded();
}

void UFSMPlayerQiDrain::ReleaseTarget(ACharacterAIBase& Target) const
{
    Target.SetAnimationPlayRate(SavedTargetPlayRate);
    Target.SetIsGettingQiDrained(false);
}

void UFSMPlayerQiDrain::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    // The rush montage ending as the pairing takes over must not finish the drain. RestoreLockOn
    // clears bPairStarted when the target's montage ends, so the second test covers the rest of
    // the player's pair montage.
    if (bPairStarted || PlayerPairMontage.IsValid())
    {
        return;
    }
    Super::OnAnimationEnded(Montage, bInterrupted);
}

// ---- Pair animation -----------------------------------------------------------------------------

void UFSMPlayerQiDrain::StartPairAnimation(ACharacterPlayerBase& Owner, ACharacterAIBase& Target)
{
    QiDrainPairChoice Choice;
    if (!ChoosePairAnimation(Owner, Target, Choice))
    {
        Abort(TEXT("no pair animation with both montages"));
        return;
    }
    // Gives the target its own rate back before the pair montage plays, so the two sides do not
    // run at different speeds because of the rush. The drained mark stays until ReleaseTarget.
    Target.SetAnimationPlayRate(SavedTargetPlayRate);
    Target.AddQiDrainCount();
    // Set before the command is sent, since the same command object serves each drain and would
    // otherwise carry the previous variant.
    CommandWaitForExecution->PairAnimationVariant = Choice.bUseHurtOrDeadAnimation ? 1 : 0;
    Target.SendWaitForExecutionCommand(CommandWaitForExecution);
    // Must be read before the lock is dropped in the next step, or it would come out false every
    // time.
    bHadLockTarget = Owner.GetLockTargetActor() != nullptr;
    Owner.DeactivateLockTarget();
    // Set before the pair is played, so that OnAnimationEnded already ignores a rush montage that
    // is cut off inside that call.
    bPairStarted = true;
    Owner.OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::QiDrainSuccess);
    PairAnimParams Params;
    Params.SelfMontage = Choice.AnimMontage;
    Params.TargetMontage = Choice.PairMontage;
    Params.StartLocation = EPairAnimLocationPolicy::Default;
    Params.OverrideStartLocation = FVector::ZeroVector;
    Params.WallCheckChannels = {ECC_WorldStatic};
    Params.WallCheckRadius = PairWallCheckRadius;
    Params.WallFallbackKey = FName(PairWallFallbackKey);
    Params.bIsGrabAttack = true;
    Owner.PlayPairingAnimation(&Target, Params);
    // Arms one hit for this pairing; OnNotifyQiDrainAttackEvent uses it up.
    bAttackPending = true;
    PlayerPairMontage = Choice.AnimMontage;
    TargetPairMontage = Choice.PairMontage;
    BindPairAnimationHandlers(Owner, Target);
    UE_LOG(LogPlayerQiDrain, Log, TEXT("%s: drains %s (%s, %s)"), *Owner.GetName(), *Target.GetName(),
           *Choice.AnimMontage->GetName(),
           ChosenDirection == EQiDrainDirection::Backward ? TEXT("backward") : TEXT("forward"));
    SendPlayerSkillAction(GameAnalyticsNames::QiDrain, -1);
}

bool UFSMPlayerQiDrain::ChoosePairAnimation(ACharacterPlayerBase& Owner, ACharacterAIBase& Target,
                                            QiDrainPairChoice& OutChoice)
{
    // Merges both channel lists without duplicates, so that one search finds enemies and breakable
    // actors alike.
    TArray<ECollisionChannel> Channels = EnemyTraceCollisionChannels;
    for (const ECollisionChannel Channel : BreakableActorTraceCollisionChannels)
    {
        Channels.AddUnique(Channel);
    }
    bool bBehind = false;
    AActor* FollowUp = FindQiDrainFollowUpTarget(&Owner, &Target, Channels, AimTargetMaxDistance,
                                                 AimTargetMaxAngle, bBehind);
    FollowUpTarget = FollowUp;
    // A follow-up target behind asks for the backward drain; one in front, or none at all, gives
    // the forward one.
    const EQiDrainDirection Requested =
        FollowUp && bBehind ? EQiDrainDirection::Backward : EQiDrainDirection::Forward;
    ChosenDirection = Requested;
    bOverrideKnockback = false;
    OverriddenKnockbackLevel = EKnockbackLevel::None;

    float Factor = -1.0f;
    Target.TryGetQiDrainDamageOverride(Factor);
    // A trial calculation to find out whether the hit would call for a finishing tag. The
    // knockback override is not known until a pair has been chosen, so none is passed; the real
    // damage is worked out again when the hit lands.
    const DamageProperty Damage =
        Owner.GetQiDrainDamageProperty(Requested == EQiDrainDirection::Backward, false, EKnockbackLevel::None,
                                       Factor, FGameplayTagContainer());
    // The finishing tag of a lethal hit, then the tags of the filter volumes the player stands in.
    FGameplayTagContainer FilterTags;
    const FGameplayTag FinishTag =
        Target.GetQiDrainFinishFilterTag(Damage, Owner.GetCurrentCombatRoomController());
    if (FinishTag.IsValid())
    {
        FilterTags.AddTag(FinishTag);
    }
    FilterTags.AppendTags(Owner.GetQiDrainFilterTags());

    const bool bChosen =
        Target.ChooseQiDrainPairAnimation(Requested, FilterTags, FollowUp != nullptr, OutChoice);
    // Honoured even when no pair was chosen, which is why it comes before the check of bChosen.
    if (OutChoice.bDropFollowUpTarget)
    {
        FollowUpTarget.Reset();
    }
    if (!bChosen)
    {
        return false;
    }
    // The target may settle on another direction than the one requested. The damage and the turn
    // offset follow the direction stored here.
    ChosenDirection = OutChoice.Direction;
    bOverrideKnockback = OutChoice.bOverrideKnockback;
    OverriddenKnockbackLevel = OutChoice.OverriddenKnockbackLevel;
    // A choice that lacks either montage counts as a failure, and StartPairAnimation aborts on it.
    // The montage names can be logged there for the same reason.
    return OutChoice.AnimMontage && OutChoice.PairMontage;
}

void UFSMPlayerQiDrain::BindPairAnimationHandlers(ACharacterPlayerBase& Owner, ACharacterAIBase& Target)
{
    // Drops the handlers of an earlier pairing first, so none stays behind on another target's
    // anim instance.
    UnbindPairAnimationHandlers();
    if (UAnimInstance* TargetAnim = Target.GetMesh() ? Target.GetMesh()->GetAnimInstance() : nullptr)
    {
        TargetAnim->OnMontageEnded.AddUniqueDynamic(this, &UFSMPlayerQiDrain::OnTargetPairAnimationEnd);
        // The anim instance itself is remembered, because the mesh may hold a different one by the
        // time the handlers are removed.
        BoundTargetAnimInstance = TargetAnim;
    }
    if (UAnimInstance* PlayerAnim = Owner.GetMesh() ? Owner.GetMesh()->GetAnimInstance() : nullptr)
    {
        PlayerAnim->OnMontageEnded.AddUniqueDynamic(this, &UFSMPlayerQiDrain::OnPlayerPairAnimationEnd);
        BoundPlayerAnimInstance = PlayerAnim;
    }
    if (FOnFinishPairAnimation* Finished = Owner.GetPairAnimationFinishDelegate())
    {
        Finished->AddUniqueDynamic(this, &UFSMPlayerQiDrain::OnPlayerPairAnimationFinished);
    }
    BoundPairPlayer = &Owner;
    AnimationCancelHandle =
        Owner.OnAnimationCancelWindowChanged.AddUObject(this, &UFSMPlayerQiDrain::OnAnimationCancelWindow);
}

// Called from several ends of the drain. The references are cleared at the bottom, so a repeated
// call finds nothing to remove.
void UFSMPlayerQiDrain::UnbindPairAnimationHandlers()
{
    if (UAnimInstance* TargetAnim = BoundTargetAnimInstance.Get())
    {
        TargetAnim->OnMontageEnded.RemoveDynamic(this, &UFSMPlayerQiDrain::OnTargetPairAnimationEnd);
    }
    if (UAnimInstance* PlayerAnim = BoundPlayerAnimInstance.Get())
    {
        PlayerAnim->OnMontageEnded.RemoveDynamic(this, &UFSMPlayerQiDrain::OnPlayerPairAnimationEnd);
    }
    if (ACharacterPlayerBase* Owner = BoundPairPlayer.Get())
    {
        if (FOnFinishPairAnimation* Finished = Owner->GetPairAnimationFinishDelegate())
        {
            Finished->RemoveDynamic(this, &UFSMPlayerQiDrain::OnPlayerPairAnimationFinished);
        }
        Owner->OnAnimationCancelWindowChanged.Remove(AnimationCancelHandle);
    }
    BoundTargetAnimInstance.Reset();
    BoundPlayerAnimInstance.Reset();
    BoundPairPlayer.Reset();
    AnimationCancelHandle.Reset();
}

void UFSMPlayerQiDrain::OnAnimationCancelWindow(bool bOpen)
{
    ACharacterPlayerBase* Owner = Player.Get();
    // Just the opening of the window matters, and just while a target is still being drained.
    if (!bOpen || !IsActive() || !Owner || !TargetCharacterAI.IsValid())
    {
        return;
    }
    // Ends the pairing only: the montages play on, the pair's finish ends the drain.
    Owner->StopPairAnimation(false);
}

void UFSMPlayerQiDrain::OnPlayerPairAnimationEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    // The anim instance reports the end of each montage it plays, so the comparison keeps other
    // montages from ending the drain.
    if (IsActive() && Montage && Montage == PlayerPairMontage.Get())
    {
        Abort(TEXT("the player's pair montage ended"));
    }
}

void UFSMPlayerQiDrain::OnPlayerPairAnimationFinished(ACharacterBase* Actor)
{
    // Once Abort has cleared the target this no longer matches, so a finish that comes after the
    // montage's end does not abort again.
    if (IsActive() && Actor && Actor == TargetCharacterAI.Get())
    {
        Abort(TEXT("the pair animation finished"));
    }
}

void UFSMPlayerQiDrain::OnTargetPairAnimationEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    if (IsActive() && Montage && Montage == TargetPairMontage.Get())
    {
        // The target's side may end earlier than the player's. That gives the lock back but leaves
        // the drain running.
        RestoreLockOn();
    }
}

// Gives back the lock that StartPairAnimation removed, once per pairing. A lock taken in the
// meantime wins; next comes the earlier target if it is alive; otherwise, if a lock was held and
// the setting allows it, a new target is looked for.
void UFSMPlayerQiDrain::RestoreLockOn()
{
    if (!bPairStarted)
    {
        return;
    }
    bPairStarted = false;
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || Owner->GetLockTargetActor())
    {
        return;
    }
    ACharacterBase* Last = LastLockTarget.Get();
    if (Last && !Last->IsDead())
    {
        Owner->ActivateLockTargetWithSpecificCharacter(Last);
        return;
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (bHadLockTarget && GameInstance && GameInstance->IsAutoLockNextTarget())
    {
        Owner->ActivateLockTarget(true);
    }
}

// ---- Drain hit ----------------------------------------------------------------------------------

void UFSMPlayerQiDrain::OnNotifyQiDrainAttackEvent(const FGameplayTagContainer& HitTags)
{
    ACharacterPlayerBase* Owner = Player.Get();
    ACharacterAIBase* Target = TargetCharacterAI.Get();
    if (!Owner || Owner->IsDead() || !Target || !bAttackPending)
    {
        return;
    }
    // Cleared before the damage is dealt, so a second notify in the same montage, or one raised
    // while the damage is handled, does not hit again.
    bAttackPending = false;
    float Factor = -1.0f;
    Target->TryGetQiDrainDamageOverride(Factor);
    // Unlike the trial in ChoosePairAnimation, this uses the direction and knockback of the chosen
    // pair and the tags of the notify.
    DamageProperty Damage =
        Owner->GetQiDrainDamageProperty(ChosenDirection == EQiDrainDirection::Backward, bOverrideKnockback,
                                        OverriddenKnockbackLevel, Factor, HitTags);
    DamageResult Result(Target, Damage);
    Target->OnReceiveDamage(FHitResult(), Damage, Result, Result);
    UE_LOG(LogPlayerQiDrain, Log, TEXT("%s: the drain hit lands on %s (%.1f damage)"), *Owner->GetName(),
           *Target->GetName(), Damage.AttackDamage);
    Target->TriggerQiDrainTaken();
    Target->StopGuardAndShield();
    Target->SendQiDrainReward(Owner);
    if (Owner->QiDrainCharmComponent)
    {
        Owner->QiDrainCharmComponent->OnQiDrainPerformed();
    }
    Owner->OnDamageResult(Result);
}

// ---- Turn routine -------------------------------------------------------------------------------

void UFSMPlayerQiDrain::OnAnimNotifyStateAdded(UAnimNotifyState* NotifyState)
{
    // Other notify states arrive through the same event and are skipped here.
    const auto* Window = Cast<UNotifyRotatingCharacterDuringQiDrain>(NotifyState);
    const ACharacterPlayerBase* Owner = Player.Get();
    if (!Window || !Owner || !TargetCharacterAI.IsValid())
    {
        return;
    }
    Turn.bActive = true;
    Turn.Duration = Window->GetWindowLength(Owner);
    // In a backward drain the player's back has to face the follow-up target, hence the half turn.
    Turn.YawOffset = ChosenDirection == EQiDrainDirection::Backward ? 180.0f : 0.0f;
    Turn.Elapsed = 0.0f;
    // The start is fixed for the whole window; TurnStep blends from it and not from the current
    // rotation, so the turn runs evenly.
    Turn.StartRotation = Owner->GetActorRotation();
}

void UFSMPlayerQiDrain::OnAnimNotifyStateRemove(UAnimNotifyState* NotifyState)
{
    if (Cast<UNotifyRotatingCharacterDuringQiDrain>(NotifyState))
    {
        Turn.bActive = false;
    }
}

// Turns the player toward the follow-up target over the window. The goal is taken anew each update
// because the target may move. From a start yaw of 10 to a goal of 100, with 0.1 s of a 0.3 s
// window elapsed, a third of the 90 degrees is done and the yaw is 40.
void UFSMPlayerQiDrain::TurnStep(ACharacterPlayerBase& Owner, float DeltaSeconds)
{
    const AActor* FollowUp = FollowUpTarget.Get();
    if (!Turn.bActive || !FollowUp)
    {
        return;
    }
    FRotator Goal = (FollowUp->GetActorLocation() - Owner.GetActorLocation()).Rotation();
    Goal.Yaw += Turn.YawOffset;
    Turn.GoalRotation = Goal;
    // Gives the short way round with its sign: from 170 to -170 it is 20, not -340. It also copes
    // with a goal pushed past 180 by the offset.
    const double YawDelta = FMath::FindDeltaAngleDegrees(Turn.StartRotation.Yaw, Goal.Yaw);
    if (FMath::Abs(YawDelta) <= TurnYawTolerance)
    {
        return;
    }
    Turn.Elapsed += DeltaSeconds;
    // A window without length has nothing to spread the turn over: it turns at once.
    const float Alpha = Turn.Duration > 0.0f ? FMath::Clamp(Turn.Elapsed / Turn.Duration, 0.0f, 1.0f) : 1.0f;
    // Pitch and roll are set to zero, so a target above or below does not tilt the player.
    Owner.SetActorRotation(FRotator(0.0, Turn.StartRotation.Yaw + YawDelta * Alpha, 0.0));
}

// ---- Input and chaining -------------------------------------------------------------------------

void UFSMPlayerQiDrain::OnInputHoldPerformed(const FInputActionInstance& Instance)
{
    (void)Instance;
    bHoldingInput = true;
}

void UFSMPlayerQiDrain::OnInputHoldFinished(const FInputActionInstance& Instance)
{
    (void)Instance;
    bHoldingInput = false;
}

// Asked twice for one chain, by the notify and again by the transition, so it must stay free of
// side effects. It does not look at the current target, which Abort has cleared by the second
// time.
bool UFSMPlayerQiDrain::CanChain() const
{
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || Owner->IsDead() || !bHoldingInput || bRushing)
    {
        return false;
    }
    // The passive is demanded where a skill manager exists; without one the chain is open to the
    // player.
    if (USkillManagerSubsystem::Get(Owner) && !Owner->IsPassiveSkillTagNameActive(FName(ChainPassive)))
    {
        return false;
    }
    return Owner->FindQiDrainTarget(UQiDrainTrackComponent::RelaxedSearchMode) != nullptr;
}

void UFSMPlayerQiDrain::OnNotifyQiDrainChainEvent()
{
    const ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || !Owner->IsPlayingPairAnimation() || !CanChain())
    {
        return;
    }
    // Set before Abort, since the chain transition reads it while Abort is signalling the end.
    bChainRequested = true;
    // The chain transition may enter the next drain from inside the abort: nothing of this drain
    // is touched after it.
    UnbindPairAnimationHandlers();
    Abort(TEXT("it chains into the next drain"));
}

// ---- UFSMPlayerAirQiDrain -----------------------------------------------------------------------

UAnimMontage* UFSMPlayerAirQiDrain::GetQiDrainMontage() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    return Owner ? Owner->GetQiDrainInAirMontage() : nullptr;
}

void UFSMPlayerAirQiDrain::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (auto* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()))
    {
        // Falling jumps stay off while the air drain runs; OnStateEnd allows them again.
        Machine->bCanFallingJump = false;
    }
}

void UFSMPlayerAirQiDrain::OnStateEnd_Implementation()
{
    if (auto* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()))
    {
        Machine->bCanFallingJump = true;
    }
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerInputQiDrain ---------------------------------------------------------------------

bool UFSMPlayerInputQiDrain::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    // An interaction that is both under way and available takes the input first, so the drain does
    // not start.
    if (!Owner || (Owner->IsInteracting() && Owner->IsInteractionAvailable()))
    {
        return false;
    }
    const UQiDrainTrackComponent* Track = Owner->QiDrainTrackComponent;
    const ACharacterAIBase* Target = Track ? Track->GetQiDrainTarget() : nullptr;
    // A target that is already being drained is refused. Whether the rush path is clear is left to
    // OnStateBegin.
    return Target && !Target->IsGettingQiDrain();
}

// ---- UFSMPlayerQiDrainChainTransition -----------------------------------------------------------

bool UFSMPlayerQiDrainChainTransition::CanEnterTransition_Implementation() const
{
    // The request alone is not enough: the hold, the passive and a next target are checked again
    // at the moment of the switch.
    const auto* Source = Cast<UFSMPlayerQiDrain>(GetPreviousStateInstance());
    return Source && Source->IsChainRequested() && Source->CanChain();
}

void UFSMPlayerQiDrainChainTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    // Takes the transition out of regular evaluation, so it runs when HandleSourceAnimationEnded
    // asks for it.
    SetCanEvaluate(false);
    // The drain signals its end right after it asks for a chain: the chain is taken then, before
    // the animation-end transitions get their next evaluation.
    if (auto* Source = Cast<UFSMPlayerQiDrain>(GetPreviousStateInstance()))
    {
        SourceAnimationEndedHandle = Source->GetAnimationEndedEvent().AddUObject(
            this, &UFSMPlayerQiDrainChainTransition::HandleSourceAnimationEnded);
        // Kept so that the shutdown removes the handler from the same state instance it was added
        // to.
        BoundSource = Source;
    }
}

void UFSMPlayerQiDrainChainTransition::OnTransitionShutdown_Implementation()
{
    if (UFSMPlayerQiDrain* Source = BoundSource.Get())
    {
        Source->GetAnimationEndedEvent().Remove(SourceAnimationEndedHandle);
    }
    BoundSource.Reset();
    SourceAnimationEndedHandle.Reset();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMPlayerQiDrainChainTransition::HandleSourceAnimationEnded()
{
    // The source signals each of its ends through this event, failed rushes included, so the check
    // lets through just the ends that asked for a chain.
    if (CanEnterTransition_Implementation())
    {
        EvaluateFromManuallyBoundEvent();
    }
}
