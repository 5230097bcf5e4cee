// ACharacterPlayerBase: the player character: its components, its tuning from the data tables,
// its per-frame work, its input handlers, its state type, camera operations and combat mode, and
// the resources, skills and progression other features build on.
//
// Rules a caller must know:
// - Construction makes the 35 components in a fixed order (their names are content's keys).
// - Begin play subscribes to the components' native events and runs the controllable character's
//   begin play; the character base's begin play runs the initial configuration (OnInitialConfig),
//   which loads the player, qi, quick-shot and iron-guard rows, restores a checkpoint of this
//   level and hands the loading gate a callback: the player counts as initialised (and announces
//   itself) once the gate has finished, at once without a gate.
// - A missing component, row, table or game instance skips the step that needs it.
// - The player's definitions are split by concern: CharacterPlayerBase.cpp (construction and
//   lifecycle), CharacterPlayerBaseInput.cpp (handlers and input limits),
//   CharacterPlayerBaseStateCamera.cpp (state type, movement direction, camera, combat mode),
//   CharacterPlayerBaseTraversal.cpp (ground traces, air collision and sounds, death volumes),
//   CharacterPlayerBaseOverrides.cpp (interfaces, character-base overrides, lethal-hit rescue).
//   CharacterPlayerBaseDamage.cpp (the damage build and outcome of the player's hits, charms,
//   block count), CharacterPlayerBaseDeath.cpp (hit-point and qi damage, death, respawns).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Character/IntegerVariable.h"
#include "Feature/Checkpoint/CheckPointOwnerInterface.h"
#include "Feature/Combat/LockTargetOwnerInterface.h"
#include "Feature/Combat/PlayerReviveEventInterface.h"
#include "Feature/Combat/QTEPlayerInterface.h"
#include "Feature/CombatNotify/QuickShotHitScanInterface.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/Enemy/QiDrainerInterface.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Interactable/InteractingOwnerInterface.h"
#include "Feature/Interactable/InteractorInterface.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/Player/PlayerRushAttackParams.h"
#include "Feature/Player/PlayerStatProgressionInterface.h"
#include "Feature/Skill/SkillAutoEquipInterface.h"
#include "Feature/Skill/SkillManagerInterface.h"
#include "Feature/Traversal/TraversalOwnerInterface.h"
#include "InputMappingContext.h"
#include "Navigation/CrowdAgentInterface.h"
#include "Navigation/CrowdFollowingComponent.h"
#include "Templates/Function.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <limits>

class ACharacterAIBase;
class ACombatRoom;
class AShadowFlurryGhost;
struct ShadowFlurrySkillData;
struct PlayerDataTable;
enum class EAimTargetType : uint8;
class AControllerPlayerBase;
class UActorComponent;
class UCameraComponent;
class UCheckPointComponent;
class UDAPlayerFSM;
class UDataAsset;
class UDataTable;
class UDesiredMovementComponent;
class UFixedAngleCameraComponent;
class UHighlightInteractComponent;
class UHitStopManagerComponent;
class UInteractorComponent;
class ULedgeLandingAssistComponent;
class ULockTargetComponent;
class UPerfectDodgeCollisionComponent;
class UPlayerAimBulletTimeComponent;
class UPlayerAnimationChooserComponent;
class UPlayerBurnDetonationComponent;
class UPlayerCameraComponent;
class UPlayerComboCounterComponent;
class UPlayerCurrencyComponent;
class UPlayerExecutionFocusComponent;
class UPlayerExecutionStrikeComponent;
class UPlayerIgniteSkillComponent;
class UPlayerJumpToTargetComponent;
class UPlayerQiDrainCharmComponent;
class UPlayerReviveComponent;
class UPlayerStatProgressionComponent;
class UPlayerSwordStanceComponent;
enum class ESwordStance : uint8;
struct SwordStanceSummary;
class UPlayerTargetedByEnemiesComponent;
class UQTEComponent;
class UQiDrainTrackComponent;
class USkillManagerComponent;
class UStageRunPlayerComponent;
class UPlayerSpringArmComponent;
class USoftLockPlayerComponent;
class USpringArmComponent;
class UTemporaryLockTargetComponent;
class UWallJumpComponent;
class UWallRunComponent;
class UAnimMontage;
class UAnimMontageInfo;
class UAnimInstancePlayerBase;
class UAudioComponent;
class UCommandReactJumpOverlap;
class UDamageType;
class UMovementComponent;
class UNiagaraComponent;
class USoundBase;
class UIgniteSkillInfo;
struct IgniteSkillLevelInfo;
struct PlayerCameraRotateBehindParams;
struct CutsceneContext;
struct UniqueRandomIndex;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRespawnPlayer);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnPlayerEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnUpdateTargetableByEnemies, bool, bTargetable, int32,
                                             TargetingEnemyCount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPlayerStateTypeChanged, EFSMPlayerStateType, CurrentType,
                                             EFSMPlayerStateType, PrevType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHeavyChargeStateChanged, EPlayerChargeState, LightChargeState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPlayerCombatStatusChanged, EPlayerCombatStatus, CombatStatus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnActionModeChanged, EPlayerActionMode, ActionMode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnBurningBuffActiveChanged, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPlayExternalPairAnimation, ACharacterBase*, EnemyCharacter,
                                             const PairAnimParams&, Params);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnPlayerGetDeflectedOrGetParried, const DamageProperty&,
                                               PlayerLastHit, const DamageResult&, PlayerLastHitResult, bool,
                                               bDoTimeDilation);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnIgniteSkillSwitched, bool, bForward);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnIgniteSkillStacksConsumed, int32, ConsumedAmount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnIgniteSkillReleased, UIgniteSkillInfo*, ChargeAttackSkillInfo);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPlayerConsumeQIDelegate, int32, ConsumeAmount, bool,
                                             IsOverheat);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPlayerOverheatChanged, bool, bIsOverheat);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTakeOverheatDamage, float, Damage);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnQuickShotProjectileSelectionChanged,
                                               EQuickShotProjectileType, NewType, int32, Direction, bool,
                                               bInstant);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPerfectDodge, const DamageProperty&, Damage,
                                             const DamageResult&, Result);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnEventReviveClaimedHit, const FHitResult&, HitResult,
                                               const DamageProperty&, DamageProperty, const DamageResult&,
                                               DamageResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnCutsceneInteractDelegate, UAnimMontage*, AnimMontage, bool,
                                               bUseCurrenTransform, const FTransform&, Transform);
// The drain-hit notify of a drain montage fired, with its hit tags.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnPlayerQiDrainAttack, const FGameplayTagContainer&);
// The player's native one-flag events (the qi bar, the burst-strike window, plunge availability).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnPlayerNativeFlagEvent, bool);
// An instant skill of the slot started (-1: its state ended).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnInstantSkillSlotActivated, int32);
// An anticipation-cancel window of the player's montage opened (true) or closed (false).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnticipationCancelWindowChanged, bool);
// The player's montage reached an input-buffer point.
DECLARE_MULTICAST_DELEGATE(FOnInputBufferEvent);
class ACharacterPlayerBase;
// The defence presses the analytics time the player's reactions with (kinds 1 and 2).
enum class EPlayerDefencePress : uint8
{
    Dodge = 1,
    Defend = 2,
};
// A player pressed Dodge or Defend.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyPlayerDefencePressed, const ACharacterPlayerBase*,
                                     EPlayerDefencePress);
// A player took hit-point damage: the player, the damage, and whether it is lethal.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyPlayerDamaged, const ACharacterPlayerBase*,
                                       const DamageProperty&, bool);

// A player died.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyPlayerDied, ACharacterPlayerBase*);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUpdateDamageTypeEvent, EDamageDisplayType, DamageDisplayType);

// A player performed an action the analytics count (its action name).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyPlayerAnalyticsAction, const FString&);

class PRODUCTION_API ACharacterPlayerBase : public AControllableCharacter,
                                            public IPlayerReviveEventInterface,
                                            public IInvaderInterface,
                                            public IInteractorInterface,
                                            public IInteractingOwnerInterface,
                                            public ISkillManagerInterface,
                                            public IPlayerStatProgressionInterface,
                                            public ICrowdAgentInterface,
                                            public IQuickShotHitScanInterface,
                                            public ITraversalOwnerInterface,
                                            public IQTEPlayerInterface,
                                            public IPlayerCameraOwnerInterface,
                                            public ISkillAutoEquipInterface,
                                            public ICheckPointOwnerInterface,
                                            public IQiDrainerInterface,
                                            public ILockTargetOwnerInterface
{
    DECLARE_CLASS(ACharacterPlayerBase, AControllableCharacter)
public:
    // The capsule's collision profile of the player.
    static constexpr const TCHAR* PlayerCollisionProfile = TEXT("PlayerProfile");
    // The passive under which the burning buff does not drain while a heavy attack charges.
    static constexpr const TCHAR* BurningDrainPausedWhileChargingPassive = TEXT("Passive_PSV_A_3_2");
    static constexpr float TransformInputWindowDefault = 0.5f;

    ACharacterPlayerBase();
    explicit ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer);

    // Told of every hit-point damage any player takes; the analytics listen here.
    static FOnAnyPlayerDamaged& OnAnyPlayerDamaged();
    // Told of every Dodge and Defend press of any player; the analytics listen here.
    static FOnAnyPlayerDefencePressed& OnAnyPlayerDefencePressed();

    // ---- Components (in creation order) -------------------------------------------------------
    UPlayerCameraComponent* PlayerCameraComp = nullptr;
    UPlayerSpringArmComponent* SpringArmCameraComp = nullptr;
    UCameraComponent* CameraComp = nullptr;
    UInteractorComponent* InteractorComp = nullptr;
    UHighlightInteractComponent* HighlightInteractComp = nullptr;
    UDesiredMovementComponent* DesiredMovementComp = nullptr;
    USoftLockPlayerComponent* SoftLockPlayerComp = nullptr;
    UWallJumpComponent* WallJumpComp = nullptr;
    UPlayerCurrencyComponent* PlayerCurrencyComp = nullptr;
    UCheckPointComponent* CheckPointComp = nullptr;
    UWallRunComponent* WallRunComp = nullptr;
    ULedgeLandingAssistComponent* LedgeLandingAssistComp = nullptr;
    UQTEComponent* QTEComponent = nullptr;
    UTemporaryLockTargetComponent* TemporaryLockTargetComp = nullptr;
    ULockTargetComponent* LockTargetComp = nullptr;
    UFixedAngleCameraComponent* FixedAngleCameraComp = nullptr;
    UHitStopManagerComponent* HitStopManagerComponent = nullptr;
    USkillManagerComponent* SkillManagerComponent = nullptr;
    UPerfectDodgeCollisionComponent* PerfectDodgeCollisionComp = nullptr;
    UQiDrainTrackComponent* QiDrainTrackComponent = nullptr;
    UPlayerStatProgressionComponent* PlayerStatProgressionComponent = nullptr;
    UPlayerAnimationChooserComponent* AnimationChooserComponent = nullptr;
    UPlayerIgniteSkillComponent* IgniteSkillComponent = nullptr;
    UPlayerComboCounterComponent* ComboCounterComponent = nullptr;
    UPlayerBurnDetonationComponent* BurnDetonationComponent = nullptr;
    UPlayerQiDrainCharmComponent* QiDrainCharmComponent = nullptr;
    UPlayerTargetedByEnemiesComponent* TargetedByEnemiesComponent = nullptr;
    UPlayerAimBulletTimeComponent* AimBulletTimeComponent = nullptr;
    UPlayerReviveComponent* ReviveComp = nullptr;
    UStageRunPlayerComponent* StageRunPlayerComp = nullptr;
    // The tutorials sit above the player: this one is made from its class path.
    UActorComponent* FirstDeathTutorialComp = nullptr;
    UPlayerSwordStanceComponent* SwordStanceComp = nullptr;
    UPlayerExecutionFocusComponent* ExecutionFocusComp = nullptr;
    UPlayerExecutionStrikeComponent* ExecutionStrikeComp = nullptr;
    UPlayerJumpToTargetComponent* JumpToTargetComp = nullptr;
    // Not made by the constructor; content may assign one.
    USceneComponent* ScenePivotCameraComp = nullptr;

    UPlayerCameraComponent* GetPlayerCameraComponent() const { return PlayerCameraComp; }
    UCameraComponent* GetCameraComponent() const { return CameraComp; }
    UPlayerSpringArmComponent* GetSpringArmCameraComponent() const { return SpringArmCameraComp; }
    UDesiredMovementComponent* GetDesiredMovementComponent() const { return DesiredMovementComp; }
    UWallJumpComponent* GetWallJumpComponent() const { return WallJumpComp; }
    UWallRunComponent* GetWallRunComponent() const { return WallRunComp; }
    UPlayerCurrencyComponent* GetPlayerCurrencyComponent() const { return PlayerCurrencyComp; }
    UCheckPointComponent* GetCheckPointComponent() const { return CheckPointComp; }
    UPlayerStatProgressionComponent* GetPlayerStatProgressionComponent() const
    {
        return PlayerStatProgressionComponent;
    }
    // The movement component when it is the player's own class, else null.
    UCharacterMovementComponent* GetPlayerCharacterMovementComponent() const;
    // The controller when it is an AControllerPlayerBase, else null.
    AControllerPlayerBase* GetPlayerController() const;
    FText CharacterName;
    FText GetCharacterName() const { return CharacterName; }

    // ---- Tuning (constructor defaults, then the data rows) -------------------------------------
    float QiDrainCheckRadius = 500.0f;
    float QiDrainCheckHeightUpper = 100.0f;
    float QiDrainCheckHeightLower = 100.0f;
    float QiDrainHitPointDamage = 0.0f;
    float QiDrainHealDefault = 0.0f;
    EKnockbackLevel QiDrainKnockbackLevel = EKnockbackLevel::None;
    ESimpleDirection JumpDirection = ESimpleDirection::Above;
    int32 LimitedMovementCount = 0;
    int32 IgnoreContinueSprintAfterJumpCount = 0;
    int32 PlungeAttackEnableCount = 0;
    // Bit mask over EFSMPlayerStateType: the state types that pass fall-proof walls (Hurt, Blocking).
    int32 StateTypesCanPassFallProofWall = 136;
    float MinPlungeAttackHeight = 200.0f;
    float MaxPlungeAttackHeight = 5000.0f;
    float TweakDirectionPoint = 0.58f;
    ECollisionChannel ObstacleChannel = ECollisionChannel::ECC_WorldStatic;
    float SweepRadius = 100.0f;
    FloatVariable MarkDuration;
    ::QuickShotProperty QuickShotProperty;
    EQuickShotProjectileType QuickShotProjectileType = EQuickShotProjectileType::QuickShot;
    int32 QuickShotAirCount = 1;
    int32 CurrentQuickShotAirCount = 0;
    float CrackedBarRecovery = 3.0f;
    float CriticalCrackedBarRecovery = 5.0f;
    int32 AdditionalQiByKilling = 1;
    float InputRotateCameraToBehindSpeed = 10.0f;
    float AutoRotateCameraWhileMoveLeftRightSpeed = 0.01f;
    float AutoRotateCameraWhileMoveLeftRightDelay = 1.0f;
    float AutoRotateCameraWhileMoveLeftRightSmoothTime = 0.5f;
    float QuickShotSwitchDelayTime = 0.5f;
    float BackToNormalModeDuration = 5.0f;
    float KeepSoftLockTargetTime = 0.0f;
    float KeepSoftLockTargetDistance = 0.0f;
    UDataTable* DeadInCombatCutSceneDataTable = nullptr;
    UDataTable* SecondDeathInCombatCutSceneDataTable = nullptr;
    UDataTable* DeadByTriggerBoxCutSceneDataTable = nullptr;
    // Copies of the player data row (not reflected).
    ::IronGuardProperties IronGuardProperties;
    float DodgeIFrameDuration = 0.15f;
    float HurtIFrameDuration = 0.15f;
    float PerfectDodgeDuration = 0.15f;
    float PairAnimLerpTimeBase = 0.0f;
    float ScrollerDoubleClickInterval = 0.25f;
    float WalkToSprintInputErrorTolerance = 0.4f;
    float OverheatQiPenaltyHealthAmount = 10.0f;
    float OverheatPoisonDamagePerQi = 10.0f;
    float GuardBreakDamageMultiplier = 1.0f;
    float CindervaneBuffAttackDamageMultiplier = 1.0f;
    float CindervaneBuffGuardDamageMultiplier = 1.0f;
    float HitBurstStrikeWindowTime = 0.0f;
    FGameplayTagContainer HitBurstStrikeTags;
    float BurningBuffDrainPerSecond = 0.0f;
    float MinGapCloserLightAttackDistance = 0.0f;
    float MaxGapCloserLightAttackDistance = 0.0f;
    float ChangeTargetMouseDistance = 0.0f;
    float ChangeTargetThresholdGamepad = 0.0f;
    float ChangeTargetCooldown = 0.0f;
    TMap<EEnemyRank, float> DeathBlowGuardBreakDamages;
    PlayerIgniteSetting IgniteSetting;

    // ---- Announcement -------------------------------------------------------------------------
    bool bIsInitialized = false;
    bool IsInitialized() const { return bIsInitialized; }
    // Applies the saved game settings to the player (force feedback, guard bar, display events).
    void UpdateSaveGameSettingData();
    // Content's reaction to the display settings; nothing natively.
    void OnUpdateDisplaySetting();

    // ---- Mesh offset --------------------------------------------------------------------------
    void SetMeshOffsetTarget(FVector InMeshOffsetTarget, float InMeshOffsetInterpSpeed);
    FVector BaseMeshRelativeLocation = FVector::ZeroVector;
    FVector MeshOffsetTarget = FVector::ZeroVector;
    float MeshOffsetInterpSpeed = 0.0f;
    float BaseCameraArmLength = 0.0f;
    FName PlayerDefaultCollisionProfile;
    uint8 CollisionProfileMode = 0;

    // ---- Qi, qi-bar cracks and overheat (CharacterPlayerBaseQi.cpp) ------------------------------
    // A quick shot pays a third of a qi bar.
    static constexpr float QuickShotQiCost = 0.33333334f;
    static constexpr const TCHAR* OverheatPassive = TEXT("Passive_OverHeat");
    static constexpr const TCHAR* DisableOverheatPassive = TEXT("Passive_DisableOverheat");
    static constexpr const TCHAR* GodModeCharm = TEXT("Charm_053_GodMode");
    // The player's qi in bars: Value 0 of 0..5 until the qi row fills it.
    IntegerVariable Qi;
    // Of the filled bars, the top CriticalCrackAmount are critically cracked and the CrackAmount
    // below them cracked; each kind heals on its own clock.
    int32 CrackAmount = 0;
    int32 CriticalCrackAmount = 0;
    float CurrentCrackedBarRecovery = 0.0f;
    float CurrentCriticalCrackedBarRecovery = 0.0f;
    // The top bars the qi bar marks as a pending cost.
    int32 QiCostPreview = 0;
    // The qi bar is to be redrawn (true: without animations, from the configuration or a respawn).
    FOnPlayerNativeFlagEvent OnQiBarChanged;
    // The last payment overdrew the qi; the states that started the payment clear it.
    bool bIsOverheat = false;
    bool bIsOverheatNearlyDead = false;
    FOnPlayerConsumeQIDelegate OnPlayerConsumeQIDelegate;
    FOnPlayerOverheatChanged OnPlayerOverheatChanged;
    FOnTakeOverheatDamage OnTakeOverheatDamage;

    IntegerVariable GetQi() const { return Qi; }
    int32 GetQiValue() const { return Qi.Value; }
    int32 GetMaxQiValue() const { return Qi.MaxValue; }
    int32 GetCrackAmount() const { return CrackAmount; }
    int32 GetCriticalCrackAmount() const { return CriticalCrackAmount; }
    FOnPlayerNativeFlagEvent& GetOnQiBarChanged() { return OnQiBarChanged; }
    // Below a full bar the qi grows; on a full bar one crack heals instead, cracked bars first.
    void AddQi(int32 Amount) override;
    void AddQiByEnemyDead() override;
    // Pays Amount; every payment clears the cracks and their clocks.
    void ConsumeQi(int32 Amount);
    // Pays a cost; an overdrawn cost overheats and is paid in hit points, the qi untouched.
    void ConsumeQiAndCalculateOverheatDamage(int32 ConsumeQiAmount);
    // Pays one quick shot: a crack step, or hit points when the qi is empty; true when a bar broke.
    bool ConsumeQiAndCalculateOverheatDamageQuickshot() override;
    int32 CalculateOverheatAmount(int32 InAmount) const override;
    // Normal -> cracked -> critically cracked -> bar lost; true when a bar broke.
    bool MakeOneBarChangeStatus();
    // Qi to its maximum (or minimum); the bar's cracks and clocks are cleared.
    void ResetQi(bool bMaxValue);
    void SetQiValue(int32 NewValue) override;
    // A raised maximum also raises the qi by the same amount.
    void SetMaxQi(int32 NewMax, bool bUpdate);
    void SetOverheat(bool bValue);
    bool IsOverheat() const { return bIsOverheat; }
    bool IsOverheatNearlyDead() const { return bIsOverheatNearlyDead; }
    bool IsQiEmptyNearlyDead() const;
    // Overheat and poison payments: hit points fall by Amount but never below 1.
    void TakeOverheatDamage(float Amount);
    float GetOverheatQiPenaltyHealthAmount(int32 InQiAmount) const;
    float GetOverheatPoisonDamagePerQi() const { return OverheatPoisonDamagePerQi; }
    bool CanOverheat() const;
    bool CanCriticalCrack() const override;
    // The burning buff with the god-mode charm waives every qi cost.
    bool ShouldIgnoreQiCost() const override;
    EPlayerQiBarStatus GetQiBarStatusForCost(int32 Cost) const;
    // What paying Cost out of Qi does to the bar: Normal when the qi covers it, else Crack when
    // the player may overheat, else CriticalCrack.
    static EPlayerQiBarStatus ResolveQiBarStatus(int32 Qi, int32 Cost, bool bCanOverheat);
    int32 GetQiCostPreview() const { return QiCostPreview; }
    void SetQiCostPreview(int32 Cost);
    // Content's qi events; nothing natively.
    void OnEventConsumeQi(float CurrentQi, float ConsumeValue);
    void OnEventRecoverQi(float CurrentQi, float RecoverValue);
    void OnEventQiCrack();
    void OnEventOverheatChanged(bool bValue);
    void OnEventQiDraining();
    virtual void OnEventQiDraining_Implementation() {}

    // ---- Passive and charm queries (CharacterPlayerBaseQi.cpp) -----------------------------------
    // Whether the passive or charm of the skill-tag row is equipped; false without a skill manager.
    bool IsPassiveSkillTagNameActive(FName RowName) const override;
    // The passive's configured value of its owned level; Default when it has none.
    virtual float GetPassiveSkillFloat(FName RowName, float Default) const;
    int32 GetPassiveSkillInteger(FName RowName, int32 Default) const;
    // The status effect "StatusEffect.Poison" is active.
    bool IsPoisoned() const;

    // ---- Hit points -----------------------------------------------------------------------------
    // (CharacterPlayerBaseDeath.cpp) The incoming damage of the hit goes through the hit-point rule
    // (reported to analytics with whether it is lethal) and its qi damage drains or cracks the bar,
    // unless the hit was missed or perfectly dodged.
    void ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                             DamageResult& Result) override;
    using ACharacterBase::SetMaxHitPoint;
    // With bHealByIncrease a raised maximum also heals by the raise.
    void SetMaxHitPoint(float NewMax, bool bHealByIncrease);

    // ---- Damage build, charms and combat queries (CharacterPlayerBaseDamage.cpp) ----------------
    static constexpr const TCHAR* BurstStrikeShieldPassive = TEXT("Passive_PSV_A_4_4");
    static constexpr const TCHAR* BurningTargetDamagePassive = TEXT("Passive_PSV_A_3_4");
    static constexpr const TCHAR* IgniteShieldDamageCharm = TEXT("Charm_040_IgniteShieldDamage");
    static constexpr const TCHAR* BackAttackPassive = TEXT("Passive_PSV_C_4_2");
    static constexpr const TCHAR* IgniteDamageCharm = TEXT("Charm_036_IgniteDamage");
    static constexpr const TCHAR* QuickShotDamageCharm = TEXT("Charm_037_QuickshotDamage");
    static constexpr const TCHAR* BurstStrikeDamageCharm = TEXT("Charm_038_BurstStrikeDamage");
    static constexpr const TCHAR* BurstStrikeBurnCharm = TEXT("Charm_019_BurstStrikeBurn");
    static constexpr const TCHAR* QuickShotBurnCharm = TEXT("Charm_017_QuickshotBurn");
    static constexpr const TCHAR* AirborneQTEPassive = TEXT("Passive_PSV_C_3_1");
    // The least stagger level of Cindervane hits (from the player row; None keeps the authored one).
    EStaggerLevel BurningBuffStaggerLevel = EStaggerLevel::None;

    // The player's hit: burning buff, passives, charms, counter windows, guard break, critical
    // quick shot, instant kill and back attacks on top of the character's build.
    void OnDamageCalculate(DamageProperty& OutDamage, AActor* Target, const FHitResult& HitResult,
                           const DamageCalculation& Calculation) override;
    // The outcome of the player's hit: ignite fuel, the burst-strike window, burn charms and a fresh
    // soft-lock search after a kill or a drain (a redirected outcome goes to the redirect only).
    void OnDamageResult(const DamageResult& Result) override;
    // 1 plus the charms' (v - 1) that apply to the tags, plus the qi-drain charm's bonus; 1.0
    // without a skill manager.
    float GetCharmDamageMultiplier(const FGameplayTagContainer& HitTags) const;
    // 1 plus (v - 1) over the tags whose passives are active (v each passive's value, default 1).
    float GetPassiveTagsMultiplier(const FGameplayTagContainer& PassiveTags) const;
    void PerformGetDeflectedOrGetParried(const DamageProperty& PlayerLastHit,
                                         const DamageResult& PlayerLastHitResult, bool bDoTimeDilation);
    AActor* GetExecutionStrikeTarget() const;
    // One in-air attack use less (not below 0).
    void ConsumeAirAttackCount();
    // Falling without the passive that allows airborne quick-time events.
    bool CheckAirborneQTEBlocked() const;
    static void RegisterDamageReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ---- Hit-point damage, death and respawn (CharacterPlayerBaseDeath.cpp) --------------------
    FMovieSceneSequencePlaybackSettings DeadInCombatLSSettings;
    bool bIsIgnorePlayerDeathScene = false;
    // A death-in-combat cutscene started and the respawn has not happened yet.
    bool bDeathCutscenePlaying = false;
    bool bPreventRespawn = false;
    FOnUpdateDamageTypeEvent OnUpdateDamageTypeEvent;

    // The hit-point rule for HitDamage: a lethal hit is survived through the burning buff's rescue,
    // a revive charge, or a character that cannot die (1 hit point); a death runs HandlePlayerDeath.
    void PlayerTakeHitPointDamage(float HitDamage, const TArray<AActor*>& ContextActors, bool bHit,
                                  EDamageDisplayType DamageType);
    // Death notices: analytics, OnCharacterDead, then the game mode's killing dialogue and death
    // quote for the player and the listed actors (each once, in order).
    void HandlePlayerDeath(const TArray<AActor*>& ContextActors, bool bHit);
    // The death presentation: the death cutscene (unless ignored), the tip closed, the lock-on
    // cleared, the burning buff ended, OnDeadInCombatStarted.
    void OnDeadInCombat();
    // Plays the death reaction of the hit; its length in seconds (0 when nothing plays).
    float PlayDeathReactionMontage(const DamageProperty& Damage);
    // Back to the checkpoint after a death in combat; only OnRespawnPlayerPrevented while respawns
    // are prevented.
    void RespawnInCombat();
    void RespawnToCheckPoint();
    void RespawnDeadFromTriggerBox();
    void SetPreventRespawn(bool bPrevent) { bPreventRespawn = bPrevent; }
    UDataTable* GetDeadInCombatCutSceneDataTable() const { return DeadInCombatCutSceneDataTable; }
    const FMovieSceneSequencePlaybackSettings& GetDeadInCombatLSSettings() const
    {
        return DeadInCombatLSSettings;
    }
    bool IsIgnorePlayerDeathScene() const { return bIsIgnorePlayerDeathScene; }
    void SetIsIgnorePlayerDeathScene(bool bIgnore) { bIsIgnorePlayerDeathScene = bIgnore; }
    // Told of every death of any player; the analytics listen here.
    static FOnAnyPlayerDied& OnAnyPlayerDied();
    static void RegisterDeathReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ---- Ignite gauge, burning buff and heavy charge (CharacterPlayerBaseIgnite.cpp) ------------
    static constexpr const TCHAR* BurningDrainSlowPassive = TEXT("Passive_PSV_A_4_2");
    static constexpr const TCHAR* PreventFatalPassive = TEXT("Passive_PSV_A_6_1");
    static constexpr const TCHAR* BurstStrikeWindowPassive = TEXT("Passive_PSV_A_4_3");
    static constexpr const TCHAR* DeflectRecoveryQiCharm = TEXT("Charm_049_DeflectRecoveryQi");
    static constexpr const TCHAR* DeflectIgnitionCharm = TEXT("Charm_050_DeflectIgnition");
    static constexpr const TCHAR* BurstStrikeIgnitionCharm = TEXT("Charm_051_BurstStrikeIgnition");
    // The analytics action event of an activation.
    static constexpr const TCHAR* IgniteAnalyticsAction = TEXT("Ignite");
    // Told of every analytics action any player performs; the analytics listen here.
    static FOnAnyPlayerAnalyticsAction& OnAnyPlayerAnalyticsAction();

    // The buff's fuel; its maximum comes from the player row.
    FloatVariable IgniteGauge;
    bool bIsBurningBuffActive = false;
    float IgniteConsumeRate = 1.0f;
    bool bIsBurningDrainPaused = false;
    float BurningBuffDrainFreeTime = 0.0f;
    bool bPreventFatalArmed = false;
    bool bPreventFatalUsed = false;
    FOnBurningBuffActiveChanged OnBurningBuffActiveChanged;
    EPlayerChargeState HeavyChargeState = EPlayerChargeState::None;
    float HeavyChargeTime = 0.0f;
    bool bIsHeavyAttackHeld = false;
    FOnHeavyChargeStateChanged OnHeavyChargeStateChanged;
    bool bIsInBurstStrikeWindow = false;
    float BurstStrikeWindowRemaining = 0.0f;
    FOnPlayerNativeFlagEvent OnBurstStrikeWindowChanged;

    // Every gauge write ends here: the value is clamped, the percentages are told, and an empty
    // gauge ends the buff.
    void SetIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent);
    // Ignored for amounts of about zero and while the gauge is full.
    void AddIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent);
    void RemoveIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent = EIgniteEvent::System);
    void ResetIgniteGauge(bool bToMaxValue);
    void GetIgniteGaugeValue(float& OutValue, float& OutMaxValue) const;
    float GetIgniteGaugeRawValue() const { return IgniteGauge.Value; }
    float GetIgniteGaugeMaxValue() const { return IgniteGauge.MaxValue; }
    float GetMinIgniteValue() const { return IgniteGauge.MinValue; }
    // Value over maximum; 0 while the maximum is not above 0.
    float GetIgniteGaugePercent() const;
    bool IsIgniteGaugeMax() const { return IgniteGauge.Value >= IgniteGauge.MaxValue; }
    bool IsIgniteGaugeMin() const { return IgniteGauge.Value <= IgniteGauge.MinValue; }
    // Fills the gauge and starts draining it at the rate; nothing while the buff is on.
    void ActivateBurningBuff(float InIgniteConsumeRate);
    // Makes the buff last at least Duration seconds (from off: exactly that long).
    void ActivateBurningBuffForDuration(float Duration);
    void DeactivateBurningBuff();
    bool IsBurningBuffActive() const { return bIsBurningBuffActive; }
    // The consume rate, slowed by the drain passive.
    float GetBurningBuffDrainMultiplier() const;
    void OnDeflectWhileBurning();
    void OnHitBurstStrikeWindow();
    // Fuel from a hit of the player while the buff is on, scaled by the hit's passive ignite
    // multiplier (the damage-result handling works it out and calls this).
    void AddIgniteFromHit(const DamageResult& Result, float PassiveIgniteMultiplier);
    // Drain-free time from a burst strike that landed while the buff is on.
    void AddBurstStrikeIgnition(const DamageResult& Result);
    // A hit whose tags hold a burst-strike tag (re)opens the window.
    void OpenBurstStrikeWindowForHit(const FGameplayTagContainer& HitTags);
    // Fills the ignite-skill gauge; a full gauge becomes one more stack.
    void AddIgniteSkillGauge(float Amount);
    // Adds Count ignite-skill stacks (nothing without the component).
    void AddIgniteStacks(int32 Count);
    UIgniteSkillInfo* GetCurrentIgniteSkill(IgniteSkillLevelInfo& OutLevelInfo) const;
    void GetCurrentIgniteSkillTag(FGameplayTag& OutTag) const;
    bool HasEnoughIgniteStack() const;
    bool HasTakeableIgniteStack() const;
    int32 GetIgniteStacksCount() const;
    int32 GetIgniteMaxStacksCount() const;
    void SetIgniteExtraStacks(int32 Count);
    EPlayerChargeState GetHeavyChargeState() const { return HeavyChargeState; }
    // Ends a charge in progress (nothing when there is none).
    void CancelHeavyCharge();
    // Ends the charge whatever its state; the end event only for a charge in progress.
    void ResetHeavyCharge();
    // Content's events of the burning buff and the heavy charge; nothing natively.
    void OnIgniteGaugePercentChanged(float OldValue, float CurrentValue);
    void OnEventCindervaneBuffActive();
    void OnEventCindervaneBuffDeactive();
    void OnEventCindervaneBuffTick(float Value);
    void OnEventHeavyChargeAttackEnd();
    void OnEventHeavyChargeAttackReady();

    // ---- Skill states: Cindervane window and strike, instant slots, skill montages --------------
    // (CharacterPlayerBaseSkillStates.cpp)
    // The Cindervane-window notify opens (true) and closes (false) the strike input's window.
    FOnPlayerNativeFlagEvent OnCindervaneWindowChanged;
    // The Cindervane strike took effect (true) or did not (false).
    FOnPlayerNativeFlagEvent OnCindervaneActivated;
    // An instant skill of the slot started; -1 when its state ended.
    FOnInstantSkillSlotActivated OnInstantSkillSlotActivated;
    // Entries of the player montage data; null without the data asset.
    UAnimMontage* GetJumpSkillMontage() const;
    UAnimMontage* GetSpiritRushMontage() const;
    UAnimMontage* GetInstantSkillFailMontage() const;

    // ---- Quick shot, marking, plunge and guard counters -----------------------------------------
    TWeakObjectPtr<AActor> MarkTarget;
    float QuickShotSwitchDelayRemaining = 0.0f;
    int32 AirAttackCount = 0;
    bool bCanPlungeAttackCached = false;
    FOnPlayerNativeFlagEvent OnCanPlungeAttackChanged;
    void OnEventCanPlungeAttack(bool bCanPlunge);
    virtual void OnEventCanPlungeAttack_Implementation(bool bCanPlunge) { (void)bCanPlunge; }
    int32 BlockCountInARow = 0;
    // Seconds until the block count returns to 0; runs down while the count is above 0.
    float BlockCountResetTimer = 0.0f;
    bool bIsJumping = false;
    bool bIsFloating = false;
    uint8 DodgeStep = 0;
    bool bHasInteractableActors = false;

    // ---- Quick shot, aim and mark target (CharacterPlayerBaseQuickShot.cpp) ---------------------
    static constexpr const TCHAR* SpiritRushPassive = TEXT("Passive_PSV_C_4_3");
    static constexpr const TCHAR* YulaiPalmPassive = TEXT("Passive_YulaiPalm");
    static constexpr const TCHAR* MendingShotPassive = TEXT("Passive_PSV_B_4_4");
    bool bIsAiming = false;
    TWeakObjectPtr<AActor> HitScanTarget;
    EQuickShotProjectileType GetQuickShotProjectileType() const { return QuickShotProjectileType; }
    const ::QuickShotProperty& GetQuickShotProperty() const { return QuickShotProperty; }
    // QuickShot, then SpiritRush, then YulaiPalm, each when unlocked.
    TArray<EQuickShotProjectileType> GetUnlockedProjectileTypes() const override;
    bool IsProjectileTypeUnlocked(EQuickShotProjectileType Type) const;
    // Nothing for the current, Max or a locked type.
    void SelectProjectile(EQuickShotProjectileType NewType, int32 Direction, bool bInstant);
    // The same without the unlock check.
    void SetQuickShotProjectileType(EQuickShotProjectileType NewType, int32 Direction, bool bInstant);
    // Steps through the unlocked types (wrapping), saves, shows the HUD and starts the cooldown.
    void CycleProjectile(int32 Direction);
    void SaveSelectedProjectile();
    // Takes the projectile saved in the character progression when it is usable, else falls back
    // to QuickShot when the current one is not.
    void RestoreSelectedProjectile();
    // The first unlocked type not excluded becomes the selection (the equipped skills changed).
    void SwapToAvailableProjectile(const TArray<EQuickShotProjectileType>& ExcludedTypes) override;
    void StartQuickShotAim();
    // Stops the aim bullet time, clears the aiming flags and resets the HUD's crosshair.
    void CancelQuickShotAim();
    // Stops the aim bullet time; in aim mode the player's state machine is told to reset (the
    // flag stays set until the aim is cancelled).
    void ExitAimMode();
    bool IsInAimMode() const { return bIsAiming; }
    void UpdateCrosshairAimTargetState(EAimTargetType AimTargetState);
    void PlayCrosshairShootAnimation();
    AActor* GetHitScanTarget() const { return HitScanTarget.Get(); }
    void SetHitScanTarget(AActor* Target) { HitScanTarget = Target; }
    // The aim pose: tense while shooting, relaxed after a while without a shot (the aim state
    // sets it; the animation reads it).
    bool bIsAimRelaxed = false;
    void SetAimRelaxed(bool bRelaxed) { bIsAimRelaxed = bRelaxed; }
    bool IsAimRelaxed() const { return bIsAimRelaxed; }
    AActor* GetMarkTarget() const { return MarkTarget.Get(); }
    // A dead character, or one that refuses the mark, leaves the old mark in place.
    void SetMarkTarget(AActor* NewTarget);
    void NotifyMarkTarget(AActor* NewTarget, bool bValue);
    // The mark lasts while its time runs, the line to the target is clear and the target lives.
    void TickUpdateMarkTarget(float DeltaSeconds);
    // The tags mark a quick shot fired on empty qi (it deals at most 1 damage).
    bool IsCriticalQuickShot(const FGameplayTagContainer& HitTags) const;
    void TriggerQuickShotHitHeal() override;
    // Hands a bullet to the aim bullet time, which keeps it at full speed while it flies.
    void AddBulletTimeBullet(AActor* Bullet);
    void BroadcastQuickShotRelevantAction() override;
    // Content's event of the mending shot's heal.
    void OnEventMendingShotHeal(float Value);

    // ---- Qi drain (CharacterPlayerBaseQiDrain.cpp) ---------------------------------------------
    // Counted filter tags that qi-drain filter boxes push while the player stands in them.
    TArray<QiDrainFilterData> QiDrainFilterDataArray;
    const TArray<QiDrainFilterData>& GetQiDrainFilterDataArray() const { return QiDrainFilterDataArray; }
    void AddQiDrainFilters(const TArray<FGameplayTag>& Tags);
    void RemoveQiDrainFilters(const TArray<FGameplayTag>& Tags);
    FGameplayTagContainer GetQiDrainFilterTags() const;
    // The track component's best target now (mode as UQiDrainTrackComponent::FindQiDrainTarget).
    ACharacterAIBase* FindQiDrainTarget(int32 SearchMode);
    bool HasQiDrainTarget() const;
    // The hit record of a drain, pushing the target backward (else forward); level replaces the
    // data row's knockback when overrideKnockback is set; a factor below 0 uses
    // QiDrainHitPointDamage.
    DamageProperty GetQiDrainDamageProperty(bool backward, bool overrideKnockback, EKnockbackLevel level,
                                            float factor, const FGameplayTagContainer& extraTags) const;
    void ResetQiDrainCharm() override;

    // ---- Drain answers, drain notifies, ignite stacks, Cindervane window ------------------------
    // (CharacterPlayerBaseDrainAndIgnite.cpp)
    static constexpr const TCHAR* AirQiDrainPassive = TEXT("Passive_PSV_C_3_1");
    static constexpr const TCHAR* IgniteSkillRegenCharm = TEXT("Charm_024_IgniteSkillRegen");
    // The enemy's drain opening asks this: not while interacting, not in the air (unless the
    // air-drain passive is equipped), not while a configured drain input has no key, and only for
    // the track component's current target.
    bool CanQiDrainTarget(ACharacterAIBase* Enemy) const override;
    bool IsDrainingQi() const override { return CurrentStateType == EFSMPlayerStateType::QiDrain; }
    float GetQiDrainHealDefault() const override { return QiDrainHealDefault; }
    // The drain-hit notify's broadcast, with the notify's hit tags; the drain state answers it.
    FOnPlayerQiDrainAttack OnNotifyQiDrainAttack;
    // Spends Count ignite stacks: false (nothing spent, nothing told) when fewer are held. The
    // ignite-regen charm then heals by its value.
    bool ConsumeIgniteStacks(int32 Count);
    // Content's event of the ignite-regen charm's heal.
    void OnEventIgniteSkillRegen(float Value);
    static void RegisterDrainAndIgniteReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ---- Shadow flurry ghost (CharacterPlayerBaseQiDrain.cpp) -----------------------------------
    TSoftClassPtr<AShadowFlurryGhost> ShadowFlurryActorClass;
    // At once without a delay, else after it (nothing when the player is gone by then).
    void SpawnShadowFlurry(const ShadowFlurrySkillData& SkillData);
    // Draws a ghost from the level's shared pool in front of the player.
    void SpawnShadowFlurryGhost(const ShadowFlurrySkillData& SkillData);

    // ---- Animation data (CharacterPlayerBaseAnimation.cpp) -------------------------------------
    // The montage data the player's states play with; a montage set swapped into it wins entry by
    // entry until the next swap or reset.
    UDAPlayerFSM* AnimationDataAsset = nullptr;
    // The player's copy of the last montage set swapped in.
    ::AnimationAssets SwappedAnimationAssets;
    // Copies the set and hands it to the data asset; nothing without a data asset.
    void SwapDAPlayerAnimation(const ::AnimationAssets& InAnimationAssets);
    // Back to the data asset's edited set.
    void SetDAPlayerAnimationToDefault();
    // Entries of the montage data (the swapped set's when set); none without the data asset.
    UAnimMontage* GetStepEnemyAttackMontage() const;
    UAnimMontage* GetStepEnemyFollowUpAttackMontage() const;
    UAnimMontage* GetQiDrainAttackMontage() const;
    UAnimMontage* GetQiDrainInAirMontage() const;
    // Asks the player's forced-montage state to play the montage as a scripted move; the
    // transform is applied unless bSetCurrentTransform (the player stays where it stands).
    void PlayAnimMontageByCutscene(UAnimMontage* AnimMontage, bool bSetCurrentTransform,
                                   const FTransform& Transform);
    // Hands the pair request of an enemy to the player's external-pair state (and tells a grab);
    // ignored while a pair animation runs.
    void PlayExternalPairAnimation(ACharacterBase* EnemyCharacter, const PairAnimParams& Params);
    static void RegisterAnimationReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ---- Jump, wall-jump and air montages, the walls' view of the player (CharacterPlayerBaseAir.cpp)
    FName GetTraversalConfigID() const override { return GetCharacterConfigID(); }
    FVector2D GetTraversalInputMovement() const override { return GetInputMovement(); }
    FRotator GetTraversalCameraRotation() const override;
    void FaceTraversalRotation(const FRotator& Rotation) override
    {
        SetActorAndDesireMovementRotation(Rotation);
    }
    // Each reads the montage data (the swapped set's entry when set); none without the data asset.
    // The landing montage for the current motion: idle without horizontal speed, left or right
    // while strafing sideways, else forward.
    UAnimMontage* GetJumpMontage() const;
    // The jump-start montage: left or right for a sideways strafe input (when set), forward for
    // movement input with a forward velocity, else idle.
    UAnimMontage* GetJumpStartMontage() const;
    UAnimMontage* GetWallJumpStartMontage() const;
    UAnimMontage* GetWallJumpSnapMontage() const;
    UAnimMontage* GetWallJumpOutMontage() const;
    UAnimMontage* GetSuperGlidingStartMontage() const;
    // The in-air light attacks in order; an empty list without the data asset.
    const TArray<UAnimMontage*>& GetInAirLightAttackMontages() const;
    // Hands the running loop montage the callback and ends it (to its end part when it has one);
    // false when no loop runs.
    bool SwitchLoopMontage(FOnLoopMontageFinished OnLoopFinished);
    // The data asset's deflect lookup; false (nothing found) without it.
    bool GetDeflectMontage(UniqueRandomIndex* ShuffleStream, const DamageProperty& Damage,
                           UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;

    // ---- Requests of the locomotion and attack states (CharacterPlayerBaseAnimation.cpp) --------
    // Plays the chooser's blend montage of the type; false (nothing plays, the flag stays clear)
    // without one or when it does not start. The blend flag (bIsPlayingBlendAnimation) stays set
    // until the montage ends or its length has passed.
    bool PlayBlendAnimation(EPlayerAnimationBlendType BlendType);
    void DelayResetAnimationBlend();
    void OnAnimationBlendEnd(UAnimMontage* Montage, bool bInterrupted);
    FTimerHandle BlendAnimationTimer;
    // The action's current input value is not zero.
    bool IsInputActionHeld(EPlayerInputAction Action) const;
    // Puts the gamepad layout of that index into the running game through the game instance;
    // nothing without a game instance.
    void SwitchJoyControllerPreset(int32 PresetIndex);
    // The repeat-attack notifies' counters: presses during the window and loops played.
    int32 RepeatAttackInputCount = 0;
    int32 RepeatAttackLoopCount = 0;
    int32 GetRepeatAttackInputCount() const { return RepeatAttackInputCount; }
    int32 GetRepeatAttackLoopCount() const { return RepeatAttackLoopCount; }
    void SetRepeatAttackInputCount(int32 Count) { RepeatAttackInputCount = Count; }
    void SetRepeatAttackLoopCount(int32 Count) { RepeatAttackLoopCount = Count; }

    // ---- Sword stance and targeting events ----------------------------------------------------
    bool isDrawingSword = false;
    FOnPlayerEvent OnTargetedByEnemiesStarted;
    FOnPlayerEvent OnTargetedByEnemiesCleared;
    FOnUpdateTargetableByEnemies OnUpdateTargetableByEnemies;
    void OnEventSwordStanceChanged(bool bInHand, bool bSwordHidden);
    void OnEventTargetedByEnemiesStarted();
    void OnEventTargetedByEnemiesCleared();
    void OnEventUpdateTargetableByEnemies(bool bTargetable, int32 TargetingEnemyCount);
    // Reflected handlers bound by name at begin play (their features build on them).
    void OnBeginOverlapInAir(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                             UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                             const FHitResult& SweepResult);
    void OnLockTargetChanged(AActor* NewTarget, AActor* OldTarget);

    // ---- Sword stance, sword effect and perfect-dodge sphere -----------------------------------
    // Outstanding requests to disable the sword effect (saturates at 255).
    uint8 SwordEffectDisableCount = 0;
    // Drawn for Drawing or Drawn, Sheathed otherwise, at once and without a transition montage.
    void ForceSwordStance(ESwordStance Stance);
    void SetIsDrawingSwordLegacy(bool bDrawn);
    bool GetIsDrawingSwordLegacy() const { return IsSwordInHand(); }
    // Drawn or Sheathing.
    bool IsSwordInHand() const;
    // Sheathes, animated only when asked, the sword is shown and the mesh can animate.
    void RequestSheathSword(bool bPlayAnimation);
    // Leaves combat mode (ending the burning buff when asked) and sheathes the sword.
    void Disarm(bool bPlayDisarmAnimation, bool bIsDeactivateBurningBuff);
    void SetSwordHidden(bool bSwordHidden);
    bool IsSwordHidden() const;
    // Counts a request (true) or a release (false); the effect's switch fires on the edges.
    void SetDisableSwordEffect(bool bIsDisableEffect);
    void OnEventForceDisableSwordEffect(bool bIsDisableEffect);
    // The stance as the animation reads it (computed once per frame).
    SwordStanceSummary GetSwordStanceSummary() const;
    void OpenPerfectDodgeWindow(ESimpleDirection Type);
    void ClosePerfectDodgeWindow();
    bool IsPerfectDodgeCollisionHit(const FHitResult& HitResult) const;

    // ---- Lock-on, soft lock and strafing (CharacterPlayerBaseLockOn.cpp) --------------------------
    // States in which the lock-on input is ignored (content).
    TArray<EFSMPlayerStateType> DisableLockTargetInState;
    // The target whose camera decorators are applied.
    TWeakObjectPtr<AActor> CachedStrafeTarget;
    // One switch was made during the current stick or mouse gesture.
    bool bTargetSwitchedInGesture = false;
    // The mouse movement summed over the current gesture.
    FVector2D TargetSwitchInput = FVector2D::ZeroVector;
    // World seconds of the last successful switch.
    double LastTargetSwitchTime = std::numeric_limits<double>::lowest();
    UTemporaryLockTargetComponent* GetTemporaryLockTargetComponent() const { return TemporaryLockTargetComp; }
    USoftLockPlayerComponent* GetSoftLockPlayerComponent() const { return SoftLockPlayerComp; }
    // The player keeps facing its target while moving (combat mode, not sprinting; see the source).
    bool ShouldStrafe() const;
    // Locked on: the lock target, or the soft-lock target itself when the locked character uses
    // its additional soft-lock actors; otherwise the soft-lock target, an additional soft-lock
    // actor standing for its owner.
    AActor* GetStrafeTarget() const;
    bool HasLockingTarget() const;
    bool HasSoftLockTarget() const;
    bool IsActiveSoftLock() const;
    bool HasSoftOrLockTarget() const;
    // Points the desired movement along the actor's facing; false without the component.
    bool ForceDesiredMovementToForward() override;
    // The reference point under Key of the combat room the player fights in.
    bool FindPairAnimationFallbackLocation(FName Key, FVector& OutLocation) const override;

    // ---- State type -----------------------------------------------------------------------------
    EFSMPlayerStateType CurrentStateType = EFSMPlayerStateType::Idle;
    EFSMPlayerStateType PreviousStateType = EFSMPlayerStateType::Idle;
    FOnPlayerStateTypeChanged OnPlayerStateTypeChangedEvent;
    void SetCurrentStateType(EFSMPlayerStateType NewStateType);
    EFSMPlayerStateType GetCurrentStateType() const { return CurrentStateType; }
    EFSMPlayerStateType GetPreviousStateType() const { return PreviousStateType; }
    // Fired once per real change of the state type.
    void OnPlayerStateTypeChanged(EFSMPlayerStateType CurrentType, EFSMPlayerStateType PrevType);
    virtual void OnPlayerStateTypeChanged_Implementation(EFSMPlayerStateType CurrentType,
                                                         EFSMPlayerStateType PrevType);
    // Guarding, Blocking, Deflecting or Parrying: the states a pending defend press lives through.
    static bool IsGuardFamilyStateType(EFSMPlayerStateType StateType);

    // ---- Movement direction and rotation --------------------------------------------------------
    // The simple direction of the velocity against the actor's facing; false without stick input
    // or without speed.
    bool GetMovementDirection(ESimpleDirection& OutDirection) const;
    // The stick input turned from the camera's frame into the actor's.
    FVector2D GetInputMoveRelateToCameraDirection() const;
    void SetActorAndDesireMovementRotation(FRotator Rotation) override;
    void SetActorAndDesireMovementRotationYawAxis(float YawAxis);
    void SetActorLocationAndDesireMovementRotation(FVector Location, FRotator Rotation);

    // ---- Camera ---------------------------------------------------------------------------------
    void ForceCameraToBehind(bool bOverrideRotateSpeed, float RotateSpeed, bool bRotatePitch,
                             bool bDisableMovementInput, bool bIgnoreAutoRotateSetting);
    FRotator ForceLookAtActor(AActor* Actor) override;
    FRotator GetYawControlRotation() const override;
    FRotator GetViewRotation() const override;
    // What the player camera asks of its owner (CharacterPlayerBaseStateCamera.cpp).
    AActor* GetCameraLockingTarget() const override;
    bool HasCameraSoftOrLockTarget() const override { return HasSoftOrLockTarget(); }
    AActor* GetCameraStrafeTarget() const override { return GetStrafeTarget(); }
    FVector GetCameraFocusLocation(AActor* Actor) const override;
    bool IsCameraAimCharacter(const AActor* Actor) const override;
    EFSMPlayerStateType GetCameraOwnerStateType() const override { return CurrentStateType; }
    bool IsCameraOwnerJumping() const override { return IsJumping(); }
    bool IsCameraOwnerFalling() const override { return IsFalling(); }
    FRotator GetCameraYawControlRotation() const override { return GetYawControlRotation(); }
    bool IsCameraOwnerUsingGamepad() const override;
    void ForceCameraOwnerMovementForward() override { ForceDesiredMovementToForward(); }
    void RaiseCameraOwnerPreventInputMovement() override;
    void LowerCameraOwnerPreventInputMovement() override;
    bool GetCameraBoundsFaceCenters(const AActor* Actor, TArray<FVector>& OutPoints) const override;
    bool IsCameraOwnerPlayingPairAnimation() const override { return IsPlayingPairAnimation(); }
    UPlayerCameraComponent* GetOwnerPlayerCameraComponent() const override { return PlayerCameraComp; }
    void RaiseCameraOwnerLookInputBlock() override;
    void LowerCameraOwnerLookInputBlock() override;
    // The fixed-angle boxes' requests, forwarded to FixedAngleCameraComp unchanged.
    bool BeginCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float TargetYaw, float BlendTime,
                                    EViewTargetBlendFunction BlendFunction, float BlendExp,
                                    bool bDisableDefaultCameraUpdate) override;
    void EndCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float BlendTime,
                                  EViewTargetBlendFunction BlendFunction, float BlendExp) override;
    PlayerCameraParams GetCameraOwnerFixedAngleParams(ATriggerBoxFixedAngleCamera* Box,
                                                      const PlayerCameraParams& BaseParams,
                                                      float DeltaTime) override;
    // A fixed-angle camera is in use, or ended less than its grace time ago.
    bool IsFixedAngleCameraActive() const;

    // ---- Combat mode, combat status and combat rooms --------------------------------------------
    EPlayerActionMode PlayerActionMode = EPlayerActionMode::Normal;
    float CurrentBackToNormalModeTime = 0.0f;
    FOnActionModeChanged OnActionModeChanged;
    void OnEventActionModeChanged(EPlayerActionMode ActionMode);
    void ActivateCombatMode();
    EPlayerCombatStatus PlayerCombatStatus = EPlayerCombatStatus::Normal;
    bool bIsInCombatRoom = false;
    // The combat room the player is fighting in (set by the room), or empty.
    TWeakObjectPtr<ACombatRoom> CurrentCombatRoom;
    FOnPlayerCombatStatusChanged OnPlayerCombatStatusChanged;
    void SetPlayerCombatStatus(EPlayerCombatStatus Status);
    EPlayerCombatStatus GetPlayerCombatStatus() const { return PlayerCombatStatus; }
    bool IsPlayerInCombatRoom() const { return bIsInCombatRoom; }
    ACombatRoom* GetCurrentCombatRoomController() const;
    // A combat room takes the player in, lets it go, and reports its progress.
    void StartInvadingCombatRoom(ACombatRoom* CombatRoomController) override;
    void EndInvadingCombatRoom() override;
    void OnCombatRoomStatusUpdate(ECombatRoomState CombatRoomState, int32 Wave, bool bIsFinalCombatRoom,
                                  bool bIsPlayCutscene) override;

    // ---- HUD and cutscenes ----------------------------------------------------------------------
    bool bStatePlayerHUDVisibility = false;
    bool GetConditionShowPlayerHUD() const;
    void SetStatePlayerHUDVisibility(bool bIsShow) { bStatePlayerHUDVisibility = bIsShow; }
    bool bIsAimingQuickShot = false;
    bool bIsAimingQuickShotBulletTime = false;
    bool bIsDeadInCombat = false;
    FOnPlayerEvent OnDeathPresentationFinished;

    // ---- Events of the player's features (raised by the features that own them) ---------------
    FOnPlayExternalPairAnimation OnPlayExternalPairAnimation;
    FOnPlayerGetDeflectedOrGetParried OnPlayerGetDeflectedOrGetParried;
    FOnPlayerEvent OnResetPlayerFSM;
    FOnPlayerEvent OnNotifyQiDrainChainEvent;
    FOnPlayerEvent OnIgnitableHit;
    FOnPlayerEvent OnGetGrabAttack;
    // A rush to a location (a bullet or a pull notify); the rush-attack state plays it.
    FOnPlayerRushAttackEvent OnPlayerRushAttackEvent;
    FOnIgniteSkillSwitched OnIgniteSkillSwitched;
    FOnIgniteSkillStacksConsumed OnIgniteSkillStacksConsumed;
    FOnIgniteSkillReleased OnIgniteSkillReleased;
    FOnQuickShotProjectileSelectionChanged OnQuickShotProjectileSelectionChanged;
    FOnPerfectDodge OnPerfectDodge;
    FOnPlayerEvent OnRespawnPlayerFromDeadTrigger;
    FOnPlayerEvent OnPreRespawnPlayer;
    FOnPlayerEvent OnRespawnPlayerPrevented;
    FOnPlayerEvent OnDeadInCombatStarted;
    FOnEventReviveClaimedHit OnEventReviveClaimedHit;
    FOnCutsceneInteractDelegate OnCutsceneInteractDelegate;
    FOnRespawnPlayer OnRespawnPlayer;
    void OnCutsceneStarted(const CutsceneContext& Context);
    void OnCutsceneEnded();
    // Turns the player smoothly to face the actor (yaw only; an actor without a root counts as at
    // the origin) and points the camera at it; nothing for null.
    void TurnToLookAtActor(AActor* Actor);
    // Stops that turn and lets the camera go.
    void StopTurnToLookAtActor();

    // ---- Input (handlers, limits, counters) -----------------------------------------------------
    TMap<EPlayerInputAction, UInputAction*> InputActions;
    UInputAction* DefendAction = nullptr;
    UInputAction* LockTargetAction = nullptr;
    UInputAction* ResetCameraAction = nullptr;
    UInputAction* SelectTargetAction = nullptr;
    // The quick-shot slot subscriptions (next, previous, slots 1 to 3), removed at destruction.
    TArray<FInputHandlerId> InputSubscriptionHandles;
    // Key mappings taken out of the keyboard context by SetInputActionLimited.
    TArray<FEnhancedActionKeyMapping> LimitedInputMappings;
    float DefendHoldTime = -1.0f;
    float TransformInputWindow = TransformInputWindowDefault;
    bool bTransformInputPending = false;
    bool bIsInputMoveForward = false;
    bool bIsInputMoveLeftRight = false;

    UInputAction* GetInputAction(EPlayerInputAction PlayerInputAction) const override;
    void SetInputActionLimited(UInputAction* Action, bool bLimit);
    bool IsInputActionLimited(UInputAction* Action) const;
    void SetLimitedMovement(bool Value);
    bool GetLimitedMovement() const { return LimitedMovementCount > 0; }
    void SetIgnoreContinueSprintAfterJump(bool Value);
    bool IsIgnoreContinueSprintAfterJump() const { return IgnoreContinueSprintAfterJumpCount > 0; }
    bool IsInputMoveForward() const { return bIsInputMoveForward; }
    bool IsInputMoveLeftRight() const { return bIsInputMoveLeftRight; }
    float GetDefendHoldTime() const { return DefendHoldTime; }
    bool IsHoldingDefend() const { return DefendHoldTime >= 0.0f; }

    // A target the player could lock on to, for subclasses with their own choice; none here.
    virtual AActor* FindLockableTarget() { return nullptr; }

    // The handlers the player subscribes by name.
    virtual void OnInteractAction(const FInputActionInstance& Instance);
    virtual void OnDefendActionStarted(const FInputActionInstance& Instance);
    void OnDefendActionPressed(const FInputActionInstance& Instance);
    void OnDodgeActionStarted(const FInputActionInstance& Instance);
    void OnInputHeavyAttackPerformed(const FInputActionInstance& Instance);
    void OnInputHeavyAttackReleased(const FInputActionInstance& Instance);
    virtual void OnInputLockTargetPressed(const FInputActionInstance& Instance);
    virtual void OnInputResetCameraPressed(const FInputActionInstance& Instance);
    virtual void OnInputTransformTriggered(const FInputActionInstance& Instance);
    virtual void OnInputSelectTargetPerformed(const FInputActionInstance& Instance);
    virtual void OnInputSelectTargetFinished(const FInputActionInstance& Instance);
    void OnInputSwitchIgniteSkill(const FInputActionInstance& Instance);
    void OnInputSwitchNext(const FInputActionInstance& Instance);
    void OnInputSwitchPrev(const FInputActionInstance& Instance);
    void OnInputSelectSlot1(const FInputActionInstance& Instance);
    void OnInputSelectSlot2(const FInputActionInstance& Instance);
    void OnInputSelectSlot3(const FInputActionInstance& Instance);
    void OnInputLook(const FInputActionInstance& Instance) override;
    void OnInputMoveForward(float Value) override;
    void OnInputMoveRight(float Value) override;
    void OnInputPauseStarted() override;

    // The reflection of the input and of the state-type, camera and combat members (in their own
    // sources).
    static void RegisterInputReflection(TClassBuilder<ACharacterPlayerBase>& Class);
    static void RegisterStateCameraReflection(TClassBuilder<ACharacterPlayerBase>& Class);
    // The reflection of the qi, ignite, quick-shot and qi-drain members (in their own sources).
    static void RegisterResourceReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ---- Engine hooks -------------------------------------------------------------------------
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Destroyed() override;
    void PostInitializeComponents() override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void OnInitialConfig_Implementation() override;

    // ---- Air flags, montage control, executions and stepping on enemies -----------------------
    // bIsJumping is written by the jump state.
    bool IsJumping() const { return bIsJumping; }
    // The montage-control notifies raise these (the animation-cancel window is the character's
    // OnAnimationCancelWindowChanged); the player's input transitions listen to them.
    FOnAnticipationCancelWindowChanged OnAnticipationCancelWindowChanged;
    FOnInputBufferEvent OnInputBufferEvent;
    UPlayerExecutionStrikeComponent* GetExecutionStrikeComponent() const { return ExecutionStrikeComp; }
    // The enemy the player's step attack lands on (set by the step-attack state), or none.
    TWeakObjectPtr<ACharacterBase> StepEnemyAttackCharacter;
    ACharacterBase* GetStepEnemyAttackCharacter() const { return StepEnemyAttackCharacter.Get(); }
    void SetStepEnemyAttackCharacter(ACharacterBase* Character) { StepEnemyAttackCharacter = Character; }

    // ---- Revive (CharacterPlayerBaseRevive.cpp): forwarders to ReviveComp --------------------------
    // Every forwarder does nothing (or answers 0, false, none) without the component.
    void AddReviveGetUpHold(FName Reason);
    void RemoveReviveGetUpHold(FName Reason);
    int32 GetMaxReviveCharges() const;
    int32 GetReviveChargesRemaining() const;
    // The roguelike and stage runs restore the run's charges here.
    void SetReviveChargesRemaining(int32 Count);
    // The stage run's mode of the revive (each revive confirmed) and its charge maximum: an
    // override (below 0 becomes 0) or, cleared, the respawn passive's.
    void SetReviveRunMode(bool bRunMode);
    void SetReviveMaxChargesOverride(int32 Count);
    void ClearReviveMaxChargesOverride();
    FOnReviveChargesChanged* GetReviveChargesChangedDelegate() const;
    // The revive component's claim event (the revive transition, the combo counter, the tutorial).
    FSimpleMulticastDelegate* GetReviveEvent() override;
    bool IsReviveClaimed() const;
    bool IsReviving() const;
    // WaitingForHolds, Confirming or Restoring.
    bool IsPerformingRevive() const;
    // Any phase but Idle.
    bool IsReviveActive() const;
    bool IsReviveEnabled() const;
    void SetReviveEnabled(bool bEnabled);
    // True once after the player declined a revive (read by the dead state).
    bool ConsumeDeclinedRevive();
    // The revive state started and ended: the component's revive begins / finishes (which drops
    // every get-up hold).
    void BeginRevive();
    void EndRevive();
    // The component's get-up event: the get-up starts.
    FSimpleMulticastDelegate* GetReviveGetUpEvent() const;
    // The swapped set's get-up montage when one is set, else the animation data's.
    UAnimMontage* GetReviveCurrentGetUpMontage() const;
    void BroadcastReviveClaimedHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                   const DamageResult& Result);
    // Hit points 0, the death handling with the last damage's causer as killer, then the death in
    // combat.
    void DieAfterDeclinedRevive();
    static void RegisterReviveReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ---- Quick-time events -----------------------------------------------------------------------
    // The quick-time events switch the player's all-input on and off (nested, as DisableAllInput).
    bool IsAllInputSwitchedOn() const override { return IsEnableAllInput(); }
    void SwitchAllInputOn() override { EnableAllInput(); }
    void SwitchAllInputOff() override { DisableAllInput(); }

    // ---- Lock-on and soft lock -----------------------------------------------------------------
    ULockTargetComponent* GetLockTargetComponent() const { return LockTargetComp; }
    // The temporary lock target while one is held, else the lock-on target.
    AActor* GetLockTargetActor() const override;
    // Forwarded to the lock-on component (false or nothing without it).
    bool ActivateLockTarget(bool bAllowTargetOutsideViewport);
    bool ActivateLockTargetWithSpecificCharacter(ACharacterBase* Character);
    void DeactivateLockTarget();
    // Clears the soft-lock component's target.
    void ClearSoftLockTarget();
    // The temporary lock target, else the lock-on target, else a fresh soft-lock search.
    AActor* ProvideFocusTarget() const;
    // Holds Target as the temporary lock target for Duration seconds.
    void SetTemporaryLockTarget(AActor* Target, float Duration);
    // The combo attacks' fresh soft-lock search: a forced update with the search parameter (0: the
    // current radius).
    void ProcessSoftLockTarget(float SearchParameter = 0.0f);

    // ---- Executions, death blows, counters and marks ---------------------------------------------
    // Whether the enemy Target would block the player's attack of DamageTag: the damage build runs
    // for a default calculation carrying the tag and the enemy's block test answers.
    bool PreviewExecutionBlocked(AActor* Target, FGameplayTag DamageTag);
    // DeathBlowGuardBreakDamages of the rank; 1.0 when absent.
    float GetDeathBlowMultiplier(EEnemyRank EnemyRank) const;
    // The enemy the player may counter (set and cleared by the dodge and guard states).
    TWeakObjectPtr<AActor> CounterAttackTarget;
    AActor* GetCounterAttackTarget() const { return CounterAttackTarget.Get(); }
    void SetCounterAttackTarget(AActor* Enemy) { CounterAttackTarget = Enemy; }
    void ResetCounterAttackTarget() { CounterAttackTarget.Reset(); }
    // Lets the execution focus ask for the focus target and the blocking preview.
    void BindExecutionFocus();

    // ---- State machine -------------------------------------------------------------------------
    // The capsule's profile in the air (mode 1 of ModifyCollisionProfile).
    FName InAirCollisionProfile;
    // The dodge count mirrors the dodge step; resetting it starts a new dodge chain.
    int32 DodgeCount = 0;
    void ResetDodgeCount()
    {
        DodgeCount = 0;
        DodgeStep = 0;
    }
    FOnRelevantActionPerformed OnRelevantActionPerformed;
    FOnRelevantActionPerformed* GetRelevantActionPerformedEvent() override
    {
        return &OnRelevantActionPerformed;
    }
    UAnimInstancePlayerBase* GetAnimInstancePlayerBase() const;
    // Set while a blend animation of the idle state plays.
    bool bIsPlayingBlendAnimation = false;
    bool IsAnimationBlending() const { return bIsPlayingBlendAnimation; }
    // Asks the sword-stance component whether the montage needs another stance first; the
    // callback runs once with the answer (at once with success without the component).
    void StartSwordStanceTransition(UAnimMontage* Montage, TFunction<void(bool)> Callback);

    // ---- Traversal: plunge height, ground traces, air collision, air sounds, death volumes ----
    // (CharacterPlayerBaseTraversal.cpp)
    // The channel of the jump-height trace and the object type of the obstacle sweep.
    ECollisionChannel DetectedGroundChannel = ECollisionChannel::ECC_WorldStatic;
    // Sent to an enemy whose capsule the airborne player touches (made on first use).
    UCommandReactJumpOverlap* ReactJumpOverlapCommand = nullptr;
    int32 SuperGlidingCount = 0;
    // The falling sound starts once the player falls faster than the threshold; both sounds fade
    // in and out over their durations (none at or below the float epsilon).
    USoundBase* SoundFalling = nullptr;
    USoundBase* SoundGliding = nullptr;
    float FallingSoundVelocityThreshold = 0.0f;
    float SoundFallingFadeInDuration = 0.0f;
    float SoundFallingFadeOutDuration = 0.0f;
    float SoundGlidingFadeInDuration = 0.0f;
    float SoundGlidingFadeOutDuration = 0.0f;
    TWeakObjectPtr<UAudioComponent> FallingSound;
    TWeakObjectPtr<UAudioComponent> GlidingSound;
    // Death trigger boxes are ignored while set.
    bool bIsDisableDeadTriggerBox = false;
    // Set by the first death trigger box that plays its cutscene; later boxes do nothing.
    bool bIsPlayingDeadByTriggerBoxCutscene = false;
    FMovieSceneSequencePlaybackSettings DeadByTriggerBoxLSSettings;
    bool IsDisableDeadTriggerBox() const { return bIsDisableDeadTriggerBox; }
    void SetIsDisableDeadTriggerBox(bool bDisable) { bIsDisableDeadTriggerBox = bDisable; }
    bool IsPlayingDeadByTriggerBoxCutscene() const { return bIsPlayingDeadByTriggerBoxCutscene; }
    UDataTable* GetDeadByTriggerBoxCutSceneDataTable() const { return DeadByTriggerBoxCutSceneDataTable; }
    const FMovieSceneSequencePlaybackSettings& GetDeadByTriggerBoxLSSettings() const
    {
        return DeadByTriggerBoxLSSettings;
    }

    // Ground within [MinPlungeAttackHeight, MaxPlungeAttackHeight] below the capsule's bottom (both
    // bounds included); false over a pit, without a world or a capsule.
    bool GetCanPlungeAttack() const;
    bool IsWithinPlungeAttackHeight() const { return GetCanPlungeAttack(); }
    // Nothing within MinPlungeAttackHeight below the capsule's bottom (false when no trace ran).
    bool IsAwayFromGround() const;
    // The nested plunge switch of content; both return true, the count never goes below 0.
    bool EnablePlungeAttack();
    bool DisablePlungeAttack();
    // The height of the feet above the ground below them, up to 1000 (the trace length, also over
    // a pit); 0 without a world.
    float GetPlayerJumpHeight() const;
    // A sphere of SweepRadius swept from the camera to the target meets an obstacle.
    bool IsBehindObstacle(AActor* TargetActor) const;
    // Mode 0 gives the capsule the profile it had at begin play, mode 1 InAirCollisionProfile; the
    // collision bypass is then applied again over the new profile.
    void ModifyCollisionProfile(uint8 Mode);
    // Starts the gliding sound while floating and the falling sound while falling fast enough, and
    // fades out the other one.
    void TickUpdateSoundInAir();
    void EnableSuperGliding();
    void DisableSuperGliding();
    bool IsSuperGliding() const { return SuperGlidingCount > 0; }
    bool IsFloating() const { return bIsFloating; }
    void ActivateLedgeLandingAssist();
    void DeactivateLedgeLandingAssist();
    // Stops the movement component; returns it (or none).
    UMovementComponent* ResetVelocity();
    // States whose bit is set in StateTypesCanPassFallProofWall pass fall-proof walls.
    bool CanBypassFallProof() const override;
    // A killing box kills the player; any other plays the fall cutscene once and hides the HUD.
    void OnEnterDeathTriggerBox(AActor* TriggerBox) override;
    // Damage not caused by the world kills the player; the world's plays the fall cutscene (every
    // time) and hides the HUD. The player is never destroyed here.
    void FellOutOfWorld(const UDamageType& DamageType) override;

    // ---- Interfaces, character-base overrides, lethal-hit rescue ------------------------------
    // (CharacterPlayerBaseOverrides.cpp)
    // The interactables in reach, in the order they came (an actor may be listed twice).
    TArray<TWeakObjectPtr<AActor>> InteractableObjectsActors;
    UDataTable* ActiveDeadInCombatCutSceneDataTable = nullptr;
    // The player's avoidance groups for the enemies' crowd: group 0, avoids all, ignores none.
    FNavAvoidanceMask AvoidanceGroups{1};
    FNavAvoidanceMask AvoidanceGroupsToAvoid{-1};
    FNavAvoidanceMask AvoidanceGroupsToIgnore{0};

    void OnInteractableEntered(AActor* Actor) override;
    // Tells the actor the interaction ended and removes every entry of it.
    void OnInteractableExited(AActor* Actor) override;
    USkillManagerComponent* GetSkillManagerComponent() const override { return SkillManagerComponent; }
    UPlayerStatProgressionComponent* GetStatProgressionComponent() const override
    {
        return PlayerStatProgressionComponent;
    }
    // The crowd sees the movement component's feet, velocity, capsule and walk speed.
    FVector GetCrowdAgentLocation() const override;
    FVector GetCrowdAgentVelocity() const override;
    void GetCrowdAgentCollisions(float& CylinderRadius, float& CylinderHalfHeight) const override;
    float GetCrowdAgentMaxSpeed() const override;
    int32 GetCrowdAgentAvoidanceGroup() const override { return AvoidanceGroups.Packed; }
    int32 GetCrowdAgentGroupsToAvoid() const override { return AvoidanceGroupsToAvoid.Packed; }
    int32 GetCrowdAgentGroupsToIgnore() const override { return AvoidanceGroupsToIgnore.Packed; }
    // Effects that ask for it scale with the camera arm: current length / base length.
    FVector GetHitEffectScale(const AttackHitEffectData& Data) const override;

    FName GetDefaultCollisionProfile() const override { return FName(PlayerCollisionProfile); }
    // One step harder during an ignite skill with the "Passive_PSV_B_2_2" passive.
    ECharacterDefendFlag GetDefendState(const FGameplayTagContainer& HitTags) const override;
    // The temporary lock target, else the lock-on target, else the soft-lock target.
    AActor* GetAttackingTarget() const override;
    bool HasAttackingTarget() const override;
    // Enemies track the player only while it is alive; the HUD shows the new hit points.
    void SetHitPoint(float Value) override;
    void ResetCharacter() override;
    bool PredictLethalDamage(const DamageProperty& Damage) const override;
    // Quick-shot effects keep full speed during the aim bullet time.
    void OnHitEffectSpawned(UNiagaraComponent* Component, const DamageResult& Result) override;
    // Walk smokes hold the walk toggle on while they last and let it go at their end.
    void DoSmokedEffect() override;
    void OnStopSmokedEffect() override;
    // Movement input along Direction (scale 1), unless a state other than Idle runs without sprint.
    void TryAddMovementInput(FVector Direction);

    // The hit points a hit takes: AttackDamage for raw damage, else floor(k x AttackDamage), with
    // k = 2 - v during an ignite skill with the "Passive_PSV_B_2_2" passive (v its value).
    float CalculateIncomingDamage(const DamageProperty& Damage) const;
    // The burning buff's one rescue ("Passive_PSV_A_6_1", armed, buff active) would save the player
    // from Damage.
    bool CheckPreventFatalDamage(float Damage) const;
    // Saves the player from a lethal IncomingDamage by the burning buff's rescue or a revive
    // charge: hit points become min(current, 1). False when the hit is not lethal or nothing saves.
    bool TryRescueLethalHit(float IncomingDamage);
    // The burning buff's rescue itself: marked used, content told, the ignite gauge to 0.0001.
    void UseBurningBuffRescue();
    // Content's reaction to the burning buff's rescue.
    void OnTriggerPreventFatalDamage();
    // Burn build-up on the hit character while the passive of PassiveRowName is active.
    void ApplyPassiveBurnBuildUp(FName PassiveRowName, const DamageResult& Result);

    // Something is in reach and the interactor component hovers at least one actor.
    bool IsInteracting() const override;
    // One of the available interactables is an interactable actor that ignores the soft target.
    bool IsInteractionAvailable() const;
    // 1 -> 2 -> 3 -> 1 (any other value -> 1); returns the new step.
    uint8 IncrementDodgeStep();
    int32 GetTargetingEnemyCount() const;
    bool IsTargetedByEnemies() const { return GetTargetingEnemyCount() > 0; }
    bool IsTargetableByEnemies() const;
    // The roguelike run's temporary bonuses; the stats are reloaded when they change.
    void ApplyTemporaryStatBonus(int32 MaxHitPointBonus, int32 MaxQiBonus);

    static void RegisterTraversalReflection(TClassBuilder<ACharacterPlayerBase>& Class);
    static void RegisterOverridesReflection(TClassBuilder<ACharacterPlayerBase>& Class);

    // ==== Animation choosers, and the hit queries their evaluations read ==========================
    // The light attack's montage info of the animation chooser; null without the component.
    UAnimMontageInfo* NextLightAttackAnimation(ELightAttackType LightAttackType) const;

    // ==== Guard, block count, parry window and dodge (CharacterPlayerBaseDefence.cpp) =============
    // The charms and passives the guard and the dodge ask the skill manager about.
    static constexpr const TCHAR* DeflectMasterCharm = TEXT("Charm_009_DeflectMaster");
    static constexpr const TCHAR* AutoDeflectCharm = TEXT("Charm_012_AutoDeflect");
    static constexpr const TCHAR* PerfectDodgeShadowCharm = TEXT("Charm_020_PerfectDodgeShadow");
    static constexpr const TCHAR* ParryWindowPassive = TEXT("Passive_PSV_B_5_2");
    static constexpr const TCHAR* DeflectGuardDamagePassive = TEXT("Passive_PSV_B_5_1");
    static constexpr const TCHAR* CounterProjectilePassive = TEXT("Passive_PSV_B_2_1");
    static constexpr const TCHAR* DodgeWitchTimePassive = TEXT("Passive_PSV_C_2_2");
    static constexpr const TCHAR* DodgeWitchTimeBasePassive = TEXT("Passive_PSV_C_1_1");

    const ::IronGuardProperties& GetIronGuardProperties() const { return IronGuardProperties; }
    float GetDeflectedGuardDamage() const { return IronGuardProperties.DeflectedGuardDamage; }
    // Counts a block: false (nothing changes) once the count reached its limit (1 with the
    // deflect-master charm, else MaxBlockCount); otherwise adds Amount, restarts the reset clock
    // and answers whether the new count is still below the limit.
    bool IncreaseBlockCountInARow(int32 Amount);
    void ResetBlockCountInARow() { BlockCountInARow = 0; }
    // No Defend press pending (-1), or a fresh one (0).
    void ResetDefendHoldTime() { DefendHoldTime = -1.0f; }
    void RestartDefendHoldTime() { DefendHoldTime = 0.0f; }
    EPlayerDodgeCount GetDodgeStep() const;
    // Whether the hit was avoided by the open perfect-dodge window (only the first dodge of a
    // chain, never a projectile); the window type (None reported as Backward), and whether the
    // player dodged into the attacker.
    bool CanPerfectDodge(const DamageProperty& Damage, ESimpleDirection& OutWindowType,
                         bool& bOutDodgedIntoAttack) const;
    // The animation chooser's answers (null without the component).
    UAnimMontageInfo* GetDefensiveAnimation(EDefensiveType DefensiveType, const DamageProperty& Damage) const;
    UAnimMontageInfo* GetDodgeAnimation(ESimpleDirection Direction) const;
    UAnimMontageInfo* GetPerfectDodgeAnimation(ESimpleDirection Direction) const;
    // Empties the end delegate of the montage's instance (none: of every playing montage).
    void ResetMontageEndDelegate(UAnimMontage* Montage);

    // ==== Hit reactions: hurt, freeze, guard break, qi counter (CharacterPlayerBaseReaction.cpp) ===
    // The hurt chooser's answer for the hit (null without the component).
    UAnimMontageInfo* GetHurtAnimation(const DamageProperty& Damage, bool bInAir) const;
    UAnimMontageInfo* GetParryCounterAnimation() const;
    // The quick-shot chooser's answer for the selected projectile at the qi-bar status (Crack: an
    // overheating shot, CriticalCrack: a failed one) and charge level (null without the component).
    UAnimMontageInfo* GetQuickShotAnimation(EPlayerQiBarStatus Status, int32 Level) const;
    // The get-deflected or get-parried reaction to the outcome of one of the player's own hits.
    UAnimMontageInfo* GetGetDeflectedAnimation(const DamageResult& Result) const;
    float GetHurtIFrameDuration() const { return HurtIFrameDuration; }
    // The freeze status effect's damage multiplier (2 without the component).
    float GetPlayerFreezeDamageMultiplier() const;
    // The freeze montages of the animation data (swapped set first); none without the data.
    UAnimMontage* GetStartFreezeMontage() const;
    // EndFreezeHit when bHit, else EndFreezeNoHit, with its push-back; false without a montage.
    bool GetEndFreezeMontage(bool bHit, UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    // The player data row of this player, or null (logged) when the configuration has none.
    const PlayerDataTable* FindPlayerDataRow() const;
    // Content's reactions in the qi-counter stance: a new charge level, a countered hit (the
    // native bodies, used when no script handles the event, do nothing).
    void OnQiCounterAttackChargeEvent(EPlayerQiCounterType Type);
    void OnHitInQiCounterEvent(const FHitResult& HitResult);
    virtual void OnQiCounterAttackChargeEvent_Implementation(EPlayerQiCounterType Type) { (void)Type; }
    virtual void OnHitInQiCounterEvent_Implementation(const FHitResult& HitResult) { (void)HitResult; }
    static void RegisterReactionReflection(TClassBuilder<ACharacterPlayerBase>& Class);

protected:
    bool CanPerformBackwardMovement_Implementation() override;
    bool CanPerformLeftRightMovement_Implementation() override;
    bool CanPerformMovement_Implementation() override;

private:
    void CreatePlayerComponents();
    void SetPlayerDefaults();
    UActorComponent* CreateComponentByClassPath(FName SubobjectName, const TCHAR* ClassPath);
    void BindComponentEvents();
    void UnbindComponentEvents();
    void HandleSwordStanceChanged(bool bInHand, bool bSwordHidden);
    void HandleTargetedByEnemiesStarted();
    void HandleTargetedByEnemiesCleared();
    void HandleTargetableByEnemiesUpdated();
    void HandleSoftLockTargetChanged(AActor* NewTarget);
    // Initial configuration, step by step.
    // True when the row brought a replacement montage set.
    bool ApplyPlayerRow();
    bool ApplyTemporaryAnimationDataAsset(UDataAsset* TempAnimationDataAsset);
    void ApplyQiRow();
    void ApplyQuickShotRow();
    void ApplyIronGuardRow();
    void RestoreSaveState();
    void FinishInitialConfig(bool bSwappedAnimationLoaded);
    void AnnounceInitialized();
    // The tick, step by step.
    void TickBackToNormalMode(float DeltaSeconds);
    void TickStrafeTarget();
    void TickQiBarCracks(float DeltaSeconds);
    void TickQuickShot(float DeltaSeconds);
    void TickBurningBuff(float DeltaSeconds);
    // The activation steps both activations share (analytics, rescue, full gauge, combat mode).
    void StartBurningBuff();
    void TickBurstStrikeWindow(float DeltaSeconds);
    void TickHeavyCharge(float DeltaSeconds);
    void TickMeshOffset(float DeltaSeconds);
    void TickBlockCount(float DeltaSeconds);
    void TickPlungeAvailability();
    void TickMovementInput();
    // Traversal helpers: the plunge trace (false when it could not run), the falling sound's fade
    // out, the death cutscene of the trigger boxes.
    bool TracePlunge(float Length, FVector& OutStart, FHitResult& OutHit) const;
    void StopFallingSound();
    void PlayDeadByTriggerBoxCutscene();
    // Input helpers.
    void SubscribePlayerHandlers();
    void TriggerCameraRotateBehind(const PlayerCameraRotateBehindParams& Params);
    void HandleTransformInputWindowEnded();
    void MapLimitedInputsBack();
    UInputMappingContext* GetLimitKeyboardContext() const;
    void SetActionModeNormal();

    FTimerHandle TransformInputTimerHandle;
    FDelegateHandle SwordStanceChangedHandle;
    FDelegateHandle SoftLockTargetChangedHandle;
    FDelegateHandle TargetedStartedHandle;
    FDelegateHandle TargetedClearedHandle;
    FDelegateHandle TargetableUpdatedHandle;
    FDelegateHandle TargetingCountUpdatedHandle;
};
