/*
 * Runs an enemy character from construction through play, pooling and reset, and holds the state
 * that its components, state machine and animation share. OnInitialConfig fills the combat values
 * from a data row, BeginPlay binds events and widgets, and Tick drives the death countdown, guard
 * and poise, the agent check and the falling check. A pooled enemy passes through HandleBeginPool
 * and HandleEndPool, which must undo each other, while ResetCharacter clears what one life leaves
 * behind. The remaining code answers queries, adjusts incoming and outgoing damage, and forwards
 * native calls to delegates or to blueprint events looked up by name.
 */
#include "Feature/Enemy/CharacterAIBase.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTree.h"
#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Data/DataTable.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/AnimInstanceAIBase.h"
#include "Feature/Enemy/BodyPartCutComponent.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/DeflectWindowComponent.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/Enemy/KnockbackResistanceComponent.h"
#include "Feature/Enemy/ShieldRotationLockComponent.h"
#include "Feature/Enemy/SoftLockAIComponent.h"
#include "Feature/Enemy/WidgetGuardPoint.h"
#include "Feature/Enemy/WidgetGuardPointComponent.h"
#include "Feature/EnemyAI/BehaviorTree/CommonBehaviorData.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyAI/Crowd/CharacterAgentComponent.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "Navigation/PathFollowingComponent.h"
#include "Perception/AIPerceptionComponent.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UnrealType.h"
#include <Component/SMStateMachineComponent.h>

DEFINE_LOG_CATEGORY_STATIC(LogCharacterAI, Log, All);

// Publishes the class's interfaces, properties and functions. The functions registered with Event
// are dispatched by name further down, so a name here has to match both the method and the string
// given to DispatchScriptEvent. Parameter names are listed in the order of the method's arguments.
// The four calls at the end of the block add the entries for hooks, guard, Qi drain and death.
IMPLEMENT_CLASS(ACharacterAIBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EPropertyFlags Assignable = CPF_BlueprintAssignable;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;

    Class.Interface<ILockableInterface>();
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
    Class.Interface<IBombInterface>();
    Class.Interface<ISoftLockInterface>();
    Class.Interface<ITokenInterface>();
    Class.Interface<ICommandInterface>();

    REFLECT_PROPERTY(Class, KnockbackResistanceComp, Component);
    REFLECT_PROPERTY(Class, DeflectWindowComp, Component);
    REFLECT_PROPERTY(Class, BodyPartCutComp, Component);
    REFLECT_PROPERTY(Class, SoftLockAIComponent, Component);
    REFLECT_PROPERTY(Class, AnimationChooserComponent, Component);
    REFLECT_PROPERTY(Class, LockSymbolComp, Component);
    REFLECT_PROPERTY(Class, ExecutableSymbolComp, Component);
    REFLECT_PROPERTY(Class, EyeDirectionComp, Component);
    REFLECT_PROPERTY(Class, DetectPlayerJumpOverHeadCollision, Component);
    REFLECT_PROPERTY(Class, CharacterAgentComp, Component);
    REFLECT_PROPERTY(Class, TargetRelevantActionMemoryComp, Component);
    REFLECT_PROPERTY(Class, DamageResolveMemoryComp, Component);
    REFLECT_PROPERTY(Class, WidgetLowHealthComp, Component);
    REFLECT_PROPERTY(Class, DeathBlowCollision, Component);
    REFLECT_PROPERTY(Class, ArrowInterpComp, Component);
    REFLECT_PROPERTY(Class, WidgetInteractComponent, Component);
    REFLECT_PROPERTY(Class, WidgetGuardPointComponent, Component);
    REFLECT_PROPERTY(Class, TokenComponent, Component);
    REFLECT_PROPERTY(Class, CommandComponent, Component);
    REFLECT_PROPERTY(Class, ShieldRotationLockComp, Component);
    REFLECT_PROPERTY(Class, DormancyComp, Component);
    REFLECT_PROPERTY(Class, LockSymbolSlotName, Edit);
    REFLECT_PROPERTY(Class, ExecutableSymbolSlotName, Edit);
    REFLECT_PROPERTY(Class, EyeDirectionSocketName, Edit);
    REFLECT_PROPERTY(Class, bDetectPlayerJumpOverHeadCollisionAttachBone, Edit);
    REFLECT_PROPERTY(Class, DetectPlayerJumpOverHeadCollisionAttachSocketName, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractable, Visible);
    REFLECT_PROPERTY(Class, WidgetGuardPointTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractTemplate, Edit);

    REFLECT_FUNCTION(Class, GetBurnAnimMontage, {}, Pure);
    REFLECT_FUNCTION(Class, AITakeHitPointDamage, {"Damage", "bHit"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, WeaponTypeLeftHanded, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeRightHanded, Edit);
    REFLECT_PROPERTY(Class, DroppedWeaponClass, Edit);
    REFLECT_PROPERTY(Class, DroppedWeaponLifeSpanTime, Edit);
    REFLECT_PROPERTY(Class, DroppedWeaponChance, Edit);
    REFLECT_PROPERTY(Class, PickableWeaponTags, Edit);
    REFLECT_PROPERTY(Class, PickedWeapon, Visible);
    REFLECT_PROPERTY(Class, OnWeaponLeftHandedChanged, Assignable);
    REFLECT_PROPERTY(Class, OnWeaponRightHandedChanged, Assignable);

    REFLECT_PROPERTY(Class, bOverrideAIMinionDataTable, Edit);
    REFLECT_PROPERTY(Class, AIMinionDataTable, Edit);
    REFLECT_PROPERTY(Class, CharacterAIBaseSettingID, Edit);
    REFLECT_PROPERTY(Class, CharacterSize, Edit);
    REFLECT_PROPERTY(Class, EnemyRank, Edit);
    REFLECT_PROPERTY(Class, BossNameID, Edit);
    REFLECT_PROPERTY(Class, VoiceLines, CPF_Edit);
    REFLECT_PROPERTY(Class, ConfigAIAnimMontages, Edit);
    REFLECT_PROPERTY(Class, StateMachineGraph, Edit);
    REFLECT_PROPERTY(Class, bOverrideAnimMontages, Edit);
    REFLECT_PROPERTY(Class, OverrideConfigAIAnimMontages, Edit);
    REFLECT_PROPERTY(Class, Behavior, Edit);
    REFLECT_PROPERTY(Class, CommonBehaviorData, Edit);
    REFLECT_PROPERTY(Class, CommonBehaviorSubtreeOverrideMap, Edit);
    REFLECT_PROPERTY(Class, AiModeContainer, Edit);
    REFLECT_PROPERTY(Class, bIsImmuneToQiDrain, Edit);
    REFLECT_PROPERTY(Class, QiDrainActionText, Edit);
    REFLECT_PROPERTY(Class, CustomQiDrainActivateChance, Edit);
    REFLECT_PROPERTY(Class, StateTypesCanPassFallProofWall, Edit);
    REFLECT_PROPERTY(Class, bIsEnableAgentCheck, Edit);
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, bOverrideDespawnFromFalling, Edit);
    REFLECT_PROPERTY(Class, bCheckDespawnFromFalling, Edit);
    REFLECT_PROPERTY(Class, DespawnFromFallingTime, Edit);
    REFLECT_PROPERTY(Class, ShieldDeflectMaxAngle, Edit);
    REFLECT_PROPERTY(Class, CorpseDespawnTime, Edit);
    REFLECT_PROPERTY(Class, HPKillHealing, Edit);
    REFLECT_PROPERTY(Class, AvoidBombPercentage, Edit);
    REFLECT_PROPERTY(Class, BlockingNormalAttackBurningDamage, Edit);
    REFLECT_PROPERTY(Class, BlockingHeavyAttackBurningDamage, Edit);
    REFLECT_PROPERTY(Class, QiDrainKnockbackLevelReboundVelocity, Edit);

    REFLECT_PROPERTY(Class, bIsGuardBreak, Visible);
    REFLECT_PROPERTY(Class, bIsOpenForQiDrain, Visible);
    REFLECT_PROPERTY(Class, bIsMainQiDrainTarget, Visible);
    REFLECT_PROPERTY(Class, bIsPerceptionActive, Visible);
    REFLECT_PROPERTY(Class, bIsIgnorePrepareFinishMove, Visible);
    REFLECT_PROPERTY(Class, bIsAlert, Visible);
    REFLECT_PROPERTY(Class, bIsSpecialMain, Visible);
    REFLECT_PROPERTY(Class, CurrentKnockbackLevel, Visible);
    REFLECT_PROPERTY(Class, CounterMeasureType, Visible);
    REFLECT_PROPERTY(Class, CountermeasureHurtPoint, Visible);
    REFLECT_PROPERTY(Class, ResetCountermeasureHurtPointTime, Visible);
    REFLECT_PROPERTY(Class, CharacterMovementType, Visible);
    REFLECT_PROPERTY(Class, PerceptionTargetActor, Visible);
    REFLECT_PROPERTY(Class, DetectedBombActor, Visible);
    REFLECT_PROPERTY(Class, AnimInstanceAI, Visible);
    REFLECT_PROPERTY(Class, PossessedAIController, Visible);
    REFLECT_PROPERTY(Class, GuardPoint, Visible);
    REFLECT_PROPERTY(Class, ShieldPoint, Visible);

    REFLECT_PROPERTY(Class, OnShieldPointChangeEvent, Assignable);
    REFLECT_PROPERTY(Class, OnShieldBlockEvent, Assignable);
    REFLECT_PROPERTY(Class, OnShieldBreakEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGuardPointChangeEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGuardRecoveryEvent, Assignable);
    REFLECT_PROPERTY(Class, OnBlockedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnTemporaryGuardDownUpdated, Assignable);
    REFLECT_PROPERTY(Class, OnGuardBreakEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGetQiDrainEvent, Assignable);
    REFLECT_PROPERTY(Class, OnNotifyCutsceneAttackEvent, Assignable);
    REFLECT_PROPERTY(Class, OnExecuteCommand, Assignable);
    REFLECT_PROPERTY(Class, OnCharacterMovementTypeChanged, Assignable);
    REFLECT_PROPERTY(Class, OnAIStateTypeChangedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnReboundObjectEvent, Assignable);
    REFLECT_PROPERTY(Class, OnReboundActorEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGetActorReboundedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGetParryEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGetDeflectEvent, Assignable);
    REFLECT_PROPERTY(Class, OnGetDeflectMontageOverrideEvent, Assignable);
    REFLECT_PROPERTY(Class, OnReceiveAttackDelegateEvent, Assignable);
    REFLECT_PROPERTY(Class, OnReceiveAttackByOpenForAttackDelegate, Assignable);
    REFLECT_PROPERTY(Class, bDirectControl, Visible);
    REFLECT_PROPERTY(Class, DirectControlInput, Visible);
    REFLECT_PROPERTY(Class, LocomotionInputScale, Visible);
    REFLECT_PROPERTY(Class, CurrentStateType, Visible);
    REFLECT_PROPERTY(Class, bCanNeverBlock, Visible);
    REFLECT_PROPERTY(Class, bCanNormallyBlock, Visible);

    REFLECT_FUNCTION(Class, OnEventWeaponLeftHandedChanged, {"NewWeaponType"}, Event);
    REFLECT_FUNCTION(Class, OnEventWeaponRightHandedChanged, {"NewWeaponType"}, Event);
    REFLECT_FUNCTION(Class, OnEventFreezingBegin, {}, Event);
    REFLECT_FUNCTION(Class, OnEventFreezingEnd, {}, Event);
    REFLECT_FUNCTION(Class, OnEventVoiceLineStarted, {"Tag"}, Event);
    REFLECT_FUNCTION(Class, OnPoiseActive, {}, Event);
    REFLECT_FUNCTION(Class, OnPoiseLost, {}, Event);
    REFLECT_FUNCTION(Class, OnEventShieldBreak, {}, Event);
    REFLECT_FUNCTION(Class, OnEventUpdateShieldGauge, {"ShieldGauge", "MaxShieldGauge"}, Event);
    REFLECT_FUNCTION(Class, OnEventUpdateTemporaryGuardDown, {"bIsActive"}, Event);
    REFLECT_FUNCTION(Class, OnOpenForQiDrain, {}, Event);
    REFLECT_FUNCTION(Class, OnEventQiDrainTriggered, {"bIsOpen", "bInstant"}, Event);
    REFLECT_FUNCTION(Class, OnEventQiDrainTaken, {"Duration"}, Event);
    REFLECT_FUNCTION(Class, OnEventToggleMainQiDrainTarget, {"bIsMainTarget"}, Event);
    REFLECT_FUNCTION(Class, OnEventQiDrainRelease, {}, Event);
    REFLECT_FUNCTION(Class, OnEventGetChainQiDrainQueUp, {"bEventEnd"}, Event);
    REFLECT_FUNCTION(Class, CanBlockCindervaneBuff, {}, Pure);

    // This entry is what lets BindPlayerRespawn attach the handler: it binds by function name, not
    // by pointer.
    REFLECT_FUNCTION(Class, OnPlayerRespawn, {}, Callable);
    REFLECT_FUNCTION(Class, OnPerceptionTargetUpdated, {"UpdatedActors"}, Callable);
    REFLECT_FUNCTION(
        Class, OnPlayerJumpOverHeadBegin,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
        Callable);
    REFLECT_FUNCTION(Class, OnPlayerJumpOverHeadEnd,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"}, Callable);
    REFLECT_FUNCTION(Class, ActiveGetQiDrain, {}, Callable);
    REFLECT_FUNCTION(Class, CutsceneDamage, {"DamageCalculation"}, Callable);
    REFLECT_FUNCTION(Class, OnCutsceneFinished, {}, Callable);
    REFLECT_FUNCTION(Class, HandleCutsceneStartedForQiDrainIndicator, {"CutsceneContext"}, Callable);
    REFLECT_FUNCTION(Class, HandleCutsceneFinishedForQiDrainIndicator, {}, Callable);
    REFLECT_FUNCTION(Class, PlayAnimMontageByCutscene, {"Montage", "Transform"}, Callable);
    REFLECT_FUNCTION(Class, ReceiveAttackDelegate, {"GamePlayTagReceiveAttackEvent"}, Callable);
    REFLECT_FUNCTION(Class, ReceiveAttackByOpenForAttackDelegate, {"GamePlayTagReceiveAttackEvent"},
                     Callable);
    REFLECT_FUNCTION(Class, OnUpdateDeadCountDown, {"DeltaSecond"}, Callable);
    REFLECT_FUNCTION(Class, TickDespawnFromFalling, {"DeltaSeconds"}, Callable);
    REFLECT_FUNCTION(Class, ResetPoise, {}, Callable);

    REFLECT_FUNCTION(Class, GetCurrentStateType, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentKnockbackLevel, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterMovementType, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterSize, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterAIBaseSettingID, {}, Pure);
    REFLECT_FUNCTION(Class, GetStaffWalkRange, {}, Pure);
    REFLECT_FUNCTION(Class, GetCountermeasureType, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefaultTransform, {}, Pure);
    REFLECT_FUNCTION(Class, GetAnimInstanceAI, {}, Pure);
    REFLECT_FUNCTION(Class, GetAISoftLockComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetDamageResolveMemoryComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetTargetRelevantActionMemoryComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetDetectedBombActor, {}, Pure);
    REFLECT_FUNCTION(Class, IsOutsideCombatRoom, {}, Pure);
    REFLECT_FUNCTION(Class, IsFreezing, {}, Pure);
    REFLECT_FUNCTION(Class, IsMissAllAttack, {}, Pure);
    REFLECT_FUNCTION(Class, HasAIModeTag, {"Tag"}, Pure);
    REFLECT_FUNCTION(Class, GetCommonBehaviorSubtreeOverrideMap, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnemyRank, {}, Pure);
    REFLECT_FUNCTION(Class, IsHoldingShield, {}, Pure);
    REFLECT_FUNCTION(Class, IsHoldingLargeShield, {}, Pure);
    REFLECT_FUNCTION(Class, IsHoldingSmallShield, {}, Pure);
    REFLECT_FUNCTION(Class, CanPickWeapon, {"Weapon"}, Pure);
    REFLECT_FUNCTION(Class, CanTakeQiDrain, {}, Pure);
    REFLECT_FUNCTION(Class, IsGuardUp, {}, Pure);

    REFLECT_FUNCTION(Class, SetCurrentKnockbackLevel, {"KnockbackLevel"}, Callable);
    REFLECT_FUNCTION(Class, SetCharacterMovementType, {"NewCharacterMovementType"}, Callable);
    REFLECT_FUNCTION(Class, SetCommonBehaviorSubtreeOverrideMap, {"NewMap"}, Callable);
    REFLECT_FUNCTION(Class, SetMissAllAttack, {"bMiss"}, Callable);
    REFLECT_FUNCTION(Class, SetWeaponLeftHandAndRightHand, {"LeftHanded", "RightHanded"}, Callable);
    REFLECT_FUNCTION(Class, ClearDetectedBombActor, {}, Callable);
    REFLECT_FUNCTION(Class, SetActivePerception, {"bIsActive", "bClearPerception"}, Callable);
    REFLECT_FUNCTION(Class, ResetTransformToDefault, {}, Callable);
    REFLECT_FUNCTION(Class, OnFreezeBegin, {}, Callable);
    REFLECT_FUNCTION(Class, OnFreezeEnd, {}, Callable);
    REFLECT_FUNCTION(Class, SetDirectControl, {"bEnabled", "Input"}, Callable);
    REFLECT_FUNCTION(Class, SetLocomotionInputScale, {"Scale"}, Callable);
    ACharacterAIBase::RegisterHookReflection(Class);
    ACharacterAIBase::RegisterGuardReflection(Class);
    ACharacterAIBase::RegisterQiDrainReflection(Class);
    ACharacterAIBase::RegisterDeathReflection(Class);
}

namespace
{
// A velocity this small in every component counts as standing still.
constexpr double StillTolerance = 1.0e-4;

// Sword, Bow, Bomb, Hammer or Spear: every type from Sword upwards but SmallShield.
bool IsThrowableType(EAIWeaponType Type)
{
    // Relies on the order of the enumerators: a type added between Sword and Max counts as
    // throwable unless it is excluded here.
    return Type >= EAIWeaponType::Sword && Type < EAIWeaponType::Max && Type != EAIWeaponType::SmallShield;
}

// The player character's respawn event, found by name: the player's class lives above the enemy.
FMulticastScriptDelegate* FindPlayerRespawnEvent(ACharacter* Player)
{
    if (!Player)
    {
        return nullptr;
    }
    // Gives null when the player's class has no multicast delegate property of that name. The
    // returned pointer leads into the player object itself, so it must not be kept longer than the
    // player lives.
    FMulticastDelegateProperty* Property = CastField<FMulticastDelegateProperty>(
        Player->GetClass()->FindPropertyByName(FName(TEXT("OnRespawnPlayer"))));
    return Property ? Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Player) : nullptr;
}

// Shared by binding and unbinding, and has to equal the reflected name of the handler.
const FName PlayerRespawnHandlerName(TEXT("OnPlayerRespawn"));
} // namespace

// ---- Construction ------------------------------------------------------------------------------

ACharacterAIBase::ACharacterAIBase() : ACharacterAIBase(FObjectInitializer::Get()) {}

ACharacterAIBase::ACharacterAIBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // These gauge values hold until OnInitialConfig finds a data row and replaces them; without a
    // row they remain in force.
    GuardPoint.Value = 100.0f;
    GuardPoint.MaxValue = 100.0f;
    GuardPointCooldown.MaxValue = 3.0f;
    GuardPointCooldownDefault.MaxValue = GuardPointCooldown.MaxValue;
    // One counter for each notify type, indexed by the enumerator's value. Sized here so that the
    // array can be indexed before BeginPlay, which sets the counters to zero again.
    NotifyCharacter.SetNumZeroed(static_cast<int32>(EAINotifyType::Max));

    // Both were created by the base class's constructor and serve as parents for the components
    // below.
    USkeletalMeshComponent* MeshComponent = GetMesh();
    USceneComponent* Root = GetRootComponent();
    KnockbackResistanceComp =
        CreateDefaultSubobject<UKnockbackResistanceComponent>(TEXT("KnockbackResistanceComp"));
    DeflectWindowComp = CreateDefaultSubobject<UDeflectWindowComponent>(TEXT("DeflectWindowComp"));
    BodyPartCutComp = CreateDefaultSubobject<UBodyPartCutComponent>(TEXT("BodyPartCutComp"));
    SoftLockAIComponent = CreateDefaultSubobject<USoftLockAIComponent>(TEXT("SoftLockAIComponent"));
    AnimationChooserComponent =
        CreateDefaultSubobject<UAIAnimationChooserComponent>(TEXT("AnimationChooserComponent"));
    LockSymbolComp = CreateDefaultSubobject<ULockSymbolComponent>(TEXT("LockSymbolComp"));
    // The socket names seen here are the defaults of the native class. OnConstruction attaches the
    // symbols and the eye arrow again with the names set on the blueprint or instance.
    LockSymbolComp->SetupAttachment(MeshComponent, LockSymbolSlotName);
    ExecutableSymbolComp = CreateDefaultSubobject<UExecutableSymbolComponent>(TEXT("ExecutableSymbolComp"));
    ExecutableSymbolComp->SetupAttachment(MeshComponent, ExecutableSymbolSlotName);
    EyeDirectionComp = CreateDefaultSubobject<UArrowComponent>(TEXT("EyeDirectionComp"));
    EyeDirectionComp->SetupAttachment(MeshComponent, EyeDirectionSocketName);
    DetectPlayerJumpOverHeadCollision =
        CreateDefaultSubobject<UCapsuleComponent>(TEXT("DetectPlayerJumpOverHeadCollision"));
    DetectPlayerJumpOverHeadCollision->SetupAttachment(Root);
    CharacterAgentComp = CreateDefaultSubobject<UCharacterAgentComponent>(TEXT("CharacterAgentComp"));
    TargetRelevantActionMemoryComp =
        CreateDefaultSubobject<UTargetRelevantActionMemoryComponent>(TEXT("TargetRelevantActionMemoryComp"));
    DamageResolveMemoryComp =
        CreateDefaultSubobject<UDamageResolveMemoryComponent>(TEXT("DamageResolveMemoryComponent"));
    WidgetLowHealthComp = CreateDefaultSubobject<UWidgetLowHealth>(TEXT("WidgetLowHealthComp"));
    WidgetLowHealthComp->SetupAttachment(Root);
    WidgetLowHealthComp->SetRelativeLocation(FVector(0.0, 0.0, 200.0));
    // The symbol meshes are content; a build without them keeps the components empty.
    for (const auto& [Component, Path] :
         {std::pair<UStaticMeshComponent*, const TCHAR*>{LockSymbolComp, LockSymbolMeshPath},
          std::pair<UStaticMeshComponent*, const TCHAR*>{ExecutableSymbolComp, ExecutableSymbolMeshPath}})
    {
        // Asking the registry first avoids a failed load when the mesh is not there.
        if (FAssetRegistry::Get().DoesAssetExist(FSoftObjectPath(Path)))
        {
            Component->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, Path));
        }
    }
    DeathBlowCollision = CreateDefaultSubobject<UCapsuleComponent>(TEXT("DeathBlowCapsuleCollision"));
    DeathBlowCollision->SetupAttachment(Root);
    ArrowInterpComp = CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowDeathBlowInterpComp"));
    ArrowInterpComp->SetupAttachment(Root);
    WidgetInteractComponent =
        CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("InteractWidgetComponent"));
    // Hangs on the lock symbol, so the interaction prompt follows the same socket on the mesh.
    WidgetInteractComponent->SetupAttachment(LockSymbolComp);
    WidgetGuardPointComponent =
        CreateDefaultSubobject<UWidgetGuardPointComponent>(TEXT("GuardPointWidgetComponent"));
    WidgetGuardPointComponent->SetupAttachment(Root);
    TokenComponent = CreateDefaultSubobject<UTokenComponent>(TEXT("TokenComponent"));
    CommandComponent = CreateDefaultSubobject<UCommandComponent>(TEXT("CommandComponent"));
    ShieldRotationLockComp =
        CreateDefaultSubobject<UShieldRotationLockComponent>(TEXT("ShieldRotationLockComp"));
    DormancyComp = CreateDefaultSubobject<UEnemyDormancyComponent>(TEXT("DormancyComp"));

    // Starting values for an enemy without a data row. OnInitialConfig overwrites some of them,
    // among them HPKillHealing and AvoidBombPercentage.
    CharacterSize = ECharacterSize::Normal;
    HPKillHealing = 50;
    bIsPerceptionActive = true;
    bIsSpecialMain = false;
    AvoidBombPercentage = 40;
    bIsEnableAgentCheck = true;
    bIsGuardBreak = false;
}

void ACharacterAIBase::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    if (USkeletalMeshComponent* MeshComponent = GetMesh())
    {
        // Edited properties are loaded by this time, unlike in the constructor, so the components
        // can move to their configured sockets. The rule keeps each component's relative offset
        // while only its parent socket changes.
        const FAttachmentTransformRules& Keep = FAttachmentTransformRules::KeepRelativeTransform;
        LockSymbolComp->AttachToComponent(MeshComponent, Keep, LockSymbolSlotName);
        ExecutableSymbolComp->AttachToComponent(MeshComponent, Keep, ExecutableSymbolSlotName);
        EyeDirectionComp->AttachToComponent(MeshComponent, Keep, EyeDirectionSocketName);
        if (bDetectPlayerJumpOverHeadCollisionAttachBone)
        {
            DetectPlayerJumpOverHeadCollision->AttachToComponent(
                MeshComponent, Keep, DetectPlayerJumpOverHeadCollisionAttachSocketName);
        }
    }
    // Tells the blueprint which weapon types are set, so that it can react during construction and
    // not just in play.
    FireWeaponEvents();
}

// ---- Configuration -----------------------------------------------------------------------------

const CharacterAIMinionDataTable* ACharacterAIBase::GetCharacterAIMinionDataRow() const
{
    // The enemy's own table is tried first. If the override is off, the table is missing or it has
    // no row of this ID, the lookup goes on to the shared character config, so an override table
    // needs to hold just the rows that differ.
    if (bOverrideAIMinionDataTable && AIMinionDataTable)
    {
        if (const CharacterAIMinionDataTable* Row =
                AIMinionDataTable->FindRow<CharacterAIMinionDataTable>(CharacterConfigID, FString(), false))
        {
            return Row;
        }
    }
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    return DataAsset ? DataAsset->GetDataRow<CharacterAIMinionDataTable>(
                           ConfigType, CharacterConfigID, TEXT("ACharacterAIBase::OnInitialConfig"))
                     : nullptr;
}

// Copies the enemy's data row over the class defaults. The agent check duration comes from the
// game config and is set even when there is no row. Gauges are rebuilt rather than adjusted, so
// this has to run before anything binds to them.
void ACharacterAIBase::OnInitialConfig_Implementation()
{
    Super::OnInitialConfig_Implementation();
    if (const UConfigGame* Config = UConfigGame::Get())
    {
        AgentCheckValidationDuration = Config->GetCharacterAICheckValidationDuration();
    }
    const CharacterAIMinionDataTable* Row = GetCharacterAIMinionDataRow();
    // With no row the method ends here, and every value copied below keeps its class default.
    if (!Row)
    {
        UE_LOG(LogCharacterAI, Verbose, TEXT("%s: no enemy row '%s'; class defaults kept"), *GetName(),
               *CharacterConfigID.ToString());
        return;
    }
    HitPoint.SetMaxValue(static_cast<float>(Row->BaseHitPoint));
    HitPoint.ResetValue(true);
    BaseStatusAttackDamage.Value = Row->BaseStatusAttackDamage;
    if (StatusEffectComponent)
    {
        StatusEffectComponent->InitializeStatusEffectProfiles(Row->StatusEffectCharacterData.Items);
    }
    // Runs the handler once for each type tag the character already carries.
    for (const FGameplayTag& Type : CharacterTypes.GetGameplayTagArray())
    {
        OnCharacterTypeAdded(Type);
    }
    TypeSlayerCooldown = Row->TypeSlayerCooldown;
    bLargeEnemy = Row->bLargeEnemy;
    PullDistance = Row->PullDistance;
    PullDuration = Row->PullDuration;
    PullDistanceCurve = Row->PullDistanceCurve;

    // Which of the two base values applies depends on the weapon types at the moment of
    // configuration; a SmallShield in either hand selects the small one.
    ShieldPoint.MaxValue = static_cast<float>(IsHoldingSmallShield() ? Row->BaseSmallShieldPointValue
                                                                     : Row->BaseShieldPointValue);
    IgniteActionGuardDamageMultiplier = Row->IgniteActionGuardDamageMultiplier;
    CindervaneGuardDamageMultiplier = Row->CindervaneGuardDamageMultiplier;
    bOverrideGuardBreakDamageMultiplier = Row->bOverrideGuardBreakDamageMultiplier;
    GuardBreakDamageMultiplier = Row->GuardBreakDamageMultiplier;
    CorpseDespawnTime = Row->CorpseDespawnTime;
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    // Three sources in order: the row if it overrides the window, else the shared data asset, else
    // zero. A row value of 5 with the override off is therefore ignored in favour of the asset's.
    QiDrainWindowAfterDeadTime = Row->bOverrideQiDrainWindowAfterDeadTime ? Row->QiDrainWindowAfterDeadTime
                                 : DataAsset ? DataAsset->QiDrainWindowAfterDeadTime
                                             : 0.0f;
    ExpDropAmount = Row->ExpDropAmount;
    HPKillHealing = Row->HPKillHealing;
    AvoidBombPercentage = Row->AvoidBombPercentage;
    GuardPointReductionTime = Row->GuardPointReductionTime;
    StaffWalkRange = Row->StaffWalkRange;
    AttackRange = Row->AttackRange;
    CriticalAttackRange = Row->CriticalAttackRange;
    MaxIdleTime = Row->MaxIdleTime;

    // The gauges are replaced whole: whatever listened to the old ones listens no more.
    GuardPointRegenerateDelay = FloatVariable();
    GuardPointRegenerateDelay.MaxValue = Row->GuardPointRegenerateDuration;
    GuardPointRegenerateInterval = Row->GuardPointRegenerateInterval;
    TemporaryGuardDownStateMap = Row->TemporaryGuardDownStateMap;
    GuardPoint = FloatVariable();
    // Value and maximum come from the same number, so the enemy starts with a full guard.
    GuardPoint.Value = Row->GuardPoint;
    GuardPoint.MaxValue = Row->GuardPoint;
    HurtGuardDownDuration = Row->HurtGuardDownDuration;
    BlockingNormalAttackBurningDamage = Row->BlockingNormalAttackBurningDamage;
    BlockingHeavyAttackBurningDamage = Row->BlockingHeavyAttackBurningDamage;
    bCanNormallyBlock = Row->bCanNormallyBlock;
    bCanNeverBlock = Row->bCanNeverBlock;
    bCanBlockCindervaneBuff = Row->bCanBlockCindervaneBuff;
    QiDrainKnockbackLevelReboundVelocity = Row->QiDrainKnockbackLevelReboundVelocity;
    QiDrainPoint = Row->QiDrainPoint;
    bEnableGetQiDrain = Row->bEnableGetQiDrain;
    bHasGuardBreakCountLimit = Row->bHasGuardBreakCountLimit;
    GuardBreakCountLimit = Row->GuardBreakCountLimit;
    bHasQiDrainCountLimit = Row->bHasGuardBreakCountLimit;
    QiDrainCountLimit = Row->GuardBreakCountLimit;
    QiDrainActivateChance = Row->QiDrainActivateChance;
    // The setting is kept whole because ResetCharacter refills CurrentPoise from its MaxPoise. The
    // damage multiplier is also copied into a member of its own.
    PoiseSetting = Row->PoiseSetting;
    PoiseDamageTakenMultiplier = Row->PoiseSetting.PoiseDamageTakenMultiplier;
    bPoiseActiveShown = false;
    GuardPointCooldownDefault = FloatVariable();
    GuardPointCooldownDefault.MaxValue = Row->GuardPointCoolDown;
    // The working cooldown is a copy, so changes to it leave the configured default intact.
    GuardPointCooldown = GuardPointCooldownDefault;

    // An enemy that overrides the falling rule keeps both of its own values; the row supplies
    // either both or neither.
    if (!bOverrideDespawnFromFalling)
    {
        bCheckDespawnFromFalling = Row->bCheckDespawnFromFalling;
        DespawnFromFallingTime = Row->DespawnFromFallingTime;
    }
    CounterMeasureConditions = Row->CounterMeasureConditions;
    DroppedWeaponChance = Row->DroppedWeaponChance;
    DroppedWeaponLifeSpanTime = Row->DroppedWeaponLifeSpanTime;
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void ACharacterAIBase::BeginPlay()
{
    LoadStateMachineGraph();
    Super::BeginPlay();
    BindCutsceneHandlers();
    // An enemy placed without a spawner rolls its Qi drain chance here. HandleBeginPool makes the
    // roll for each pooled life.
    if (!bSpawnedBySpawner)
    {
        RandomizeQiDrainActivation();
    }
    // Clears the counter of each notify type, so no notify counts as active when play begins.
    NotifyCharacter.Init(0, static_cast<int32>(EAINotifyType::Max));
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    BindTargetedByEnemiesComponent(Player);
    RefreshTargetedByEnemies();
    // Null when the mesh is missing or runs an animation instance of another class, so users of
    // GetAnimInstanceAI have to check it.
    AnimInstanceAI = Cast<UAnimInstanceAIBase>(GetMesh() ? GetMesh()->GetAnimInstance() : nullptr);
    if (DetectPlayerJumpOverHeadCollision)
    {
        // The unique form of binding keeps a second call from registering the handler twice.
        DetectPlayerJumpOverHeadCollision->OnComponentBeginOverlap.AddUniqueDynamic(
            this, &ACharacterAIBase::OnPlayerJumpOverHeadBegin);
        DetectPlayerJumpOverHeadCollision->OnComponentEndOverlap.AddUniqueDynamic(
            this, &ACharacterAIBase::OnPlayerJumpOverHeadEnd);
    }
    SetupGuardPointWidget();
    if (WidgetLowHealthComp)
    {
        // A guard break re-evaluates the low-health icon without a change of hit points.
        OnGuardBreakEvent.AddUniqueDynamic(WidgetLowHealthComp, &UWidgetLowHealth::OnGuardBreak);
    }
    if (const USceneComponent* Root = GetRootComponent())
    {
        // The place to which ResetTransformToDefault returns the enemy. HandleBeginPool records it
        // again for each pooled life.
        DefaultTransform = Root->GetComponentTransform();
    }
    if (ShieldRotationLockComp)
    {
        ShieldRotationLockComp->StartShieldRotationLock();
    }
    if (GetWorld() && WidgetInteractComponent)
    {
        // The widget is prepared before the drain event is bound, because ActiveGetQiDrain may
        // hide it as soon as that event fires. EndPlay removes the binding.
        WidgetInteractComponent->InitWidget();
        WidgetInteractComponent->bDrawAtDesiredSize = true;
        OnGetQiDrainEvent.AddUniqueDynamic(this, &ACharacterAIBase::ActiveGetQiDrain);
    }
}

void ACharacterAIBase::SetupGuardPointWidget()
{
    // The comparison relies on the order of the ranks: Elite and every rank above it get no guard
    // bar from here.
    if (!WidgetGuardPointComponent || EnemyRank >= EEnemyRank::Elite)
    {
        return;
    }
    // The class has to be set first, since the bar fetched on the next line is an instance of it.
    WidgetGuardPointComponent->SetWidgetClass(WidgetGuardPointTemplate);
    if (UWidgetGuardPoint* Bar = Cast<UWidgetGuardPoint>(WidgetGuardPointComponent->GetUserWidgetObject()))
    {
        Bar->InitializeGuardPointWidget(this, false);
    }
    // The game instance's settings object: reading the slot here made a new settings object for
    // every enemy spawned, which nothing freed (each arena restart kept a few more).
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    const UGameSettings* Settings = GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr;
    // Without a game instance or settings object the bar is shown; it is hidden only when the
    // settings exist and turn it off. The second argument passes the visibility on to child
    // components.
    WidgetGuardPointComponent->SetVisibility(!Settings || Settings->GetGameplaySettings().bDisplayGuardBar,
                                             true);
}

// Releases what play has bound: the respawn handler on the player, the cutscene handlers and the
// low-health widget. Those objects can outlive this enemy, so their events must not keep pointing
// at it.
void ACharacterAIBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ClearQiDrainMarksAndHidePrompt();
    UnbindPlayerRespawn();
    if (WidgetInteractComponent)
    {
        OnGetQiDrainEvent.RemoveDynamic(this, &ACharacterAIBase::ActiveGetQiDrain);
    }
    UnbindCutsceneHandlers();
    if (WidgetLowHealthComp)
    {
        OnGuardBreakEvent.RemoveDynamic(WidgetLowHealthComp, &UWidgetLowHealth::OnGuardBreak);
    }
    Super::EndPlay(EndPlayReason);
    // Unregistering comes before the component is exchanged for null, the same order as in
    // HandleEndPool.
    UnregisterFromTargetedByEnemies();
    BindTargetedByEnemiesComponent(nullptr);
}

void ACharacterAIBase::PossessedBy(AController* NewController)
{
    Super::PossessedBy(NewController);
    AControllerAIBase* AIController = Cast<AControllerAIBase>(NewController);
    // A controller of another class still possesses the pawn through the base class, but its
    // perception is not listened to.
    if (!AIController)
    {
        return;
    }
    PossessedAIController = AIController;
    AIController->OnAIPerceptionTargetUpdated.AddUniqueDynamic(this,
                                                               &ACharacterAIBase::OnPerceptionTargetUpdated);
}

void ACharacterAIBase::UnPossessed()
{
    Super::UnPossessed();
    // Uses the controller remembered in PossessedBy, because the pawn's own controller reference
    // is cleared by the base call above.
    if (AControllerAIBase* AIController = PossessedAIController.Get())
    {
        AIController->OnAIPerceptionTargetUpdated.RemoveDynamic(this,
                                                                &ACharacterAIBase::OnPerceptionTargetUpdated);
    }
    PossessedAIController.Reset();
}

void ACharacterAIBase::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    // The view starts at the arrow on the eye socket, so it follows the animated mesh instead of
    // the capsule. Without the arrow the base class's viewpoint is used.
    if (!EyeDirectionComp)
    {
        Super::GetActorEyesViewPoint(OutLocation, OutRotation);
        return;
    }
    OutLocation = EyeDirectionComp->GetComponentLocation();
    OutRotation = EyeDirectionComp->GetComponentRotation();
}

// Starts a new life for a pooled enemy, after the base class has done its part. It repeats those
// steps of BeginPlay that depend on the life or the place: default transform, rotation lock,
// player bindings and the Qi drain roll. Anything a life can change and BeginPlay sets up once has
// to be restored here or in ResetCharacter.
void ACharacterAIBase::HandleBeginPool()
{
    // The character's pool begin resets both root-motion factors, binds the montage-start handler
    // and broadcasts OnPoolBeginEventDelegate.
    Super::HandleBeginPool();
    if (UEnemyVoiceDirectorSubsystem* Voices = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        // The voice director drops what it holds about this actor, which is about to act as a
        // different enemy.
        Voices->ForgetSpeaker(this);
    }
    SetCrowdSeatState(false, false, false);
    bPoiseActiveShown = false;
    // Direct control, its input and the locomotion scale go back to neutral, so the animation
    // instance derives movement from velocity again.
    bDirectControl = false;
    DirectControlInput = FVector2D::ZeroVector;
    LocomotionInputScale = 1.0f;
    FireWeaponEvents();
    if (CharacterAgentComp)
    {
        CharacterAgentComp->Reset();
    }
    if (FSMComponent)
    {
        // Counterpart of the Stop in HandleEndPool; a pooled enemy would otherwise return with a
        // stopped state machine.
        FSMComponent->Restart();
    }
    if (const USceneComponent* Root = GetRootComponent())
    {
        // Read after the pool has placed the actor, so returning home leads to this life's spawn
        // point and not the previous one.
        DefaultTransform = Root->GetComponentTransform();
    }
    if (ShieldRotationLockComp)
    {
        ShieldRotationLockComp->StartShieldRotationLock();
    }
    if (ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0))
    {
        // Without a player character neither binding is made.
        BindPlayerRespawn();
        BindTargetedByEnemiesComponent(Player);
    }
    ResetGuardPointWidgetIfAny();
    if (WidgetInteractComponent)
    {
        WidgetInteractComponent->Reset();
    }
    RandomizeQiDrainActivation();
}

// Takes the enemy out of play in roughly the reverse order: it leaves the player's records, hides
// its prompt, stops its state machine, gives up tokens and commands, and stops its montages. The
// base class comes last because it resets the character, and the steps before it still need the
// state of the ending life.
void ACharacterAIBase::HandleEndPool()
{
    UnregisterFromTargetedByEnemies();
    BindTargetedByEnemiesComponent(nullptr);
    if (WidgetInteractComponent)
    {
        WidgetInteractComponent->Reset();
    }
    ClearQiDrainMarksAndHidePrompt();
    UnbindPlayerRespawn();
    if (FSMComponent)
    {
        // Stopped before tokens and commands are cleared, so that no running state can ask for new
        // ones.
        FSMComponent->Stop();
    }
    if (TokenComponent)
    {
        // A pending request is cancelled first, then a held token is given back, so a cleared
        // enemy does not receive another one.
        TokenComponent->CancelTokenRequest();
        TokenComponent->ReleaseHeldToken(false);
    }
    if (CommandComponent)
    {
        CommandComponent->ClearCommands();
    }
    if (UAnimInstance* AnimInstance = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
    {
        // A blend time of zero ends montages at once, so no pose is left blending into the next
        // life.
        AnimInstance->Montage_Stop(0.0f);
    }
    // The character's pool end resets the character, gives the mesh back its constructed
    // transform and broadcasts OnPoolEndEventDelegate.
    Super::HandleEndPool();
}

// Clears the state of one life so that the next starts fresh: gauges, counters, target, combat
// room, guard break, Qi drain, poise and death marks. HandleEndPool reaches it through the base
// class. A new per-life member needs a line here, or its value carries over into the next enemy
// drawn from the pool.
void ACharacterAIBase::ResetCharacter()
{
    Super::ResetCharacter();
    OncePerCombatTags.Reset();
    bFullDefend = false;
    GuardPoint.ResetValue(true);
    ShieldPoint.ResetValue(true);
    CurrentDeadTime = 0.0f;
    CurrentKnockbackLevel = EKnockbackLevel::None;
    GuardPointCooldown.SetValue(0.0f);
    // Dropping the target ends the link to the last fight before the room is left.
    SetAttackingTarget(nullptr);
    bIsAlert = false;
    LeaveCombatRoom();
    // Written directly rather than through SetCharacterMovementType, so listeners of the change
    // event are not told.
    CharacterMovementType = ECharacterMovementType::Stand;
    ResetGuardPointWidgetIfAny();
    bIsGuardBreak = false;
    if (BodyPartCutComp)
    {
        // Brings hidden bones and dropped weapons back, and destroys the physics boxes that
        // carried them.
        BodyPartCutComp->ResetBodyParts();
    }
    bIsOpenForQiDrain = false;
    bIsMainQiDrainTarget = false;
    bBeingQiDrained = false;
    GuardPointRegenerateDelay.SetValue(0.0f);
    bGuardRecoveryPaused = false;
    // The two death marks are cleared together, so that the next death is handled in full again.
    bDeathHandled = false;
    bDeadBodyApplied = false;
    FightAreaCount = 0;
    bFightAreaKnown = false;
    GuardBreakCount = 0;
    QiDrainCount = 0;
    bPoiseDisabled = false;
    bPoiseBroken = false;
    // Poise starts full, with nothing left to recover, and is neither disabled nor broken.
    CurrentPoise = PoiseSetting.MaxPoise;
    PoiseRecoveryRemaining = 0.0f;
    if (WidgetInteractComponent)
    {
        WidgetInteractComponent->Reset();
    }
    ExpMultiplier = 1.0f;
    bAllowNotifyCutscenes = true;
    bGivesExp = true;
    // Allows the experience for this enemy to be given again in its next life.
    bExpGiven = false;
    if (DeathBlowCollision)
    {
        DeathBlowCollision->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }
    bMissAllAttack = false;
    bGuardUp = false;
    // Drops all listeners, since those bound during the last life expect the end of a drain that
    // is already over.
    OnQiDrainEnded.Clear();
    bQiDrainActivatable = false;
    // Comes after the drain marks are cleared, so that the indicator is worked out from the reset
    // state.
    RefreshQiDrainIndicator();
}

void ACharacterAIBase::Tick(float DeltaSeconds)
{
    // The base class ticks first. The falling check comes last, because it may deal lethal damage
    // and the steps before it should see the enemy as it was.
    Super::Tick(DeltaSeconds);
    OnUpdateDeadCountDown(DeltaSeconds);
    TickGuardAndPoise(DeltaSeconds);
    TickAgentCheck(DeltaSeconds);
    TickDespawnFromFalling(DeltaSeconds);
}

void ACharacterAIBase::TickAgentCheck(float DeltaSeconds)
{
    // While any of these conditions holds, the timer is neither advanced nor cleared, so time
    // gathered before a pause still counts afterwards. A DisableCharacterAgent notify is one way
    // to pause the check during an animation.
    if (!bIsEnableAgentCheck || !CharacterAgentComp || !CharacterAgentComp->IsActive() || IsDead() ||
        !AttackingTargetActor.IsValid() || !CharacterAgentComp->WasTriggered() ||
        IsNotifyCharacterActive(static_cast<int32>(EAINotifyType::DisableCharacterAgent)))
    {
        return;
    }
    // This is the component's own test of the agent, not the global pointer check. One valid tick
    // clears the timer, so only an uninterrupted invalid stretch leads to a teleport.
    if (CharacterAgentComp->IsValid())
    {
        AgentCheckTimer = 0.0f;
        return;
    }
    AgentCheckTimer += DeltaSeconds;
    // The comparison is strict. With a duration of 2 and steps of 0.5 the timer reaches 2 on the
    // fourth tick without effect, and the fifth tick, at 2.5, moves the enemy to the agent's valid
    // location. Its facing is kept.
    if (AgentCheckTimer > AgentCheckValidationDuration)
    {
        AgentCheckTimer = 0.0f;
        TeleportTo(CharacterAgentComp->GetValidAgentLocation(), GetActorRotation());
    }
}

// Kills an enemy that has been falling for too long, for instance one that has left the level. It
// does so through an ordinary hit, so the normal death handling follows.
void ACharacterAIBase::TickDespawnFromFalling(float DeltaSeconds)
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    if (!bCheckDespawnFromFalling || !Movement)
    {
        return;
    }
    if (!Movement->IsFalling())
    {
        // Touching ground starts the count again, so several short falls do not add up.
        FallingTime = 0.0f;
        return;
    }
    // The tick that crosses the limit only adds time; the damage waits for the next one. With a
    // limit of 3 and steps of 1 the time goes 1, 2, 3, 4, and the fifth tick strikes.
    if (FallingTime <= DespawnFromFallingTime)
    {
        FallingTime += DeltaSeconds;
        return;
    }
    // A dead enemy has had its lethal hit: the repeats would bring a second death.
    if (IsDead() || !GetWorld() || !UGameplayStatics::GetPlayerCharacter(this, 0))
    {
        return;
    }
    DamageProperty Damage;
    Damage.HitTags.AddTag(TAG_Developer_Attack_Cmd);
    // An unblockable attack that the target cannot deflect, so guard does not hold off the
    // despawn.
    Damage.AttackType = EAttackType::Unblock;
    Damage.AttackDamage = FallDespawnDamage;
    Damage.bCanTakeDeflectByTarget = false;
    // Built only once the damage is filled in, as the result is constructed from it.
    DamageResult Result(this, Damage);
    GetHit(FHitResult(), Damage, Result);
}

// ---- Damage hooks ------------------------------------------------------------------------------

void ACharacterAIBase::OnDamageCalculate(DamageProperty& OutDamage, AActor* Target,
                                         const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    Super::OnDamageCalculate(OutDamage, Target, HitResult, Calculation);
    // Chooses what guard damage this enemy takes when its attack is deflected. PureDamage passes
    // the number on. Percentage multiplies it by this enemy's maximum guard, so it is a fraction:
    // 0.25 of 200 gives 50. Other modes write -1, which replaces any value left in the structure.
    switch (Calculation.OverrideGetDeflectedGuardDamageMode)
    {
    case EOverrideGetDeflectedGuardDamageMode::PureDamage:
        OutDamage.OverrideGetDeflectedGuardDamage = Calculation.OverrideGetDeflectedGuardDamage;
        break;
    case EOverrideGetDeflectedGuardDamageMode::Percentage:
        OutDamage.OverrideGetDeflectedGuardDamage =
            GuardPoint.MaxValue * Calculation.OverrideGetDeflectedGuardDamagePercentage;
        break;
    default:
        OutDamage.OverrideGetDeflectedGuardDamage = -1.0f;
        break;
    }
}

void ACharacterAIBase::OnDamageResult(const DamageResult& Result)
{
    Super::OnDamageResult(Result);
    // A parried or deflected projectile raises neither event, since the enemy itself was not in
    // contact.
    if (Result.bIsProjectileAttack)
    {
        return;
    }
    // A parry is announced without further conditions. A deflection needs either bGetDeflectAlways
    // or the TAG_AI_GetDeflect tag on the hit, so ordinary deflected attacks pass silently.
    if (Result.Resolve == EDamageResolve::Parried)
    {
        OnGetParryEvent.Broadcast();
    }
    else if (Result.Resolve == EDamageResolve::Deflected &&
             (bGetDeflectAlways || Result.HitTags.HasTag(TAG_AI_GetDeflect)))
    {
        OnGetDeflectEvent.Broadcast();
    }
}

void ACharacterAIBase::OnEventReceiveDamage_Implementation(const DamageProperty& InDamageProperty,
                                                           const DamageResult& InDamageResult,
                                                           DamageProperty& OutDamageProperty,
                                                           DamageResult& OutDamageResult)
{
    if (DormancyComp)
    {
        // Damage is passed to the dormancy component with a null command, before anything else is
        // decided.
        DormancyComp->HandleCommand(nullptr);
    }
    // The outputs are complete copies from the start, so the early return below hands the damage
    // on unchanged.
    OutDamageProperty = InDamageProperty;
    OutDamageResult = InDamageResult;
    const auto* Window = GetActiveNotifyState<UNotifyStateOpenForAttacked>();
    // Only a hit whose tags match the open window is redirected. Its hurt reaction is then
    // replaced by the one named in the window's tag, aimed at the enemy.
    if (!Window || !Window->MatchesHitTags(OutDamageProperty.HitTags))
    {
        return;
    }
    SpecialMontageDamageData& Special = OutDamageProperty.SpecialMontageDamageData;
    Special.Target = ESpecialMontageTarget::Enemy;
    Special.bOverrideHurt = true;
    Special.Hurt.Tag = Window->GamePlayTagReceiveAttackEvent;
}

ECharacterDefendFlag ACharacterAIBase::GetDefendState(const FGameplayTagContainer& HitTags) const
{
    const ECharacterDefendFlag Base = Super::GetDefendState(HitTags);
    if (!HasPoise())
    {
        return Base;
    }
    // The flags are compared as numbers, so their declaration order ranks them. Poise can raise
    // the defence but never lower it: the base result wins when it is equal or higher.
    return static_cast<uint8>(PoiseSetting.PoiseDefendFlag) > static_cast<uint8>(Base)
               ? PoiseSetting.PoiseDefendFlag
               : Base;
}

float ACharacterAIBase::GetHitPointDefendPercentage(const FGameplayTagContainer& HitTags) const
{
    // Full defence takes the whole percentage regardless of hit tags; ResetCharacter turns it off
    // again.
    return bFullDefend ? 100.0f : Super::GetHitPointDefendPercentage(HitTags);
}

float ACharacterAIBase::GetGuardPointDefendPercentage(const FGameplayTagContainer& HitTags) const
{
    return bFullDefend ? 100.0f : Super::GetGuardPointDefendPercentage(HitTags);
}

void ACharacterAIBase::OnHitDestructibleObject(const FHitResult& HitResult, AActor* DestructibleObject,
                                               const DamageCalculation& HitDamageCalculation)
{
    (void)DestructibleObject;
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Hitting a destructible object hurts the enemy only while the player's matching passive skill
    // is active.
    if (!Skills || !Skills->IsPassiveSkillTagNameActive(FName(DestructibleImpactPassive)))
    {
        return;
    }
    // The damage is credited to the enemy's current target if it has one, otherwise to the enemy
    // itself.
    AActor* Owner = GetAttackingTarget() ? GetAttackingTarget() : this;
    DamageCalculationContexts Context;
    // The passive's configured impact damage; 1 until the skill manager offers its value.
    Context.BaseAttackDamage = 1.0f;
    DamageProperty Damage;
    HitDamageCalculation.MakeDamageProperty(Damage, Owner, Context);
    DamageResult Result(this, Damage);
    // The outcome is fixed as a hit and passed directly to OnReceiveDamage, so GetHit is not
    // called. The second result object is needed because that call takes its input and output
    // separately.
    Result.Resolve = EDamageResolve::Hit;
    DamageResult Out = Result;
    OnReceiveDamage(HitResult, Damage, Result, Out);
}

// ---- Queries -----------------------------------------------------------------------------------

UAnimInstanceAIBase* ACharacterAIBase::GetAnimInstanceAI() const
{
    return AnimInstanceAI.Get();
}

bool ACharacterAIBase::HasAIModeTag(FGameplayTag Tag) const
{
    return Tag.IsValid() && AiModeContainer.HasTag(Tag);
}

UBehaviorTree* ACharacterAIBase::GetCommonBehaviorSubtree(FGameplayTag Tag) const
{
    // An override entry wins even when its tree is null, which lets an enemy switch off a shared
    // subtree. Without an entry, the common data chooses by tag and the weapons in both hands.
    if (UBehaviorTree* const* Override = CommonBehaviorSubtreeOverrideMap.Find(Tag))
    {
        return *Override;
    }
    return CommonBehaviorData
               ? CommonBehaviorData->GetSubtree(Tag, WeaponTypeLeftHanded, WeaponTypeRightHanded)
               : nullptr;
}

void ACharacterAIBase::GetWeaponTypes(EAIWeaponType& OutLeft, EAIWeaponType& OutRight) const
{
    OutLeft = WeaponTypeLeftHanded;
    OutRight = WeaponTypeRightHanded;
}

bool ACharacterAIBase::HasThrowWeapon() const
{
    // Only the left hand is checked; a throwable type in the right hand does not count.
    return IsThrowableType(WeaponTypeLeftHanded);
}

bool ACharacterAIBase::IsHoldingShield() const
{
    return IsShieldType(WeaponTypeLeftHanded) || IsShieldType(WeaponTypeRightHanded);
}

bool ACharacterAIBase::IsHoldingLargeShield() const
{
    return WeaponTypeLeftHanded == EAIWeaponType::Shield || WeaponTypeRightHanded == EAIWeaponType::Shield;
}

bool ACharacterAIBase::IsHoldingSmallShield() const
{
    return WeaponTypeLeftHanded == EAIWeaponType::SmallShield ||
           WeaponTypeRightHanded == EAIWeaponType::SmallShield;
}

bool ACharacterAIBase::CanPickWeapon(APickableWeapon* Weapon) const
{
    // A weapon that is already taken or disabled is refused before its tag is looked at, and so is
    // a null one.
    if (!IsValid(Weapon) || Weapon->IsPicked() || Weapon->IsDisabled())
    {
        return false;
    }
    // A listed kind admits its sub-kinds: the weapon's tag or one of its parents is listed.
    return Weapon->WeaponTag.MatchesAny(PickableWeaponTags);
}

FVector ACharacterAIBase::GetCharacterMovementVelocity() const
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    if (!Movement)
    {
        return FVector::ZeroVector;
    }
    // Real movement comes first here, unlike in the animation instance, which prefers the
    // requested velocity. If the enemy stands still while following a path, the path direction at
    // full speed tells where it is about to go.
    if (!Movement->Velocity.IsNearlyZero(StillTolerance))
    {
        return Movement->Velocity;
    }
    const AAIController* Controller = Cast<AAIController>(GetController());
    const UPathFollowingComponent* PathFollowing =
        Controller ? Controller->GetPathFollowingComponent() : nullptr;
    if (PathFollowing && PathFollowing->GetStatus() == EPathFollowingStatus::Moving)
    {
        return PathFollowing->GetCurrentDirection() * Movement->GetMaxSpeed();
    }
    // Still nearly zero at this point, so callers should expect a vector without a usable
    // direction.
    return Movement->Velocity;
}

float ACharacterAIBase::GetMaxSpeed() const
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    return Movement ? Movement->GetMaxSpeed() : 0.0f;
}

bool ACharacterAIBase::CanPlayExternalMontage() const
{
    const UFSMStateMachineBase* Machine = GetStateMachineBase();
    const auto* State = Machine ? Cast<UFSMAIStateNodeBase>(Machine->GetActiveStateNode()) : nullptr;
    // With no state machine, or an active state of another class, nothing objects and the montage
    // may play. The command's default object is enough for the question.
    return !State || State->CanAcceptCommand(GetDefault<UCommandPlayExternalMontage>());
}

USoundSubtitleSetAsset* ACharacterAIBase::FindVoiceLine(const FGameplayTag& Tag) const
{
    USoundSubtitleSetAsset* const* Line = VoiceLines.Find(Tag);
    return Line ? *Line : nullptr;
}

void ACharacterAIBase::NotifyVoiceLineStarted(FGameplayTag Tag)
{
    OnEventVoiceLineStarted(Tag);
}

// ---- Setters -----------------------------------------------------------------------------------

void ACharacterAIBase::SetCharacterMovementType(ECharacterMovementType NewCharacterMovementType)
{
    // The broadcast goes out before the member changes, so a handler that calls
    // GetCharacterMovementType still reads the old type and finds the new one in its argument.
    // Setting the same type again is silent.
    if (NewCharacterMovementType != CharacterMovementType && OnCharacterMovementTypeChanged.IsBound())
    {
        OnCharacterMovementTypeChanged.Broadcast(NewCharacterMovementType);
    }
    CharacterMovementType = NewCharacterMovementType;
}

void ACharacterAIBase::SetWeaponLeftHandAndRightHand(EAIWeaponType LeftHanded, EAIWeaponType RightHanded)
{
    // Both hands are stored before anyone is told, so a handler for one hand already sees the new
    // type of the other. The events go out even when a type has not changed.
    WeaponTypeLeftHanded = LeftHanded;
    WeaponTypeRightHanded = RightHanded;
    OnEventWeaponLeftHandedChanged(LeftHanded);
    OnEventWeaponRightHandedChanged(RightHanded);
    OnWeaponLeftHandedChanged.Broadcast(LeftHanded);
    OnWeaponRightHandedChanged.Broadcast(RightHanded);
}

void ACharacterAIBase::FireWeaponEvents()
{
    // Repeats the current types to the blueprint events alone; the two delegates are not
    // broadcast.
    OnEventWeaponLeftHandedChanged(WeaponTypeLeftHanded);
    OnEventWeaponRightHandedChanged(WeaponTypeRightHanded);
}

void ACharacterAIBase::SetActivePerception(bool bIsActive, bool bClearPerception)
{
    // Forgetting is independent of the new state, so perception can be cleared while it stays
    // active. It needs a possessing AI controller, whereas the flag is stored in any case.
    if (bClearPerception)
    {
        if (AAIController* Controller = PossessedAIController.Get())
        {
            if (UAIPerceptionComponent* Perception =
                    Controller->FindComponentByClass<UAIPerceptionComponent>())
            {
                Perception->ForgetAll();
            }
        }
    }
    bIsPerceptionActive = bIsActive;
}

bool ACharacterAIBase::ResetTransformToDefault()
{
    // Returns false if the teleport is refused, for example because the enemy does not fit at its
    // default place.
    return TeleportTo(DefaultTransform.GetLocation(), DefaultTransform.Rotator());
}

void ACharacterAIBase::OnFreezeBegin()
{
    bFreezing = true;
    OnEventFreezingBegin();
}

void ACharacterAIBase::OnFreezeEnd()
{
    bFreezing = false;
    OnEventFreezingEnd();
}

void ACharacterAIBase::SetCrowdSeatState(bool Seated, bool InPosition, bool AtCombatSpot)
{
    bCrowdSeated = Seated;
    bCrowdNearSeat = InPosition;
    bCrowdSeatFlag = AtCombatSpot;
}

void ACharacterAIBase::SetDirectControl(bool bEnabled, const FVector2D& Input)
{
    // The input is stored even when control is switched off, but the animation instance reads it
    // only while the flag is set.
    bDirectControl = bEnabled;
    DirectControlInput = Input;
}

void ACharacterAIBase::SetLocomotionInputScale(float Scale)
{
    // A scale of 1.5 becomes 1 and -0.2 becomes 0, so scaling can weaken the locomotion input but
    // not amplify or reverse it.
    LocomotionInputScale = FMath::Clamp(Scale, 0.0f, 1.0f);
}

void ACharacterAIBase::ResetCharacterAgent()
{
    // The timer is cleared along with the agent, so time counted against its old position does not
    // trigger an early teleport.
    AgentCheckTimer = 0.0f;
    if (CharacterAgentComp)
    {
        CharacterAgentComp->Reset();
    }
}

void ACharacterAIBase::EnableSoftLock(bool bEnable, float Speed)
{
    if (!SoftLockAIComponent)
    {
        return;
    }
    if (!bEnable)
    {
        SoftLockAIComponent->DisableSoftLock();
        return;
    }
    // A speed of zero or less means no change, so the component keeps the speed it has. A new
    // speed is set before the lock is switched on.
    if (Speed > 0.0f)
    {
        SoftLockAIComponent->SetSoftLockSpeed(Speed);
    }
    SoftLockAIComponent->EnableSoftLock();
}

void ACharacterAIBase::OpenDeflectWindow(const FGameplayTagContainer& AcceptedTags,
                                         const FGameplayTagContainer& ParryTags)
{
    if (DeflectWindowComp)
    {
        DeflectWindowComp->Open(AcceptedTags, ParryTags);
    }
}

void ACharacterAIBase::CloseDeflectWindow()
{
    if (DeflectWindowComp)
    {
        DeflectWindowComp->Close();
    }
}

bool ACharacterAIBase::ConsumeKnockbackResistance()
{
    return KnockbackResistanceComp && KnockbackResistanceComp->TryConsume();
}

bool ACharacterAIBase::CutBodyPart(EBodyPart Part)
{
    // False covers a missing component as well as a part that is unknown or already cut.
    return BodyPartCutComp && BodyPartCutComp->CutBodyPart(Part);
}

// ---- Weapons -----------------------------------------------------------------------------------

void ACharacterAIBase::PickWeapon(EAIWeaponHanded Hand, APickableWeapon* Weapon, bool& bPicked)
{
    // Set first, so that each early return reports failure without changing a hand.
    bPicked = false;
    if (Hand == EAIWeaponHanded::None || !CanPickWeapon(Weapon))
    {
        return;
    }
    EAIWeaponType Left = WeaponTypeLeftHanded;
    EAIWeaponType Right = WeaponTypeRightHanded;
    switch (Hand)
    {
    // Naming a hand replaces whatever it holds, without a check that it is empty.
    case EAIWeaponHanded::LeftHanded:
        Left = Weapon->WeaponType;
        break;
    case EAIWeaponHanded::RightHanded:
        Right = Weapon->WeaponType;
        break;
    // Any other value of Hand takes a free one, left before right. With a Sword on the left and
    // nothing on the right, the weapon goes to the right; with both hands occupied the method
    // returns and the weapon stays where it is.
    default:
        if (Left == EAIWeaponType::Hand)
        {
            Left = Weapon->WeaponType;
        }
        else if (Right == EAIWeaponType::Hand)
        {
            Right = Weapon->WeaponType;
        }
        else
        {
            return;
        }
        break;
    }
    // The hands change before the weapon hears that it was picked up, so its handler sees the
    // enemy already armed.
    SetWeaponLeftHandAndRightHand(Left, Right);
    PickedWeapon = Weapon;
    Weapon->OnPickedByEnemy();
    bPicked = true;
}

void ACharacterAIBase::DestroyPickedWeapon()
{
    // The weapon may have been destroyed by other means, in which case only the reference is
    // cleared.
    if (APickableWeapon* Weapon = PickedWeapon.Get())
    {
        Weapon->Destroy();
    }
    PickedWeapon.Reset();
}

// ---- Cutscenes and attacks received ------------------------------------------------------------

void ACharacterAIBase::PlayAnimMontageByCutscene(UAnimMontage* Montage, const FTransform& Transform)
{
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = Montage;
    Params.SectionName = NAME_None;
    Params.Priority = 0;
    // The montage plays at the given transform, so the enemy is placed where the cutscene wants
    // it. Playing is left to the listeners of the broadcast below.
    Params.bSetTransform = true;
    Params.Transform = Transform;
    OnForcePlayAnimMontageEvent.Broadcast(Params);
}

void ACharacterAIBase::CutsceneDamage(const DamageCalculation& Calculation)
{
    auto* Player = Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (!Player)
    {
        return;
    }
    const FHitResult HitResult;
    DamageProperty Damage;
    // The player appears as both attacker and target, so the player's own values feed the
    // calculation and this enemy's do not.
    Player->OnDamageCalculate(Damage, Player, HitResult, Calculation);
    DamageResult Result(Player, Damage);
    Player->ReceiveDamage(HitResult, Damage, Result);
}

void ACharacterAIBase::OnCutsceneFinished()
{
    // After the cutscene its attack notifies must no longer hurt the player. Removing a handler
    // that was never added does nothing.
    OnNotifyCutsceneAttackEvent.RemoveDynamic(this, &ACharacterAIBase::CutsceneDamage);
}

void ACharacterAIBase::BindCutsceneHandlers()
{
    // The unique form avoids double handling if this runs twice, and EndPlay removes both handlers
    // again.
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneStarted.AddUniqueDynamic(
            this, &ACharacterAIBase::HandleCutsceneStartedForQiDrainIndicator);
        Cutscenes->OnCutsceneFinished.AddUniqueDynamic(
            this, &ACharacterAIBase::HandleCutsceneFinishedForQiDrainIndicator);
    }
}

void ACharacterAIBase::UnbindCutsceneHandlers()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneStarted.RemoveDynamic(
            this, &ACharacterAIBase::HandleCutsceneStartedForQiDrainIndicator);
        Cutscenes->OnCutsceneFinished.RemoveDynamic(
            this, &ACharacterAIBase::HandleCutsceneFinishedForQiDrainIndicator);
    }
}

void ACharacterAIBase::HandleCutsceneStartedForQiDrainIndicator(const CutsceneContext& Context)
{
    // Remembered for the length of the cutscene and cleared by the finish handler, so the two must
    // stay paired.
    bCutsceneKeepsBehavior = Context.bIgnoreStopBehaviorTree;
    UpdateQiDrainIndicator(true);
}

void ACharacterAIBase::HandleCutsceneFinishedForQiDrainIndicator()
{
    bCutsceneKeepsBehavior = false;
    UpdateQiDrainIndicator(false);
}

void ACharacterAIBase::ReceiveAttackDelegate(FGameplayTag GamePlayTagReceiveAttackEvent)
{
    OnReceiveAttackDelegateEvent.Broadcast(GamePlayTagReceiveAttackEvent);
}

void ACharacterAIBase::ReceiveAttackByOpenForAttackDelegate(FGameplayTag GamePlayTagReceiveAttackEvent)
{
    OnReceiveAttackByOpenForAttackDelegate.Broadcast(GamePlayTagReceiveAttackEvent);
}

// ---- Player respawn ----------------------------------------------------------------------------

void ACharacterAIBase::BindPlayerRespawn()
{
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    FMulticastScriptDelegate* Respawn = FindPlayerRespawnEvent(Player);
    // A player without the expected event leaves nothing bound, and RespawnPlayer is not set.
    if (!Respawn)
    {
        return;
    }
    FScriptDelegate Handler;
    Handler.BindUFunction(this, PlayerRespawnHandlerName);
    Respawn->AddUnique(Handler);
    // Keeps the player the handler was added to, so UnbindPlayerRespawn removes it from that one
    // even if another character has taken over since.
    RespawnPlayer = Player;
}

void ACharacterAIBase::UnbindPlayerRespawn()
{
    // The lookup accepts null, so this works for an enemy that was never bound or whose player is
    // gone.
    if (FMulticastScriptDelegate* Respawn = FindPlayerRespawnEvent(RespawnPlayer.Get()))
    {
        Respawn->Remove(this, PlayerRespawnHandlerName);
    }
    RespawnPlayer.Reset();
}

void ACharacterAIBase::OnPlayerRespawn()
{
    // Switches off the AI of a dead enemy that still has it when the player returns. An enemy that
    // belongs to a combat room is left alone.
    if (IsDead() && bAIControlEnabled && !CombatRoomReference.IsValid())
    {
        SetAIControlEnabled(false);
    }
}

// ---- Handlers ----------------------------------------------------------------------------------

void ACharacterAIBase::OnPlayerJumpOverHeadBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                                 UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                                 bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherActor;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
}

void ACharacterAIBase::OnPlayerJumpOverHeadEnd(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
    (void)OverlappedComponent;
    (void)OtherActor;
    (void)OtherComp;
    (void)OtherBodyIndex;
}

void ACharacterAIBase::ActiveGetQiDrain()
{
    // Only an enemy that is being drained hides its prompt, since the same event may arrive at
    // other times.
    if (bBeingQiDrained && WidgetInteractComponent && WidgetInteractComponent->IsShown())
    {
        WidgetInteractComponent->Hide(true);
    }
}

void ACharacterAIBase::ClearQiDrainMarksAndHidePrompt()
{
    // Clears the marks without broadcasting anything, which suits its callers EndPlay and
    // HandleEndPool: the enemy is leaving play and nothing should react to a drain that ends this
    // way.
    bIsOpenForQiDrain = false;
    bIsGuardBreak = false;
    bIsMainQiDrainTarget = false;
    if (WidgetInteractComponent && WidgetInteractComponent->IsShown())
    {
        WidgetInteractComponent->Hide(false);
    }
}

void ACharacterAIBase::ResetGuardPointWidgetIfAny()
{
    UWidgetGuardPoint* Bar = WidgetGuardPointComponent
                                 ? Cast<UWidgetGuardPoint>(WidgetGuardPointComponent->GetUserWidgetObject())
                                 : nullptr;
    if (Bar)
    {
        Bar->ResetGuardPointWidget();
    }
}

// ---- Interfaces --------------------------------------------------------------------------------

bool ACharacterAIBase::CanBeLocked(AActor* FromActor) const
{
    (void)FromActor;
    // Goes by the state machine and not by hit points, so a dying enemy stays lockable until it
    // enters the Dead state.
    return CurrentStateType != EFSMAIStateType::Dead;
}

FVector ACharacterAIBase::GetFocusLocation()
{
    // The camera focus is the lock symbol on its socket, which moves with the mesh; the actor's
    // location is the fallback.
    return LockSymbolComp ? LockSymbolComp->GetComponentLocation() : GetActorLocation();
}

void ACharacterAIBase::OnLockTargeted(AActor* FromActor)
{
    (void)FromActor;
    if (LockSymbolComp)
    {
        LockSymbolComp->ShowLockSymbol();
    }
}

void ACharacterAIBase::OnLockUntargeted(AActor* FromActor)
{
    (void)FromActor;
    if (LockSymbolComp)
    {
        LockSymbolComp->HideLockSymbol();
    }
}

void ACharacterAIBase::AddCameraDecorators(UPlayerCameraComponent* Camera)
{
    if (!Camera)
    {
        return;
    }
    TArray<PlayerCameraDecoratorData> Requests;
    // The two sources exclude each other: with sets in use, the single list is ignored. Each set
    // item is combined with the parameters of its set, and all requests get lock-target priority.
    if (bUseCameraDecoratorSets)
    {
        for (const PlayerCameraDecoratorLockTargetParamsSet& Set : CameraDecoratorSets)
        {
            for (const PlayerCameraDecoratorParamsSetItem& Item : Set.CameraDecorators)
            {
                Requests.Add(PlayerCameraDecoratorData(Set, Item, EPlayerCameraPriorityType::LockTarget, 0));
            }
        }
    }
    else
    {
        for (const PlayerCameraDecoratorLockTargetParams& Params : CameraDecorators)
        {
            Requests.Add(PlayerCameraDecoratorData(Params, EPlayerCameraPriorityType::LockTarget, 0));
        }
    }
    // Pending delayed removals are dropped before the new decorators go in.
    if (bClearDelayRemoves)
    {
        Camera->ClearDelayRemoves();
    }
    // The handles replace those of an earlier call, and they are what RemoveCameraDecorators
    // needs, so the calls should alternate.
    CameraDecoratorHandles = Camera->AddCameraDecorators(Requests);
}

void ACharacterAIBase::RemoveCameraDecorators(UPlayerCameraComponent* Camera)
{
    if (Camera)
    {
        Camera->RemoveCameraDecorators(CameraDecoratorHandles);
    }
    // Forgotten even without a camera, so old handles are not used on a later one.
    CameraDecoratorHandles.Reset();
}

void ACharacterAIBase::OnEventBombDetected(AActor* Bomb)
{
    // Both ends of the range are included, so the percentage is exact: 40 remembers the bomb for
    // rolls 1 to 40, 0 for none and 100 for all. A failed roll leaves an earlier bomb in place.
    if (FMath::RandRange(1, 100) <= AvoidBombPercentage)
    {
        DetectedBombActor = Bomb;
    }
}

bool ACharacterAIBase::CanBypassFallProof() const
{
    // An enemy open for Qi drain is held back by the wall whatever its state.
    if (bIsOpenForQiDrain)
    {
        return false;
    }
    const int32 Bit = static_cast<int32>(CurrentStateType);
    // The mask has one bit per state type, at the position of the enumerator's value: value 3
    // tests bit 8. Values of 32 and above do not fit the mask and count as not allowed, which also
    // avoids an invalid shift.
    return Bit < 32 && (StateTypesCanPassFallProofWall & (1 << Bit)) != 0;
}

UAnimMontage* ACharacterAIBase::GetBurnAnimMontage() const
{
    if (bOverrideAnimMontages && OverrideConfigAIAnimMontages)
    {
        // An override config without a burn montage falls through to the common one, so it needs
        // to list only what differs.
        if (UAnimMontage* Montage = OverrideConfigAIAnimMontages->GetBurnAnimMontage())
        {
            return Montage;
        }
    }
    return ConfigAIAnimMontages ? ConfigAIAnimMontages->GetBurnAnimMontage() : nullptr;
}

// ---- Slow time -------------------------------------------------------------------------------------------
// ---- Blueprint events --------------------------------------------------------------------------

void ACharacterAIBase::OnEventWeaponLeftHandedChanged(EAIWeaponType NewWeaponType)
{
    // This event and those that follow call the blueprint's function by its reflected name, with
    // the arguments in the declared order. Renaming a method means changing the string here and
    // the entry in the reflection block as well.
    DispatchScriptEvent(this, TEXT("OnEventWeaponLeftHandedChanged"), EAIWeaponType(NewWeaponType));
}

void ACharacterAIBase::OnEventWeaponRightHandedChanged(EAIWeaponType NewWeaponType)
{
    DispatchScriptEvent(this, TEXT("OnEventWeaponRightHandedChanged"), EAIWeaponType(NewWeaponType));
}

void ACharacterAIBase::OnEventFreezingBegin()
{
    DispatchScriptEvent(this, TEXT("OnEventFreezingBegin"));
}

void ACharacterAIBase::OnEventFreezingEnd()
{
    DispatchScriptEvent(this, TEXT("OnEventFreezingEnd"));
}

void ACharacterAIBase::OnEventVoiceLineStarted(FGameplayTag Tag)
{
    DispatchScriptEvent(this, TEXT("OnEventVoiceLineStarted"), Tag);
}

void ACharacterAIBase::OnPoiseActive()
{
    DispatchScriptEvent(this, TEXT("OnPoiseActive"));
}

void ACharacterAIBase::OnPoiseLost()
{
    DispatchScriptEvent(this, TEXT("OnPoiseLost"));
}

void ACharacterAIBase::OnEventShieldBreak()
{
    DispatchScriptEvent(this, TEXT("OnEventShieldBreak"));
}

void ACharacterAIBase::OnEventUpdateShieldGauge(float ShieldGauge, float MaxShieldGauge)
{
    // Current and maximum values travel together, so a gauge can be drawn from this event alone.
    DispatchScriptEvent(this, TEXT("OnEventUpdateShieldGauge"), float(ShieldGauge), float(MaxShieldGauge));
}

void ACharacterAIBase::OnEventUpdateTemporaryGuardDown(bool bIsActive)
{
    DispatchScriptEvent(this, TEXT("OnEventUpdateTemporaryGuardDown"), bool(bIsActive));
}

void ACharacterAIBase::OnOpenForQiDrain()
{
    DispatchScriptEvent(this, TEXT("OnOpenForQiDrain"));
}

void ACharacterAIBase::OnEventQiDrainTriggered(bool bIsOpen, bool bInstant)
{
    DispatchScriptEvent(this, TEXT("OnEventQiDrainTriggered"), bool(bIsOpen), bool(bInstant));
}

void ACharacterAIBase::OnEventQiDrainTaken(float Duration)
{
    DispatchScriptEvent(this, TEXT("OnEventQiDrainTaken"), float(Duration));
}

void ACharacterAIBase::OnEventToggleMainQiDrainTarget(bool bIsMainTarget)
{
    DispatchScriptEvent(this, TEXT("OnEventToggleMainQiDrainTarget"), bool(bIsMainTarget));
}

void ACharacterAIBase::OnEventQiDrainRelease()
{
    DispatchScriptEvent(this, TEXT("OnEventQiDrainRelease"));
}

void ACharacterAIBase::OnEventGetChainQiDrainQueUp(bool bEventEnd)
{
    DispatchScriptEvent(this, TEXT("OnEventGetChainQiDrainQueUp"), bool(bEventEnd));
}

// ---- Slow time ---------------------------------------------------------------------------------

void ACharacterAIBase::IgnoreSlowTimeOnHit()
{
    const UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(this);
    // A duration of zero or less switches the exemption off.
    if (!WitchTime || WitchTime->GetIgnoreSlowTimeOnHitDuration() <= 0.0f)
    {
        return;
    }
    // Witch time is the simple case and settles the question alone; the search for aim bullet time
    // below runs only when it is inactive.
    bool bSlowedByPlayer = WitchTime->IsWitchTimeActive();
    if (!bSlowedByPlayer)
    {
        // The player's aim bullet time lives above the enemy: its component class is looked up by path.
        const ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
        UClass* AimClass = UClass::FindByPath(TEXT("/Script/Production.PlayerAimBulletTimeComponent"));
        // Aim bullet time counts only if the last damage came from the player, so LastTakenDamage
        // must already hold the current hit when this is called. The component stays null when its
        // class is not found.
        const UActorComponent* Aim = Player && AimClass && LastTakenDamage.DamageOwner.Get() == Player
                                         ? Player->FindComponentByClass(AimClass)
                                         : nullptr;
        const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
        // The slow-time request is looked up by the component that made it, so a slowdown
        // requested by anything else does not count.
        bSlowedByPlayer = Aim && SlowTime && SlowTime->HasSlowTimeRequest(Aim);
    }
    if (bSlowedByPlayer)
    {
        // The exemption lasts for the configured duration, letting the enemy react to the hit at
        // its own speed while the slowdown continues.
        StartWitchTimeExemption(WitchTime->GetIgnoreSlowTimeOnHitDuration());
    }
}
