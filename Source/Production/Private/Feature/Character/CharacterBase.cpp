/*
 * Forms the common base of the game's characters: it creates their components, loads their
 * configuration and keeps hit points, defence flags, timed effects and notify states. Construction
 * creates the components, BeginPlay loads the configuration row before it resets the character,
 * and Tick counts the timed effects down. Many calls simply pass on to a component and do nothing
 * when it is missing. Pooled characters go through HandleBeginPool and HandleEndPool, so state
 * that must not leak from one use to the next has to be cleared in ResetCharacter or in those two.
 */
#include "Feature/Character/CharacterBase.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Audio/SoundBase.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Data/CurveFloat.h"
#include "Data/DataTable.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/BoundsComponent.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Feature/Character/Component/AnimationModifierComponent.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/Character/Component/CharacterLoopMontageComponent.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Character/Component/CharacterWarpComponent.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Character/Component/PoolResolverComponent.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/DamageEffectBase.h"
#include "Feature/HitModel/AttackHitEffectDataAsset.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "Feature/HitModel/SFXHitImpactComponent.h"
#include "Feature/Narrative/DeathQuoteSetAsset.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "Feature/Projectile/DirectionalGuidanceBulletComponent.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "Instance/SMStateInstance_Base.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/Guid.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_ENUM(EHealType, "/Script/Production")
{
    Enum.Value(EHealType::Default, "Default");
    Enum.Value(EHealType::QiDrain, "QiDrain");
    Enum.Value(EHealType::Lifesteal, "Lifesteal");
}

IMPLEMENT_ENUM(ESmokeType, "/Script/Production")
{
    Enum.Value(ESmokeType::None, "None");
    Enum.Value(ESmokeType::Walk, "Walk");
    Enum.Value(ESmokeType::Sprint, "Sprint");
    Enum.Value(ESmokeType::Stun, "Stun");
}

IMPLEMENT_STRUCT(SmokedEffect, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Duration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SmokeType, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(TemporaryDefendFlagData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DefendFlag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HPDefendPercentage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardDefendPercentage, CPF_Edit | CPF_BlueprintVisible);
}

// Duration is counted down by TickAttackTagWindows and has a meaning only while bIsTimed is set.
// AlreadyHitActors is visible to script but cannot be edited in the defaults.
IMPLEMENT_STRUCT(ActiveAttackTagWindowData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsTimed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Duration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AlreadyHitActors, CPF_BlueprintVisible);
}

IMPLEMENT_ENUM(EHitBoxCollisionType, "/Script/Production")
{
    Enum.Value(EHitBoxCollisionType::NoCollisionNoHitBox, "NoCollisionNoHitBox");
    Enum.Value(EHitBoxCollisionType::NoCollisionHasHitBox, "NoCollisionHasHitBox");
    Enum.Value(EHitBoxCollisionType::HasCollisionNoHitBox, "HasCollisionNoHitBox");
    Enum.Value(EHitBoxCollisionType::HasCollisionHasHitBox, "HasCollisionHasHitBox");
    Enum.Value(EHitBoxCollisionType::Max, "Max");
}

IMPLEMENT_STRUCT(AdditionalHitBoxSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitBoxTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AttachSocketName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CapsuleRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CapsuleHalfHeight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideHitBoxCollisionProfile, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HitBoxCollisionType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bCanSoftLock, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AdditionalHitBoxData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Capsule, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DefaultCollisionProfile, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(ACharacterBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // Events such as OnEventStun carry these flags, and their bodies below pass the same name as
    // text to DispatchScriptEvent, so a rename has to touch both places.
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;

    REFLECT_PROPERTY(Class, FSMComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AttackManagerComp, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AnimationModifierComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PairAnimationComp, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PoolResolverComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DirectionalGuidanceBulletComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharacterPlayMontageComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LoopMontageComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SmoothRotationComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SmoothPushComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MoveToTargetComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DamageMapComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HitImpactComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CollisionBypassComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WarpComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HitStopRunnerComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DetectPlayerNarrativeDataTable, Edit);
    REFLECT_PROPERTY(Class, DetectPlayerDialogID, Edit);
    REFLECT_PROPERTY(Class, DialogByHP, Edit);
    REFLECT_PROPERTY(Class, SpeakSocketName, Edit);
    REFLECT_PROPERTY(Class, KillingDialogueWeight, Edit);
    REFLECT_PROPERTY(Class, DeathQuoteWeight, Edit);
    REFLECT_PROPERTY(Class, KillingSoundSubtitleSetAsset, Edit);
    REFLECT_PROPERTY(Class, DeathQuoteSetAsset, Edit);
    REFLECT_PROPERTY(Class, OnTaggedEventExecutedDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, LookAtFaceSocketName, Edit);
    REFLECT_PROPERTY(Class, LeftHandBone, Edit);
    REFLECT_PROPERTY(Class, RightHandBone, Edit);
    REFLECT_PROPERTY(Class, WeaponBone, Edit);
    REFLECT_PROPERTY(Class, CustomAnimMontage, Edit);
    REFLECT_PROPERTY(Class, bUseAdditionalSoftLockActorsAsLockTarget, Edit);
    REFLECT_PROPERTY(Class, bShowDebugAdditionalSoftLockActors, Edit);
    REFLECT_PROPERTY(Class, CombatControlComp, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BoundsComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StatusEffectComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NavMeshHoleComponent, CPF_BlueprintVisible);

    REFLECT_PROPERTY(Class, CharacterConfigID, Edit);
    REFLECT_PROPERTY(Class, ConfigType, Edit);
    REFLECT_PROPERTY(Class, CharacterTypes, Edit);
    REFLECT_PROPERTY(Class, BaseStatusAttackDamage, Edit);
    REFLECT_PROPERTY(Class, CharacterUniqueID, Edit);
    REFLECT_PROPERTY(Class, HitPoint, Edit);
    REFLECT_PROPERTY(Class, DamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Class, bResetCharacterOnBeginPlay, Edit);
    REFLECT_PROPERTY(Class, OnCharacterDead, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnUpdateHitPointEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPoolBeginEventDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPoolEndEventDelegate, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, SetAIControlEnabled, {"Enable"}, Callable);
    REFLECT_PROPERTY(Class, OnAnimNotifyTriggered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnAnimNotifyStateAdded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnAnimNotifyStateRemoved, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Notifies, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NotifyCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NotifyCounterCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NotifyStateTimers, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOverrideGroundDetectOffset, Edit);
    REFLECT_PROPERTY(Class, GroundDetectOffsetOverride, Edit);
    REFLECT_PROPERTY(Class, bOverrideExtentGroundDetectLength, Edit);
    REFLECT_PROPERTY(Class, ExtentGroundDetectLengthOverride, Edit);
    REFLECT_PROPERTY(Class, ActiveAttackTagWindowDataArray, Edit);
    REFLECT_PROPERTY(Class, bCanTargetTurnToTarget, Edit);
    REFLECT_PROPERTY(Class, bIsDisableFunctionsInCutscene, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PullDistanceCurve, Edit);

    REFLECT_FUNCTION(Class, OnEventResetCharacter, {}, Event);
    REFLECT_FUNCTION(Class, OnEventStun, {}, Event);
    REFLECT_FUNCTION(Class, OnEventPoiseBreak, {}, Event);
    REFLECT_FUNCTION(Class, OnEventStatusUpdate, {}, Event);
    REFLECT_FUNCTION(Class, OnInitialConfig, {}, Event);
    REFLECT_FUNCTION(Class, OnCharacterTypeAdded, {"CharacterType"}, Event);
    REFLECT_FUNCTION(Class, OnCharacterTypeRemoved, {"CharacterType"}, Event);
    REFLECT_FUNCTION(Class, OnHitPointAdded, {"Value", "HealType"}, Event);
    REFLECT_FUNCTION(Class, OnEventDetectedHitType, {"DamagedActor", "HitType"}, Event);
    REFLECT_FUNCTION(Class, OnEventDamageEffectApplied, {"DamageEffect"}, Event);
    REFLECT_PROPERTY(Class, AppliedDamageEffects, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnStatusEffectApplied, {"TypeTag"}, Event);
    // BeginPlay binds this function to a dynamic delegate. Such delegates find their target by
    // name through reflection, so it has to be registered even though script cannot call it.
    REFLECT_FUNCTION(Class, HandleStatusEffectApplied, {"ApplicationData"}, FUNC_None);

    REFLECT_FUNCTION(Class, GetHitPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxHitPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetHitPointPercentage, {}, Pure);
    REFLECT_FUNCTION(Class, AddHitPoint, {"Value", "HealType"}, Callable);
    REFLECT_FUNCTION(Class, RemoveHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, ResetHitPoint, {}, Callable);
    REFLECT_FUNCTION(Class, SetHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, SetMaxHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, IsDead, {}, Pure);
    REFLECT_FUNCTION(Class, CanTakeHitPointDamage, {}, Pure);
    REFLECT_FUNCTION(Class, SetCanTakeHitPointDamage, {"InCanTakeHitPointDamage"}, Callable);
    REFLECT_FUNCTION(Class, CanDie, {}, Pure);
    REFLECT_FUNCTION(Class, SetCanDie, {"InCanDie"}, Callable);
    REFLECT_FUNCTION(Class, GetDefendState, {"HitTags"}, Pure);
    REFLECT_FUNCTION(Class, SetAttackDamageResistance, {"Amount"}, Callable);
    REFLECT_FUNCTION(Class, SetPoisePointDamageResistance, {"Amount"}, Callable);
    REFLECT_FUNCTION(Class, GetCharacterConfig, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterConfigID, {}, Pure);
    REFLECT_FUNCTION(Class, SetCharacterConfigID, {"ID"}, Callable);
    REFLECT_FUNCTION(Class, GetBaseStatusAttackDamage, {}, Pure);
    REFLECT_FUNCTION(Class, SetBaseStatusAttackDamage, {"NewAttackDamage"}, Callable);
    REFLECT_FUNCTION(Class, GetStateMachineBase, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterFeetLocation, {}, Pure);
    REFLECT_FUNCTION(Class, GetGameModeGameplay, {}, Pure);
    REFLECT_FUNCTION(Class, GetBoundsComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetCombatControlComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetDirectionalGuidanceBulletComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetPairAnimationComponent, {}, Pure);
    REFLECT_FUNCTION(Class, ShouldUseAdditionalSoftLockActorsAsLockTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterUniqueID, {}, Pure);
    REFLECT_FUNCTION(Class, GenerateRandomCharacterUniqueID, {}, Callable);
    REFLECT_FUNCTION(Class, DisableGravity, {}, Callable);
    REFLECT_FUNCTION(Class, EnableGravity, {}, Callable);
    REFLECT_FUNCTION(Class, HasGravity, {}, Pure);
    REFLECT_FUNCTION(Class, DisableFunctionsInCutscene, {}, Callable);
    REFLECT_FUNCTION(Class, EnableFunctionsInCutscene, {}, Callable);
    REFLECT_FUNCTION(Class, IsDisableFunctionsInCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, ApplySmokedEffect, {"SmokedEffect"}, Callable);
    REFLECT_FUNCTION(Class, ResetSmokedEffect, {}, Callable);
    REFLECT_FUNCTION(Class, HasSmokedEffect, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentSmokedSmokeType, {}, Pure);
    REFLECT_FUNCTION(Class, TickSmokedEffect, {"DeltaSeconds"}, Callable);
    REFLECT_FUNCTION(Class, GetAnimInstanceCharacter, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterMovementComponentBase, {}, Pure);
    REFLECT_FUNCTION(Class, IsOnGround, {}, Pure);
    REFLECT_FUNCTION(
        Class, CheckGroundByOffset,
        {"TraceStartOffset", "bIsUseFeedLocation", "OverrideGroundDetectedLength", "NewGroundDetectedLength"},
        Pure);
    REFLECT_FUNCTION(Class, OnMontageStarted, {"Montage"}, Callable);
    REFLECT_FUNCTION(Class, SetRootMotionScale, {"RootMotionScale"}, Callable);
    REFLECT_FUNCTION(Class, SetAxisRootMotionScale, {"RootMotionScale"}, Callable);
    REFLECT_PROPERTY(Class, OnEventAnimationRecovery, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnForcePlayAnimMontageEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnForcePlayAnimMontageCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStartFreeze, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEndFreeze, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, RequestLoopMontageEnd, {}, Callable);
    REFLECT_FUNCTION(Class, SendLoopMontageEndEvent, {"EventTag"}, Callable);
    REFLECT_FUNCTION(Class, IsPlayingLoopMontage, {}, Pure);
    REFLECT_FUNCTION(Class, IsAnyPlayingAnimMontage, {}, Pure);
    REFLECT_FUNCTION(Class, IsPlayingAnimMontage, {"PlayingMontage"}, Pure);
    REFLECT_FUNCTION(Class, SetAnimationPlayRate, {"NewPlayRate"}, Callable);
    REFLECT_FUNCTION(Class, GetAnimationPlayRate, {}, Pure);
    REFLECT_FUNCTION(Class, SimulateRootMotion, {"DeltaSeconds", "LocalRootMotionTransform"}, Callable);
    REFLECT_FUNCTION(Class, ForcePlayAnimMontage, {"Params"}, Callable);
    REFLECT_FUNCTION(Class, ActivatePushBack,
                     {"TargetPushBackDistance", "TargetPushBackDistanceCurve", "TargetPushBackVelocity",
                      "AnimLenght", "bStopVelocityOnDeactivate"},
                     Callable);
    REFLECT_FUNCTION(Class, DeactivatePushBack, {"bStopVelocity"}, Callable);
    REFLECT_FUNCTION(Class, PullTargetToSelf, {"Target", "DistanceMultiply"}, Callable);
    REFLECT_FUNCTION(Class, OnPullHitTarget, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(Class, AddMoveSmooth, {"InVelocity", "DeltaSeconds"}, Callable);
    REFLECT_FUNCTION(Class, StartMoveToTarget, {"InMoveToTargetConfig", "InTargetActor"}, Callable);
    REFLECT_FUNCTION(Class, StopMoveToTarget, {"bStopStartMontage"}, Callable);
    REFLECT_FUNCTION(Class, IsMovingToTarget, {}, Pure);
    REFLECT_FUNCTION(Class, ApplyDirectionForce, {"Force", "Duration"}, Callable);
    REFLECT_FUNCTION(Class, IsDirectionForceActive, {}, Pure);
    REFLECT_FUNCTION(Class, PlayPairingAnimation, {"TargetActor", "Params"}, Callable);
    REFLECT_FUNCTION(Class, StopPairAnimation, {"bStopAnimation"}, Callable);
    REFLECT_FUNCTION(Class, IsPlayingPairAnimation, {}, Pure);

    Class.Interface<IGenericTeamAgentInterface>();
    Class.Interface<IAttackingTargetInterface>();
    Class.Interface<IFSMCharacterInterface>();
    Class.Interface<ILookAtFaceInterface>();
    Class.Interface<ITurnActorToTargetInterface>();
    Class.Interface<ICharacterPoolableInterface>();
    Class.Interface<ISpeakableActorInterface>();
    Class.Interface<IKillingDialogueInterface>();
    Class.Interface<IDeathQuoteInterface>();
    Class.Interface<IFilterInterface>();
    Class.Interface<IStatusEffectInterface>();
    Class.Interface<ISlowTimeInterface>();
    Class.Interface<ITaggedEventInterface>();
    Class.Interface<IFallProofBypassInterface>();
    Class.Interface<ICharacterWarpInterface>();
    Class.Interface<IDamageableInterface>();
    Class.Interface<IAttackableInterface>();
    Class.Interface<IHitStoppableInterface>();
    Class.Interface<IDamageRedirectorInterface>();

    // The damage entry, hit boxes and tag windows.
    REFLECT_PROPERTY(Class, LastAttacker, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LastTakenDamage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AttackHitEffectDataAsset, Edit);
    REFLECT_PROPERTY(Class, OnEventCharacterTakeDamage, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventDamageResult, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, DefaultAdditionalHitBoxCollisionType, Edit);
    REFLECT_PROPERTY(Class, AdditionalHitBoxSettings, Edit);
    REFLECT_PROPERTY(Class, AdditionalHitBoxes, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, IgnoreDamageTagWindowTags, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnEventAttackTraceHit, {"HitResult", "DamageCalculation"}, Event);
    REFLECT_FUNCTION(
        Class, OnEventAttackHitEffect,
        {"HitTag", "HitResult", "DamageCalculation", "DamageResult", "Particle", "Sound", "SocketName"},
        Event);
    REFLECT_FUNCTION(Class, OnEventReceiveDamage,
                     {"InDamageProperty", "InDamageResult", "OutDamageProperty", "OutDamageResult"}, Event);
    REFLECT_FUNCTION(Class, SetDamageRedirectActor, {"InActor"}, Callable);
    REFLECT_FUNCTION(Class, ClearDamageRedirectActor, {}, Callable);
    REFLECT_FUNCTION(Class, GetLastAttacker, {}, Pure);
    REFLECT_FUNCTION(Class, SetLastAttacker, {"Actor"}, Callable);
    REFLECT_FUNCTION(Class, GetLastTakenDamage, {}, Pure);
    REFLECT_FUNCTION(Class, GetHitBoxTag, {"HitComp"}, Pure);
    REFLECT_FUNCTION(Class, SetAdditionalHitBoxCollisionType, {"HitBoxTags", "NewHitBoxCollisionType"},
                     Callable);
    REFLECT_FUNCTION(Class, SetAdditionalHitBoxCollisionTypeToDefault, {"HitBoxTags"}, Callable);
    REFLECT_FUNCTION(Class, SetAllAdditionalHitBoxesCollisionTypeToDefault, {}, Callable);
}

namespace
{
// The smallest positive float: a remaining time above it still counts.
constexpr float SmallestPositive = 1.1754944e-38f;
// Used as a limit on a squared length in ApplyDirectionForce and on seconds in TickDirectionForce.
// As a squared length it cuts off forces shorter than about 0.000345.
constexpr float KindaSmall = 1.1920929e-7f;

// The fade of a direction force: exponential-in from 0 to the duration over the remaining fraction
// (the blend exponent and steps of the easing call do not shape an exponential curve).
float EaseDirectionForce(float Duration, float Alpha)
{
    // The result runs up to Duration and not up to 1. With a duration of 2, an alpha of 1 gives 2,
    // while an alpha of 0.5 gives 2 times 2 to the power of -5, which is 0.0625.
    return FMath::InterpExpoIn(0.0f, Duration, Alpha);
}

// Decides for the defend state and for both percentages whether the temporary flag covers a hit.
// An empty tag list covers any hit; otherwise at least one tag must match exactly, so a parent tag
// does not count.
bool TemporaryFlagApplies(const TemporaryDefendFlagData& Flag, const FGameplayTagContainer& HitTags)
{
    if (Flag.DefendFlag == ECharacterDefendFlag::None)
    {
        return false;
    }
    return Flag.HitTags.IsEmpty() || Flag.HitTags.HasAnyExact(HitTags);
}
} // namespace

ACharacterBase::ACharacterBase() : ACharacterBase(FObjectInitializer::Get()) {}

// Every character moves with the game's movement component, so that its ground tests and root-motion
// scales work; a subclass may still name a subclass of it.
ACharacterBase::ACharacterBase(const FObjectInitializer& ObjectInitializer)
    : ACharacter(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
          ACharacter::CharacterMovementComponentName))
{
    // The components have to be created here because default subobjects can be made only during
    // construction.
    CreateComponents();
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(DefaultCollisionProfile));
    }
    // These are starting values. When a configuration row is found, OnInitialConfig_Implementation
    // replaces the maximum and resets the value.
    HitPoint.Value = 0.0f;
    HitPoint.MinValue = 0.0f;
    HitPoint.MaxValue = 100.0f;
    PrimaryActorTick.bCanEverTick = true;
}

void ACharacterBase::CreateComponents()
{
    FSMComponent = CreateDefaultSubobject<USMStateMachineComponent>(FName(TEXT("FSMComponent")));
    if (FSMComponent)
    {
        // The state machine starts by itself with the component's BeginPlay, so no start call is
        // needed in this class.
        FSMComponent->bStartOnBeginPlay = true;
    }
    AttackManagerComp = CreateDefaultSubobject<UAttackManagerComponent>(FName(TEXT("AttackManagerComp")));
    AnimationModifierComponent =
        CreateDefaultSubobject<UAnimationModifierComponent>(FName(TEXT("AnimationModifierComp")));
    PairAnimationComp = CreateDefaultSubobject<UPairAnimationComponent>(FName(TEXT("PairAnimationComp")));
    CombatControlComp = CreateDefaultSubobject<UCombatControlComponent>(FName(TEXT("CombatControlComp")));
    PoolResolverComponent =
        CreateDefaultSubobject<UPoolResolverComponent>(FName(TEXT("PoolResolverComponent")));
    DirectionalGuidanceBulletComponent = CreateDefaultSubobject<UDirectionalGuidanceBulletComponent>(
        FName(TEXT("DirectionalGuidanceBulletComp")));
    CharacterPlayMontageComponent =
        CreateDefaultSubobject<UCharacterPlayMontageComponent>(FName(TEXT("CharacterPlayMontageComp")));
    LoopMontageComponent =
        CreateDefaultSubobject<UCharacterLoopMontageComponent>(FName(TEXT("LoopMontageComp")));
    BoundsComponent = CreateDefaultSubobject<UBoundsComponent>(FName(TEXT("BoundsComponent")));
    if (BoundsComponent)
    {
        // The bounds box is a scene component and must be attached to follow the character.
        BoundsComponent->SetupAttachment(GetRootComponent());
    }
    SmoothRotationComponent =
        CreateDefaultSubobject<UActorSmoothRotationComponent>(FName(TEXT("SmoothRotationComp")));
    SmoothPushComponent =
        CreateDefaultSubobject<UCharacterSmoothPushComponent>(FName(TEXT("SmoothPushComp")));
    MoveToTargetComponent =
        CreateDefaultSubobject<UCharacterMoveToTargetComponent>(FName(TEXT("MoveToTargetComp")));
    DamageMapComponent = CreateDefaultSubobject<UCharacterDamageMapComponent>(FName(TEXT("DamageMapComp")));
    HitImpactComponent = CreateDefaultSubobject<USFXHitImpactComponent>(FName(TEXT("SFXHitImpactComp")));
    CollisionBypassComponent =
        CreateDefaultSubobject<UCharacterCollisionBypassComponent>(FName(TEXT("CollisionBypassComp")));
    WarpComponent = CreateDefaultSubobject<UCharacterWarpComponent>(FName(TEXT("WarpComp")));
    StatusEffectComponent =
        CreateDefaultSubobject<UStatusEffectComponent>(FName(TEXT("StatusEffectComponent")));
    HitStopRunnerComponent =
        CreateDefaultSubobject<UHitStopRunnerComponent>(FName(TEXT("HitStopRunnerComponent")));
    // Play-rate hit stops slow the character's animation.
    HitStopRunnerComponent->SetPlayRate.BindUObject(this, &ACharacterBase::SetAnimationPlayRate);
    NavMeshHoleComponent = CreateDefaultSubobject<USphereComponent>(FName(TEXT("NavMeshHoleComponent")));
    if (NavMeshHoleComponent)
    {
        NavMeshHoleComponent->SetupAttachment(GetRootComponent());
        // The hole only shapes navigation: it neither blocks nor takes hits.
        NavMeshHoleComponent->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName, false);
    }
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void ACharacterBase::BeginPlay()
{
    Super::BeginPlay();
    // Filter variables are registered before the configuration is applied, and EndPlay removes
    // them again.
    RegisterFilterVariables();
    // The configuration comes before the reset below, so that the reset works with the maximum hit
    // points from the row.
    OnInitialConfig();
    if (bResetCharacterOnBeginPlay)
    {
        ResetCharacter();
    }
    OnEventStatusUpdate();
    if (const USkeletalMeshComponent* MeshComponent = GetMesh())
    {
        // HandleEndPool puts the mesh back to this transform, so it must be taken before gameplay
        // moves the mesh.
        InitialMeshRelativeTransform = MeshComponent->GetRelativeTransform();
    }
    SpawnAdditionalSoftLockActors();
    if (StatusEffectComponent)
    {
        StatusEffectComponent->OnStatusEffectApplied.AddDynamic(this,
                                                                &ACharacterBase::HandleStatusEffectApplied);
    }
    if (const UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        // Read after the optional reset. With bResetCharacterOnBeginPlay set this is the profile
        // that ResetCharacter applied, and otherwise it is the one the capsule was set up with.
        DefaultCollisionProfileName = Capsule->GetCollisionProfileName();
    }
    BindMontageStarted();
}

void ACharacterBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    TickSmokedEffect(DeltaSeconds);
    TickDirectionForce(DeltaSeconds);
    // The slayer cooldown stops at 0, so a long frame cannot leave a negative rest.
    SlayerCooldownRemaining = FMath::Max(0.0f, SlayerCooldownRemaining - DeltaSeconds);
    TickAttackTagWindows(DeltaSeconds);
    TickWitchTimeExemption(DeltaSeconds);
}

void ACharacterBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Registration handed out the addresses of members of this object and of its combat component,
    // so it is withdrawn while those still exist.
    UnregisterFilterVariables();
    NotifyStateTimers.Reset();
    Super::EndPlay(EndPlayReason);
    if (StatusEffectComponent)
    {
        StatusEffectComponent->OnStatusEffectApplied.RemoveDynamic(
            this, &ACharacterBase::HandleStatusEffectApplied);
    }
    UnbindMontageStarted();
}

// Called from BeginPlay and again from HandleBeginPool. The unique add keeps a second call on the
// same animation instance from running OnMontageStarted twice per montage. Without an instance
// nothing is bound.
void ACharacterBase::BindMontageStarted()
{
    if (UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter())
    {
        AnimInstance->OnMontageStarted.AddUniqueDynamic(this, &ACharacterBase::OnMontageStarted);
    }
}

void ACharacterBase::UnbindMontageStarted()
{
    if (UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter())
    {
        AnimInstance->OnMontageStarted.RemoveDynamic(this, &ACharacterBase::OnMontageStarted);
    }
}

// Brings the root-motion scale back to 1 when a montage with root motion starts, so a scale set
// for an earlier move does not distort this one. Montages without root motion leave the scale
// alone.
void ACharacterBase::OnMontageStarted(UAnimMontage* Montage)
{
    if (!Montage || !Montage->HasRootMotion())
    {
        return;
    }
    // A fall-proofing state keeps its own root-motion scale.
    const UFSMStateMachineBase* Machine = GetStateMachineBase();
    const UFSMStateNodeBase* State = Machine ? Machine->GetActiveStateNode() : nullptr;
    if (State && State->IsFallProofing())
    {
        return;
    }
    SetRootMotionScale(1.0f);
}

// Counts down a walk or sprint smoke effect and plays its start and stop animations. A stun effect
// is not timed here, so it stays until something else ends it.
void ACharacterBase::TickSmokedEffect(float DeltaSeconds)
{
    const ESmokeType Type = CurrentSmokedEffect.SmokeType;
    if (Type == ESmokeType::None || Type == ESmokeType::Stun)
    {
        return;
    }
    UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter();
    CurrentSmokedEffect.Duration -= DeltaSeconds;
    if (CurrentSmokedEffect.Duration > 0.0f)
    {
        DoSmokedEffect();
        // The start animation is played again whenever it has run out, so it repeats for as long
        // as the effect lasts.
        if (AnimInstance && !AnimInstance->Montage_IsPlaying(AnimInstance->StartSmokedEffectAnimation))
        {
            PlaySmokedAnimation(AnimInstance->StartSmokedEffectAnimation);
        }
        return;
    }
    // Called before the effect is cleared, so the handler can still read which smoke type is
    // ending.
    OnStopSmokedEffect();
    CurrentSmokedEffect = SmokedEffect();
    if (AnimInstance)
    {
        PlaySmokedAnimation(AnimInstance->StopSmokedEffectAnimation);
    }
}

void ACharacterBase::ApplyDirectionForce(const FVector& Force, float Duration)
{
    // A vector that already has length 1 is taken as it is, longer or shorter ones are normalized,
    // and those too short to have a reliable direction become zero.
    const double SizeSquared = Force.SizeSquared();
    const FVector Direction = SizeSquared == 1.0          ? Force
                              : SizeSquared >= KindaSmall ? Force.GetSafeNormal(KindaSmall)
                                                          : FVector::ZeroVector;
    // A force without direction is ignored and leaves a force that is already running in place.
    if (Direction.IsZero())
    {
        return;
    }
    // The new force replaces the running one; the two are not added. A force of (3, 4, 0) is
    // stored as direction (0.6, 0.8, 0) with strength 5.
    DirectionForce.Direction = Direction;
    DirectionForce.Strength = static_cast<float>(Force.Size());
    DirectionForce.Duration = Duration;
    DirectionForce.RemainingTime = Duration;
}

bool ACharacterBase::IsDirectionForceActive() const
{
    return DirectionForce.RemainingTime > SmallestPositive;
}

// Moves the actor along the stored direction at a speed that falls off steeply as the time runs
// out. The easing result is in seconds, so the speed begins near Strength times Duration. With
// strength 100 and duration 2, one second before the end it is 100 times 0.0625, or 6.25 units per
// second.
void ACharacterBase::TickDirectionForce(float DeltaSeconds)
{
    if (DirectionForce.RemainingTime <= SmallestPositive)
    {
        return;
    }
    // The time is reduced before the speed is computed, so the last step may go slightly below 0,
    // where the exponential curve is still close to 0.
    DirectionForce.RemainingTime -= DeltaSeconds;
    const float Speed = DirectionForce.Duration > KindaSmall
                            ? DirectionForce.Strength *
                                  EaseDirectionForce(DirectionForce.Duration,
                                                     DirectionForce.RemainingTime / DirectionForce.Duration)
                            : 0.0f;
    // The move is swept, so a blocking obstacle stops the character instead of being passed
    // through.
    SetActorLocation(GetActorLocation() + DirectionForce.Direction * Speed * DeltaSeconds, true);
}

void ACharacterBase::TickAttackTagWindows(float DeltaSeconds)
{
    // Walks backward because RemoveAt shifts the later entries down; going forward would skip the
    // entry after a removed one.
    for (int32 Index = ActiveAttackTagWindowDataArray.Num() - 1; Index >= 0; --Index)
    {
        ActiveAttackTagWindowData& Window = ActiveAttackTagWindowDataArray[Index];
        // An untimed window is not aged here, so it stays open until it is removed by other means.
        if (!Window.bIsTimed)
        {
            continue;
        }
        Window.Duration -= DeltaSeconds;
        if (Window.Duration <= 0.0f)
        {
            ActiveAttackTagWindowDataArray.RemoveAt(Index);
        }
    }
}

// Keeps the character at normal speed while the world is slowed. The custom dilation is the
// inverse of the global one: with a global dilation of 0.2 it becomes 5, and the product is 1. A
// global dilation of 0 has no inverse, so 0 is used.
void ACharacterBase::StartWitchTimeExemption(float Duration)
{
    WitchTimeExemptionRemaining = Duration;
    bIsWitchTimeExempt = true;
    const float Global = UGameplayStatics::GetGlobalTimeDilation(this);
    SetSlowTimeCustomDilation(Global != 0.0f ? 1.0f / Global : 0.0f);
}

void ACharacterBase::SetSlowTimeCustomDilation(float Dilation)
{
    // Slow time owns the custom dilation (a running local hit stop multiplies it).
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this))
    {
        SlowTime->SetActorSlowTimeDilation(this, Dilation);
        return;
    }
    // Written directly only when there is no slow-time subsystem to own the value.
    CustomTimeDilation = Dilation;
}

void ACharacterBase::TickWitchTimeExemption(float DeltaSeconds)
{
    if (!bIsWitchTimeExempt)
    {
        return;
    }
    WitchTimeExemptionRemaining -= DeltaSeconds;
    if (WitchTimeExemptionRemaining > 0.0f)
    {
        // The inverse is computed anew on each tick, because the global dilation may change while
        // the exemption runs.
        const float Global = UGameplayStatics::GetGlobalTimeDilation(this);
        SetSlowTimeCustomDilation(Global != 0.0f ? 1.0f / Global : 0.0f);
        return;
    }
    bIsWitchTimeExempt = false;
    // Goes back to the neutral dilation of 1, so the character follows the world's time again.
    SetSlowTimeCustomDilation(1.0f);
}

// Brings the character back to a fresh state. It runs from BeginPlay when that is enabled and from
// HandleEndPool, so per-use state added to the class usually needs a line here.
void ACharacterBase::ResetCharacter()
{
    TemporaryDefendFlagUserCount = 0;
    Notifies.Reset();
    // Goes through the function instead of clearing the field, so that
    // OnTemporaryDefendFlagChanged is told about the change.
    ResetTemporaryDefendFlag();
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    if (Movement)
    {
        StoredGravityScale = Movement->GravityScale;
    }
    HitPoint.ResetValue(true);
    bCanTakeHitPointDamage = true;
    bCanDie = true;
    if (CollisionBypassComponent)
    {
        CollisionBypassComponent->ResetBypasses();
    }
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        // Applies the class's default profile, not the name that BeginPlay recorded in
        // DefaultCollisionProfileName.
        Capsule->SetCollisionProfileName(FName(DefaultCollisionProfile));
    }
    SetAllAdditionalHitBoxesCollisionTypeToDefault();
    if (Movement)
    {
        Movement->Velocity = FVector::ZeroVector;
    }
    if (StatusEffectComponent)
    {
        // The status-effect state machine is started first if it is not running, so the reset that
        // follows always meets a machine that was asked to run.
        if (!StatusEffectComponent->IsStateMachineRunning())
        {
            StatusEffectComponent->StartStateMachine();
        }
        StatusEffectComponent->ResetStatusEffects();
    }
    // Listeners run with hit points, collision and status effects already reset, while PullTarget
    // and NavMeshHoleRequestCount still hold their old values.
    OnCharacterReset.Broadcast();
    PullTarget.Reset();
    NavMeshHoleRequestCount = 0;
}

// ---- Overridable events -----------------------------------------------------------------------------

void ACharacterBase::OnEventResetCharacter()
{
    DispatchScriptEvent(this, TEXT("OnEventResetCharacter"));
}

void ACharacterBase::OnEventStun()
{
    DispatchScriptEvent(this, TEXT("OnEventStun"));
}

void ACharacterBase::OnEventPoiseBreak()
{
    DispatchScriptEvent(this, TEXT("OnEventPoiseBreak"));
}

void ACharacterBase::OnEventStatusUpdate()
{
    DispatchScriptEvent(this, TEXT("OnEventStatusUpdate"));
}

void ACharacterBase::OnInitialConfig()
{
    // When the dispatch reports that script handled the event, the native loading of the row is
    // skipped. A script version therefore replaces the row loading and does not add to it.
    if (DispatchScriptEvent(this, TEXT("OnInitialConfig")))
    {
        return;
    }
    OnInitialConfig_Implementation();
}

void ACharacterBase::OnCharacterTypeAdded(FGameplayTag CharacterType)
{
    DispatchScriptEvent(this, TEXT("OnCharacterTypeAdded"), FGameplayTag(CharacterType));
}

void ACharacterBase::OnCharacterTypeRemoved(FGameplayTag CharacterType)
{
    DispatchScriptEvent(this, TEXT("OnCharacterTypeRemoved"), FGameplayTag(CharacterType));
}

void ACharacterBase::OnHitPointAdded(float Value, EHealType HealType)
{
    DispatchScriptEvent(this, TEXT("OnHitPointAdded"), float(Value), EHealType(HealType));
}

void ACharacterBase::OnEventDetectedHitType(AActor* DamagedActor, EDetectedHitType HitType)
{
    DispatchScriptEvent(this, TEXT("OnEventDetectedHitType"), DamagedActor, EDetectedHitType(HitType));
}

void ACharacterBase::OnEventDamageEffectApplied(UDamageEffectBase* DamageEffect)
{
    DispatchScriptEvent(this, TEXT("OnEventDamageEffectApplied"), DamageEffect);
}

void ACharacterBase::OnStatusEffectApplied(FGameplayTag TypeTag)
{
    DispatchScriptEvent(this, TEXT("OnStatusEffectApplied"), FGameplayTag(TypeTag));
}

// Receives the component's delegate and passes just the type tag on to the overridable event.
void ACharacterBase::HandleStatusEffectApplied(const StatusEffectApplicationData& ApplicationData)
{
    OnStatusEffectApplied(ApplicationData.TypeTag);
}

// ---- Hit points ---------------------------------------------------------------------------------------

float ACharacterBase::GetHitPointPercentage() const
{
    // A maximum of 0 would divide by zero; such a character has no hit points to show.
    if (HitPoint.MaxValue == 0.0f)
    {
        return 0.0f;
    }
    // Gives a fraction and not a number out of 100: 25 of 100 hit points yield 0.25.
    return HitPoint.Value / HitPoint.MaxValue;
}

// The place where a new value is stored and announced. The event carries the requested value first
// and the stored one second, so a listener can tell when the two differ.
void ACharacterBase::SetHitPoint(float Value)
{
    HitPoint.SetValue(Value);
    OnUpdateHitPointEvent.Broadcast(Value, HitPoint.Value, HitPoint.MaxValue);
    OnEventStatusUpdate();
}

void ACharacterBase::AddHitPoint(float Value, EHealType HealType)
{
    SetHitPoint(HitPoint.Value + Value);
    // A negative amount lowers the hit points without a heal event. The event reports the amount
    // asked for, which can be more than was really gained.
    if (Value > 0.0f)
    {
        OnHitPointAdded(Value, HealType);
    }
}

// Changing the maximum raises the status event but not OnUpdateHitPointEvent, so listeners of the
// latter are not told.
void ACharacterBase::SetMaxHitPoint(float Value)
{
    HitPoint.SetMaxValue(Value);
    OnEventStatusUpdate();
}

// Compares the raw attack damage and applies no defence percentage. Damage equal to the hit points
// counts as lethal, so 30 against 30 gives true.
bool ACharacterBase::PredictLethalDamage(const DamageProperty& Damage) const
{
    return HitPoint.Value <= Damage.AttackDamage;
}

// ---- Defence ----------------------------------------------------------------------------------------

ECharacterDefendFlag ACharacterBase::GetDefendState(const FGameplayTagContainer& HitTags) const
{
    // The temporary flag wins over the active state's own defence, but just for hits that its tags
    // cover. Without a state machine or an active state the result is None.
    if (TemporaryFlagApplies(TemporaryDefendFlag, HitTags))
    {
        return TemporaryDefendFlag.DefendFlag;
    }
    if (const UFSMStateMachineBase* Machine = GetStateMachineBase())
    {
        if (const UFSMStateNodeBase* State = Machine->GetActiveStateNode())
        {
            return State->DefendState;
        }
    }
    return ECharacterDefendFlag::None;
}

// Percentages come from the temporary flag alone. A defence that comes from the active state gives
// 0 here.
float ACharacterBase::GetHitPointDefendPercentage(const FGameplayTagContainer& HitTags) const
{
    return TemporaryFlagApplies(TemporaryDefendFlag, HitTags) ? TemporaryDefendFlag.HPDefendPercentage : 0.0f;
}

float ACharacterBase::GetGuardPointDefendPercentage(const FGameplayTagContainer& HitTags) const
{
    return TemporaryFlagApplies(TemporaryDefendFlag, HitTags) ? TemporaryDefendFlag.GuardDefendPercentage
                                                              : 0.0f;
}

bool ACharacterBase::IsInvulnerable(const DamageProperty& Damage) const
{
    return GetDefendState(Damage.HitTags) == ECharacterDefendFlag::Invulnerable;
}

// Both enums are compared as plain numbers, so their values have to stay on one common scale.
// Armor holds while the stagger is strictly lower: level 2 against a defence of 3 holds, level 3
// does not. Invulnerable is left out because IsInvulnerable answers for it.
bool ACharacterBase::IsSuperArmor(EStaggerLevel StaggerLevel, const DamageProperty& Damage) const
{
    const ECharacterDefendFlag Defence = GetDefendState(Damage.HitTags);
    return Defence != ECharacterDefendFlag::Invulnerable &&
           static_cast<uint8>(StaggerLevel) < static_cast<uint8>(Defence);
}

// There is one slot, so a second call replaces the flag, both percentages and the tags of the
// first.
void ACharacterBase::SetTemporaryDefendFlag(ECharacterDefendFlag Flag, float HPDefendPercentage,
                                            float GuardDefendPercentage, const FGameplayTagContainer& HitTags)
{
    TemporaryDefendFlag.DefendFlag = Flag;
    TemporaryDefendFlag.HPDefendPercentage = HPDefendPercentage;
    TemporaryDefendFlag.GuardDefendPercentage = GuardDefendPercentage;
    TemporaryDefendFlag.HitTags = HitTags;
    OnTemporaryDefendFlagChanged(TemporaryDefendFlag);
}

void ACharacterBase::ResetTemporaryDefendFlag()
{
    TemporaryDefendFlag = TemporaryDefendFlagData();
    OnTemporaryDefendFlagChanged(TemporaryDefendFlag);
}

// Keeps a count of users and does not touch the flag itself. The floor of 0 means that a surplus
// release cannot cancel out a later request.
void ACharacterBase::SetUseTemporaryDefendFlag(bool bUse)
{
    TemporaryDefendFlagUserCount = FMath::Max(0, TemporaryDefendFlagUserCount + (bUse ? 1 : -1));
}

// ---- Configuration, types and filters -------------------------------------------------------------------

CharacterDataTable ACharacterBase::GetCharacterConfig() const
{
    // Looks the row up on each call and returns a copy, so changes to the result do not reach the
    // table.
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    if (!DataAsset)
    {
        return CharacterDataTable();
    }
    const CharacterDataTable* Row = DataAsset->GetDataRow<CharacterDataTable>(
        ConfigType, CharacterConfigID, TEXT("ACharacterBase::GetCharacterConfig"));
    // A missing table or row gives the same defaults as a missing data asset.
    return Row ? *Row : CharacterDataTable();
}

// Runs the whole initial configuration again, so with the native version the hit points are reset
// along with the maximum.
void ACharacterBase::SetCharacterConfigID(FName ID)
{
    CharacterConfigID = ID;
    OnInitialConfig();
}

void ACharacterBase::OnInitialConfig_Implementation()
{
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    const CharacterDataTable* Row =
        DataAsset ? DataAsset->GetDataRow<CharacterDataTable>(ConfigType, CharacterConfigID,
                                                              TEXT("ACharacterBase::OnInitialConfig"))
                  : nullptr;
    // A missing asset or row leaves the current values in place, unlike GetCharacterConfig, which
    // returns defaults.
    if (!Row)
    {
        return;
    }
    // The maximum is set before the reset, so that the reset sees the new range.
    HitPoint.SetMaxValue(static_cast<float>(Row->BaseHitPoint));
    HitPoint.ResetValue(true);
    BaseStatusAttackDamage.Value = Row->BaseStatusAttackDamage;
    if (StatusEffectComponent)
    {
        StatusEffectComponent->InitializeStatusEffectProfiles(Row->StatusEffectCharacterData.Items);
    }
    // The tags are copied first because a handler of OnCharacterTypeAdded may add or remove types
    // while the loop runs.
    const TArray<FGameplayTag> Types = CharacterTypes.GetGameplayTagArray();
    for (const FGameplayTag& Type : Types)
    {
        OnCharacterTypeAdded(Type);
    }
    TypeSlayerCooldown = Row->TypeSlayerCooldown;
    bLargeEnemy = Row->bLargeEnemy;
    PullDistance = Row->PullDistance;
    PullDuration = Row->PullDuration;
    PullDistanceCurve = Row->PullDistanceCurve;
}

// The tag is stored before the event fires, so a handler already sees the new type. The event also
// fires when the character had the type before.
void ACharacterBase::AddCharacterType(const FGameplayTag& CharacterType)
{
    CharacterTypes.AddTag(CharacterType);
    OnCharacterTypeAdded(CharacterType);
}

void ACharacterBase::RemoveCharacterType(const FGameplayTag& CharacterType)
{
    CharacterTypes.RemoveTag(CharacterType);
    OnCharacterTypeRemoved(CharacterType);
}

// The match includes parents: a character with the type A.B also contains A.
bool ACharacterBase::ContainsCharacterType(const FGameplayTag& CharacterType) const
{
    return CharacterTypes.HasTag(CharacterType);
}

// Passes on addresses, not values, so filters work on the live variables.
// UnregisterFilterVariables has to name the same pairs, and a variable added here needs its
// counterpart there.
void ACharacterBase::RegisterFilterVariables()
{
    RegisterFilterVariable(EFilterVariableID::Damage, &BaseStatusAttackDamage);
    if (CombatControlComp)
    {
        RegisterFilterVariable(EFilterVariableID::CombatPower, &CombatControlComp->TotalPower);
    }
}

void ACharacterBase::UnregisterFilterVariables()
{
    UnregisterFilterVariable(EFilterVariableID::Damage, &BaseStatusAttackDamage);
    if (CombatControlComp)
    {
        UnregisterFilterVariable(EFilterVariableID::CombatPower, &CombatControlComp->TotalPower);
    }
}

// ---- Small operations -------------------------------------------------------------------------------------

UFSMStateMachineBase* ACharacterBase::GetStateMachineBase() const
{
    // The result is null without the component, before an instance exists, and for an instance of
    // another class, so callers test it.
    return FSMComponent ? Cast<UFSMStateMachineBase>(FSMComponent->GetInstance()) : nullptr;
}

// Accepts the class itself and its subclasses. A null class gives false.
bool ACharacterBase::IsCurrentStateOfClass(const UClass* StateClass) const
{
    const UFSMStateMachineBase* Machine = GetStateMachineBase();
    const USMStateInstance_Base* State = Machine ? Machine->GetSingleActiveStateInstance(false) : nullptr;
    return State && StateClass && State->IsA(StateClass);
}

FVector ACharacterBase::GetCharacterFeetLocation() const
{
    if (const UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase())
    {
        return Movement->GetFeetLocation();
    }
    const UCapsuleComponent* Capsule = GetCapsuleComponent();
    // Without the game's movement component the feet lie one scaled half height below the actor's
    // location: at height 100 with a half height of 88 they are at 12. Without a capsule as well,
    // the actor's location itself is returned.
    const double HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0;
    return GetActorLocation() - FVector(0.0, 0.0, HalfHeight);
}

// Pitch and roll are dropped, so a direction built from this rotation stays level even when the
// camera looks up or down.
FRotator ACharacterBase::GetYawControlRotation() const
{
    const FRotator Control = GetControlRotation();
    return FRotator(0.0, Control.Yaw, 0.0);
}

AGameModeBase* ACharacterBase::GetGameModeGameplay() const
{
    // The game's game mode lives above the character base: its class is looked up by path.
    const UWorld* World = GetWorld();
    // The game mode exists only on the server, so on a network client the result is null.
    AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
    const UClass* GameplayClass = UClass::FindByPath(TEXT("/Script/Production.ProductionGameModeBase"));
    return GameMode && GameplayClass && GameMode->IsA(GameplayClass) ? GameMode : nullptr;
}

UBoundsComponent* ACharacterBase::GetBoundsComponent() const
{
    // IsValid also rejects a component that is being destroyed, which a plain null test would let
    // through.
    return IsValid(BoundsComponent) ? BoundsComponent : nullptr;
}

FVector ACharacterBase::GetFaceLocation() const
{
    const USkeletalMeshComponent* MeshComponent = GetMesh();
    return MeshComponent ? MeshComponent->GetSocketLocation(LookAtFaceSocketName) : GetActorLocation();
}

// Returns true even without a mesh, so the caller has to test OutAttachComponent before attaching
// to it.
bool ACharacterBase::GetSpeakSlotNameAttached(FName& OutSlotName, USceneComponent*& OutAttachComponent) const
{
    OutSlotName = SpeakSocketName;
    OutAttachComponent = GetMesh();
    return true;
}

// Opens a bypass on the component's fall-proof channel. Each call should be paired with
// EndFallProofBypass, which closes it on the same channel.
void ACharacterBase::BeginFallProofBypass()
{
    if (CollisionBypassComponent)
    {
        CollisionBypassComponent->BeginBypass(CollisionBypassComponent->FallProofChannel);
    }
}

void ACharacterBase::EndFallProofBypass()
{
    if (CollisionBypassComponent)
    {
        CollisionBypassComponent->EndBypass(CollisionBypassComponent->FallProofChannel);
    }
}

// The team belongs to the controller, and nothing is stored on the character. Without a controller
// that has a team this call does nothing and GetGenericTeamId returns NoTeam.
void ACharacterBase::SetGenericTeamId(const FGenericTeamId& TeamID)
{
    if (IGenericTeamAgentInterface* Agent = Cast<IGenericTeamAgentInterface>(GetController()))
    {
        Agent->SetGenericTeamId(TeamID);
    }
}

FGenericTeamId ACharacterBase::GetGenericTeamId() const
{
    const IGenericTeamAgentInterface* Agent = Cast<IGenericTeamAgentInterface>(GetController());
    return Agent ? Agent->GetGenericTeamId() : FGenericTeamId::NoTeam;
}

bool ACharacterBase::GetRandomKillingDialogueWithWeight(SoundSubtitleData& OutSoundSubtitleData,
                                                        float& OutWeight)
{
    // When no sound is found, OutWeight is left as the caller passed it, so it may be read only
    // after a result of true.
    if (!KillingSoundSubtitleSetAsset ||
        !KillingSoundSubtitleSetAsset->GetRandomSoundData(OutSoundSubtitleData))
    {
        return false;
    }
    OutWeight = KillingDialogueWeight;
    return true;
}

bool ACharacterBase::GetRandomDeathQuoteWithWeight(DeathQuoteData& OutDeathQuoteData, float& OutWeight)
{
    // As with the killing dialogue, the weight is written only on success.
    if (!DeathQuoteSetAsset || !DeathQuoteSetAsset->GetRandomDeathQuoteData(OutDeathQuoteData))
    {
        return false;
    }
    OutWeight = DeathQuoteWeight;
    return true;
}

void ACharacterBase::ExecuteTaggedEvent(const TaggedEvent& Event)
{
    OnTaggedEventExecutedDelegate.Broadcast(Event);
}

// Without the warp component the answer is false and OutLocation is not written.
bool ACharacterBase::FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation, float Distance)
{
    return WarpComponent && WarpComponent->FindRandomWarpLocation(TargetActor, OutLocation, Distance);
}

bool ACharacterBase::FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation, float Distance)
{
    return WarpComponent && WarpComponent->FindWarpLocationAwayFrom(TargetActor, OutLocation, Distance);
}

void ACharacterBase::WarpMeshTo(const FVector& Location, const FRotator& Rotation)
{
    if (WarpComponent)
    {
        WarpComponent->WarpMeshTo(Location, Rotation);
    }
}

void ACharacterBase::RestoreWarpedMesh(float BlendTime)
{
    if (WarpComponent)
    {
        WarpComponent->RestoreWarpedMesh(BlendTime);
    }
}

// The push component's tick serves as the sign of a running push, so enabling that tick for
// another reason would report a push.
bool ACharacterBase::IsPushing() const
{
    return SmoothPushComponent && SmoothPushComponent->IsComponentTickEnabled();
}

// Each call makes a new identifier and overwrites the old one, so anything that stored the former
// name no longer finds this character by it.
void ACharacterBase::GenerateRandomCharacterUniqueID()
{
    CharacterUniqueID = FName(*FGuid::NewGuid().ToString());
}

void ACharacterBase::DisableGravity()
{
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    // The scale is stored only when it is not 0. Otherwise a second call in a row would store 0,
    // and EnableGravity could not bring the real value back.
    if (Movement && Movement->GravityScale != 0.0f)
    {
        StoredGravityScale = Movement->GravityScale;
        Movement->GravityScale = 0.0f;
    }
}

void ACharacterBase::EnableGravity()
{
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    // Restores the scale only while gravity is off, so a value set by other code is kept. The
    // calls are not counted: one call undoes several calls of DisableGravity.
    if (Movement && Movement->GravityScale == 0.0f)
    {
        Movement->GravityScale = StoredGravityScale;
    }
}

bool ACharacterBase::HasGravity() const
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    return Movement && Movement->GravityScale != 0.0f;
}

void ACharacterBase::DisableFunctionsInCutscene()
{
    // This is a count in spite of its name. Two overlapping cutscenes raise it to 2, and the
    // functions come back when both have ended.
    ++bIsDisableFunctionsInCutscene;
}

void ACharacterBase::EnableFunctionsInCutscene()
{
    // A surplus call is ignored, so the count cannot fall below 0 and swallow the next disable.
    if (bIsDisableFunctionsInCutscene > 0)
    {
        --bIsDisableFunctionsInCutscene;
    }
}

// ---- Pooling ----------------------------------------------------------------------------------------------

void ACharacterBase::CleanUpCharacter()
{
    // An enabled character is switched off and kept, and one that is already off is destroyed.
    // Calling this twice therefore destroys the character.
    if (bAIControlEnabled)
    {
        SetAIControlEnabled(false);
        return;
    }
    Destroy();
}

void ACharacterBase::SetAIControlEnabled(bool Enable)
{
    SetPooledActive(this, Enable);
    // Read after the pooling change, so it shows the controller the character has at this point.
    AController* CurrentController = GetController();
    const bool bPlayerControlled = CurrentController && CurrentController->IsPlayerController();
    // A controller is spawned only when none is present and a class is set, so a character that is
    // enabled again keeps the one it has.
    if (Enable && !CurrentController && AIControllerClass)
    {
        SpawnDefaultController();
    }
    else if (!Enable && CurrentController && !bPlayerControlled)
    {
        // The controller lets go of the character before it is destroyed. A player's controller is
        // never destroyed here, since it has to outlive the character.
        DetachFromControllerPendingDestroy();
        CurrentController->Destroy();
    }
    bAIControlEnabled = Enable;
}

// Prepares the character for another use. Script hears of it first; then the root-motion scales go
// back to 1, and the montage binding is renewed in case the mesh has a new animation instance.
void ACharacterBase::HandleBeginPool()
{
    DispatchScriptEvent(this, TEXT("BeginPool"));
    if (UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase())
    {
        Movement->HorizontalRootMotionScale = 1.0f;
        Movement->VerticalRootMotionScale = 1.0f;
    }
    BindMontageStarted();
    OnPoolBeginEventDelegate.Broadcast();
}

// Cleans the character when it goes back to the pool. The reset comes first, so the delegate's
// listeners and the script event, which runs last, see a clean character.
void ACharacterBase::HandleEndPool()
{
    ResetCharacter();
    if (USkeletalMeshComponent* MeshComponent = GetMesh())
    {
        // Undoes mesh offsets left from the last use by restoring the transform taken in
        // BeginPlay.
        MeshComponent->SetRelativeTransform(InitialMeshRelativeTransform);
    }
    OnPoolEndEventDelegate.Broadcast();
    DispatchScriptEvent(this, TEXT("EndPool"));
}

// ---- Notify states ----------------------------------------------------------------------------------------

void ACharacterBase::AddNotifyState(UAnimNotifyState* NotifyState)
{
    const TWeakObjectPtr<UAnimNotifyState> Entry(NotifyState);
    // A state is stored once, but the event below fires on each call, even for a duplicate or
    // null.
    if (NotifyState && !Notifies.Contains(Entry))
    {
        Notifies.Add(Entry);
    }
    OnAnimNotifyStateAdded.Broadcast(NotifyState);
}

void ACharacterBase::RemoveNotifyState(UAnimNotifyState* NotifyState)
{
    // The event below fires even when the state was not in the list.
    Notifies.Remove(TWeakObjectPtr<UAnimNotifyState>(NotifyState));
    OnAnimNotifyStateRemoved.Broadcast(NotifyState);
}

// Raises a counter up to 255 and stops there. An index outside the array is ignored, so a bad
// index in a notify does no harm.
void ACharacterBase::RaiseNotifyCharacter(int32 Index)
{
    if (NotifyCharacter.IsValidIndex(Index) && NotifyCharacter[Index] < 255)
    {
        ++NotifyCharacter[Index];
    }
}

void ACharacterBase::LowerNotifyCharacter(int32 Index)
{
    // The counter stops at 0, so a lower without a matching raise has no effect.
    if (NotifyCharacter.IsValidIndex(Index) && NotifyCharacter[Index] > 0)
    {
        --NotifyCharacter[Index];
    }
}

// Returns the first live state, in the order they were added, that is of the class or a subclass.
// Entries whose object is gone are skipped, and a null class gives null.
UAnimNotifyState* ACharacterBase::GetActiveNotifyState(const UClass* NotifyClass) const
{
    for (const TWeakObjectPtr<UAnimNotifyState>& Entry : Notifies)
    {
        UAnimNotifyState* NotifyState = Entry.Get();
        if (NotifyState && NotifyClass && NotifyState->IsA(NotifyClass))
        {
            return NotifyState;
        }
    }
    return nullptr;
}

bool ACharacterBase::HasIgnoreFallingNotifyState() const
{
    return GetActiveNotifyState(UNotifyIgnoreFalling::StaticClass()) != nullptr;
}

// Demands exactly this class, unlike GetActiveNotifyState, which also accepts subclasses.
bool ACharacterBase::HasActiveNotifyState(const UClass* NotifyClass) const
{
    for (const TWeakObjectPtr<UAnimNotifyState>& Entry : Notifies)
    {
        const UAnimNotifyState* NotifyState = Entry.Get();
        if (NotifyState && NotifyState->GetClass() == NotifyClass)
        {
            return true;
        }
    }
    return false;
}

// Compares just the first active state of this class; the names of any further ones are not looked
// at.
bool ACharacterBase::HasNotifyStateEventName(FName EventName) const
{
    const UNotifyStateEventName* First = GetActiveNotifyState<UNotifyStateEventName>();
    return First && First->EventName == EventName;
}

void ACharacterBase::StartNotifyStateTimer(UAnimNotifyState* NotifyState)
{
    // Adding a key that is already in the map replaces its value, so starting a running timer sets
    // it back to 0.
    NotifyStateTimers.Add(TWeakObjectPtr<UAnimNotifyState>(NotifyState), 0.0f);
}

// Adds the time and returns the total: two calls with 0.1 after a start return 0.1 and 0.2. A
// timer that was not started returns 0 and is not created.
float ACharacterBase::TickNotifyStateTimer(UAnimNotifyState* NotifyState, float DeltaSeconds)
{
    float* Elapsed = NotifyStateTimers.Find(TWeakObjectPtr<UAnimNotifyState>(NotifyState));
    if (!Elapsed)
    {
        return 0.0f;
    }
    *Elapsed += DeltaSeconds;
    return *Elapsed;
}

void ACharacterBase::ClearNotifyStateTimer(UAnimNotifyState* NotifyState)
{
    NotifyStateTimers.Remove(TWeakObjectPtr<UAnimNotifyState>(NotifyState));
}

void ACharacterBase::TriggerAnimNotify(UAnimNotify* Notify)
{
    OnAnimNotifyTriggered.Broadcast(Notify);
}

// ---- Animation and movement ------------------------------------------------------------------------------

UAnimInstanceCharacterBase* ACharacterBase::GetAnimInstanceCharacter() const
{
    const USkeletalMeshComponent* MeshComponent = GetMesh();
    // Null when there is no mesh or when its animation instance is of another class; the look-at
    // and montage functions test for this.
    return MeshComponent ? Cast<UAnimInstanceCharacterBase>(MeshComponent->GetAnimInstance()) : nullptr;
}

UCharacterMovementComponentBase* ACharacterBase::GetCharacterMovementComponentBase() const
{
    return Cast<UCharacterMovementComponentBase>(GetCharacterMovement());
}

UCharacterMovementComponent* ACharacterBase::GetFSMMovementComponent() const
{
    return GetCharacterMovementComponentBase();
}

bool ACharacterBase::IsOnGround() const
{
    const UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase();
    return Movement && Movement->IsOnGround();
}

// Also counts as falling when the movement mode is not a ground mode and the component's own
// ground test finds nothing. Without the movement component the answer is false, so it is not the
// plain opposite of IsOnGround.
bool ACharacterBase::IsFalling() const
{
    const UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase();
    if (!Movement)
    {
        return false;
    }
    return Movement->IsFalling() || (!Movement->IsMovingOnGround() && !Movement->IsOnGround());
}

bool ACharacterBase::CheckGroundByOffset(const FVector& TraceStartOffset, bool bIsUseFeedLocation,
                                         bool OverrideGroundDetectedLength,
                                         float NewGroundDetectedLength) const
{
    const UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase();
    // A missing movement component is reported as no ground.
    return Movement && Movement->IsOnGroundByOffset(TraceStartOffset, bIsUseFeedLocation,
                                                    OverrideGroundDetectedLength, NewGroundDetectedLength);
}

// Sets both axes to one scale by way of SetAxisRootMotionScale. Values set here last until another
// call, a root-motion montage or a new pool use changes them.
void ACharacterBase::SetRootMotionScale(float RootMotionScale)
{
    ScaleRootMotion Scales;
    Scales.HorizontalScale = RootMotionScale;
    Scales.VerticalScale = RootMotionScale;
    SetAxisRootMotionScale(Scales);
}

void ACharacterBase::SetAxisRootMotionScale(const ScaleRootMotion& RootMotionScale)
{
    if (UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase())
    {
        Movement->HorizontalRootMotionScale = RootMotionScale.HorizontalScale;
        Movement->VerticalRootMotionScale = RootMotionScale.VerticalScale;
    }
}

// Passes the request to the animation instance, which does the blending. Without an instance the
// request is dropped and not remembered for later.
void ACharacterBase::ActivateLookAtTarget(float HeadAlphaTarget, float BodyAlphaTarget, float HeightOffset,
                                          float BlendDuration)
{
    if (UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter())
    {
        AnimInstance->ActivateLookAtTarget(HeadAlphaTarget, BodyAlphaTarget, HeightOffset, BlendDuration);
    }
}

void ACharacterBase::DeactivateLookAtTarget(float BlendDuration)
{
    if (UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter())
    {
        AnimInstance->DeactivateLookAtTarget(BlendDuration);
    }
}

// Tells whether the look-at is switched on, not whether the blend has finished; without an
// animation instance it is false.
bool ACharacterBase::IsLookAtTargetActive() const
{
    const UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter();
    return AnimInstance && AnimInstance->IsLookAtTargetActive();
}
