// ACharacterAIBase: the base of every enemy character: its rank, weapons, guard, reactions, its
// configuration from the enemy data row, its AI components and its pool life.
//
// Rules a caller must know:
// - Begin play runs the character's begin play first (which applies the data row through
//   OnInitialConfig); a row that is missing leaves the class defaults in place.
// - A pooled enemy alternates HandleBeginPool and HandleEndPool; every pool end resets it.
// - CurrentStateType is the type its active reaction state reports (Idle until one reports).
// - With direct control the AI drives the locomotion itself (DirectControlInput) instead of the
//   path following; LocomotionInputScale (0..1) ramps the movement input.
// - An enemy that falls longer than DespawnFromFallingTime sends itself a lethal hit every frame
//   it keeps falling; its state machine resolves it like any other hit.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/LockSymbolComponent.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Enemy/CombatZoneMemberInterface.h"
#include "Feature/Enemy/EnemyMontageRecords.h"
#include "Feature/EnemyAI/Command/CommandInterface.h"
#include "Feature/EnemyAI/CounterMeasureCondition.h"
#include "Feature/EnemyAI/Token/TokenInterface.h"
#include "Feature/Execution/ExecutableSymbolComponent.h"
#include "Feature/Execution/WidgetLowHealth.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/Projectile/BombInterface.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "GameplayTagContainer.h"
#include "Math/RandomStream.h"
#include "Math/Transform.h"
#include "Math/Vector2D.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class AControllerAIBase;
class APickableWeapon;
class IEnemyCombatRoomInterface;
class UAIAnimationChooserComponent;
class UAnimInstanceAIBase;
class UArrowComponent;
class UBehaviorTree;
class UBodyPartCutComponent;
class UCapsuleComponent;
class UCharacterAgentComponent;
class UCommandBase;
class UCommandWaitForExecution;
class UCommandComponent;
class UCommonBehaviorData;
class UDACharacterFSM;
class UDamageResolveMemoryComponent;
class UDataTable;
class UDeflectWindowComponent;
class UEnemyDormancyComponent;
class UKnockbackResistanceComponent;
class UPlayerCameraComponent;
class UQiDrainPairAnimationData;
class UShieldRotationLockComponent;
class USoftLockAIComponent;
class USoundSubtitleSetAsset;
class UStaticMeshComponent;
class UTargetRelevantActionMemoryComponent;
class UTokenComponent;
class UUserWidget;
class UWidgetComponent;
class UWidgetGuardPointComponent;
class UWidgetInteractComponent;
struct AIBlockQuery;
struct AIQiDrainPairAnimationChooserParams;
struct CharacterAIMinionDataTable;
struct CutsceneContext;
class UDamageType;
class UPlayerTargetedByEnemiesComponent;
class IEnemyCombatRoomInterface;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnExecuteCommand, UCommandBase*, InCommand);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnEnemyObserveTakingDamage, bool& /*bIsObserved*/, const FHitResult&,
                                       const DamageProperty&);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnEnemyDamageEffectApplied, UDamageEffectBase*);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAIWeaponChanged, EAIWeaponType, NewWeaponType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCharacterMovementTypeChanged, ECharacterMovementType,
                                            NewCharacterMovementType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAIStateTypeChanged, EFSMAIStateType, StateType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemyFloatVariableEvent, const FloatVariable&, Variable);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemyFlagEvent, bool, bIsActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnEnemyEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemyDamageCalculationEvent, const DamageCalculation&,
                                            Calculation);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemyTagEvent, FGameplayTag, GamePlayTagReceiveAttackEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemyMontageEvent, UAnimMontage*, MontageOverride);
class ACharacterAIBase;
// An enemy became a corpse (bTakenOutOfPlay false), or its corpse was taken out of play (true).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyEnemyCorpse, ACharacterAIBase*, bool /*bTakenOutOfPlay*/);

class PRODUCTION_API ACharacterAIBase : public ACharacterBase,
                                        public ILockableInterface,
                                        public IPlayerCameraDecoratorProviderInterface,
                                        public IBombInterface,
                                        public ISoftLockInterface,
                                        public ITokenInterface,
                                        public ICommandInterface,
                                        public ICombatZoneMemberInterface
{
    DECLARE_CLASS(ACharacterAIBase, ACharacterBase)
public:
    ACharacterAIBase();
    explicit ACharacterAIBase(const FObjectInitializer& ObjectInitializer);

    static constexpr const TCHAR* LockSymbolMeshPath = TEXT("/Game/Collections/VFX/LockSymbol/SM_LockSymbol");
    static constexpr const TCHAR* ExecutableSymbolMeshPath =
        TEXT("/Game/Collections/VFX/ExecutableSymbol/SM_ExecutableSymbol");
    static constexpr const TCHAR* DestructibleImpactPassive = TEXT("Passive_PSV_C_3_3");
    // The self-hit of an enemy that fell too long.
    static constexpr float FallDespawnDamage = 999999.0f;
    // A temporary guard-down ends when its time is no longer above this; a stun when its time is not.
    static constexpr float TemporaryGuardDownEpsilon = 1.1754944e-38f;
    static constexpr float StunEpsilon = 1.1920929e-7f;

    // ---- Components ----------------------------------------------------------------------------
    UKnockbackResistanceComponent* KnockbackResistanceComp = nullptr;
    UDeflectWindowComponent* DeflectWindowComp = nullptr;
    UBodyPartCutComponent* BodyPartCutComp = nullptr;
    USoftLockAIComponent* SoftLockAIComponent = nullptr;
    UAIAnimationChooserComponent* AnimationChooserComponent = nullptr;
    ULockSymbolComponent* LockSymbolComp = nullptr;
    UExecutableSymbolComponent* ExecutableSymbolComp = nullptr;
    UArrowComponent* EyeDirectionComp = nullptr;
    UCapsuleComponent* DetectPlayerJumpOverHeadCollision = nullptr;
    UCharacterAgentComponent* CharacterAgentComp = nullptr;
    UTargetRelevantActionMemoryComponent* TargetRelevantActionMemoryComp = nullptr;
    UDamageResolveMemoryComponent* DamageResolveMemoryComp = nullptr;
    UWidgetLowHealth* WidgetLowHealthComp = nullptr;
    UCapsuleComponent* DeathBlowCollision = nullptr;
    UArrowComponent* ArrowInterpComp = nullptr;
    UWidgetInteractComponent* WidgetInteractComponent = nullptr;
    UWidgetGuardPointComponent* WidgetGuardPointComponent = nullptr;
    UTokenComponent* TokenComponent = nullptr;
    UCommandComponent* CommandComponent = nullptr;
    UShieldRotationLockComponent* ShieldRotationLockComp = nullptr;
    UEnemyDormancyComponent* DormancyComp = nullptr;
    FName LockSymbolSlotName = FName(TEXT("LockSymbolSlotName"));
    FName ExecutableSymbolSlotName;
    FName EyeDirectionSocketName;
    bool bDetectPlayerJumpOverHeadCollisionAttachBone = false;
    FName DetectPlayerJumpOverHeadCollisionAttachSocketName;
    TSubclassOf<UUserWidget> WidgetInteractableTemplate;
    NOT_OWNED UUserWidget* WidgetInteractable = nullptr;
    TSubclassOf<UUserWidget> WidgetGuardPointTemplate;
    TSubclassOf<UUserWidget> WidgetInteractTemplate;

    // ---- Weapons -------------------------------------------------------------------------------
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
    TSubclassOf<AActor> DroppedWeaponClass;
    float DroppedWeaponLifeSpanTime = 0.0f;
    float DroppedWeaponChance = 0.0f;
    // The kinds of weapon the enemy may pick up (counting parent tags).
    FGameplayTagContainer PickableWeaponTags;
    TWeakObjectPtr<APickableWeapon> PickedWeapon;
    FOnAIWeaponChanged OnWeaponLeftHandedChanged;
    FOnAIWeaponChanged OnWeaponRightHandedChanged;

    // ---- Configuration -------------------------------------------------------------------------
    bool bOverrideAIMinionDataTable = false;
    UDataTable* AIMinionDataTable = nullptr;
    FName CharacterAIBaseSettingID;
    ECharacterSize CharacterSize = ECharacterSize::Normal;
    // The enemy's rank as edited on the character.
    EEnemyRank EnemyRank = EEnemyRank::General;
    FName BossNameID;
    // The enemy's voice: one line set per situation tag ("Voice.AllyDied", ...).
    TMap<FGameplayTag, USoundSubtitleSetAsset*> VoiceLines;
    UDACharacterFSM* ConfigAIAnimMontages = nullptr;
    bool bOverrideAnimMontages = false;
    UDACharacterFSM* OverrideConfigAIAnimMontages = nullptr;
    // The behaviour tree the enemy's controller runs.
    UBehaviorTree* Behavior = nullptr;
    UCommonBehaviorData* CommonBehaviorData = nullptr;
    TMap<FGameplayTag, UBehaviorTree*> CommonBehaviorSubtreeOverrideMap;
    FGameplayTagContainer AiModeContainer;
    bool bIsImmuneToQiDrain = false;
    FName QiDrainActionText;
    // Below 0: the row's chance.
    float CustomQiDrainActivateChance = -1.0f;
    // The state types (bits of EFSMAIStateType) in which a push may carry the enemy through a
    // fall-proof wall: Hurt, Block and Dead.
    int32 StateTypesCanPassFallProofWall = 76;
    bool bIsEnableAgentCheck = true;
    bool bClearDelayRemoves = false;
    bool bUseCameraDecoratorSets = false;
    TArray<PlayerCameraDecoratorLockTargetParams> CameraDecorators;
    TArray<PlayerCameraDecoratorLockTargetParamsSet> CameraDecoratorSets;
    bool bOverrideDespawnFromFalling = false;
    bool bCheckDespawnFromFalling = true;
    float DespawnFromFallingTime = 15.0f;
    float ShieldDeflectMaxAngle = 45.0f;
    float CorpseDespawnTime = 5.0f;
    int32 HPKillHealing = 50;
    int32 AvoidBombPercentage = 40;
    float BlockingNormalAttackBurningDamage = 0.0f;
    float BlockingHeavyAttackBurningDamage = 0.0f;
    float QiDrainKnockbackLevelReboundVelocity = 0.0f;

    // ---- Live state ----------------------------------------------------------------------------
    bool bIsGuardBreak = false;
    // The qi-drain opening: the enemy can be drained now.
    bool bIsOpenForQiDrain = false;
    bool bIsMainQiDrainTarget = false;
    bool bIsPerceptionActive = true;
    bool bIsIgnorePrepareFinishMove = false;
    bool bIsAlert = false;
    bool bIsSpecialMain = false;
    EKnockbackLevel CurrentKnockbackLevel = EKnockbackLevel::None;
    EAICounterMeasureType CounterMeasureType = EAICounterMeasureType::None;
    FloatVariable CountermeasureHurtPoint;
    FloatVariable ResetCountermeasureHurtPointTime;
    ECharacterMovementType CharacterMovementType = ECharacterMovementType::Stand;
    TWeakObjectPtr<AActor> PerceptionTargetActor;
    TWeakObjectPtr<AActor> DetectedBombActor;
    TWeakObjectPtr<UAnimInstanceAIBase> AnimInstanceAI;
    TWeakObjectPtr<AControllerAIBase> PossessedAIController;
    // The enemy's guard gauge (100 of 0..100 until the enemy's row sets it).
    FloatVariable GuardPoint;
    FloatVariable ShieldPoint;

    // ---- Events --------------------------------------------------------------------------------
    FOnEnemyFloatVariableEvent OnShieldPointChangeEvent;
    FOnEnemyEvent OnShieldBlockEvent;
    FOnEnemyEvent OnShieldBreakEvent;
    FOnEnemyFloatVariableEvent OnGuardPointChangeEvent;
    FOnEnemyFloatVariableEvent OnGuardRecoveryEvent;
    FOnEnemyEvent OnBlockedEvent;
    FOnEnemyFlagEvent OnTemporaryGuardDownUpdated;
    FOnEnemyEvent OnGuardBreakEvent;
    FOnEnemyEvent OnGetQiDrainEvent;
    FOnEnemyDamageCalculationEvent OnNotifyCutsceneAttackEvent;
    // Commands sent to the enemy (by the player, other enemies and scripts); its states act on them.
    FOnExecuteCommand OnExecuteCommand;
    FOnCharacterMovementTypeChanged OnCharacterMovementTypeChanged;
    FOnAIStateTypeChanged OnAIStateTypeChangedEvent;
    FOnEnemyEvent OnReboundObjectEvent;
    FOnEnemyEvent OnReboundActorEvent;
    FOnEnemyEvent OnGetActorReboundedEvent;
    FOnEnemyEvent OnGetParryEvent;
    FOnEnemyEvent OnGetDeflectEvent;
    FOnEnemyTagEvent OnReceiveAttackDelegateEvent;
    FOnEnemyTagEvent OnReceiveAttackByOpenForAttackDelegate;

    // ---- Unreflected state ---------------------------------------------------------------------
    EFSMAIStateType CurrentStateType = EFSMAIStateType::Idle;
    EFSMAIStateType PreviousStateType = EFSMAIStateType::Idle;
    FTransform DefaultTransform;
    bool bMissAllAttack = false;
    // Spawn protection: both defend percentages answer 100.
    bool bFullDefend = false;
    TSet<FName> OncePerCombatTags;
    bool bDeathHandled = false;
    bool bDeadBodyApplied = false;
    uint8 FightAreaCount = 0;
    bool bFightAreaKnown = false;
    float StunRemaining = -1.0f;
    float AgentCheckTimer = 0.0f;
    float AgentCheckValidationDuration = 0.0f;
    float FallingTime = 0.0f;
    bool bDirectControl = false;
    FVector2D DirectControlInput = FVector2D::ZeroVector;
    float LocomotionInputScale = 1.0f;
    bool bCrowdSeated = false;
    bool bCrowdNearSeat = false;
    bool bCrowdSeatFlag = false;
    float AttackRange = 300.0f;
    float CriticalAttackRange = 250.0f;
    float MaxIdleTime = 20.0f;
    float StaffWalkRange = 700.0f;
    TArray<CounterMeasureCondition> CounterMeasureConditions;
    // Set by the AI: every deflect of this enemy's attacks is reported (OnGetDeflectEvent).
    bool bGetDeflectAlways = false;
    // Guard rules, copied from the enemy's data row.
    bool bCanNeverBlock = false;
    bool bCanNormallyBlock = true;
    bool bCanBlockCindervaneBuff = false;
    bool bFreezing = false;
    // Set by the spawner that configures the enemy before it begins play: its begin play leaves
    // the qi-drain roll to the pool begin that follows. The begin play's own reset keeps it.
    bool bSpawnedBySpawner = false;

    // ---- Guard, shield, poise and qi-drain values from the row ---------------------------------
    TMap<FGameplayTag, float> IgniteActionGuardDamageMultiplier;
    float CindervaneGuardDamageMultiplier = 1.0f;
    bool bOverrideGuardBreakDamageMultiplier = false;
    float GuardBreakDamageMultiplier = 1.0f;
    float QiDrainWindowAfterDeadTime = 0.0f;
    float GuardPointReductionTime = 0.5f;
    FloatVariable GuardPointRegenerateDelay;
    float GuardPointRegenerateInterval = 10.0f;
    TMap<EFSMAIStateType, float> TemporaryGuardDownStateMap;
    float HurtGuardDownDuration = 0.0f;
    ::QiDrainData QiDrainPoint;
    bool bEnableGetQiDrain = false;
    bool bHasGuardBreakCountLimit = false;
    int32 GuardBreakCountLimit = 1;
    int32 GuardBreakCount = 0;
    bool bHasQiDrainCountLimit = false;
    int32 QiDrainCountLimit = 1;
    int32 QiDrainCount = 0;
    float QiDrainActivateChance = 1.0f;
    bool bBeingQiDrained = false;
    CharacterAIPoiseSetting PoiseSetting;
    float PoiseDamageTakenMultiplier = 1.0f;
    float CurrentPoise = 0.0f;
    bool bPoiseBroken = false;
    bool bPoiseDisabled = false;
    float PoiseRecoveryRemaining = 0.0f;
    bool bPoiseActiveShown = false;
    FloatVariable GuardPointCooldownDefault;
    FloatVariable GuardPointCooldown;
    bool bGuardRecoveryPaused = false;

    // A random burn montage of the override asset, else of the default one; null when neither has one.
    UAnimMontage* GetBurnAnimMontage() const;

    // ---- Lifecycle -----------------------------------------------------------------------------
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;
    void OnConstruction(const FTransform& Transform) override;
    void PossessedBy(AController* NewController) override;
    void UnPossessed() override;
    // From EyeDirectionComp when the enemy has one, else the engine's.
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

    void HandleBeginPool() override;
    void HandleEndPool() override;

    // ---- Character virtuals --------------------------------------------------------------------
    void OnInitialConfig_Implementation() override;
    void ResetCharacter() override;
    // As the character's, then the guard damage the enemy takes when its hit is deflected, by the
    // calculation's mode: PureDamage its value, Percentage that share of the guard maximum,
    // NotOverride -1.
    void OnDamageCalculate(DamageProperty& OutDamage, AActor* Target, const FHitResult& HitResult,
                           const DamageCalculation& Calculation) override;
    // As the character's; then, unless the attack was a projectile, Parried reports
    // OnGetParryEvent and Deflected reports OnGetDeflectEvent when bGetDeflectAlways is set or the
    // hit carries "AI.GetDeflect" (or a child of it).
    void OnDamageResult(const DamageResult& Result) override;
    // Wakes the enemy, copies the records, and marks the special hurt of an open-for-attacked window
    // whose tags match the hit.
    void OnEventReceiveDamage_Implementation(const DamageProperty& InDamageProperty,
                                             const DamageResult& InDamageResult,
                                             DamageProperty& OutDamageProperty,
                                             DamageResult& OutDamageResult) override;
    // The character's answer; while poise is active, the larger of that and the poise's flag.
    ECharacterDefendFlag GetDefendState(const FGameplayTagContainer& HitTags) const override;
    // 100 while bFullDefend is set, else the character's answer.
    float GetHitPointDefendPercentage(const FGameplayTagContainer& HitTags) const override;
    float GetGuardPointDefendPercentage(const FGameplayTagContainer& HitTags) const override;
    // Under the player's "Passive_PSV_C_3_3", the impact of this enemy's hit on a destructible
    // object hurts the enemy itself; without it nothing happens.
    void OnHitDestructibleObject(const FHitResult& HitResult, AActor* DestructibleObject,
                                 const DamageCalculation& HitDamageCalculation) override;
    virtual void OnPlayerRespawn();

    // ---- Queries -------------------------------------------------------------------------------
    EFSMAIStateType GetCurrentStateType() const { return CurrentStateType; }
    EKnockbackLevel GetCurrentKnockbackLevel() const { return CurrentKnockbackLevel; }
    ECharacterMovementType GetCharacterMovementType() const { return CharacterMovementType; }
    ECharacterSize GetCharacterSize() const { return CharacterSize; }
    FName GetCharacterAIBaseSettingID() const { return CharacterAIBaseSettingID; }
    float GetStaffWalkRange() const { return StaffWalkRange; }
    EAICounterMeasureType GetCountermeasureType() const { return CounterMeasureType; }
    FTransform GetDefaultTransform() const { return DefaultTransform; }
    UAnimInstanceAIBase* GetAnimInstanceAI() const;
    USoftLockAIComponent* GetAISoftLockComponent() const { return SoftLockAIComponent; }
    UDamageResolveMemoryComponent* GetDamageResolveMemoryComponent() const { return DamageResolveMemoryComp; }
    UTargetRelevantActionMemoryComponent* GetTargetRelevantActionMemoryComponent() const
    {
        return TargetRelevantActionMemoryComp;
    }
    AActor* GetDetectedBombActor() const { return DetectedBombActor.Get(); }
    // In fight-area terms: some fight area was reported and none overlaps now.
    bool IsOutsideCombatRoom() const { return bFightAreaKnown && FightAreaCount == 0; }
    bool IsFreezing() const { return bFreezing; }
    bool IsMissAllAttack() const { return bMissAllAttack; }
    // The tag or a child of it is in AiModeContainer; false for an empty tag.
    bool HasAIModeTag(FGameplayTag Tag) const;
    TMap<FGameplayTag, UBehaviorTree*> GetCommonBehaviorSubtreeOverrideMap() const
    {
        return CommonBehaviorSubtreeOverrideMap;
    }
    EEnemyRank GetEnemyRank() const override { return EnemyRank; }
    // From AIMinionDataTable when overridden and it has the row; else the character configuration's
    // enemy row of ConfigType and CharacterConfigID; null without one.
    const CharacterAIMinionDataTable* GetCharacterAIMinionDataRow() const;
    // The override map's entry, else the shared data's answer for the tag and the two hands.
    UBehaviorTree* GetCommonBehaviorSubtree(FGameplayTag Tag) const;
    TArray<CounterMeasureCondition> GetCounterMeasures() const { return CounterMeasureConditions; }
    // The names a branch marked used in this combat (a tag's name, or a node's own key name).
    bool HasTagBeenUsedThisCombat(FName Name) const { return OncePerCombatTags.Contains(Name); }
    void MarkTagUsedThisCombat(FName Name) { OncePerCombatTags.Add(Name); }
    void GetWeaponTypes(EAIWeaponType& OutLeft, EAIWeaponType& OutRight) const;
    // The left hand holds a throwable weapon (Sword, Bow, Bomb, Hammer or Spear).
    bool HasThrowWeapon() const;
    bool IsHoldingShield() const;
    bool IsHoldingLargeShield() const;
    bool IsHoldingSmallShield() const;
    // False for none or a weapon already picked or disabled; else its kind is among
    // PickableWeaponTags (counting parent tags).
    bool CanPickWeapon(APickableWeapon* Weapon) const;
    // The movement component's velocity; standing still on a path, the path's direction at the
    // maximum speed.
    FVector GetCharacterMovementVelocity() const;
    float GetMaxSpeed() const;
    // False while the state machine's active enemy state refuses an external montage.
    bool CanPlayExternalMontage() const;
    // The line set for the tag; null when the enemy has none.
    USoundSubtitleSetAsset* FindVoiceLine(const FGameplayTag& Tag) const;
    // The voice director started a line of the enemy: raises OnEventVoiceLineStarted(Tag).
    void NotifyVoiceLineStarted(FGameplayTag Tag);
    // A random line of the "Voice.PlayerKilled" entry of VoiceLines with weight 1.0, else the
    // character's killing line with KillingDialogueWeight.
    bool GetRandomKillingDialogueWithWeight(SoundSubtitleData& OutSoundSubtitleData,
                                            float& OutWeight) override;

    // ---- Setters -------------------------------------------------------------------------------
    void SetCurrentKnockbackLevel(EKnockbackLevel KnockbackLevel) { CurrentKnockbackLevel = KnockbackLevel; }
    // Broadcasts a change (when someone listens) before storing; stores in every case.
    void SetCharacterMovementType(ECharacterMovementType NewCharacterMovementType);
    void SetCommonBehaviorSubtreeOverrideMap(const TMap<FGameplayTag, UBehaviorTree*>& NewMap)
    {
        CommonBehaviorSubtreeOverrideMap = NewMap;
    }
    void SetMissAllAttack(bool bMiss) { bMissAllAttack = bMiss; }
    // Stores both and fires both hands' events, changed or not.
    void SetWeaponLeftHandAndRightHand(EAIWeaponType LeftHanded, EAIWeaponType RightHanded);
    void ClearDetectedBombActor() { DetectedBombActor.Reset(); }
    void SetActivePerception(bool bIsActive, bool bClearPerception);
    // Teleports the enemy to DefaultTransform; whether it moved.
    bool ResetTransformToDefault();
    void OnFreezeBegin();
    void OnFreezeEnd();
    // The crowd's view of the enemy: it holds a seat, stands at its seat, has settled at its combat
    // spot. Only the crowd component calls this.
    void SetCrowdSeatState(bool Seated, bool InPosition, bool AtCombatSpot);
    void SetDirectControl(bool bEnabled, const FVector2D& Input);
    // Clamped to 0..1.
    void SetLocomotionInputScale(float Scale);
    void SetIsEnableAgentCheck(bool bEnable) { bIsEnableAgentCheck = bEnable; }
    void ResetCharacterAgent();
    // A positive speed is set before enabling.
    void EnableSoftLock(bool bEnable, float Speed);
    // The accepted set is AcceptedTags extended by ParryTags; hits of the parry tags are parried.
    void OpenDeflectWindow(const FGameplayTagContainer& AcceptedTags, const FGameplayTagContainer& ParryTags);
    void CloseDeflectWindow();
    bool ConsumeKnockbackResistance();

    // ---- Body-part cuts --------------------------------------------------------------------------
    // The part the last hit taken should cut: one whose configured cut tags the hit's tags match;
    // the head only while the enemy is neither drainable nor open for a drain, then an arm, then a
    // leg, the side the hit came from first. None when nothing matches.
    EBodyPart ChooseBodyPartToCut() const;
    // Forwards to the body-part cut component; false without it.
    bool CutBodyPart(EBodyPart Part);

    // ---- Weapons -------------------------------------------------------------------------------
    // LeftHanded, RightHanded, or Both (the first empty hand, left first); bPicked tells whether
    // the weapon was taken.
    void PickWeapon(EAIWeaponHanded Hand, APickableWeapon* Weapon, bool& bPicked);
    void DestroyPickedWeapon();

    // ---- Cutscenes, attacks received -----------------------------------------------------------
    // The forced-montage state plays it at the given transform.
    void PlayAnimMontageByCutscene(UAnimMontage* Montage, const FTransform& Transform);
    // A cutscene attack on the player: the player's own calculation builds the hit, its
    // interceptors may take it, else its hit points take it (no state resolution).
    void CutsceneDamage(const DamageCalculation& Calculation);
    void OnCutsceneFinished();
    void HandleCutsceneStartedForQiDrainIndicator(const CutsceneContext& Context);
    void HandleCutsceneFinishedForQiDrainIndicator();
    void ReceiveAttackDelegate(FGameplayTag GamePlayTagReceiveAttackEvent);
    void ReceiveAttackByOpenForAttackDelegate(FGameplayTag GamePlayTagReceiveAttackEvent);

    // ---- Per-frame steps -----------------------------------------------------------------------
    void OnUpdateDeadCountDown(float DeltaSecond);
    // Resets the fall clock on the ground; past DespawnFromFallingTime of falling, the lethal
    // self-hit each frame (never for a dead enemy, so a long fall brings one death).
    void TickDespawnFromFalling(float DeltaSeconds);

    // ---- Blueprint events ----------------------------------------------------------------------
    void OnEventWeaponLeftHandedChanged(EAIWeaponType NewWeaponType);
    void OnEventWeaponRightHandedChanged(EAIWeaponType NewWeaponType);
    void OnEventFreezingBegin();
    void OnEventFreezingEnd();
    void OnEventVoiceLineStarted(FGameplayTag Tag);
    void OnPoiseActive();
    void OnPoiseLost();
    void OnEventShieldBreak();
    void OnEventUpdateShieldGauge(float ShieldGauge, float MaxShieldGauge);
    void OnEventUpdateTemporaryGuardDown(bool bIsActive);
    void OnOpenForQiDrain();
    void OnEventQiDrainTriggered(bool bIsOpen, bool bInstant);
    void OnEventQiDrainTaken(float Duration);
    void OnEventToggleMainQiDrainTarget(bool bIsMainTarget);
    // Declared for content; the class never fires these two.
    void OnEventQiDrainRelease();
    void OnEventGetChainQiDrainQueUp(bool bEventEnd);

    // ---- Handlers bound by name ----------------------------------------------------------------
    void OnPerceptionTargetUpdated(const TArray<AActor*>& UpdatedActors);
    void OnPlayerJumpOverHeadBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                   UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                   const FHitResult& SweepResult);
    void OnPlayerJumpOverHeadEnd(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                 UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    void ActiveGetQiDrain();

    // ---- Interfaces ----------------------------------------------------------------------------
    bool CanBeLocked(AActor* FromActor) const override;
    FVector GetFocusLocation() override;
    void OnLockTargeted(AActor* FromActor) override;
    void OnLockUntargeted(AActor* FromActor) override;
    void AddCameraDecorators(UPlayerCameraComponent* Camera) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* Camera) override;
    // A roll of 1..100 at or below AvoidBombPercentage records the bomb.
    void OnEventBombDetected(AActor* Bomb) override;
    bool CanSoftLock() const override { return !IsDead(); }
    // Never while open for qi drain; otherwise by the bit of the current state type.
    bool CanBypassFallProof() const override;
    UTokenComponent* GetTokenComponent() const override { return TokenComponent; }
    FVector GetTokenLocation() const override { return GetActorLocation(); }
    float GetAttackRange() const override { return AttackRange; }
    float GetCriticalAttackRange() const override { return CriticalAttackRange; }
    float GetMaxIdleTime() const override { return MaxIdleTime; }
    bool IsCrowdSeated() const override { return bCrowdSeated; }
    bool IsInCrowdPosition() const override { return bCrowdNearSeat; }
    bool IsAtCombatSpot() const override { return bCrowdSeatFlag; }
    UCommandComponent* GetCommandComponent() const override { return CommandComponent; }

    // ---- Slow time -----------------------------------------------------------------------------
    // When the enemy's reaction to a hit begins: a hit during witch time, or a hit of the player
    // while the player's aim bullet time holds a slow-time request, lets the reaction play at
    // normal speed for the witch time's ignore-on-hit duration (nothing when that is 0).
    void IgnoreSlowTimeOnHit();

    // ==== Guard points, shields, poise and stun ================================================
    // The guard (GuardPoint) drains on blocked hits and breaks at its minimum; a broken guard waits
    // out GuardPointCooldown (no regeneration meanwhile), each hit-point hit cutting
    // GuardPointReductionTime from it, then comes back full. Below its maximum it regenerates at
    // GuardPointRegenerateInterval per second once GuardPointRegenerateDelay (restarted by every
    // guard hit) has run out. Poise lowers the incoming hit-point damage and raises the defend flag
    // until enough damage breaks it. With the guard-break limit reached the guard is gone for good.

    // ---- Guard queries -------------------------------------------------------------------------
    float GetGuardPoint() const { return GuardPoint.Value; }
    float GetMaxGuardPoint() const { return GuardPoint.MaxValue; }
    // Value / maximum; 0 when the maximum is 0.
    float GetGuardPointPercentage() const;
    bool IsGuardBreak() const { return bIsGuardBreak; }
    bool IsGuardPointDepleted() const { return GuardPoint.Value <= GuardPoint.MinValue; }
    // The limit is enabled and the count has reached it.
    bool IsGuardBreakCountAtLimit() const;
    // False during a temporary guard-down, with a shield in hand or bCanNeverBlock. Otherwise the
    // automatic guard of an enemy that may block normally, has no temporary defend flag and is
    // Idle, Hurt, Block or GuardUp; else the guard-up flag.
    bool IsGuardUp() const;
    // Raises the guard-up flag unless a hand holds a shield, witch time runs, the guard points are
    // depleted, the guard-break limit is reached or bCanNeverBlock.
    void GuardUp();
    void GuardDown() { bGuardUp = false; }
    // False during witch time, with depleted guard points or at the guard-break limit.
    bool HasGuard() const;
    bool CanGuardBlock() const { return IsGuardUp() && HasGuard(); }
    bool CanNormallyBlock() const { return bCanNormallyBlock && !bCanNeverBlock; }
    bool CanBlockCindervaneBuff() const { return bCanBlockCindervaneBuff; }
    float GetHurtGuardDownDuration() const { return HurtGuardDownDuration; }

    // ---- Guard damage and recovery -------------------------------------------------------------
    // Guard damage from outside the enemy's own hit resolution (the player deflects or parries its
    // attack). Nothing (false) with depleted guard points or an amount below StunEpsilon. Breaking
    // the guard starts the cooldown; only a melee break sets bIsGuardBreak. Answers bIsGuardBreak.
    bool AbsorbGuardDamage(float Amount, bool bIsProjectile);
    // The guard part of a resolved hit: a blocked hit's first tag (in hit order) with an ignite
    // multiplier, else the Cindervane multiplier when the hit carries the buff, scales the amount
    // (floored); at least 1 point is taken. bGuardBroke tells whether this hit broke the guard.
    void ApplyGuardDamage(const DamageProperty& Damage, float Amount, EDamageResolve Resolve,
                          bool& bGuardBroke);
    // Sets the cooldown's maximum to the row's cooldown x (1 + the player's "Passive_PSV_B_2_3"
    // value); the caller fills the cooldown.
    void StartGuardBreakCooldown();
    // Counts a running cooldown down; its end hides the qi-drain prompt (alive) and restores the guard.
    void TickGuardCooldown(float DeltaSeconds);
    // Guard points to their maximum or minimum (left alone at the guard-break limit); in every case
    // the guard break and the qi-drain openings are cleared and the prompt hidden.
    void ResetGuardPoint(bool bIsMax);
    // The player's qi drain landed: the cooldown ends and the guard comes back full at once.
    void StopGuardAndShield();
    void AddGuardBreakCount() { ++GuardBreakCount; }
    // Fear and wait-for-execution hold the cooldown and the regeneration while they run.
    void SetGuardRecoveryPaused(bool bPaused) { bGuardRecoveryPaused = bPaused; }
    bool IsGuardRecoveryPaused() const { return bGuardRecoveryPaused; }
    // Not paused, the guard-break limit not reached, alive, functions not disabled by a cutscene,
    // and no cutscene playing unless it lets behaviour run.
    bool IsGuardRecoveryAllowed() const;

    // ---- Temporary guard-down ------------------------------------------------------------------
    // Holds the guard down for Seconds (negative counts as 0; 0 is inactive at once); every call
    // reports the state.
    void SetTemporaryGuardDown(float Seconds);
    void SetTemporaryGuardDownIfInactive(float Seconds);
    void ClearTemporaryGuardDown();
    bool IsTemporaryGuardDown() const { return bTemporaryGuardDown; }
    float GetTemporaryGuardDownRemaining() const { return TemporaryGuardDownRemaining; }

    // ---- Shields -------------------------------------------------------------------------------
    float GetShieldPoint() const { return ShieldPoint.Value; }
    float GetMaxShieldPoint() const { return ShieldPoint.MaxValue; }
    bool HasShieldPoint() const { return ShieldPoint.Value > ShieldPoint.MinValue; }
    // A changed value is stored (clamped) and reported.
    void SetShieldPoint(float NewShieldPoint);
    // A changed maximum is stored (pulling a larger value down) and reported.
    void SetMaxShieldPoint(float NewMaxShieldPoint);
    void ResetShieldPointToMax();
    bool CanShieldBlock() const;
    bool CanShieldDeflect() const;

    // ---- Poise ---------------------------------------------------------------------------------
    // Poise is active: alive, used, not suspended, no open-for-attacked window, not broken and not
    // recovering.
    bool HasPoise() const;
    bool IsPoiseBroken() const;
    // While suspended (a montage window or a break state asks for it) poise is inactive.
    void SetPoiseDisabled(bool bDisabled) { bPoiseDisabled = bDisabled; }
    bool IsPoiseDisabled() const { return bPoiseDisabled; }
    // The poise-break state's end: the recovery timer starts (without one the poise is full at once).
    void StartPoiseRecovery();
    void ResetPoise();

    // ---- Stun ----------------------------------------------------------------------------------
    // Seconds of stun; nothing for a time not above StunEpsilon.
    void Stun(float Seconds);
    bool IsStunned() const { return StunRemaining > StunEpsilon; }

    // ---- Damage --------------------------------------------------------------------------------
    // The last step of a resolved hit: hit points (reduced unless pure damage), then the shield or
    // the guard, then the poise worn by the unreduced damage unless the guard broke.
    void ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                             DamageResult& Result) override;
    // Hit-point damage without resolution (poison ticks, towers, AI tasks): nothing while the enemy
    // cannot take hit-point damage; an enemy that cannot die keeps 1 hit point; a negative amount
    // counts as 0.
    void AITakeHitPointDamage(float Damage, bool bHit);
    // A whole number of at least 1, lowered by the poise's damage resistance while poise is
    // active; 0 when that factor is 0.
    float GetReducedDamage(float Damage) const;
    // Pure damage as it is, else GetReducedDamage.
    float GetReducedHitPointDamage(const DamageProperty& Damage, float Amount) const;
    // Whether the hit's reduced attack damage would take the last hit points.
    bool PredictLethalDamage(const DamageProperty& Damage) const override;
    // The enemy died of damage, in order: the weapon drop, the picked weapon destroyed, no more
    // hit-point damage, the collision bypass of a fatal finish, OnCharacterDead, the room's count,
    // the voice director, the memories reset, the experience, the killed record (in a room), the boss
    // HUD closed (Elite or above), the guard bar hidden, the qi-drain opening of the first death of a
    // life, and the qi-drain window check.
    void HandleCharacterDeath(bool bHit);

    // The reflection of the members above (called by the class's registration).
    static void RegisterGuardReflection(TClassBuilder<ACharacterAIBase>& Class);

    // ---- Per-frame steps -----------------------------------------------------------------------
    // Cooldown, regeneration, poise recovery, the poise's shown state, temporary guard-down, stun.
    void TickGuardAndPoise(float DeltaSeconds);

protected:
    bool bGuardUp = false;
    bool bTemporaryGuardDown = false;
    float TemporaryGuardDownRemaining = 0.0f;

private:
    // Steps shared by AITakeHitPointDamage and ApplyHitPointDamage: the hit points fall (1 left
    // when the enemy cannot die), death is handled, or a running guard cooldown is shortened.
    void TakeHitPointLoss(float Damage, bool bHit);
    // The shield part of a shield-blocked or shield-deflected hit.
    void ApplyShieldDamage(float Amount);
    void ReportShieldPoint();

public:
    // ==== Qi-drain openings =====================================================================
    // An enemy that may be drained at all (bEnableGetQiDrain) rolls its activation against its
    // chance; an activatable enemy opens on guard break and at death, until its drains reach the
    // limit. The indicator shows an activatable enemy below Elite outside cutscenes; the prompt
    // shows on the player's main drain target.

    bool IsGettingQiDrain() const { return bBeingQiDrained; }
    // Asks the player whether it can drain this enemy now; false without a player.
    bool CanActionQiDrain();
    // Opens without looking at the activation (alive, drainable, below the limit).
    bool ForceOpenQiDrain();
    // The guard-break states' opening: only an activatable enemy opens.
    bool TriggerOpenQiDrain();
    // The death's opening (once, when the enemy dies): as the guard break's.
    void OpenQiDrainAtDeath();
    // The qi-drain opening is set.
    bool CanTakeQiDrain() const { return bIsOpenForQiDrain; }
    bool IsQiDrainAvailable() const;
    bool IsQiDrainCountAtLimit() const { return bHasQiDrainCountLimit && QiDrainCount >= QiDrainCountLimit; }
    // The activation roll against the custom chance (when not negative) or the row's, then the
    // indicator refresh.
    void RandomizeQiDrainActivation();
    // Shows or hides the indicator when its state changed (shown: below Elite, activatable, no
    // cutscene playing); bInstant only when a cutscene hides it.
    void RefreshQiDrainIndicator();
    // Closes the opening; the guard break is kept when asked.
    void ClearQiDrain(bool bKeepGuardBreak);
    // The player's drain tracking marks (or unmarks) this enemy as its main target: the prompt.
    void ToggleOpenForQiDrain(bool bIsMainTarget);
    // The drain landed: the openings close and the enemy rolls again (a dead one stays inactive).
    void TriggerQiDrainTaken();
    void AddQiDrainCount() { ++QiDrainCount; }
    // Turning from set to clear tells the drain-ended listeners.
    void SetIsGettingQiDrained(bool bIsGettingQiDrained);
    FDelegateHandle AddQiDrainEndedHandler(FSimpleDelegate Handler);
    void RemoveQiDrainEndedHandler(FDelegateHandle Handle);
    float GetQiDrainMinDistance() const { return QiDrainPoint.QiDrainNearDistance; }
    // OutDamage is -1 unless the row overrides the drain's damage with a value not below 0.
    bool TryGetQiDrainDamageOverride(float& OutDamage) const;
    // Each frame of a dead enemy in a combat room that is not being drained: an open one stays in the
    // room until its window after death has run, then closes and leaves; one not open leaves at once.
    void UpdateQiDrainWindowAfterDeath();

    // The result of the last activation roll, and the indicator state last reported.
    bool bQiDrainActivatable = false;
    bool bQiDrainIndicatorShown = false;

    static void RegisterQiDrainReflection(TClassBuilder<ACharacterAIBase>& Class);

private:
    // Listeners waiting for the drain on this enemy to end.
    FSimpleMulticastDelegate OnQiDrainEnded;
    // The indicator refresh with the cutscene state given (the cutscene handlers know it first).
    void UpdateQiDrainIndicator(bool bCutscenePlaying);
    void OpenForQiDrain();

public:
    // ==== Qi-drain pair animations, finishing filter and reward =================================
    // What the player's drain asks of its target once the rush reached it. The montage data's
    // draws come from QiDrainPairAnimationRandom (each enemy starts its own sequence; tests seed it).

    FRandomStream QiDrainPairAnimationRandom{NextQiDrainPairAnimationSeed()};
    // The chooser's pair animation (AnimationChooserComponent); none without the component, its
    // table or a qi-drain result.
    UQiDrainPairAnimationData*
    GetQiDrainPairAnimation(const AIQiDrainPairAnimationChooserParams& Params) const;
    // The montage data's tag selection (UDACharacterFSM::GetQiDrainPairAnimation):
    // OverrideConfigAIAnimMontages first when bOverrideAnimMontages is set, taken when it gives an
    // entry, else ConfigAIAnimMontages. None without an asset.
    const QiDrainPairAnimation* GetQiDrainReactionMontage(const FGameplayTagContainer& FilterTags,
                                                          bool bFilterDirection,
                                                          EQiDrainDirection Direction) const;
    // Any entry of the montage data, drawn by SampleWeight; the same asking order.
    const QiDrainPairAnimation* GetRandomQiDrainPairAnimation() const;
    // The pair animation of a drain toward Direction with FilterTags: the chooser's first (its
    // bUseHurtOrDeadAnimation is the choice flag); else from the montage data, the tag selection
    // restricted to Direction when the drain has a follow-up target (nothing found: the follow-up
    // is dropped), then unrestricted, then any entry (the choice flag set). True only with both
    // montages; a failed choice logs why.
    bool ChooseQiDrainPairAnimation(EQiDrainDirection Direction, const FGameplayTagContainer& FilterTags,
                                    bool bHasFollowUpTarget, QiDrainPairChoice& OutChoice) const;
    // The filter tag a drain hit (Damage, as it would be dealt) gives the pair choice: none when the
    // hit would not kill; "QiDrainFilter.DeathBlow" for an Elite or Boss;
    // "QiDrainFilter.CombatRoomFinishing" when the player's room (PlayerCombatRoom, null outside any)
    // fights its last enemy or there is no room; "QiDrainFilter.DeathBlow" otherwise.
    FGameplayTag GetQiDrainFinishFilterTag(const DamageProperty& Damage,
                                           const IEnemyCombatRoomInterface* PlayerCombatRoom) const;
    // Pays the drainer: heal (QiDrainPoint.HP when overridden, else the player's
    // QiDrainHealDefault) x the charm multiplier ("Charm_042_QiDrainHeal" sets it to its value,
    // "Charm_043_QiDrainPureHP" adds its value - 1), the heal event only for a heal above 0; with
    // the pure-HP charm no qi, else QiDrainPoint.Qi plus the "Passive_PSV_B_3_3" value.
    void SendQiDrainReward(ACharacterBase* Player) const;

private:
    static int32 NextQiDrainPairAnimationSeed();

protected:
    void TickAgentCheck(float DeltaSeconds);
    void SetupGuardPointWidget();
    void ResetGuardPointWidgetIfAny();
    void BindCutsceneHandlers();
    void UnbindCutsceneHandlers();
    void BindPlayerRespawn();
    void UnbindPlayerRespawn();
    void ClearQiDrainMarksAndHidePrompt();
    void FireWeaponEvents();

    // The playing cutscene lets behaviour run (its context's bIgnoreStopBehaviorTree).
    bool bCutsceneKeepsBehavior = false;
    TArray<PlayerCameraDecoratorHandle> CameraDecoratorHandles;
    // The player whose respawn event OnPlayerRespawn is bound to.
    TWeakObjectPtr<ACharacter> RespawnPlayer;

    // ==== Executions, death blows and the lock symbol ==================================================
public:
    // The death blow's capsule answers queries while enabled; no collision otherwise.
    void EnableDeathBlowCollision(bool bEnable);
    // Tells the enemy to wait for its execution: the command goes out on OnExecuteCommand, then
    // OnGetQiDrainEvent fires. Nothing for a none command.
    void SendWaitForExecutionCommand(UCommandWaitForExecution* Command);

    // ==== The held guard of the reaction states ===================================================
public:
    // A state that must keep the guard standing caps each hit's guard damage; below 0 (the
    // default) nothing is capped, 0 takes none.
    void SetGuardDamageCap(float Cap) { GuardDamageCap = Cap; }
    float GetGuardDamageCap() const { return GuardDamageCap; }

private:
    float GuardDamageCap = -1.0f;

    // ==== The enemy's character-base hooks: attacking target, targeted-by-enemies bookkeeping,
    // death trigger box, falling out of the world, death reward and killed record ==================
public:
    // ---- Attacking target -----------------------------------------------------------------------
    TWeakObjectPtr<AActor> AttackingTargetActor;
    // AttackingTargetActor while it exists and is not being destroyed, else null.
    AActor* GetAttackingTarget() const override;
    bool HasAttackingTarget() const override { return GetAttackingTarget() != nullptr; }
    // Takes a target that is not the player, or the player while its targeted-by-enemies tracking
    // is on (waking the enemy; the relevant-action memory follows it); anything else clears the
    // target. Then refreshes the registration with the player.
    void SetAttackingTarget(AActor* Target) override;

    // ---- The player's targeted-by-enemies component --------------------------------------------
    // Binds the tracking-change handler to Player's targeted-by-enemies component (unbinding it
    // from the player bound before); null only unbinds.
    void BindTargetedByEnemiesComponent(ACharacter* Player);
    // Registers the enemy with its target's component while the enemy is in play, under AI control,
    // alive and targeting a player whose tracking is on; unregisters it from the one it was
    // registered with otherwise.
    void RefreshTargetedByEnemies();
    // Leaves the count of the player the enemy is registered with and forgets that player (pool
    // end and end play also unbind with BindTargetedByEnemiesComponent(nullptr)).
    void UnregisterFromTargetedByEnemies();
    // Tracking of the bound player switched: switched off while that player is the target clears
    // the target; switched on under AI control, a player the controller perceives is offered to the
    // perception again.
    void HandleTargetedByEnemiesTrackingChanged(bool bTracking);
    // Switches AI control on or off: the enemy's own flag and its dormancy follow; switched off,
    // the enemy leaves the player's count first; then the character's switch (pool state and
    // controller) and the count's refresh.
    void SetAIControlEnabled(bool Enable) override;
    bool IsAIControlEnabled() const { return !bAIControlDisabled; }
    ACharacter* GetTargetedByEnemiesBoundPlayer() const { return TargetedByEnemiesBoundPlayer.Get(); }
    ACharacter* GetTargetedByEnemiesRegisteredPlayer() const
    {
        return TargetedByEnemiesRegisteredPlayer.Get();
    }
    // As the character's, then the registration refresh (a death leaves the player's count).
    void SetHitPoint(float Value) override;

    // ---- Death trigger box and falling out of the world ----------------------------------------
    // The death reward, the dead time back to 0, hit points to 0; the voice director hears of a
    // death only when the enemy was alive; the enemy leaves its combat room.
    void OnEnterDeathTriggerBox(AActor* TriggerBox) override;
    // Replaces the engine's hide-and-destroy: the death reward, the killed record when outside any
    // combat room, the voice notice when alive, leaving the room, then back to the pool.
    void FellOutOfWorld(const UDamageType& DamageType) override;

    // ---- Combat room ---------------------------------------------------------------------------
    // The combat room the enemy belongs to (an ACombatRoom), or empty.
    TWeakObjectPtr<AActor> CombatRoomReference;
    AActor* GetCombatRoomReference() const { return CombatRoomReference.Get(); }
    // Asks the room to remove this member and forgets the room.
    void LeaveCombatRoom();

    // ---- Death reward and killed record --------------------------------------------------------
    // Experience the enemy gives, and the factor its combat room puts on it.
    int32 ExpDropAmount = 0;
    float ExpMultiplier = 1.0f;
    // The enemy's play-cutscene anim notifies run only while this is set: the character reset sets
    // it, the arena clears it for the members it spawns.
    bool bAllowNotifyCutscenes = true;
    // The reward is still to be earned / the kill was already counted in this life.
    bool bGivesExp = true;
    bool bExpGiven = false;
    // Seconds since death.
    float CurrentDeadTime = 0.0f;
    // Needs the player. The kill is counted once per life (the stage run's combo counter); the
    // experience is earned until an earn succeeds, so a failed earn is tried again by the next call.
    void AwardExperience();
    // Adds the enemy's unique id to the level's killed characters (once) and saves the level.
    void RecordKilledCharacter();
    // Tells the world's enemy voice director that this enemy died.
    void RequestAllyDiedVoice();

    // ---- Knock-down resistance notices (content), fired by UKnockbackResistanceComponent -------
    void OnKnockdownResistanceBegin(float WindowDuration);
    void OnKnockdownResistanceEnd();

    // The reflection of the members above (called by the class's registration).
    static void RegisterHookReflection(TClassBuilder<ACharacterAIBase>& Class);

    // ==== Hit decision: what the enemy's states ask while they resolve a hit ======================
    // Raised before a state resolves a hit that is not pure damage; a listener that sets
    // bIsObserved swallows the hit.
    FOnEnemyObserveTakingDamage OnEventObserveTakingDamage;
    // A damage effect carried by a hit took effect on the enemy.
    FOnEnemyDamageEffectApplied OnDamageEffectApplied;
    // The block query: whether the enemy blocks the hit, with what it found in Query.
    bool IsBlockingAttack(const DamageProperty& Prop, AIBlockQuery& Query) const;
    // Counts the hit, then offers it to the active states.
    void GetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result) override;
    // True once per hit: for the first state that asks (the innermost active one).
    bool ClaimHitResolution();
    // The graph file of the enemy's state machine (a content path, e.g. the minion's
    // "/Game/Characters/Enemy/FSM_Minion"); read at begin play when the machine component has no
    // class yet. Empty: the component's class stands.
    FString StateMachineGraph;
    void LoadStateMachineGraph();

    // ==== Reaction montages: the montage data assets, override first, and the chooser ============
    // Each clears its outputs, asks OverrideConfigAIAnimMontages (when bOverrideAnimMontages is set)
    // and takes its answer when it gave a montage, else asks ConfigAIAnimMontages.
    // A left-hand Shield asks the shield hurt first; the override asset then falls back to its
    // plain hurt, the default asset does not.
    void GetHurtMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                        PushBackVelocity& OutPushBack) const;
    void GetDeadAnimMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                            PushBackVelocity& OutPushBack) const;
    void GetBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                         PushBackVelocity& OutPushBack) const;
    void GetShieldBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                               PushBackVelocity& OutPushBack) const;
    void GetGuardBreakAnimation(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                PushBackVelocity& OutPushBack) const;
    UAnimMontage* GetGetParryAnimMontage(ESimpleDirection Direction) const;
    // Each tag in order, override asset first; the first montage found.
    UAnimMontage* GetGetDeflectAnimMontage(const FGameplayTagContainer& Tags) const;
    AnimMontageWithPushBackVelocity GetReboundAnimation(const FGameplayTagContainer& Tags) const;
    HurtInAirAnimWithPushBackVelocity GetHurtInAirAnimMontage() const;
    // The first asset's info with a start montage; an empty one without.
    InAirMontageInfo GetGuardBreakInAirMontageInfo() const;
    // The first asset's pick with a montage; an empty one without.
    FearRepositionAnimMontage GetRandomFearRepositionAnimMontage() const;
    void GetPoiseBreakAnimation(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    void GetShieldBreakAnimMontage(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    void GetFreezeAnimMontage(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    UAnimMontage* GetStunAnimMontage() const;
    UAnimMontage* GetStepEnemyAttackAnimMontage() const;
    UAnimMontage* GetDeadInPlace() const;
    UAnimMontage* GetRandomFearAnimMontage() const;
    UAnimMontage* GetMontageAtIndex(const FGameplayTag& Tag, int32 Index) const;
    UAnimMontage* GetRandomMontage(const FGameplayTag& Tag) const;
    // The external montages the behaviour tree's montage tasks play by tag, as the two above:
    // OutMontage is written (none when there is no montage) and the answer says whether one was found.
    bool GetExternalMontageAtIndex(const FGameplayTag& Tag, UAnimMontage*& OutMontage, int32 Index) const;
    bool GetRandomExternalMontage(const FGameplayTag& Tag, UAnimMontage*& OutMontage) const;
    // The turn montage of the direction (Backward, Left or Right; false for the others): with Tag
    // set and a record that uses tags, the montage the record maps to exactly Tag; else (no tag, or
    // no mapping) a random one of the record's list.
    bool GetTurnMontage(ESimpleDirection Direction, FGameplayTag Tag, UAnimMontage*& OutMontage) const;
    UAnimMontage* GetReactJumpOverlapMontage() const;
    // The special reaction of Tag for the hit: a directional special, else a tagged one (each asset
    // in asking order); the push-back is the entry's own override, zero otherwise.
    bool GetSpecialReactionMontage(const FGameplayTag& Tag, const DamageProperty& Prop,
                                   UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    // The chooser's answers (UAIAnimationChooserComponent); none without the component.
    UAnimMontageInfo* GetDeadMontageInfo() const;
    UAnimMontageInfo* GetHurtMontageInfo(const DamageProperty& Prop) const;
    UAnimMontageInfo* GetGuardBreakMontageInfo(const DamageProperty& Prop) const;
    UAnimMontageInfo* GetGetDeflectedMontageInfo(const DamageProperty& Prop) const;
    UAnimMontageInfo* GetGetParryMontageInfo(const FGameplayTagContainer& HitTags,
                                             ESimpleDirection PreferDirection) const;

    // ==== Block, deflect and parry reactions ======================================================
    // The block reaction of the hit: the hit's special block (when it targets the enemy and
    // overrides the block) or the asset's block montage; the enemy faces the attacker (yaw only),
    // is pushed back over the montage's length and plays it; Callback runs when it ends. The
    // played length; 0 when nothing played (Callback is then never called).
    float PlayBlockMontage(const DamageProperty& Prop, FOnCharacterMontageEnded Callback);
    // Behaviour tasks hand the get-deflect state the montage of its next activation.
    FOnEnemyMontageEvent OnGetDeflectMontageOverrideEvent;

    // ==== Hurt and death reactions: what the reaction states ask of the enemy when it dies ========
    // When a death state (or a dead-in-air hurt) initialises, in order: a running freeze ends, the
    // status-effect machine stops, the token request is cancelled and the token released ("owner
    // died"), and the received and pending commands are dropped.
    void RunDyingCleanUp();
    // Makes the enemy a corpse once (bDeadBodyApplied; never while it is being qi-drained): the
    // "DeadBody" profile, hit boxes back to default, the qi-drain and guard-break marks cleared,
    // the interaction prompt hidden, the combat room left and OnAnyCorpse told. False when nothing
    // was done.
    bool FinalizeDeadBody();

private:
    // The first player character when it is the game's player character (ACharacterPlayerBase).
    ACharacter* FindPlayerCharacter() const;
    // Actor's targeted-by-enemies component when Actor is the game's player character.
    static UPlayerTargetedByEnemiesComponent* FindTargetedByEnemiesComponent(const AActor* Actor);

    bool bAIControlDisabled = false;
    // The hit being offered to the states, and the last one a state claimed.
    uint32 GetHitSerial = 0;
    uint32 ClaimedHitSerial = 0;
    TWeakObjectPtr<ACharacter> TargetedByEnemiesBoundPlayer;
    FDelegateHandle TargetedByEnemiesChangedHandle;
    TWeakObjectPtr<ACharacter> TargetedByEnemiesRegisteredPlayer;

    // ==== Death, the corpse, perception and combat-room membership ================================
public:
    // A corpse rendered within this many seconds is still seen and stays.
    static constexpr float CorpseSeenGrace = 0.2f;
    // Told of every enemy that becomes a corpse and of every corpse taken out of play.
    static FOnAnyEnemyCorpse& OnAnyCorpse();

    // Some primitive component of the enemy was rendered within the last Seconds of world time.
    bool WasRenderedWithin(float Seconds) const;
    // The combat room as the enemy sees it; null without a valid room.
    IEnemyCombatRoomInterface* GetCombatRoomInterface() const;

    // ---- Combat-room membership (called by the room) -------------------------------------------
    FName GetEnemyUniqueID() const override { return GetCharacterUniqueID(); }
    // Wakes the enemy; a different room empties OncePerCombatTags; the room becomes the enemy's and
    // its experience multiplier the enemy's (1 without a room).
    void OnInitialCombatRoomMember(AActor* NewCombatZoneController) override;
    // Counts the fight-area boxes of the room the enemy stands in.
    void OnInsideFightArea(AActor* FightArea) override;
    void OnOutsideFightArea(AActor* FightArea) override;
    // Wakes the enemy, opens the boss HUD for an Elite or above and ends the spawn protection.
    void OnInvaderEnterCombatRoom(const FVector& AiDestination) override;
    // Not in a room, alive and in a world: the first overlapping combat room that is in progress and
    // holds the root location takes the enemy in. Whether one did.
    bool TryRegisterIntoOverlappingCombatRoom();

    static void RegisterDeathReflection(TClassBuilder<ACharacterAIBase>& Class);

private:
    // The first step of a death: with a drop class and a weapon in the right hand, a roll in [0, 1]
    // not above DroppedWeaponChance drops DroppedWeaponClass at the root (needs a world).
    void DropWeaponAtDeath();
    // The dead count-down past CorpseDespawnTime: the corpse once, then out of play when unseen.
    void UpdateCorpse();
    // Perception is heard at all: alive, without a target, active, and its room (when any) in
    // progress or waiting for a member to start it.
    bool IsListeningToPerception() const;
    // Actor may become the target: a character with a controller, not the target already, not the
    // enemy, hostile, damageable and not a chasing character.
    bool IsPerceivedTargetCandidate(AActor* Actor) const;
};
