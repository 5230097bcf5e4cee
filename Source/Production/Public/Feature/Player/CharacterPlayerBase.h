// ACharacterPlayerBase: the player character: its resources, states, skills and the components
// that carry its progression.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Combat/PlayerReviveEventInterface.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/ControllableCharacter.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACombatRoom;
class UCheckPointComponent;

class UDataAsset;
class UDesiredMovementComponent;
class ULockTargetComponent;
class USoftLockPlayerComponent;
class UTemporaryLockTargetComponent;
class UHitStopManagerComponent;
class UPlayerAimBulletTimeComponent;
class UPlayerComboCounterComponent;
class UPlayerCurrencyComponent;
class UPlayerIgniteSkillComponent;
class UPlayerJumpToTargetComponent;
class UPlayerTargetedByEnemiesComponent;
class UPlayerStatProgressionComponent;
class UPlayerExecutionStrikeComponent;
class UAnimInstancePlayerBase;
class UAnimMontage;
class UPlayerSwordStanceComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRespawnPlayer);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPlayerStateTypeChangedEvent, EFSMPlayerStateType, CurrentType,
                                             EFSMPlayerStateType, PrevType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnEventReviveClaimedHit, const FHitResult&, HitResult,
                                               const DamageProperty&, Property, const DamageResult&, Result);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnRelevantActionPerformed, EPlayerRelevantAction);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnDeadInCombatStarted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPerfectDodge, const DamageProperty&, Damage,
                                             const DamageResult&, Result);
// An anticipation-cancel window of the player's montage opened (true) or closed (false).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnticipationCancelWindowChanged, bool);
// The player's montage reached an input-buffer point.
DECLARE_MULTICAST_DELEGATE(FOnInputBufferEvent);
class ACharacterPlayerBase;
// A player took hit-point damage: the player, the damage, and whether it is lethal.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyPlayerDamaged, const ACharacterPlayerBase*,
                                       const DamageProperty&, bool);

class PRODUCTION_API ACharacterPlayerBase : public AControllableCharacter, public IPlayerReviveEventInterface
{
    DECLARE_CLASS(ACharacterPlayerBase, AControllableCharacter)
public:
    ACharacterPlayerBase();
    explicit ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer);

    // Told of every hit-point damage any player takes; the analytics listen here.
    static FOnAnyPlayerDamaged& OnAnyPlayerDamaged();

    UPlayerCurrencyComponent* GetPlayerCurrencyComponent() const { return PlayerCurrencyComponent; }

    // The animation data the player plays with, and the one it goes back to.
    UDataAsset* DAPlayerAnimation = nullptr;
    UDataAsset* DefaultDAPlayerAnimation = nullptr;
    void SetDAPlayerAnimationToDefault() { DAPlayerAnimation = DefaultDAPlayerAnimation; }

    UPlayerCurrencyComponent* PlayerCurrencyComponent = nullptr;
    UCheckPointComponent* CheckPointComponent = nullptr;
    UCheckPointComponent* GetCheckPointComponent() const { return CheckPointComponent; }

    // The player's qi and the raw value of its ignite gauge.
    int32 QiValue = 0;
    float IgniteGaugeRawValue = 0.0f;
    int32 GetQiValue() const { return QiValue; }
    float GetIgniteGaugeRawValue() const { return IgniteGaugeRawValue; }

    // The combat room the player is fighting in (set by the room), or empty.
    TWeakObjectPtr<ACombatRoom> CurrentCombatRoom;
    ACombatRoom* GetCurrentCombatRoomController() const;
    bool IsPlayerInCombatRoom() const;
    // Points the player's desired movement forward (after a scripted turn). The player has no
    // desired movement of its own yet, so this only answers that it takes it.
    bool ForceDesiredMovementToForward() override { return true; }
    // The reference point under Key of the combat room the player fights in.
    bool FindPairAnimationFallbackLocation(FName Key, FVector& OutLocation) const override;

    // Broadcast when the player respawns.
    FOnRespawnPlayer OnRespawnPlayer;
    // Broadcast when the player's death in combat starts.
    FOnDeadInCombatStarted OnDeadInCombatStarted;
    // Broadcast when a revive charge is claimed.
    FSimpleMulticastDelegate ReviveClaimedEvent;
    FSimpleMulticastDelegate* GetReviveEvent() override { return &ReviveClaimedEvent; }

    // What paying Cost out of Qi does to the bar: Normal when the qi covers it, else Crack when
    // the player may overheat, else CriticalCrack.
    static EPlayerQiBarStatus ResolveQiBarStatus(int32 Qi, int32 Cost, bool bCanOverheat);

    // ---- State type ---------------------------------------------------------------------------
    // The type of the player state that began last (written by the player's state machine).
    EFSMPlayerStateType CurrentStateType = EFSMPlayerStateType::Idle;
    EFSMPlayerStateType PreviousStateType = EFSMPlayerStateType::Idle;
    FOnPlayerStateTypeChangedEvent OnPlayerStateTypeChangedEvent;
    EFSMPlayerStateType GetCurrentStateType() const { return CurrentStateType; }
    EFSMPlayerStateType GetPreviousStateType() const { return PreviousStateType; }
    // The previous type becomes the current one, the current one Type; the event fires only on a
    // real change. The player machine's states set the type before they begin.
    void SetCurrentStateType(EFSMPlayerStateType Type);

    // ---- Qi -------------------------------------------------------------------------------------
    int32 MinQiValue = 0;
    int32 MaxQiValue = 0;
    // The crack state of the top qi bar.
    int32 CrackAmount = 0;
    int32 CriticalCrackAmount = 0;
    int32 GetMaxQiValue() const { return MaxQiValue; }
    // Qi to its maximum (or minimum); the bar's cracks are cleared.
    void ResetQi(bool bMaxValue);
    // A raised maximum also raises the qi by the same amount.
    void SetMaxQi(int32 NewMax, bool bUpdate);

    // ---- Hit points -----------------------------------------------------------------------------
    // Damage that reaches the player's hit points while it can take them is reported to
    // analytics, with whether it is lethal.
    void ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                             DamageResult& Result) override;
    using ACharacterBase::SetMaxHitPoint;
    // With bHealByIncrease a raised maximum also heals by the raise.
    void SetMaxHitPoint(float NewMax, bool bHealByIncrease);

    // ---- Ignite gauge (the burning buff) and ignite skills --------------------------------------
    // The Cindervane (burning) buff burns.
    bool bIsBurningBuffActive = false;
    bool IsBurningBuffActive() const { return bIsBurningBuffActive; }
    int32 GetQi() const { return QiValue; }
    float MinIgniteValue = 0.0f;
    float IgniteGaugeMaxValue = 0.0f;
    float GetIgniteGaugeMaxValue() const { return IgniteGaugeMaxValue; }
    void SetIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent);
    // Ignored for amounts of about zero and while the gauge is full.
    void AddIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent);
    // Lowers the gauge by Amount, not below its minimum.
    void RemoveIgniteValue(float Amount);
    bool IsIgniteGaugeMin() const { return IgniteGaugeRawValue <= MinIgniteValue; }
    // Fills the ignite-skill gauge; a full gauge becomes one more stack.
    void AddIgniteSkillGauge(float Amount);
    UPlayerIgniteSkillComponent* IgniteSkillComponent = nullptr;

    // ---- Progression and qi drain --------------------------------------------------------------
    UPlayerStatProgressionComponent* PlayerStatProgressionComponent = nullptr;
    UPlayerStatProgressionComponent* GetPlayerStatProgressionComponent() const
    {
        return PlayerStatProgressionComponent;
    }
    TArray<QiDrainFilterData> QiDrainFilterDataArray;
    const TArray<QiDrainFilterData>& GetQiDrainFilterDataArray() const { return QiDrainFilterDataArray; }

    UPlayerComboCounterComponent* ComboCounterComponent = nullptr;
    UPlayerTargetedByEnemiesComponent* TargetedByEnemiesComponent = nullptr;
    // Adds Count ignite-skill stacks (nothing without the component).
    void AddIgniteStacks(int32 Count);

    // ---- Movement, lock-on and announcement -----------------------------------------------------
    UDesiredMovementComponent* DesiredMovementComp = nullptr;
    UDesiredMovementComponent* GetDesiredMovementComponent() const { return DesiredMovementComp; }
    // Leaps at a target that attack montages start.
    UPlayerJumpToTargetComponent* JumpToTargetComp = nullptr;
    UTemporaryLockTargetComponent* TemporaryLockTargetComp = nullptr;
    ULockTargetComponent* LockTargetComp = nullptr;
    ULockTargetComponent* GetLockTargetComponent() const { return LockTargetComp; }
    // The temporary lock target while one is held, else the lock-on target.
    AActor* GetLockTargetActor() const;
    // Forwarded to the lock-on component (false or nothing without it).
    bool ActivateLockTarget(bool bAllowTargetOutsideViewport);
    bool ActivateLockTargetWithSpecificCharacter(ACharacterBase* Character);
    void DeactivateLockTarget();
    USoftLockPlayerComponent* SoftLockPlayerComp = nullptr;
    // Clears the soft-lock component's target.
    void ClearSoftLockTarget();
    // The temporary lock target, else the lock-on target, else a fresh soft-lock search.
    AActor* ProvideFocusTarget() const;
    // How long and beyond what distance a soft-lock target is kept outside attack windows.
    float KeepSoftLockTargetTime = 0.0f;
    float KeepSoftLockTargetDistance = 0.0f;
    // Told of every perfect dodge, with the dodged hit.
    FOnPerfectDodge OnPerfectDodge;
    // Turns the actor to the yaw and points the desired movement forward.
    void SetActorAndDesireMovementRotationYawAxis(float YawAxis)
    {
        SetActorRotation(FRotator(0.0, YawAxis, 0.0));
        ForceDesiredMovementToForward();
    }
    // Set once the player has announced itself to the gameplay events.
    bool bIsInitialized = false;
    bool IsInitialized() const { return bIsInitialized; }
    // With a loading gate the player announces itself once the gate has finished.
    void BeginPlay() override;
    // Lock-on and strafing answers, held here until the lock-target and soft-lock components
    // answer them: no strafing, no target, no lock.
    bool bShouldStrafe = false;
    TWeakObjectPtr<AActor> StrafeTarget;
    bool bHasLockingTarget = false;
    bool bHasSoftLockTarget = false;
    bool bIsActiveSoftLock = false;
    bool ShouldStrafe() const { return bShouldStrafe; }
    AActor* GetStrafeTarget() const { return StrafeTarget.Get(); }
    bool HasLockingTarget() const { return bHasLockingTarget; }
    bool HasSoftLockTarget() const { return bHasSoftLockTarget; }
    bool IsActiveSoftLock() const { return bIsActiveSoftLock; }

    // ---- Air flags ------------------------------------------------------------------------------
    // Written by the jump state.
    bool bIsJumping = false;
    bool IsJumping() const { return bIsJumping; }

    // ---- Montage control, executions and stepping on enemies -------------------------------------
    // The montage-control notifies raise these (the animation-cancel window is the character's
    // OnAnimationCancelWindowChanged); the player's input transitions listen to them.
    FOnAnticipationCancelWindowChanged OnAnticipationCancelWindowChanged;
    FOnInputBufferEvent OnInputBufferEvent;
    UPlayerExecutionStrikeComponent* ExecutionStrikeComp = nullptr;
    UPlayerExecutionStrikeComponent* GetExecutionStrikeComponent() const { return ExecutionStrikeComp; }
    // The enemy the player's step attack lands on (set by the step-attack state), or none.
    TWeakObjectPtr<ACharacterBase> StepEnemyAttackCharacter;
    ACharacterBase* GetStepEnemyAttackCharacter() const { return StepEnemyAttackCharacter.Get(); }
    void SetStepEnemyAttackCharacter(ACharacterBase* Character) { StepEnemyAttackCharacter = Character; }
    // Turns the actor and points the desired movement the same way.
    void SetActorAndDesireMovementRotation(const FRotator& Rotation);
    // The character's base damage, times the multiplier of the first active counter window that
    // applies to the hit tags.
    float CalculateAttackDamage(const FGameplayTagContainer& HitTags, AActor* Target,
                                const FHitResult& HitResult) const override;

    // ---- Time effects -------------------------------------------------------------------------
    // Picks the hit-stop configuration of the player's attack windows and stops on its hits.
    UHitStopManagerComponent* HitStopManagerComponent = nullptr;
    // The charm's bullet time while aiming.
    UPlayerAimBulletTimeComponent* AimBulletTimeComponent = nullptr;
    // Set when a qi payment overdrew the qi; the states that started the payment clear it.
    bool bIsOverheat = false;
    bool IsOverheat() const { return bIsOverheat; }
    // Whether qi costs are waived (the burning buff's god-mode charm; not built yet: never).
    bool ShouldIgnoreQiCost() const { return false; }
    // Pays Cost out of the qi; an overdrawing cost sets overheat and leaves the qi untouched.
    void ConsumeQiAndCalculateOverheatDamage(int32 ConsumeQiAmount);
    // Heights of the downward plunge trace below the player.
    float MinPlungeAttackHeight = 200.0f;
    // Nothing blocks a trace of MinPlungeAttackHeight below the player's feet.
    bool IsAwayFromGround() const;

    // ---- State machine -------------------------------------------------------------------------
    bool bStatePlayerHUDVisibility = false;
    void SetStatePlayerHUDVisibility(bool bIsShow) { bStatePlayerHUDVisibility = bIsShow; }
    // The capsule's profile in the air; the capsule takes it in mode 1 and "PlayerProfile" in
    // mode 0 (a mode it already has changes nothing).
    FName InAirCollisionProfile;
    uint8 CollisionProfileMode = 0;
    void ModifyCollisionProfile(uint8 Mode);
    // No heavy charge runs yet, so there is nothing to cancel.
    void CancelHeavyCharge() {}
    int32 DodgeCount = 0;
    void ResetDodgeCount() { DodgeCount = 0; }
    // Set while a revive charge caught a lethal hit and the revive runs.
    bool bIsReviveActive = false;
    bool IsReviveActive() const { return bIsReviveActive; }
    FOnEventReviveClaimedHit OnEventReviveClaimedHit;
    // The player died in combat.
    bool bIsDeadInCombat = false;
    void OnDeadInCombat() { bIsDeadInCombat = true; }
    FOnRelevantActionPerformed OnRelevantActionPerformed;
    UAnimInstancePlayerBase* GetAnimInstancePlayerBase() const;
    // Set while a blend animation of the idle state plays.
    bool bIsAnimationBlending = false;
    bool IsAnimationBlending() const { return bIsAnimationBlending; }
    UPlayerSwordStanceComponent* SwordStanceComponent = nullptr;
    // Asks the sword-stance component whether the montage needs another stance first; the
    // callback runs once with the answer (at once with success without the component).
    void StartSwordStanceTransition(UAnimMontage* Montage, TFunction<void(bool)> Callback);

private:
    void CreatePlayerComponents();
    void AnnounceInitialized();
};
