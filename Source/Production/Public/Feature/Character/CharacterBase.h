// ACharacterBase: the base of every character of the game, the player's and the enemies'. It
// carries what all of them share: the state machine ("FSMComponent", started at begin play), hit
// points and defence, the character's data row, type tags and filtered variables, the per-frame
// effects (smoke, direction force, slayer cooldown, tag windows, witch-time exemption) and the
// pool life.
//
// Rules a caller must know:
// - Begin play registers the filter variables, applies the data row (OnInitialConfig) and, with
//   bResetCharacterOnBeginPlay, resets the character; end play unregisters and unbinds.
// - ResetCharacter restores hit points, switches, defence and collision; a pooled character is
//   reset when it goes back to its pool.
// - Hit points live in a FloatVariable: the variable broadcasts only real changes, the
//   character's OnUpdateHitPointEvent broadcasts on every SetHitPoint.
// - The road of one hit: the attacker's OnAttackTraceHit builds the hit record and calls the
//   target's OnReceiveDamage; the target offers it to its active state through OnGetHit (handlers
//   run from the last bound to the first); the state resolves it and calls ReceiveDamage, which
//   asks the interceptors in order and else applies hit-point damage; the outcome returns to the
//   attacker's OnDamageResult (or to the character it redirects outcomes to).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/CharacterPoolableInterface.h"
#include "Feature/Character/CharacterWarpInterface.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Character/FallProofBypassInterface.h"
#include "Feature/Character/LookAtFaceInterface.h"
#include "Feature/Character/OnCharacterGetHit.h"
#include "Feature/Character/TurnActorToTargetInterface.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/FilterInterface.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "Feature/GameCore/Types/CharacterDataTable.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/AttackingTargetInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/HitModel/HitStoppableInterface.h"
#include "Feature/Narrative/DeathQuoteInterface.h"
#include "Feature/Narrative/Dialogue/DialogByHP.h"
#include "Feature/Narrative/KillingDialogueInterface.h"
#include "Feature/Narrative/SpeakableActorInterface.h"
#include "Feature/StateMachine/FSMCharacterInterface.h"
#include "Feature/StatusEffect/StatusEffectInterface.h"
#include "Feature/TimeEffect/SlowTimeInterface.h"
#include "GameFramework/Character.h"
#include "GameplayTagContainer.h"
#include "GenericTeamAgentInterface.h"
#include "Math/Transform.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class UAnimInstanceCharacterBase;
class UAnimMontage;
class UAnimNotify;
class UAnimSequenceBase;
class UAnimNotifyState;
class UActorSmoothRotationComponent;
class UAnimationModifierComponent;
class UAttackManagerComponent;
class UCharacterCollisionBypassComponent;
class UCharacterDamageMapComponent;
class UCharacterLoopMontageComponent;
class UCharacterMoveToTargetComponent;
class UCharacterMoveToTargetConfig;
struct MoveToTargetRequest;
class UCharacterPlayMontageComponent;
class UCharacterSmoothPushComponent;
class UCharacterWarpComponent;
class UDirectionalGuidanceBulletComponent;
class UHitStopRunnerComponent;
class UPairAnimationComponent;
class UPoolResolverComponent;
class USFXHitImpactComponent;
class UBoundsComponent;
class UCharacterMovementComponentBase;
class UCombatControlComponent;
class UCurveFloat;
class UDataTable;
class UFSMStateMachineBase;
class USMStateMachineComponent;
class USphereComponent;
class UStatusEffectComponent;
class UDamageEffectBase;
struct StatusEffectApplicationData;
class UDeathQuoteSetAsset;
class USoundSubtitleSetAsset;
class ACharacterBase;
class AGameModeBase;
class UAttackHitEffectDataAsset;
class UCapsuleComponent;
class UNiagaraComponent;
class UPrimitiveComponent;
class UNiagaraSystem;
class USoundBase;
struct AttackHitEffectData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnUpdateHitPointEvent, float, NewHitPointValue, float,
                                               LastHitPointValue, float, MaxHitPointValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnCharacterDead, ACharacterBase*, Character, bool, bHit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnPoolEventDelegate);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAnimNotifyStateEvent, UAnimNotifyState*, NotifyState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAnimNotifyTriggered, UAnimNotify*, Notify);
DECLARE_MULTICAST_DELEGATE(FOnCharacterReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEventDamageResult, const DamageResult&, Result);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnCharacterHitEvent, const FHitResult&, const DamageProperty&,
                                       const DamageResult&);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAttackCollisionChanged, bool);
// An interceptor of hits about to be applied; true takes the hit (no hit-point damage follows).
DECLARE_DELEGATE_RetVal_ThreeParams(bool, FReceiveAttackDelegate, const FHitResult&, const DamageProperty&,
                                    DamageResult&);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnEventAnimationRecovery);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnForcePlayAnimMontageEvent, const ForcePlayAnimMontageParams&,
                                            Params);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnForcePlayAnimMontageCompleted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStartFreeze);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEndFreeze, bool, bHit);
DECLARE_MULTICAST_DELEGATE(FOnSmoothPushEnded);
// An animation-cancel window opened (true) or closed (false) on the character.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnimationCancelWindowChanged, bool);

// Why hit points were added.
enum class EHealType : uint8
{
    Default = 0,
    QiDrain = 1,
    Lifesteal = 2,
};
DECLARE_ENUM(EHealType)

enum class ESmokeType : uint8
{
    None = 0,
    Walk = 1,
    Sprint = 2,
    Stun = 3,
};
DECLARE_ENUM(ESmokeType)

// A smoke cloud the character stands in: Walk and Sprint smokes run out after Duration, a Stun
// smoke stays until it is reset or replaced.
struct PRODUCTION_API SmokedEffect
{
    DECLARE_STRUCT(SmokedEffect)
    float Duration = 0.0f;
    ESmokeType SmokeType = ESmokeType::None;
};

// A defence set from outside the state machine. It applies to every hit when HitTags is empty,
// else to hits that carry one of its tags.
struct PRODUCTION_API TemporaryDefendFlagData
{
    DECLARE_STRUCT(TemporaryDefendFlagData)
    ECharacterDefendFlag DefendFlag = ECharacterDefendFlag::None;
    FGameplayTagContainer HitTags;
    float HPDefendPercentage = 0.0f;
    float GuardDefendPercentage = 0.0f;
};

// A push that fades out over its duration.
struct PRODUCTION_API DirectionForceData
{
    FVector Direction = FVector::ZeroVector;
    float Strength = 0.0f;
    float RemainingTime = 0.0f;
    float Duration = 0.0f;
};

// A tag window that closes by itself after its duration (untimed windows stay until removed).
// While it is open, hits carrying its tag land once on each of AlreadyHitActors.
struct PRODUCTION_API ActiveAttackTagWindowData
{
    DECLARE_STRUCT(ActiveAttackTagWindowData)
    FGameplayTag Tag;
    bool bIsTimed = false;
    float Duration = 0.0f;
    TArray<TWeakObjectPtr<AActor>> AlreadyHitActors;
};

// What an anim notify spawned for a character: the actor and the use of it the notify placed.
struct PRODUCTION_API NotifySpawnedActor
{
    TWeakObjectPtr<AActor> Actor;
    int32 UseCount = 0;
};

// Which of movement and hits a hit box answers; each type has its collision profile.
enum class EHitBoxCollisionType : uint8
{
    NoCollisionNoHitBox = 0,
    NoCollisionHasHitBox = 1,
    HasCollisionNoHitBox = 2,
    HasCollisionHasHitBox = 3,
    Max = 4,
};
DECLARE_ENUM(EHitBoxCollisionType)

// An authored hit box: a capsule on a mesh socket, known by its tag.
struct PRODUCTION_API AdditionalHitBoxSetting
{
    DECLARE_STRUCT(AdditionalHitBoxSetting)
    FGameplayTag HitBoxTag;
    FName AttachSocketName;
    float CapsuleRadius = 0.0f;
    float CapsuleHalfHeight = 0.0f;
    bool bOverrideHitBoxCollisionProfile = false;
    EHitBoxCollisionType HitBoxCollisionType = EHitBoxCollisionType::NoCollisionNoHitBox;
    // A soft-lock actor is spawned on the hit box at begin play.
    bool bCanSoftLock = false;
};

// A hit box made from its setting: the capsule and the profile chosen at creation.
struct PRODUCTION_API AdditionalHitBoxData
{
    DECLARE_STRUCT(AdditionalHitBoxData)
    UCapsuleComponent* Capsule = nullptr;
    FName DefaultCollisionProfile;
};

class PRODUCTION_API ACharacterBase : public ACharacter,
                                      public IGenericTeamAgentInterface,
                                      public ILookAtFaceInterface,
                                      public ITurnActorToTargetInterface,
                                      public ICharacterPoolableInterface,
                                      public ISpeakableActorInterface,
                                      public IKillingDialogueInterface,
                                      public IDeathQuoteInterface,
                                      public IFilterInterface,
                                      public IStatusEffectInterface,
                                      public ISlowTimeInterface,
                                      public ITaggedEventInterface,
                                      public IFallProofBypassInterface,
                                      public ICharacterWarpInterface,
                                      public IDamageableInterface,
                                      public IAttackableInterface,
                                      public IHitStoppableInterface,
                                      public IDamageRedirectorInterface,
                                      public IAttackingTargetInterface,
                                      public IFSMCharacterInterface
{
    DECLARE_CLASS(ACharacterBase, ACharacter)
public:
    ACharacterBase();
    explicit ACharacterBase(const FObjectInitializer& ObjectInitializer);

    static constexpr const TCHAR* DefaultCollisionProfile = TEXT("CharacterCollision");
    static constexpr const TCHAR* PoolAlwaysHiddenTag = TEXT("Tag_Pool_Always_Hidden");
    static constexpr const TCHAR* DamageOnlyCollisionProfile = TEXT("CharacterDamageOnly");
    static constexpr const TCHAR* IgnoreDamageCollisionProfile = TEXT("CharacterIgnoreDamage");
    static constexpr const TCHAR* IgnoreAllCollisionProfile = TEXT("IgnoreAllCollision");
    static constexpr const TCHAR* DeadBodyCollisionProfile = TEXT("DeadBody");
    static constexpr const TCHAR* HitBoxNameFormat = TEXT("HitBox%d");

    // ---- Components ---------------------------------------------------------------------------
    USMStateMachineComponent* FSMComponent = nullptr;
    UAttackManagerComponent* AttackManagerComp = nullptr;
    UAnimationModifierComponent* AnimationModifierComponent = nullptr;
    UPairAnimationComponent* PairAnimationComp = nullptr;
    UCombatControlComponent* CombatControlComp = nullptr;
    UPoolResolverComponent* PoolResolverComponent = nullptr;
    UDirectionalGuidanceBulletComponent* DirectionalGuidanceBulletComponent = nullptr;
    UCharacterPlayMontageComponent* CharacterPlayMontageComponent = nullptr;
    UCharacterLoopMontageComponent* LoopMontageComponent = nullptr;
    UBoundsComponent* BoundsComponent = nullptr;
    UActorSmoothRotationComponent* SmoothRotationComponent = nullptr;
    UCharacterSmoothPushComponent* SmoothPushComponent = nullptr;
    UCharacterMoveToTargetComponent* MoveToTargetComponent = nullptr;
    UCharacterDamageMapComponent* DamageMapComponent = nullptr;
    USFXHitImpactComponent* HitImpactComponent = nullptr;
    UCharacterCollisionBypassComponent* CollisionBypassComponent = nullptr;
    UCharacterWarpComponent* WarpComponent = nullptr;
    UStatusEffectComponent* StatusEffectComponent = nullptr;
    UHitStopRunnerComponent* HitStopRunnerComponent = nullptr;
    USphereComponent* NavMeshHoleComponent = nullptr;

    // ---- Configuration ------------------------------------------------------------------------
    FName CharacterConfigID;
    EDataTableConfigType ConfigType = EDataTableConfigType::None;
    FGameplayTagContainer CharacterTypes;
    FilterIntegerVariable BaseStatusAttackDamage;
    FName CharacterUniqueID;

    // ---- Hit points and defence ---------------------------------------------------------------
    FloatVariable HitPoint;
    float DamageHPToGuardPointRatio = 0.0f;
    bool bResetCharacterOnBeginPlay = true;

    // ---- Events -------------------------------------------------------------------------------
    FOnCharacterDead OnCharacterDead;
    FOnUpdateHitPointEvent OnUpdateHitPointEvent;
    FOnPoolEventDelegate OnPoolBeginEventDelegate;
    FOnPoolEventDelegate OnPoolEndEventDelegate;
    FOnAnimNotifyTriggered OnAnimNotifyTriggered;
    FOnAnimNotifyStateEvent OnAnimNotifyStateAdded;
    FOnAnimNotifyStateEvent OnAnimNotifyStateRemoved;
    // Broadcast by ResetCharacter once the character is back at its defaults.
    FOnCharacterReset OnCharacterReset;
    // Every tagged event the character receives, as it came.
    ::OnTaggedEventExecutedDelegate OnTaggedEventExecutedDelegate;
    // Raised by the animation-cancel notify state; behaviour-tree waits listen to it.
    FOnAnimationCancelWindowChanged OnAnimationCancelWindowChanged;
    // The playing montage reached its recovery notify.
    FOnEventAnimationRecovery OnEventAnimationRecovery;
    // A montage to force through the state machine, and the state machine's report that it is done.
    FOnForcePlayAnimMontageEvent OnForcePlayAnimMontageEvent;
    FOnForcePlayAnimMontageCompleted OnForcePlayAnimMontageCompleted;
    // The freeze status effect began; it ended (bHit: by a hit on the frozen character).
    FOnStartFreeze OnStartFreeze;
    FOnEndFreeze OnEndFreeze;
    // The smooth push ended.
    FOnSmoothPushEnded OnSmoothPushEnded;

    // ---- Dialogue, voice, animation and look-at --------------------------------------------------
    // The line spoken on spotting the player, and the lines spoken as hit points fall; content
    // walks these.
    UDataTable* DetectPlayerNarrativeDataTable = nullptr;
    FName DetectPlayerDialogID;
    TArray<::DialogByHP> DialogByHP;
    FName SpeakSocketName = FName(TEXT("SpeakSocket"));
    USoundSubtitleSetAsset* KillingSoundSubtitleSetAsset = nullptr;
    float KillingDialogueWeight = 1.0f;
    UDeathQuoteSetAsset* DeathQuoteSetAsset = nullptr;
    float DeathQuoteWeight = 1.0f;
    FName LookAtFaceSocketName;
    FName LeftHandBone;
    FName RightHandBone;
    FName WeaponBone;
    // A montage content plays on the character in place of its authored one.
    UAnimMontage* CustomAnimMontage = nullptr;

    // ---- Ground test overrides, hit-box windows and others --------------------------------------
    bool bOverrideGroundDetectOffset = false;
    float GroundDetectOffsetOverride = 50.0f;
    bool bOverrideExtentGroundDetectLength = false;
    float ExtentGroundDetectLengthOverride = 100.0f;
    TArray<ActiveAttackTagWindowData> ActiveAttackTagWindowDataArray;
    bool bUseAdditionalSoftLockActorsAsLockTarget = false;
    bool bShowDebugAdditionalSoftLockActors = false;
    bool bCanTargetTurnToTarget = true;
    uint8 bIsDisableFunctionsInCutscene = 0;
    UCurveFloat* PullDistanceCurve = nullptr;

    // ---- Notify states ------------------------------------------------------------------------
    // The notify states active on the character, in the order they were added, each once. They
    // are shared objects of the montage assets, so the same one may run on several characters.
    TArray<TWeakObjectPtr<UAnimNotifyState>> Notifies;
    // The actor each anim notify spawned for this character (one entry per notify object, a new
    // one replacing the old), with the spawned actor's use at the time: a pooled actor that left
    // and was drawn again by someone else is no longer this entry's.
    TMap<TWeakObjectPtr<UObject>, NotifySpawnedActor> NotifySpawnedActors;
    TMap<TWeakObjectPtr<UAnimNotifyState>, float> NotifyStateTimers;
    // Per-character notify counters, one per notify value of the character's kind (the player's
    // are EPlayerNotifyType): anim notify states raise one while they run and lower it at their
    // end. A counter is active when the list has it and it is not 0; an empty list has none.
    TArray<uint8> NotifyCharacter;
    virtual const TArray<uint8>& GetNotifyCharacter() const { return NotifyCharacter; }
    bool IsNotifyCharacterActive(int32 Index) const
    {
        return NotifyCharacter.IsValidIndex(Index) && NotifyCharacter[Index] != 0;
    }
    // Lowering never goes below 0; an index outside the list does nothing.
    void RaiseNotifyCharacter(int32 Index);
    void LowerNotifyCharacter(int32 Index);
    // A second record of the same kind, for counters content keeps apart from NotifyCharacter.
    TArray<uint8> NotifyCounterCharacter;

    // ---- Lifecycle ----------------------------------------------------------------------------
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    // ---- Overridable slots (Blueprint events dispatch to content first) ------------------------
    void OnEventResetCharacter();
    // The character was stunned; its poise broke. Content bodies only.
    void OnEventStun();
    void OnEventPoiseBreak();
    void OnEventStatusUpdate();
    void OnInitialConfig();
    virtual void OnInitialConfig_Implementation();
    virtual void RegisterFilterVariables();
    virtual void UnregisterFilterVariables();
    virtual bool PredictLethalDamage(const DamageProperty& Damage) const;
    // One of this character's hits struck a destructible object; the base does nothing.
    virtual void OnHitDestructibleObject(const FHitResult& /*HitResult*/,
                                         AActor* /*DestructibleObject*/,
                                         const DamageCalculation& /*HitDamageCalculation*/)
    {
    }
    // The event of the actions others may watch this character perform; none for most characters.
    virtual FOnRelevantActionPerformed* GetRelevantActionPerformedEvent() { return nullptr; }
    virtual ECharacterDefendFlag GetDefendState(const FGameplayTagContainer& HitTags) const;
    virtual float GetHitPointDefendPercentage(const FGameplayTagContainer& HitTags) const;
    virtual float GetGuardPointDefendPercentage(const FGameplayTagContainer& HitTags) const;
    virtual FRotator GetYawControlRotation() const;
    AActor* GetAttackingTarget() const override { return AttackingTarget.Get(); }
    virtual bool HasAttackingTarget() const { return AttackingTarget.IsValid(); }
    virtual void SetAttackingTarget(AActor* Actor) { AttackingTarget = Actor; }
    virtual void SetHitPoint(float Value);
    virtual void PlaySmokedAnimation(UAnimMontage* Animation) { (void)Animation; }
    virtual void DoSmokedEffect() {}
    virtual void OnStopSmokedEffect() {}
    virtual void DisableFunctionsInCutscene();
    virtual void EnableFunctionsInCutscene();
    virtual void OnTemporaryDefendFlagChanged(const TemporaryDefendFlagData& Data) { (void)Data; }
    // A death trigger box caught the character; nothing here, the enemy and the player decide.
    virtual void OnEnterDeathTriggerBox(AActor* TriggerBox) { (void)TriggerBox; }
    virtual void ResetCharacter();
    virtual FName GetDefaultCollisionProfile() const { return FName(DefaultCollisionProfile); }

    // ---- Hit points ---------------------------------------------------------------------------
    float GetHitPoint() const { return HitPoint.Value; }
    float GetMaxHitPoint() const { return HitPoint.MaxValue; }
    // Value / MaxValue; 0 when the maximum is 0.
    float GetHitPointPercentage() const;
    void AddHitPoint(float Value, EHealType HealType);
    void RemoveHitPoint(float Value) { SetHitPoint(HitPoint.Value - Value); }
    void ResetHitPoint() { SetHitPoint(HitPoint.MaxValue); }
    void SetMaxHitPoint(float Value);
    bool IsDead() const { return HitPoint.Value <= HitPoint.MinValue; }
    bool CanTakeHitPointDamage() const { return bCanTakeHitPointDamage; }
    void SetCanTakeHitPointDamage(bool InCanTakeHitPointDamage)
    {
        bCanTakeHitPointDamage = InCanTakeHitPointDamage;
    }
    bool CanDie() const { return bCanDie; }
    void SetCanDie(bool InCanDie) { bCanDie = InCanDie; }

    // ---- Defence ------------------------------------------------------------------------------
    bool IsInvulnerable(const DamageProperty& Damage) const;
    bool IsSuperArmor(EStaggerLevel StaggerLevel, const DamageProperty& Damage) const;
    void SetTemporaryDefendFlag(ECharacterDefendFlag Flag, float HPDefendPercentage,
                                float GuardDefendPercentage, const FGameplayTagContainer& HitTags);
    void ResetTemporaryDefendFlag();
    const TemporaryDefendFlagData& GetTemporaryDefendFlag() const { return TemporaryDefendFlag; }
    void SetUseTemporaryDefendFlag(bool bUse);
    bool IsUsingTemporaryDefendFlag() const { return TemporaryDefendFlagUserCount > 0; }
    void SetAttackDamageResistance(float Amount) { AttackDamageResistance = Amount > 0.0f ? Amount : 0.0f; }
    void SetPoisePointDamageResistance(float Amount)
    {
        PoisePointDamageResistance = Amount > 0.0f ? Amount : 0.0f;
    }
    float GetAttackDamageResistance() const { return AttackDamageResistance; }
    float GetPoisePointDamageResistance() const { return PoisePointDamageResistance; }

    // ---- Configuration, types and filters -----------------------------------------------------
    // The character's data row; the default row (100 hit points, attack damage 10) when the data
    // asset, its table or the row is missing.
    CharacterDataTable GetCharacterConfig() const;
    FName GetCharacterConfigID() const { return CharacterConfigID; }
    // Stores the id and applies its row again.
    void SetCharacterConfigID(FName ID);
    void AddCharacterType(const FGameplayTag& CharacterType);
    void RemoveCharacterType(const FGameplayTag& CharacterType);
    bool ContainsCharacterType(const FGameplayTag& CharacterType) const;
    int32 GetBaseStatusAttackDamage() const
    {
        return BaseStatusAttackDamage.GetFilteredValue(FGameplayTag());
    }
    void SetBaseStatusAttackDamage(int32 NewAttackDamage) { BaseStatusAttackDamage.Value = NewAttackDamage; }
    float GetTypeSlayerCooldown() const { return TypeSlayerCooldown; }
    bool IsLargeEnemy() const { return bLargeEnemy; }
    float GetPullDistance() const { return PullDistance; }
    float GetPullDuration() const { return PullDuration; }

    // ---- Small operations ---------------------------------------------------------------------
    UFSMStateMachineBase* GetStateMachineBase() const;
    bool IsCurrentStateOfClass(const UClass* StateClass) const;
    FVector GetCharacterFeetLocation() const override;
    float ResolveGroundDetectOffset(float Default) const override
    {
        return bOverrideGroundDetectOffset ? GroundDetectOffsetOverride : Default;
    }
    float ResolveExtentGroundDetectLength(float Default) const override
    {
        return bOverrideExtentGroundDetectLength ? ExtentGroundDetectLengthOverride : Default;
    }
    // The rank the character's damage map is read at: General here, an enemy's own rank.
    virtual EEnemyRank GetEnemyRank() const { return EEnemyRank::General; }
    // The world's game mode when it is the game's own (AProductionGameModeBase), else null.
    AGameModeBase* GetGameModeGameplay() const;
    UBoundsComponent* GetBoundsComponent() const;
    UCombatControlComponent* GetCombatControlComponent() const { return CombatControlComp; }
    UDirectionalGuidanceBulletComponent* GetDirectionalGuidanceBulletComponent() const
    {
        return DirectionalGuidanceBulletComponent;
    }
    UPairAnimationComponent* GetPairAnimationComponent() const { return PairAnimationComp; }
    bool ShouldUseAdditionalSoftLockActorsAsLockTarget() const
    {
        return bUseAdditionalSoftLockActorsAsLockTarget;
    }
    bool CanBeTurnToTarget() const override { return bCanTargetTurnToTarget; }

    // ---- Interfaces ---------------------------------------------------------------------------
    bool CanLookAtFace() const override { return !LookAtFaceSocketName.IsNone(); }
    FVector GetFaceLocation() const override;
    bool GetSpeakSlotNameAttached(FName& OutSlotName, USceneComponent*& OutAttachComponent) const override;
    UStatusEffectComponent* GetStatusEffectComponent() const override { return StatusEffectComponent; }
    // True while the witch-time exemption keeps the character at normal speed.
    bool IsIgnoringSlowTime() const override { return bIsWitchTimeExempt; }
    // The state layer's view of the character.
    ACharacterBase* GetFSMCharacter() override { return this; }
    UCharacterMovementComponent* GetFSMMovementComponent() const override;
    void BeginFallProofBypass() override;
    void EndFallProofBypass() override;
    // The controller's team, written to and read from it when it has one; no team otherwise.
    void SetGenericTeamId(const FGenericTeamId& TeamID) override;
    FGenericTeamId GetGenericTeamId() const override;
    // A random entry of the character's set with the character's weight; false without an entry.
    bool GetRandomKillingDialogueWithWeight(SoundSubtitleData& OutSoundSubtitleData,
                                            float& OutWeight) override;
    bool GetRandomDeathQuoteWithWeight(DeathQuoteData& OutDeathQuoteData, float& OutWeight) override;
    // Hands the event to the character's listeners (OnTaggedEventExecutedDelegate).
    void ExecuteTaggedEvent(const TaggedEvent& Event) override;
    ::OnTaggedEventExecutedDelegate* GetTaggedEventExecutedDelegate() override
    {
        return &OnTaggedEventExecutedDelegate;
    }
    // The warp operations go to WarpComponent; without it nothing is found and nothing moves.
    bool FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation, float Distance) override;
    bool FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation, float Distance) override;
    void WarpMeshTo(const FVector& Location, const FRotator& Rotation) override;
    void RestoreWarpedMesh(float BlendTime) override;
    // A push runs: the smooth-push component ticks.
    bool IsPushing() const;
    FName GetCharacterUniqueID() const { return CharacterUniqueID; }
    void GenerateRandomCharacterUniqueID();
    void DisableGravity();
    void EnableGravity();
    bool HasGravity() const;
    bool IsDisableFunctionsInCutscene() const { return bIsDisableFunctionsInCutscene != 0; }
    void ApplySmokedEffect(const SmokedEffect& Effect) { CurrentSmokedEffect = Effect; }
    void ResetSmokedEffect() { CurrentSmokedEffect = SmokedEffect(); }
    bool HasSmokedEffect() const { return CurrentSmokedEffect.SmokeType != ESmokeType::None; }
    ESmokeType GetCurrentSmokedSmokeType() const { return CurrentSmokedEffect.SmokeType; }
    const SmokedEffect& GetCurrentSmokedEffect() const { return CurrentSmokedEffect; }
    void TickSmokedEffect(float DeltaSeconds);
    // Starts a push along Force's direction, as strong as its length, that fades out over
    // Duration; a zero force is ignored.
    void ApplyDirectionForce(const FVector& Force, float Duration);
    bool IsDirectionForceActive() const;
    void SetSlayerCooldownRemaining(float Remaining) { SlayerCooldownRemaining = Remaining; }
    float GetSlayerCooldownRemaining() const { return SlayerCooldownRemaining; }
    // Keeps the character at normal speed under a slowed world for Duration seconds.
    void StartWitchTimeExemption(float Duration);
    bool IsWitchTimeExempt() const { return bIsWitchTimeExempt; }
    // The slow-time part of the character's custom time dilation, through the world's slow-time
    // subsystem (which multiplies a running local hit stop in); directly without one.
    void SetSlowTimeCustomDilation(float Dilation);

    // ---- Notify states ------------------------------------------------------------------------
    // Both broadcast on every call, also for a state already added or not active.
    void AddNotifyState(UAnimNotifyState* NotifyState);
    void RemoveNotifyState(UAnimNotifyState* NotifyState);
    void CleanNotifies() { Notifies.Reset(); }
    // The first valid entry of the class or a subclass.
    UAnimNotifyState* GetActiveNotifyState(const UClass* NotifyClass) const;
    template <class T> T* GetActiveNotifyState() const
    {
        return static_cast<T*>(GetActiveNotifyState(T::StaticClass()));
    }
    // A valid entry of exactly the class.
    bool HasActiveNotifyState(const UClass* NotifyClass) const;
    // One of the active notify states is a UNotifyIgnoreFalling.
    bool HasIgnoreFallingNotifyState() const;
    // Compares with the first event-name state only.
    bool HasNotifyStateEventName(FName EventName) const;
    void StartNotifyStateTimer(UAnimNotifyState* NotifyState);
    // The new elapsed time; 0 (and nothing started) without a running timer.
    float TickNotifyStateTimer(UAnimNotifyState* NotifyState, float DeltaSeconds);
    void ClearNotifyStateTimer(UAnimNotifyState* NotifyState);
    void TriggerAnimNotify(UAnimNotify* Notify);

    // ---- Animation and movement ---------------------------------------------------------------
    UAnimInstanceCharacterBase* GetAnimInstanceCharacter() const;
    UCharacterMovementComponentBase* GetCharacterMovementComponentBase() const;
    bool IsOnGround() const;
    bool IsFalling() const;
    bool CheckGroundByOffset(const FVector& TraceStartOffset, bool bIsUseFeedLocation,
                             bool OverrideGroundDetectedLength, float NewGroundDetectedLength) const override;
    void ActivateLookAtTarget(float HeadAlphaTarget, float BodyAlphaTarget, float HeightOffset,
                              float BlendDuration);
    void DeactivateLookAtTarget(float BlendDuration);
    bool IsLookAtTargetActive() const;
    // The character's handler of the anim instance's montage starts.
    void OnMontageStarted(UAnimMontage* Montage);
    // Both root-motion scales of the game's movement component, or each apart; nothing without it.
    void SetRootMotionScale(float RootMotionScale) override;
    void SetAxisRootMotionScale(const ScaleRootMotion& RootMotionScale) override;

    // ---- Montages (each does nothing and answers false, 0 or none without its component) ------
    // The montage length; a non-zero direction starts the montage's push-back.
    float PlayMontage(const CharacterPlayMontageInfo& PlayInfo, const FVector& PushDirection);
    float PlayMontageWithPushBackTag(const CharacterPlayMontageInfo& PlayInfo, const FVector& PushDirection,
                                     const FGameplayTag& PushTag);
    bool PlayLoopMontage(const LoopMontagePlayParams& Params);
    void StopLoopMontage(bool bStopMontage);
    bool RequestLoopMontageEnd();
    bool SendLoopMontageEndEvent(FGameplayTag EventTag);
    void NotifyLoopMontageEnd(UAnimSequenceBase* Animation, int32 RequiredPasses);
    bool IsPlayingLoopMontage() const;
    bool IsPlayingMontage() const;
    void StopPlayingMontage();
    CharacterPlayMontageInfo GetLastPlayMontageInfo() const;
    bool IsAnyPlayingAnimMontage() const;
    bool IsPlayingAnimMontage(UAnimMontage* PlayingMontage) const;
    // The recovery notify's point: the montage instance and the section it is in.
    void SetRecoveryState(int32 MontageInstanceID, FName SectionName);
    void ActivatePushBackWithMontage(UAnimMontageInfo* MontageInfo, const FVector& Direction,
                                     const FGameplayTag& PushTag, bool bStopVelocity);
    void ActivatePushBackFromMontageInfo(UAnimMontageWithPushBack* MontageInfo, const FVector& Direction,
                                         bool bStopVelocity);
    void SetAnimationPlayRate(float NewPlayRate);
    // 1.0 when no rate can be read.
    float GetAnimationPlayRate() const;
    void SimulateRootMotion(float DeltaSeconds, const FTransform& LocalRootMotionTransform);
    // Broadcasts OnForcePlayAnimMontageEvent; the state machine plays it.
    void ForcePlayAnimMontage(const ForcePlayAnimMontageParams& Params);

    // ---- Pushes, pulls and turning ----------------------------------------------------------------
    void ActivatePushBack(float TargetPushBackDistance, UCurveFloat* TargetPushBackDistanceCurve,
                          const FVector& TargetPushBackVelocity, float AnimLenght,
                          bool bStopVelocityOnDeactivate);
    void DeactivatePushBack(bool bStopVelocity);
    // Pulls Target toward this character over its pull duration; false (nothing turns) without one.
    bool PullTargetToSelf(ACharacterBase* Target, float DistanceMultiply);
    ACharacterBase* GetPullTarget() const { return PullTarget.Get(); }
    // Capsule-hit handler of a pull (bound by the pulling notify): the pulled character touching
    // this one stops being pushed and is no longer the pull target.
    void OnPullHitTarget(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                         FVector NormalImpulse, const FHitResult& Hit);
    // Moves now by InVelocity over DeltaSeconds along surfaces; ignored for a non-finite velocity.
    void AddMoveSmooth(const FVector& InVelocity, float DeltaSeconds);
    void SmoothRotateTo(const FRotator& Rotation, float Speed);
    void StopSmoothRotation();
    // A move to the actor with the config (no location, tags or callback); nothing for a none actor.
    void StartMoveToTarget(UCharacterMoveToTargetConfig* InMoveToTargetConfig, AActor* InTargetActor);
    // The full entry of the move component; false when the move refuses to start.
    bool StartMoveToTargetRequest(MoveToTargetRequest Request);
    void StopMoveToTarget(bool bStopStartMontage);
    // A move to a target runs (the move component is past idle); false without the component.
    bool IsMovingToTarget() const;
    // Faces the actor (pitch and roll 0) at once and returns the rotation; the current rotation
    // for a none actor.
    virtual FRotator ForceLookAtActor(AActor* Actor);

    // ---- Pair animation -------------------------------------------------------------------------
    void PlayPairingAnimation(AActor* TargetActor, const PairAnimParams& Params);
    void StopPairAnimation(bool bStopAnimation);
    bool IsPlayingPairAnimation() const;
    // The pair component's end event; null without the component.
    FOnFinishPairAnimation* GetPairAnimationFinishDelegate() const;
    // Where a pair animation that starts against a wall moves this character: the point under Key
    // of the player's combat room; no point for other characters.
    virtual bool FindPairAnimationFallbackLocation(FName Key, FVector& OutLocation) const
    {
        (void)Key;
        (void)OutLocation;
        return false;
    }
    // Points the character's desired movement forward after a scripted turn; false for a character
    // without desired movement (all but the player).
    virtual bool ForceDesiredMovementToForward() { return false; }

    // ---- Pooling ------------------------------------------------------------------------------
    // Takes the character out of play: one in play (bAIControlEnabled) goes back to its pool
    // switched off, any other is destroyed.
    void CleanUpCharacter();
    // Switches the whole character on or off (SetPooledActive); a character that is not
    // player-controlled gets its default AI controller when switched on without one, and loses its
    // controller (detached and destroyed) when switched off. Stores bAIControlEnabled last.
    void SetAIControlEnabled(bool Enable) override;
    void HandleBeginPool() override;
    void HandleEndPool() override;

    // ---- Blueprint events -----------------------------------------------------------------------
    void OnCharacterTypeAdded(FGameplayTag CharacterType);
    void OnCharacterTypeRemoved(FGameplayTag CharacterType);
    void OnHitPointAdded(float Value, EHealType HealType);
    void OnStatusEffectApplied(FGameplayTag TypeTag);
    void OnEventDetectedHitType(AActor* DamagedActor, EDetectedHitType HitType);
    void OnEventDamageEffectApplied(UDamageEffectBase* DamageEffect);
    // The damage effects that hits have applied to the character, oldest first.
    TArray<UDamageEffectBase*> AppliedDamageEffects;
    // Bound to the status-effect component: hands the application's type to OnStatusEffectApplied.
    void HandleStatusEffectApplied(const StatusEffectApplicationData& ApplicationData);

    // ---- Damage entry ---------------------------------------------------------------------------
    TWeakObjectPtr<AActor> LastAttacker;
    DamageProperty LastTakenDamage;
    UAttackHitEffectDataAsset* AttackHitEffectDataAsset = nullptr;
    // Broadcast by the state that resolved a hit; handed out through the damageable interface.
    FOnEventCharacterTakeDamage OnEventCharacterTakeDamage;
    // The outcome of each of this character's own hits.
    FOnEventDamageResult OnEventDamageResult;
    FOnCharacterGetHit OnGetHit;
    // On the attacker, after the target received one of its hits.
    FOnCharacterHitEvent OnAttackHit;
    // On the target, at the end of OnReceiveDamage.
    FOnCharacterHitEvent OnDamageReceived;
    // An attack trace got its first open window (true) or lost its last one (false).
    FOnAttackCollisionChanged OnAttackCollisionChanged;

    // Attackable interface: the attacker side.
    DamageCalculation
    GetDamageCalculation(FGameplayTag DamageTag,
                         const DamageCalculationOverrideContext& OverrideContext) const override;
    void DisableAttackCollision(FName SlotName, int32 WindowId) override;
    void EnableAttackCollision(FName SlotName, int32 WindowId, const DamageCalculation& Calculation,
                               const FGameplayTagContainer& ShapeTags) override;
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override;
    // Damageable interface: the target side.
    bool IsDeadInterface() const override { return IsDead(); }
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                         const DamageResult& InDamageResult, DamageResult& OutDamageResult) override;
    FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() override
    {
        return &OnEventCharacterTakeDamage;
    }
    // Redirector interface: DamageRedirectActor when valid, else the character itself.
    AActor* GetDamageRedirectActor() const override;
    // Hit-stoppable interface, forwarded to the runner.
    void StartHitStop(const HitStopCurve& Curve) override;
    void StopHitStop() override;

    virtual void OnDamageCalculate(DamageProperty& OutDamage, AActor* Target, const FHitResult& HitResult,
                                   const DamageCalculation& Calculation);
    // The hit's DamageDirection, from its source when it knocks back from there (and is valid), else
    // from its owner, toward the target; then its HitDirection.
    static void CalculateDamageDirections(DamageProperty& OutDamage, const AActor* Target,
                                          const FHitResult& HitResult);
    // The base damage for the tags: the first of the tags, then their parents, that has a filter
    // channel; else the unfiltered channel.
    virtual float CalculateAttackDamage(const FGameplayTagContainer& HitTags, AActor* Target,
                                        const FHitResult& HitResult) const;
    // Sends the outcome to the redirect character, else broadcasts OnEventDamageResult.
    virtual void OnDamageResult(const DamageResult& Result);
    virtual bool CheckSlayerDamage(const DamageProperty& Damage) const;
    // Offers the hit to the active state: broadcasts OnGetHit.
    virtual void GetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);
    // Content may rewrite the hit and the result; the native body copies the inputs.
    void OnEventReceiveDamage(const DamageProperty& InDamageProperty, const DamageResult& InDamageResult,
                              DamageProperty& OutDamageProperty, DamageResult& OutDamageResult);
    virtual void OnEventReceiveDamage_Implementation(const DamageProperty& InDamageProperty,
                                                     const DamageResult& InDamageResult,
                                                     DamageProperty& OutDamageProperty,
                                                     DamageResult& OutDamageResult);
    virtual void ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                     DamageResult& Result)
    {
        (void)HitResult;
        (void)Damage;
        (void)Result;
    }
    virtual void OnHitEffectSpawned(UNiagaraComponent* Component, const DamageResult& Result)
    {
        (void)Component;
        (void)Result;
    }

    // Asks the interceptors in order; the first that takes the hit marks the result intercepted.
    // Without one, ApplyHitPointDamage runs.
    void ReceiveDamage(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);
    FDelegateHandle AddReceiveAttackDelegate(const FReceiveAttackDelegate& Delegate);
    // Removes every interceptor bound under the handle; the others keep their order.
    void RemoveReceiveAttackDelegate(FDelegateHandle Handle);
    // Hands the outcome to DamageRedirectActor when it is a character; false otherwise.
    bool TryRedirectDamageResult(const DamageResult& Result);
    void SetDamageRedirectActor(AActor* InActor) { DamageRedirectActor = InActor; }
    void ClearDamageRedirectActor() { DamageRedirectActor.Reset(); }
    AActor* GetLastAttacker() const { return LastAttacker.Get(); }
    void SetLastAttacker(AActor* Actor) { LastAttacker = Actor; }
    DamageProperty GetLastTakenDamage() const { return LastTakenDamage; }
    void SetLastTakenDamage(const DamageProperty& Damage) { LastTakenDamage = Damage; }
    // False for the outcomes that take no status build-up (Miss, Deflected, DodgePerfect, Parried,
    // ShieldDeflected).
    static bool CanTakeStatusEffect(const DamageResult& Result);
    void SpawnAttackHitEffect(const FGameplayTag& HitTag, const FHitResult& HitResult,
                              const DamageCalculation& Calculation, const DamageResult& Result,
                              AActor* Target, const AttackHitEffectData& Effect);
    void OnEventAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation);
    void OnEventAttackHitEffect(FGameplayTag HitTag, const FHitResult& HitResult,
                                const DamageCalculation& Calculation, const DamageResult& Result,
                                UNiagaraSystem* Particle, USoundBase* Sound, FName SocketName);

    // ---- Hit boxes, collision profiles and tag windows -------------------------------------------
    EHitBoxCollisionType DefaultAdditionalHitBoxCollisionType = EHitBoxCollisionType::NoCollisionNoHitBox;
    TArray<AdditionalHitBoxSetting> AdditionalHitBoxSettings;
    TMap<FGameplayTag, AdditionalHitBoxData> AdditionalHitBoxes;
    FGameplayTagContainer IgnoreDamageTagWindowTags;

    void OnConstruction(const FTransform& Transform) override;
    // Makes the hit-box capsules from AdditionalHitBoxSettings (run by the construction script).
    void CreateAdditionalHitBoxes();
    // "HitBox.Main" for the capsule, a hit box's tag for its capsule, else the empty tag.
    FGameplayTag GetHitBoxTag(const UPrimitiveComponent* HitComp) const;
    // The profile of a hit-box type; None for a value outside the types.
    static FName GetHitBoxCollisionProfile(EHitBoxCollisionType Type);
    void SetAdditionalHitBoxCollisionType(const FGameplayTagContainer& HitBoxTags,
                                          EHitBoxCollisionType NewHitBoxCollisionType);
    void SetAdditionalHitBoxCollisionTypeToDefault(const FGameplayTagContainer& HitBoxTags);
    void SetAllAdditionalHitBoxesCollisionTypeToDefault();
    void SetTransientCollisionProfile(FName ProfileName) override;
    void RestoreCollisionProfile() override;
    bool IsDeadBody() const;
    void StartAttackTagWindow(const FGameplayTag& Tag, bool bIsTimed, float Duration);
    void EndAttackTagWindow(const FGameplayTag& Tag);
    void StartIgnoreDamageTagWindow(const FGameplayTag& Tag) { IgnoreDamageTagWindowTags.AddTag(Tag); }
    void EndIgnoreDamageTagWindow(const FGameplayTag& Tag) { IgnoreDamageTagWindowTags.RemoveTag(Tag); }
    void ActivateNavMeshHole(float Radius);
    void DeactivateNavMeshHole();
    int32 GetNavMeshHoleRequestCount() const { return NavMeshHoleRequestCount; }
    bool IsNavMeshHoleActive() const { return NavMeshHoleRequestCount > 0; }
    ECollisionChannel GetFallProofChannel() const;
    // The bypass of a fatal finish: Pawn and the game channels 5 and 11, until the next reset.
    void BeginDeathCollisionBypass();

protected:
    // Sets Profile on the hit boxes named by HitBoxTags (all of them when null); a dead character's
    // hit boxes always take "DeadBody". An empty profile changes nothing.
    void ApplyHitBoxProfile(const FGameplayTagContainer* HitBoxTags, FName Profile, bool bUseEntryDefault);
    void SpawnAdditionalSoftLockActors();

    struct ReceiveAttackEntry
    {
        FDelegateHandle Handle;
        FReceiveAttackDelegate Delegate;
    };
    TArray<ReceiveAttackEntry> ReceiveAttackDelegates;
    TWeakObjectPtr<AActor> DamageRedirectActor;

    void TickDirectionForce(float DeltaSeconds);
    void TickAttackTagWindows(float DeltaSeconds);
    void TickWitchTimeExemption(float DeltaSeconds);

    bool bCanTakeHitPointDamage = true;
    bool bCanDie = true;
    float AttackDamageResistance = 1.0f;
    float PoisePointDamageResistance = 1.0f;
    TemporaryDefendFlagData TemporaryDefendFlag;
    int32 TemporaryDefendFlagUserCount = 0;
    SmokedEffect CurrentSmokedEffect;
    DirectionForceData DirectionForce;
    float TypeSlayerCooldown = 0.0f;
    float SlayerCooldownRemaining = 0.0f;
    bool bIsWitchTimeExempt = false;
    float WitchTimeExemptionRemaining = 0.0f;
    TWeakObjectPtr<AActor> AttackingTarget;
    float StoredGravityScale = 1.0f;
    FName DefaultCollisionProfileName;
    FTransform InitialMeshRelativeTransform;
    int32 NavMeshHoleRequestCount = 0;
    TWeakObjectPtr<ACharacterBase> PullTarget;
    float PullDistance = 0.0f;
    float PullDuration = 0.0f;
    bool bLargeEnemy = false;

private:
    void CreateComponents();
    void BindMontageStarted();
    void UnbindMontageStarted();
};
