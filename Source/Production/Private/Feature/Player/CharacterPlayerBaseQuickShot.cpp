// The player's quick shot: the projectile selection with its unlock rule, cycling with a cooldown,
// the slot inputs and the saved choice; aim mode with the HUD's crosshair; the mark target with its
// clock; the critical shot and the mending shot's heal.
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/QuickShotInterface.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/ScriptEvent.h"

namespace
{
// Size of the full ring of slots, locked ones included. The slot inputs use it to pick a
// direction, whereas CycleProjectile wraps at the number of unlocked types.
constexpr int32 ProjectileRingSize = 3;

// The player HUD of the player's controller, or null without an AControllerPlayerBase or HUD.
UWidgetPlayerHUD* FindPlayerHUD(const ACharacterPlayerBase& Player)
{
    const AControllerPlayerBase* Controller = Player.GetPlayerController();
    return Controller ? Controller->GetWidgetPlayerHUD() : nullptr;
}

bool IsDeadCharacter(const ACharacterBase& Character)
{
    // Death is read from the hit points alone: at or below the minimum counts as dead.
    return Character.GetHitPoint() <= Character.HitPoint.MinValue;
}
} // namespace

// ---- Selection --------------------------------------------------------------------------------------

bool ACharacterPlayerBase::IsProjectileTypeUnlocked(EQuickShotProjectileType Type) const
{
    switch (Type)
    {
    case EQuickShotProjectileType::QuickShot:
        // The plain quick shot needs no passive, so the list of unlocked types always has at least
        // one entry and there is always a type to fall back on.
        return true;
    case EQuickShotProjectileType::SpiritRush:
        return IsPassiveSkillTagNameActive(FName(SpiritRushPassive));
    case EQuickShotProjectileType::YulaiPalm:
        return IsPassiveSkillTagNameActive(FName(YulaiPalmPassive));
    default:
        // Max and other values without a case count as locked, which keeps SelectProjectile from
        // accepting them.
        return false;
    }
}

TArray<EQuickShotProjectileType> ACharacterPlayerBase::GetUnlockedProjectileTypes() const
{
    TArray<EQuickShotProjectileType> Types;
    // The order of this list is the order in which CycleProjectile steps and in which
    // SwapToAvailableProjectile looks for a replacement.
    for (EQuickShotProjectileType Type :
         {EQuickShotProjectileType::QuickShot, EQuickShotProjectileType::SpiritRush,
          EQuickShotProjectileType::YulaiPalm})
    {
        if (IsProjectileTypeUnlocked(Type))
        {
            Types.Add(Type);
        }
    }
    return Types;
}

void ACharacterPlayerBase::SetQuickShotProjectileType(EQuickShotProjectileType NewType, int32 Direction,
                                                      bool bInstant)
{
    // Choosing the current type again sends no broadcast, so listeners hear only real changes.
    // There is no unlock check here; SelectProjectile makes it first.
    if (NewType == QuickShotProjectileType || NewType == EQuickShotProjectileType::Max)
    {
        return;
    }
    QuickShotProjectileType = NewType;
    OnQuickShotProjectileSelectionChanged.Broadcast(NewType, Direction, bInstant);
}

void ACharacterPlayerBase::SelectProjectile(EQuickShotProjectileType NewType, int32 Direction, bool bInstant)
{
    if (IsProjectileTypeUnlocked(NewType))
    {
        SetQuickShotProjectileType(NewType, Direction, bInstant);
    }
}

void ACharacterPlayerBase::CycleProjectile(int32 Direction)
{
    // A step of zero or one that comes during the cooldown is dropped, not queued.
    if (Direction == 0 || QuickShotSwitchDelayRemaining > 0.0f)
    {
        return;
    }
    const TArray<EQuickShotProjectileType> Types = GetUnlockedProjectileTypes();
    const int32 Count = Types.Num();
    // With a single unlocked type there is nothing to step to, and the cooldown is not started
    // either.
    if (Count < 2)
    {
        return;
    }
    // Find gives -1 when the selection is no longer unlocked; the step then starts from the first
    // entry.
    const int32 Current = FMath::Max(Types.Find(QuickShotProjectileType), 0);
    // The remainder of a negative number is negative in C++, so Count is added before the second
    // modulo. With three types, stepping back from index 0 gives -1 % 3 = -1, then (-1 + 3) % 3 =
    // 2, the last entry.
    const int32 Next = ((Current + Direction) % Count + Count) % Count;
    SelectProjectile(Types[Next], Direction, false);
    SaveSelectedProjectile();
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->TriggerShowPlayerHUD(0.0f, false);
    }
    QuickShotSwitchDelayRemaining = QuickShotSwitchDelayTime;
}

void ACharacterPlayerBase::SaveSelectedProjectile()
{
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        // The choice goes into the progression data first, then the save is queued, so the queued
        // save can pick up the new value.
        GameInstance->GetProgressionDataRef().SelectedQuickShotProjectile = QuickShotProjectileType;
        GameInstance->QueueSelectedLoadoutSave();
    }
}

void ACharacterPlayerBase::RestoreSelectedProjectile()
{
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        const EQuickShotProjectileType Saved =
            GameInstance->GetProgressionDataRef().SelectedQuickShotProjectile;
        // A saved type may be locked by now, because its passive is no longer active; it is then
        // ignored and the current selection is checked instead.
        if (Saved != EQuickShotProjectileType::Max && IsProjectileTypeUnlocked(Saved))
        {
            SelectProjectile(Saved, 0, true);
            return;
        }
    }
    // Reached without a game instance or a usable saved choice. A selection that is still unlocked
    // stays as it is, without a broadcast; a locked one falls back to the plain quick shot.
    if (!IsProjectileTypeUnlocked(QuickShotProjectileType))
    {
        QuickShotProjectileType = EQuickShotProjectileType::QuickShot;
        OnQuickShotProjectileSelectionChanged.Broadcast(QuickShotProjectileType, 0, true);
    }
}

void ACharacterPlayerBase::SwapToAvailableProjectile(const TArray<EQuickShotProjectileType>& ExcludedTypes)
{
    // Takes the first unlocked type that is not excluded, which may be the current one; then
    // nothing is broadcast but the choice is still saved. If every unlocked type is excluded, the
    // selection stays unchanged.
    for (EQuickShotProjectileType Type : GetUnlockedProjectileTypes())
    {
        if (ExcludedTypes.Contains(Type))
        {
            continue;
        }
        if (Type != QuickShotProjectileType)
        {
            QuickShotProjectileType = Type;
            OnQuickShotProjectileSelectionChanged.Broadcast(Type, 0, true);
        }
        SaveSelectedProjectile();
        return;
    }
}

void ACharacterPlayerBase::TickQuickShot(float DeltaSeconds)
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    // Shots in the air are refilled on every tick in which the character neither falls nor flies,
    // so the count only lasts for one stay in the air.
    if (Movement && !Movement->IsFalling() && !Movement->IsFlying())
    {
        CurrentQuickShotAirCount = QuickShotAirCount;
    }
    // The rest may end slightly below zero; CycleProjectile tests for greater than zero, so that
    // needs no clamp.
    if (QuickShotSwitchDelayRemaining > 0.0f)
    {
        QuickShotSwitchDelayRemaining -= DeltaSeconds;
    }
}

// ---- Inputs -----------------------------------------------------------------------------------------

void ACharacterPlayerBase::OnInputSwitchNext(const FInputActionInstance& Instance)
{
    (void)Instance;
    CycleProjectile(1);
}

void ACharacterPlayerBase::OnInputSwitchPrev(const FInputActionInstance& Instance)
{
    (void)Instance;
    CycleProjectile(-1);
}

// The slots are the types 0, 1, 2 on a ring: forward when the slot follows the selection, else
// backward.
void ACharacterPlayerBase::OnInputSelectSlot1(const FInputActionInstance& Instance)
{
    (void)Instance;
    if (QuickShotProjectileType != EQuickShotProjectileType::QuickShot)
    {
        // From type 2, (2 + 1) % 3 = 0 is this slot, so the step is forward. From type 1 the
        // result is 2, so the step is backward, to 0.
        CycleProjectile((static_cast<int32>(QuickShotProjectileType) + 1) % ProjectileRingSize == 0 ? 1 : -1);
    }
}

void ACharacterPlayerBase::OnInputSelectSlot2(const FInputActionInstance& Instance)
{
    (void)Instance;
    // The unlock check matters because the input only steps by one: with this slot locked, the
    // step would land on another type.
    if (IsProjectileTypeUnlocked(EQuickShotProjectileType::SpiritRush) &&
        QuickShotProjectileType != EQuickShotProjectileType::SpiritRush)
    {
        CycleProjectile((static_cast<int32>(QuickShotProjectileType) + 1) % ProjectileRingSize == 1 ? 1 : -1);
    }
}

void ACharacterPlayerBase::OnInputSelectSlot3(const FInputActionInstance& Instance)
{
    (void)Instance;
    if (IsProjectileTypeUnlocked(EQuickShotProjectileType::YulaiPalm) &&
        QuickShotProjectileType != EQuickShotProjectileType::YulaiPalm)
    {
        // From type 1, (1 + 1) % 3 = 2 steps forward; from type 0 the result is 1, so the step
        // goes backward and wraps round to 2.
        CycleProjectile((static_cast<int32>(QuickShotProjectileType) + 1) % ProjectileRingSize == 2 ? 1 : -1);
    }
}

// ---- Aim --------------------------------------------------------------------------------------------

void ACharacterPlayerBase::StartQuickShotAim()
{
    bIsAiming = true;
    // Only the turn to the forward vector and the crosshair depend on a controller; the aim flag
    // and combat mode are set without one too.
    if (GetPlayerController())
    {
        if (DesiredMovementComp)
        {
            DesiredMovementComp->ForceSetDesiredMovementToForwardVector();
        }
        // Clears the target state left by an earlier aim before the crosshair becomes visible.
        UpdateCrosshairAimTargetState(EAimTargetType::None);
        if (UWidgetPlayerHUD* HUD = FindPlayerHUD(*this))
        {
            HUD->SetShowCrosshair(true);
        }
    }
    ActivateCombatMode();
}

void ACharacterPlayerBase::CancelQuickShotAim()
{
    // Slow time is ended here as well as in ExitAimMode, so a cancel that comes by another way
    // does not leave it running.
    if (AimBulletTimeComponent)
    {
        AimBulletTimeComponent->StopSlowTime();
    }
    bIsAiming = false;
    bIsAimingQuickShot = false;
    bIsAimingQuickShotBulletTime = false;
    UpdateCrosshairAimTargetState(EAimTargetType::None);
    if (UWidgetPlayerHUD* HUD = FindPlayerHUD(*this))
    {
        HUD->SetShowCrosshair(false);
    }
}

void ACharacterPlayerBase::ExitAimMode()
{
    if (AimBulletTimeComponent)
    {
        AimBulletTimeComponent->StopSlowTime();
    }
    // The aim flag stays set: the state that the reset enters cancels the aim.
    if (bIsAiming)
    {
        // Asks the state machine to reset instead of clearing the flags here. Without an active
        // aim there is no broadcast, so another state is not interrupted.
        OnResetPlayerFSM.Broadcast();
    }
}

void ACharacterPlayerBase::UpdateCrosshairAimTargetState(EAimTargetType AimTargetState)
{
    if (UWidgetPlayerHUD* HUD = FindPlayerHUD(*this))
    {
        HUD->UpdateAimTargetState(AimTargetState);
    }
}

void ACharacterPlayerBase::PlayCrosshairShootAnimation()
{
    if (UWidgetPlayerHUD* HUD = FindPlayerHUD(*this))
    {
        HUD->PlayCrosshairShootAnimation();
    }
}

// ---- Mark target ------------------------------------------------------------------------------------

void ACharacterPlayerBase::NotifyMarkTarget(AActor* NewTarget, bool bValue)
{
    // Execute_ calls require an object that implements the interface, so null and other actors are
    // filtered out here for all callers.
    if (!NewTarget || !NewTarget->Implements<UQuickShotInterface>())
    {
        return;
    }
    if (bValue)
    {
        IQuickShotInterface::Execute_OnMark(NewTarget);
    }
    else
    {
        IQuickShotInterface::Execute_OnUnMark(NewTarget);
    }
}

void ACharacterPlayerBase::SetMarkTarget(AActor* NewTarget)
{
    if (ACharacterBase* Character = Cast<ACharacterBase>(NewTarget))
    {
        // A target that implements the interface may refuse the mark; a character without it is
        // not asked. A refusal or a dead character leaves the previous mark and its clock
        // untouched.
        const bool bRefuses =
            Character->Implements<UQuickShotInterface>() && !IQuickShotInterface::Execute_CanMark(Character);
        if (bRefuses || IsDeadCharacter(*Character))
        {
            return;
        }
    }
    // The old target is told before the new one. Marking the same target again therefore unmarks
    // and marks it, and restarts the clock. Passing null only removes the old mark.
    if (AActor* Previous = MarkTarget.Get(); IsValid(Previous))
    {
        NotifyMarkTarget(Previous, false);
    }
    NotifyMarkTarget(NewTarget, true);
    MarkTarget = NewTarget;
    MarkDuration.SetValue(0.0f);
}

void ACharacterPlayerBase::TickUpdateMarkTarget(float DeltaSeconds)
{
    ACharacterBase* Target = Cast<ACharacterBase>(MarkTarget.Get());
    if (!IsValid(Target))
    {
        return;
    }
    // The clock counts up from zero to its maximum. The mark ends early when the target goes
    // behind an obstacle or dies, with no grace time for either.
    if (MarkDuration.Value < MarkDuration.MaxValue && !IsBehindObstacle(Target) && !IsDeadCharacter(*Target))
    {
        MarkDuration.AddValue(DeltaSeconds);
        return;
    }
    NotifyMarkTarget(Target, false);
    // Cleared after the notice, so the target hears of the loss once and the next tick returns
    // early.
    MarkTarget.Reset();
}

// ---- Hits -------------------------------------------------------------------------------------------

bool ACharacterPlayerBase::IsCriticalQuickShot(const FGameplayTagContainer& HitTags) const
{
    // While the qi cost is ignored no quick shot is critical, not even one that carries the
    // overheat tag.
    if (!HitTags.HasTag(TAG_Player_Move_QuickShot) || ShouldIgnoreQiCost())
    {
        return false;
    }
    // The order decides: the overheat tag wins over the returning pulse tag, which in turn rules
    // out the check of the player's qi.
    if (HitTags.HasTag(TAG_Player_Move_CriticalOverheat))
    {
        return true;
    }
    if (HitTags.HasTag(TAG_Player_Move_QuickShot_ReturningPulse))
    {
        return false;
    }
    return IsQiEmptyNearlyDead();
}

void ACharacterPlayerBase::AddBulletTimeBullet(AActor* Bullet)
{
    if (AimBulletTimeComponent)
    {
        AimBulletTimeComponent->TrackBullet(Bullet);
    }
}

void ACharacterPlayerBase::TriggerQuickShotHitHeal()
{
    if (!IsPassiveSkillTagNameActive(FName(MendingShotPassive)))
    {
        return;
    }
    const float Heal = GetPassiveSkillFloat(FName(MendingShotPassive), 0.0f);
    // Value and heal are added and passed to SetHitPoint. The notice below gets the passive's
    // amount, not the difference in hit points.
    SetHitPoint(HitPoint.Value + Heal);
    if (Heal > 0.0f)
    {
        OnHitPointAdded(Heal, EHealType::Default);
    }
    // Sent for a heal of zero too, unlike OnHitPointAdded, as long as the passive is active.
    OnEventMendingShotHeal(Heal);
}

void ACharacterPlayerBase::BroadcastQuickShotRelevantAction()
{
    OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::QuickShot);
}

void ACharacterPlayerBase::OnEventMendingShotHeal(float Value)
{
    // The event has no native fallback: the result of the dispatch is not used.
    DispatchScriptEvent(this, TEXT("OnEventMendingShotHeal"), Value);
}
