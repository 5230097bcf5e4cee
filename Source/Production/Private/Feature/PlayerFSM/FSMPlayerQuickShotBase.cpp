/*
 * Runs two player states: a quick shot that can be charged as a palm, and a guard that answers
 * incoming hits. In the first, a press reaches StartQuickShot, which fires directly or begins a
 * charge; updates raise the charge level and the key release turns it into a shot. These steps
 * share a tracked montage, a movement lock and a qi cost preview, which EndShot gives up together.
 * The guard state follows the defend key and lets the end of a reaction montage choose the next
 * state type. In both, subscriptions made at initialization are undone at shutdown.
 */
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"

#include "Animation/AnimMontage.h"
#include "Components/AudioComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/Skill/PlayerSkillAnalytics.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UFSMPlayerQuickShotBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActionKey, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChargeRotationRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Player, CPF_Transient);
    // The two input handlers are bound by name string in OnStateInitialized_Implementation, so
    // their names here and there must agree.
    REFLECT_FUNCTION(Class, OnInputQuickShot, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnInputQuickShotEnd, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnMontageEnded, {"Montage", "bInterrupted"});
}

IMPLEMENT_CLASS(UFSMPlayerAirGuardableQuickShotStateBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CachedPlayer, CPF_Transient);
    REFLECT_FUNCTION(Class, OnInputActionStarted, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnInputActionReleased, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnAnimationEnded, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, ClearGuardDownTimer, {}, FUNC_BlueprintCallable);
    Class.Interface<IPlayerGuardableState>();
}

DEFINE_LOG_CATEGORY_STATIC(LogPlayerQuickShot, Log, All);

namespace
{
// 2^-23: a guard-down delay at or below it lowers the guard at once.
constexpr float GuardDownDelayEpsilon = 1.1920929e-7f;
// A projectile's impact normal shorter than this (flattened) gives no push direction.
constexpr double PushNormalMinLength = 1e-4;
} // namespace

// ---- Quick shot -------------------------------------------------------------------------------------

void UFSMPlayerQuickShotBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    Player = Owner;
    // Values from an earlier run are cleared even when no player is found. The lock flag is
    // cleared without lowering the notify, which relies on shutdown having already released it
    // through StopCharging.
    StartDelay = 0.0f;
    bIsShotInProgress = false;
    bIsCharging = false;
    ChargeLevel = 0;
    ChargeTime = 0.0f;
    bHoldsInputMovementLock = false;
    TrackedMontage.Reset();
    ChargeSounds.Reset();
    if (!Owner)
    {
        return;
    }
    AnimationCancelHandle = Owner->OnAnimationCancelWindowChanged.AddUObject(
        this, &UFSMPlayerQuickShotBase::HandleAnimationCancelWindow);
    InputActionDelegate Started;
    Started.BindUFunction(this, FName(TEXT("OnInputQuickShot")));
    StartedHandle = Owner->SubscribeToAction(ActionKey, ETriggerEvent::Started, Started);
    InputActionDelegate Ended;
    // Canceled and Completed share one handler, so a charge ends whether the action finished or
    // was broken off.
    Ended.BindUFunction(this, FName(TEXT("OnInputQuickShotEnd")));
    CanceledHandle = Owner->SubscribeToAction(ActionKey, ETriggerEvent::Canceled, Ended);
    CompletedHandle = Owner->SubscribeToAction(ActionKey, ETriggerEvent::Completed, Ended);
}

void UFSMPlayerQuickShotBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Entry by a right-trigger transition starts the shot straight away, since the press that led
    // here may have come before this state subscribed to the key.
    const UFSMInputTransition* Entered = Cast<UFSMInputTransition>(GetPreviousActiveTransition());
    if (Entered && Entered->InputAction == EPlayerInputAction::RightTrigger)
    {
        StartQuickShot();
    }
}

void UFSMPlayerQuickShotBase::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    UpdateQuickShot(DeltaSeconds);
}

void UFSMPlayerQuickShotBase::OnStateShutdown_Implementation()
{
    // Runs first, while Player is still at hand, so that the sounds, montage, lock and preview are
    // given up before the state goes away.
    StopCharging();
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        Owner->OnAnimationCancelWindowChanged.Remove(AnimationCancelHandle);
        Owner->UnsubscribeFromAction(StartedHandle);
        Owner->UnsubscribeFromAction(CanceledHandle);
        Owner->UnsubscribeFromAction(CompletedHandle);
    }
    AnimationCancelHandle.Reset();
    StartedHandle = FInputHandlerId();
    CanceledHandle = FInputHandlerId();
    CompletedHandle = FInputHandlerId();
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerQuickShotBase::OnInputQuickShot(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    StartQuickShot();
}

void UFSMPlayerQuickShotBase::OnInputQuickShotEnd(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    // Only a charging palm fires on release. If another projectile has been selected meanwhile,
    // the charge is dropped without a shot.
    if (bIsCharging && IsPalmSelected())
    {
        ReleasePalm();
        return;
    }
    StopCharging();
}

// Ends in one of three ways: nothing, an ordinary shot or a palm charge. A charge needs the palm
// selected, the character on the ground and a Normal bar status for the level 0 cost; otherwise
// the ordinary shot is used. Presses are ignored while StartDelay, counted down in
// UpdateQuickShot, is still above the epsilon.
void UFSMPlayerQuickShotBase::StartQuickShot()
{
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || StartDelay > QuickShotDelayEpsilon)
    {
        return;
    }
    if (!IsPalmSelected() || Owner->IsFalling())
    {
        if (!bIsShotInProgress)
        {
            FireOrdinaryShot();
        }
        return;
    }
    if (bIsShotInProgress || bIsCharging)
    {
        return;
    }
    const int32 Cost = PalmCost(Owner->GetQuickShotProperty().QiPalmMaxChargeStateQiCost, 0);
    if (Owner->GetQiBarStatusForCost(Cost) != EPlayerQiBarStatus::Normal)
    {
        FireOrdinaryShot();
        return;
    }
    // Taken before the montage lookup, so the failure path below has to give it back through
    // EndShot.
    TakeInputMovementLock();
    UAnimMontageInfo* Info = Owner->GetQuickShotAnimation(EPlayerQiBarStatus::Normal, 0);
    if (!Info || !Info->Montage)
    {
        UE_LOG(LogPlayerQuickShot, Warning,
               TEXT("%s: no palm charge montage for Normal at level 0; no charge"), *GetName());
        EndShot();
        return;
    }
    ChargeLevel = 0;
    bIsCharging = true;
    ChargeTime = 0.0f;
    Owner->SetQiCostPreview(Cost);
    if (Owner->SwordStanceComp)
    {
        Owner->SwordStanceComp->ApplyQuickShotRule();
    }
    PlayShotMontage(*Owner, Info, true);
    if (USoundBase* Sound = Owner->GetQuickShotProperty().QiPalmChargeStartSound)
    {
        ChargeSounds.Add(UGameplayStatics::SpawnSoundAttached(Sound, Owner->GetRootComponent()));
    }
    Owner->SetIsSprinting(false);
    Owner->ActivateCombatMode();
}

// The bar status is taken for a cost of 1. On CriticalCrack a grounded character still plays the
// montage for that status, but neither the skill action nor OnAfterQuickShot follows; in the air
// nothing is played.
void UFSMPlayerQuickShotBase::FireOrdinaryShot()
{
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    const EPlayerQiBarStatus Status = Owner->GetQiBarStatusForCost(1);
    const bool bFalling = Owner->IsFalling();
    if (bFalling && Status == EPlayerQiBarStatus::CriticalCrack)
    {
        EndShot();
        return;
    }
    Owner->ActivateCombatMode();
    // Tracking applies only when the palm is selected, the character is grounded and the status is
    // not CriticalCrack. It brings the movement lock and, at Normal status, a cost preview of 1.
    const bool bTracked = IsPalmSelected() && Status != EPlayerQiBarStatus::CriticalCrack && !bFalling;
    if (bTracked)
    {
        TakeInputMovementLock();
    }
    UAnimMontageInfo* Info = Owner->GetQuickShotAnimation(Status, 0);
    if (!Info || !Info->Montage)
    {
        UE_LOG(LogPlayerQuickShot, Warning, TEXT("%s: no quick-shot montage for qi-bar status %d; no shot"),
               *GetName(), static_cast<int32>(Status));
        EndShot();
        return;
    }
    Owner->SetQiCostPreview(bTracked && Status == EPlayerQiBarStatus::Normal ? 1 : 0);
    if (Owner->SwordStanceComp)
    {
        Owner->SwordStanceComp->ApplyQuickShotRule();
    }
    PlayShotMontage(*Owner, Info, bTracked);
    // Set after PlayShotMontage, so that an end callback arriving during that call cannot leave
    // the new shot marked as finished.
    bIsShotInProgress = true;
    Owner->SetIsSprinting(false);
    if (Status == EPlayerQiBarStatus::CriticalCrack)
    {
        return;
    }
    SendPlayerSkillAction(TEXT("QuickShot"));
    OnAfterQuickShot();
}

// Turns the charge into a shot at the highest level, from the charged one down, whose status is
// Normal. If level 2 does not resolve to Normal but level 1 does, level 1 and its cost are used.
// Level 0 is accepted with whatever status it has, and that status then selects the montage.
void UFSMPlayerQuickShotBase::ReleasePalm()
{
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        StopCharging();
        return;
    }
    const ::QuickShotProperty& Property = Owner->GetQuickShotProperty();
    const TArray<int32>& Costs = Property.QiPalmMaxChargeStateQiCost;
    const int32 Qi = PalmQi(*Owner);
    const bool bCanOverheat = Owner->CanOverheat();
    int32 Level = FMath::Min(ChargeLevel, PalmTopLevel(Costs));
    int32 Cost = PalmCost(Costs, Level);
    EPlayerQiBarStatus Status = ACharacterPlayerBase::ResolveQiBarStatus(Qi, Cost, bCanOverheat);
    while (Status != EPlayerQiBarStatus::Normal && Level > 0)
    {
        --Level;
        Cost = PalmCost(Costs, Level);
        Status = ACharacterPlayerBase::ResolveQiBarStatus(Qi, Cost, bCanOverheat);
    }
    UAnimMontageInfo* Info = nullptr;
    // Only the montage falls back here; Level and Cost stay as chosen. From Level 2 the loop tries
    // 2, 1 and 0 and stops at the first entry that has a montage.
    for (int32 Candidate = Level; Candidate >= 0 && !(Info && Info->Montage); --Candidate)
    {
        Info = Owner->GetQuickShotAnimation(Status, Candidate);
    }
    if (!Info || !Info->Montage)
    {
        UE_LOG(LogPlayerQuickShot, Warning,
               TEXT("%s: no palm release montage for qi-bar status %d at any level"), *GetName(),
               static_cast<int32>(Status));
        StopCharging();
        return;
    }
    // The flag is cleared directly because StopCharging would also stop the montage and give up
    // the lock, which a tracked release montage is meant to keep.
    bIsCharging = false;
    StopChargeSounds();
    Owner->SetQiCostPreview(Status == EPlayerQiBarStatus::Normal ? Cost : 0);
    PlayShotMontage(*Owner, Info, Status != EPlayerQiBarStatus::CriticalCrack);
    bIsShotInProgress = true;
    if (Status == EPlayerQiBarStatus::CriticalCrack)
    {
        return;
    }
    if (Property.QiPalmReleaseSound)
    {
        UGameplayStatics::SpawnSoundAttached(Property.QiPalmReleaseSound, Owner->GetRootComponent());
    }
    SendPlayerSkillAction(TEXT("QuickShot"));
    OnAfterQuickShot();
}

// Broken charges are dealt with first, so the charge step sees the updated flag. The lock check
// comes last and therefore also covers a charge that ended in this same update.
void UFSMPlayerQuickShotBase::UpdateQuickShot(float DeltaSeconds)
{
    if (StartDelay > QuickShotDelayEpsilon)
    {
        StartDelay -= DeltaSeconds;
    }
    ACharacterPlayerBase* Owner = Player.Get();
    if (bIsCharging)
    {
        if (!Owner || !IsPalmSelected())
        {
            StopCharging();
        }
        else if (Owner->IsFalling())
        {
            // Leaving the ground turns the charge into an ordinary shot. StopCharging goes first,
            // because its EndShot would otherwise wipe the tracking and preview of the new shot.
            StopCharging();
            if (!bIsShotInProgress)
            {
                FireOrdinaryShot();
            }
        }
    }
    if (bIsCharging && Owner)
    {
        UpdateCharge(*Owner, DeltaSeconds);
        TurnWhileCharging(*Owner, DeltaSeconds);
    }
    // Catches a tracked montage that is no longer playing although no end callback finished the
    // shot. Without this the movement lock would stay raised.
    if (bHoldsInputMovementLock && !bIsCharging && Owner && !IsTrackedMontagePlaying())
    {
        bIsShotInProgress = false;
        EndShot();
    }
}

// Raises the level by at most one per update, however long the frame was. Time builds up only
// while a higher level is within reach of the current qi.
void UFSMPlayerQuickShotBase::UpdateCharge(ACharacterPlayerBase& Owner, float DeltaSeconds)
{
    const ::QuickShotProperty& Property = Owner.GetQuickShotProperty();
    const TArray<int32>& Costs = Property.QiPalmMaxChargeStateQiCost;
    const int32 Qi = PalmQi(Owner);
    int32 Top = PalmTopLevel(Costs);
    // Finds the highest affordable level from the top down. With costs 10, 20, 30 and 25 qi, Top
    // drops from 2 to 1, since 25 is below 30 but not below 20, and charging stops at level 1.
    while (Top > 0 && Qi < Costs[Top])
    {
        --Top;
    }
    if (ChargeLevel >= Top)
    {
        return;
    }
    ChargeTime += DeltaSeconds;
    if (ChargeTime < Property.QiPalmChargeInterval)
    {
        return;
    }
    ++ChargeLevel;
    // The remainder is kept so that frame length does not stretch the charge: with an interval of
    // 0.5, a time of 0.52 leaves about 0.02 toward the next level. A negative interval subtracts
    // nothing.
    ChargeTime -= FMath::Max(Property.QiPalmChargeInterval, 0.0f);
    Owner.SetQiCostPreview(PalmCost(Costs, FMath::Min(ChargeLevel, Costs.Num() - 1)));
    if (Property.QiPalmChargeLevelSound)
    {
        ChargeSounds.Add(
            UGameplayStatics::SpawnSoundAttached(Property.QiPalmChargeLevelSound, Owner.GetRootComponent()));
    }
}

// Turns toward the strafe target while a lock target exists, otherwise along the movement input
// rotated by the control yaw. A lock target without a strafe target leaves the direction at zero,
// so the character does not turn.
void UFSMPlayerQuickShotBase::TurnWhileCharging(ACharacterPlayerBase& Owner, float DeltaSeconds)
{
    FVector Direction = FVector::ZeroVector;
    if (Owner.GetLockTargetActor())
    {
        if (const AActor* Target = Owner.GetStrafeTarget())
        {
            Direction = Target->GetActorLocation() - Owner.GetActorLocation();
        }
    }
    else
    {
        const FVector2D Raw = Owner.GetRawInputMovement();
        Direction = Owner.GetYawControlRotation().RotateVector(FVector(Raw.X, Raw.Y, 0.0));
    }
    // Flattened before normalizing, so a target above or below adds no pitch and one straight
    // overhead counts as no direction.
    Direction.Z = 0.0;
    Direction = Direction.GetSafeNormal();
    if (Direction.IsNearlyZero(1e-4))
    {
        return;
    }
    // The turn runs at a constant rate: with ChargeRotationRate 360 and a frame of 0.05 seconds,
    // the yaw moves by at most 18 degrees.
    Owner.SetActorAndDesireMovementRotation(FMath::RInterpConstantTo(
        Owner.GetActorRotation(), Direction.Rotation(), DeltaSeconds, ChargeRotationRate));
}

// Also called when no charge is running; the montage is then left playing, but EndShot still drops
// the tracking, lock and preview. The old flag is kept in a local because the member is cleared
// before the montage stops, so a callback caused by the stop already sees the charge as over.
void UFSMPlayerQuickShotBase::StopCharging()
{
    const bool bWasCharging = bIsCharging;
    bIsCharging = false;
    StopChargeSounds();
    ACharacterPlayerBase* Owner = Player.Get();
    if (bWasCharging && Owner && IsTrackedMontagePlaying())
    {
        Owner->StopAnimMontage(TrackedMontage.Get());
    }
    EndShot();
}

// Does not touch bIsShotInProgress; OnMontageEnded and UpdateQuickShot clear that flag themselves
// before calling this.
void UFSMPlayerQuickShotBase::EndShot()
{
    TrackedMontage.Reset();
    ReleaseInputMovementLock();
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        Owner->SetQiCostPreview(0);
    }
}

void UFSMPlayerQuickShotBase::OnMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    // While a montage is tracked, the end of another one is ignored, such as the charge montage
    // ending after the release montage has replaced it. With nothing tracked, the end of any
    // montage reported here finishes the shot.
    if (TrackedMontage.IsValid() && Montage != TrackedMontage.Get())
    {
        return;
    }
    bIsShotInProgress = false;
    if (!bIsCharging)
    {
        EndShot();
    }
}

// An opening cancel window is treated as the end of the shot, which allows the next one before the
// montage has played out. The current montage still has to pass the tracking check in
// OnMontageEnded.
void UFSMPlayerQuickShotBase::HandleAnimationCancelWindow(bool bOpen)
{
    const ACharacterPlayerBase* Owner = Player.Get();
    if (bOpen && Owner)
    {
        OnMontageEnded(Owner->GetCurrentMontage(), false);
    }
}

void UFSMPlayerQuickShotBase::PlayShotMontage(ACharacterPlayerBase& Owner, UAnimMontageInfo* Info,
                                              bool bTracked)
{
    // Tracking is settled before PlayMontage, so a callback that arrives during that call is
    // compared with the new montage and not the old one.
    if (bTracked)
    {
        TrackedMontage = Info->Montage;
        TakeInputMovementLock();
    }
    else
    {
        TrackedMontage.Reset();
        ReleaseInputMovementLock();
    }
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Info;
    Play.PlayRate = 1.0f;
    Play.PlayID = FGuid::NewGuid();
    // The callback may outlive this state object, so it holds a weak pointer and does nothing once
    // the state is gone.
    TWeakObjectPtr<UFSMPlayerQuickShotBase> WeakThis(this);
    Play.OnEnded.BindLambda(
        [WeakThis](UAnimMontage* Montage, bool bInterrupted)
        {
            if (UFSMPlayerQuickShotBase* State = WeakThis.Get())
            {
                State->OnMontageEnded(Montage, bInterrupted);
            }
        });
    Owner.PlayMontage(Play, FVector::ZeroVector);
}

// The notify must be raised and lowered in pairs. The flag makes repeated calls raise it once, so
// one release is enough.
void UFSMPlayerQuickShotBase::TakeInputMovementLock()
{
    ACharacterPlayerBase* Owner = Player.Get();
    if (bHoldsInputMovementLock || !Owner)
    {
        return;
    }
    Owner->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
    bHoldsInputMovementLock = true;
}

void UFSMPlayerQuickShotBase::ReleaseInputMovementLock()
{
    if (!bHoldsInputMovementLock)
    {
        return;
    }
    // Cleared before the player lookup, so the flag does not stay set when the player no longer
    // exists.
    bHoldsInputMovementLock = false;
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        Owner->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
    }
}

void UFSMPlayerQuickShotBase::StopChargeSounds()
{
    for (const TWeakObjectPtr<UAudioComponent>& Sound : ChargeSounds)
    {
        if (UAudioComponent* Playing = Sound.Get())
        {
            Playing->Stop();
        }
    }
    ChargeSounds.Reset();
}

UAnimMontage* UFSMPlayerQuickShotBase::GetTrackedMontage() const
{
    return TrackedMontage.Get();
}

bool UFSMPlayerQuickShotBase::IsTrackedMontagePlaying() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    const UAnimInstance* AnimInstance = Owner ? Owner->GetAnimInstancePlayerBase() : nullptr;
    UAnimMontage* Montage = TrackedMontage.Get();
    return AnimInstance && Montage && AnimInstance->Montage_IsPlaying(Montage);
}

bool UFSMPlayerQuickShotBase::IsPalmSelected() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    return Owner && Owner->GetQuickShotProjectileType() == EQuickShotProjectileType::YulaiPalm;
}

// When qi costs are ignored, the largest int32 stands in for the qi, so a comparison with any cost
// succeeds.
int32 UFSMPlayerQuickShotBase::PalmQi(const ACharacterPlayerBase& Owner) const
{
    return Owner.ShouldIgnoreQiCost() ? std::numeric_limits<int32>::max() : Owner.GetQiValue();
}

// Fewer than two costs means there is nothing to charge beyond level 0. Four costs give a top
// level of 3, and the result never exceeds 255.
int32 UFSMPlayerQuickShotBase::PalmTopLevel(const TArray<int32>& Costs)
{
    return Costs.Num() >= 2 ? FMath::Min(Costs.Num() - 1, 255) : 0;
}

// A level outside the list costs 0, so an empty list is handled without an invalid read.
int32 UFSMPlayerQuickShotBase::PalmCost(const TArray<int32>& Costs, int32 Level)
{
    return Costs.IsValidIndex(Level) ? Costs[Level] : 0;
}

// ---- Air guard --------------------------------------------------------------------------------------

void UFSMPlayerAirGuardableQuickShotStateBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    CachedPlayer = Owner;
    if (!Owner)
    {
        return;
    }
    GuardProperties = Owner->IronGuardProperties;
    // Read once per initialization, so a later change to the character's guard settings has no
    // effect on this delay until the state is initialized again.
    GuardDownDelay = GuardProperties.GuardDownDelayAfterActionReleased;
    InputActionDelegate Started;
    Started.BindUFunction(this, FName(TEXT("OnInputActionStarted")));
    DefendStartedHandle =
        Owner->SubscribeToAction(EPlayerInputAction::Defend, ETriggerEvent::Started, Started);
    InputActionDelegate Released;
    Released.BindUFunction(this, FName(TEXT("OnInputActionReleased")));
    DefendReleasedHandle =
        Owner->SubscribeToAction(EPlayerInputAction::Defend, ETriggerEvent::Completed, Released);
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Owner = CachedPlayer.Get())
    {
        Owner->UnsubscribeFromAction(DefendStartedHandle);
        Owner->UnsubscribeFromAction(DefendReleasedHandle);
    }
    DefendStartedHandle = FInputHandlerId();
    DefendReleasedHandle = FInputHandlerId();
    // Without this, a pending timer could still call GuardDown after shutdown and force the state
    // type to Idle.
    ClearGuardDownTimer();
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnInputActionStarted(
    const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    // A press while a guard-down is pending is ignored. A valid handle is what marks it as
    // pending, so the handle must be invalidated whenever the timer fires or is dropped.
    if (!Owner || GuardDownTimerHandle.IsValid())
    {
        return;
    }
    Owner->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::UppingGuard);
    Owner->SetCurrentStateType(EFSMPlayerStateType::Guarding);
}

// A release while Guarding lowers the guard after the delay. While Blocking or Deflecting it only
// resets the hold time, and the end of the reaction montage settles the state type. Other state
// types ignore it when a delay is set.
void UFSMPlayerAirGuardableQuickShotStateBase::OnInputActionReleased(
    const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    // The timer manager does not schedule a timer with a rate of zero, so a negligible delay has
    // to call GuardDown directly.
    if (GuardDownDelay <= GuardDownDelayEpsilon)
    {
        GuardDown();
        return;
    }
    switch (Owner->GetCurrentStateType())
    {
    case EFSMPlayerStateType::Guarding:
        Owner->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::DowningGuard);
        World->GetTimerManager().SetTimer(GuardDownTimerHandle, this,
                                          &UFSMPlayerAirGuardableQuickShotStateBase::GuardDown,
                                          GuardDownDelay, false);
        break;
    case EFSMPlayerStateType::Blocking:
    case EFSMPlayerStateType::Deflecting:
        Owner->ResetDefendHoldTime();
        break;
    default:
        break;
    }
}

void UFSMPlayerAirGuardableQuickShotStateBase::GuardDown()
{
    // Needed even when the timer itself made this call: a handle left valid would make
    // OnInputActionStarted refuse later presses.
    ClearGuardDownTimer();
    if (ACharacterPlayerBase* Owner = CachedPlayer.Get())
    {
        Owner->ResetDefendHoldTime();
        Owner->SetCurrentStateType(EFSMPlayerStateType::Idle);
    }
}

void UFSMPlayerAirGuardableQuickShotStateBase::ClearGuardDownTimer()
{
    const ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (UWorld* World = Owner ? Owner->GetWorld() : nullptr)
    {
        World->GetTimerManager().ClearTimer(GuardDownTimerHandle);
    }
    GuardDownTimerHandle.Invalidate();
}

// Finishes a reaction by returning to Guarding if defend is still held, otherwise to Idle. An
// inactive state does nothing, so a late callback cannot overwrite the state type chosen by its
// successor.
void UFSMPlayerAirGuardableQuickShotStateBase::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (!Owner || !IsActive())
    {
        return;
    }
    ClearGuardDownTimer();
    Owner->SetCurrentStateType(Owner->IsHoldingDefend() ? EFSMPlayerStateType::Guarding
                                                        : EFSMPlayerStateType::Idle);
}

void UFSMPlayerAirGuardableQuickShotStateBase::ProcessGetHit(const FHitResult& HitResult,
                                                             const DamageProperty& Damage,
                                                             DamageResult& Result)
{
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (!Owner || Owner->IsInvulnerable(Damage))
    {
        Super::ProcessGetHit(HitResult, Damage, Result);
        return;
    }
    // Dropped before the hit is resolved, because a timer firing during the reaction would reset
    // the state type to Idle.
    ClearGuardDownTimer();
    ResolveGuardedHit(Owner, this, HitResult, Damage, Result);
    // The state type is set before the reaction starts, so a montage that ends early can still
    // replace it through OnAnimationEnded. Results other than Blocked and Deflected get no
    // reaction here.
    if (Result.Resolve == EDamageResolve::Blocked)
    {
        Owner->SetCurrentStateType(EFSMPlayerStateType::Blocking);
        PlayDefensiveReaction(*Owner, EDefensiveType::Blocked, Damage);
    }
    else if (Result.Resolve == EDamageResolve::Deflected)
    {
        Owner->SetCurrentStateType(EFSMPlayerStateType::Deflecting);
        if (Owner->IsSuperGliding())
        {
            PlaySuperGlidingDeflect(*Owner, HitResult, Damage);
        }
        else
        {
            PlayDefensiveReaction(*Owner, EDefensiveType::Deflected, Damage);
        }
    }
}

void UFSMPlayerAirGuardableQuickShotStateBase::PlayDefensiveReaction(ACharacterPlayerBase& Owner,
                                                                     EDefensiveType Type,
                                                                     const DamageProperty& Damage)
{
    UAnimMontageInfo* Reaction = Owner.GetDefensiveAnimation(Type, Damage);
    TurnToAttackerAfterDefence(&Owner, Reaction, Damage);
    if (!Reaction || !Reaction->Montage)
    {
        return;
    }
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Reaction;
    Play.PlayRate = 1.0f;
    Play.PlayID = FGuid::NewGuid();
    // Marks the newest reaction. When a second block interrupts the first, the first montage's
    // callback still carries the old ID and is ignored, so it cannot end the reaction that is now
    // playing.
    LastReactionMontageID = Play.PlayID;
    const FGuid Current = Play.PlayID;
    TWeakObjectPtr<UFSMPlayerAirGuardableQuickShotStateBase> WeakThis(this);
    Play.OnEnded.BindLambda(
        [WeakThis, Current](UAnimMontage* Montage, bool bInterrupted)
        {
            UFSMPlayerAirGuardableQuickShotStateBase* State = WeakThis.Get();
            if (State && State->LastReactionMontageID == Current)
            {
                State->OnAnimationEnded(Montage, bInterrupted);
            }
        });
    Owner.PlayMontage(Play, FVector::ZeroVector);
}

void UFSMPlayerAirGuardableQuickShotStateBase::PlaySuperGlidingDeflect(ACharacterPlayerBase& Owner,
                                                                       const FHitResult& HitResult,
                                                                       const DamageProperty& Damage)
{
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    if (!Owner.GetDeflectMontage(&ShuffleStream, Damage, Montage, PushBack) || !Montage)
    {
        return;
    }
    const float Length = Owner.PlayAnimMontage(Montage, 1.0f);
    LastReactionMontageID = FGuid::NewGuid();
    if (UAnimInstancePlayerBase* AnimInstance = Owner.GetAnimInstancePlayerBase())
    {
        const FGuid Current = LastReactionMontageID;
        TWeakObjectPtr<UFSMPlayerAirGuardableQuickShotStateBase> WeakThis(this);
        FOnMontageEnded Ended = FOnMontageEnded::CreateLambda(
            [WeakThis, Current](UAnimMontage* EndedMontage, bool bInterrupted)
            {
                UFSMPlayerAirGuardableQuickShotStateBase* State = WeakThis.Get();
                if (State && State->LastReactionMontageID == Current)
                {
                    State->OnAnimationEnded(EndedMontage, bInterrupted);
                }
            });
        // The end delegate attaches to the montage's active instance, so this has to come after
        // PlayAnimMontage has started it.
        AnimInstance->Montage_SetEndDelegate(Ended, Montage);
    }
    // Either a distance above the epsilon or a curve is enough for a push; only when both are
    // lacking does the deflect end without one.
    if (PushBack.PushBackDistance <= GuardDownDelayEpsilon && !PushBack.PushBackDistanceCurve)
    {
        return;
    }
    // The vector is negated in the call below, so a forward of (1, 0, 0) pushes along (-1, 0, 0),
    // backwards. For a projectile the flattened impact normal replaces it: (0.6, 0, 0.8) becomes
    // (0.6, 0, 0) and then (1, 0, 0). A vertical normal leaves a zero direction.
    FVector Away = Owner.GetActorForwardVector();
    if (Damage.bIsProjectileAttack)
    {
        const FVector Flat(HitResult.ImpactNormal.X, HitResult.ImpactNormal.Y, 0.0);
        Away = Flat.Size() < PushNormalMinLength ? FVector::ZeroVector : Flat.GetSafeNormal();
    }
    Owner.ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve, -Away, Length, true);
}
