// The player character: construction, begin play, the initial configuration from the data rows,
// the per-frame tick, end play and destruction; and the player's resources kept here.
#include "Feature/Player/CharacterPlayerBase.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Feature/CombatNotify/HitStopManagerComponent.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/Player/PlayerJumpToTargetComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"

#include "Animation/AnimMontage.h"
#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/DataAsset.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Combat/QTEComponent.h"
#include "Feature/CombatNotify/HitStopManagerComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/Execution/PlayerExecutionFocusComponent.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/Interactable/HighlightInteractComponent.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Component/PlayerBurnDetonationComponent.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/PlayerJumpToTargetComponent.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Feature/Skill/SkillManagerComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"
#include "Feature/Traversal/LedgeLandingAssistComponent.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// Builds the player's component set, fills its tuning values from data rows and a checkpoint, then
// drives it each frame. Control runs from the constructor to PostInitializeComponents, which wires
// the camera parts, and to BeginPlay, which binds component events and records base values that
// the tick uses. OnInitialConfig_Implementation applies rows before the save, because saved values
// are clamped to ranges the rows set. Tick advances timers held as plain fields and raises events
// on change. EndPlay and Destroyed undo the bindings, so a new binding in BeginPlay or
// BindComponentEvents needs its counterpart there.
DEFINE_LOG_CATEGORY_STATIC(LogPlayerCharacter, Log, All);

namespace
{
// The float epsilon (2^-23) the block count and the movement direction compare with.
constexpr float FloatEpsilon = 1.1920929e-7f;
} // namespace

// Registers fields, functions and interfaces with the reflection system under the module path. The
// name lists in braces give the parameters in declaration order, so a changed signature must be
// changed here as well.
IMPLEMENT_CLASS(ACharacterPlayerBase, "/Script/Production")
{
    // The component pointers down to JumpToTargetComp are marked as instanced references: each
    // spawned player refers to its own subobjects and not to those of the class default object.
    REFLECT_PROPERTY(Class, PlayerCameraComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, SpringArmCameraComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CameraComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, InteractorComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, HighlightInteractComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DesiredMovementComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, SoftLockPlayerComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WallJumpComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, PlayerCurrencyComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CheckPointComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WallRunComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, LedgeLandingAssistComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, QTEComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TemporaryLockTargetComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, LockTargetComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, FixedAngleCameraComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, HitStopManagerComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, SkillManagerComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, PerfectDodgeCollisionComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, QiDrainTrackComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, PlayerStatProgressionComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, AnimationChooserComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, IgniteSkillComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ComboCounterComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, BurnDetonationComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, QiDrainCharmComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TargetedByEnemiesComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, AimBulletTimeComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ReviveComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, StageRunPlayerComp, CPF_BlueprintVisible | CPF_InstancedReference);
    // This pointer can be null, because its class is looked up by path at construction; the other
    // components are created from types known at compile time.
    REFLECT_PROPERTY(Class, FirstDeathTutorialComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, SwordStanceComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ExecutionFocusComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ExecutionStrikeComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, JumpToTargetComp, CPF_BlueprintVisible | CPF_InstancedReference);
    // CreatePlayerComponents does not fill this one, and it is registered as editable and without
    // the instanced flag, unlike the component entries above.
    REFLECT_PROPERTY(Class, ScenePivotCameraComp, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetPlayerCameraComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SwitchJoyControllerPreset, {"PresetIndex"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCameraComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetSpringArmCameraComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDesiredMovementComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetWallJumpComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetWallRunComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetPlayerCurrencyComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCheckPointComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetPlayerCharacterMovementComponent, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetPlayerController, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCharacterName, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, CharacterName, CPF_Edit | CPF_BlueprintVisible);

    // The drain values from here to QiDrainKnockbackLevel are overwritten by ApplyPlayerRow. A
    // value edited on the class therefore lasts only when no player row matches CharacterConfigID.
    REFLECT_PROPERTY(Class, QiDrainCheckRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainCheckHeightUpper, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainCheckHeightLower, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainHitPointDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainHealDefault, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainKnockbackLevel, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, JumpDirection, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LimitedMovementCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgnoreContinueSprintAfterJumpCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlungeAttackEnableCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateTypesCanPassFallProofWall, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MinPlungeAttackHeight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaxPlungeAttackHeight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TweakDirectionPoint, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ObstacleChannel, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SweepRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MarkDuration, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QuickShotProperty, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QuickShotProjectileType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QuickShotAirCount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Qi, CPF_BlueprintVisible);
    // ApplyQiRow replaces these three recovery values when a qi row is found, so tuning them on
    // the class has an effect only without a row.
    REFLECT_PROPERTY(Class, CrackedBarRecovery, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CriticalCrackedBarRecovery, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AdditionalQiByKilling, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputRotateCameraToBehindSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AutoRotateCameraWhileMoveLeftRightSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AutoRotateCameraWhileMoveLeftRightDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AutoRotateCameraWhileMoveLeftRightSmoothTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QuickShotSwitchDelayTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BackToNormalModeDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, KeepSoftLockTargetTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, KeepSoftLockTargetDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DeadInCombatCutSceneDataTable, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SecondDeathInCombatCutSceneDataTable, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DeadByTriggerBoxCutSceneDataTable, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, UpdateSaveGameSettingData, {}, FUNC_BlueprintCallable);
    // Functions flagged as blueprint events are raised from C++ through DispatchScriptEvent with
    // their name as a string. Renaming one means changing the registration and that string
    // together.
    REFLECT_FUNCTION(Class, OnUpdateDisplaySetting, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, IsInitialized, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetMeshOffsetTarget, {"InMeshOffsetTarget", "InMeshOffsetInterpSpeed"},
                     FUNC_BlueprintCallable);

    REFLECT_PROPERTY(Class, OnRespawnPlayer, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnTargetedByEnemiesStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnTargetedByEnemiesCleared, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnUpdateTargetableByEnemies, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnHeavyChargeStateChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnBurningBuffActiveChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDeathPresentationFinished, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, OnEventSwordStanceChanged, {"bInHand", "bSwordHidden"},
                     FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventForceDisableSwordEffect, {"bIsDisableEffect"},
                     FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, ForceSwordStance, {"Stance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSwordHidden, {"bSwordHidden"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsSwordHidden, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, Disarm, {"bPlayDisarmAnimation", "bIsDeactivateBurningBuff"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDisableSwordEffect, {"bIsDisableEffect"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventTargetedByEnemiesStarted, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventTargetedByEnemiesCleared, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventUpdateTargetableByEnemies, {"bTargetable", "TargetingEnemyCount"},
                     FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventCanPlungeAttack, {"bCanPlunge"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_PROPERTY(Class, OnPlayExternalPairAnimation, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPlayerGetDeflectedOrGetParried, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnResetPlayerFSM, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnNotifyQiDrainChainEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnIgnitableHit, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnGetGrabAttack, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPlayerRushAttackEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnIgniteSkillSwitched, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnIgniteSkillStacksConsumed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnIgniteSkillReleased, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnQuickShotProjectileSelectionChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPerfectDodge, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRespawnPlayerFromDeadTrigger, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPreRespawnPlayer, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRespawnPlayerPrevented, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDeadInCombatStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventReviveClaimedHit, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCutsceneInteractDelegate, CPF_BlueprintAssignable);
    // Registered because BeginPlay binds it to the capsule's dynamic overlap delegate, and dynamic
    // delegates call their target by its reflected name.
    REFLECT_FUNCTION(
        Class, OnBeginOverlapInAir,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
        FUNC_BlueprintCallable);
    // BeginPlay binds this to the lock component's dynamic event, so it has to stay a reflected
    // function even if no blueprint calls it.
    REFLECT_FUNCTION(Class, OnLockTargetChanged, {"NewTarget", "OldTarget"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetLockTargetActor, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ActivateLockTarget, {"bAllowTargetOutsideViewport"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ActivateLockTargetWithSpecificCharacter, {"Character"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactivateLockTarget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearSoftLockTarget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ProvideFocusTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, InAirCollisionProfile, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetAnimInstancePlayerBase, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    Class.Interface<IPlayerReviveEventInterface>();
    Class.Interface<IQTEPlayerInterface>();
    Class.Interface<IPlayerCameraOwnerInterface>();
    Class.Interface<ISkillAutoEquipInterface>();
    Class.Interface<ICheckPointOwnerInterface>();
    Class.Interface<IQiDrainerInterface>();
    Class.Interface<ILockTargetOwnerInterface>();
    // The remaining members are registered by one static function per feature area. A new
    // reflected member belongs in the function of its area, and a new area needs a call added
    // here.
    ACharacterPlayerBase::RegisterStateCameraReflection(Class);
    ACharacterPlayerBase::RegisterInputReflection(Class);
    ACharacterPlayerBase::RegisterTraversalReflection(Class);
    ACharacterPlayerBase::RegisterOverridesReflection(Class);
    ACharacterPlayerBase::RegisterReactionReflection(Class);
    ACharacterPlayerBase::RegisterResourceReflection(Class);
    ACharacterPlayerBase::RegisterDrainAndIgniteReflection(Class);
    ACharacterPlayerBase::RegisterAnimationReflection(Class);
    ACharacterPlayerBase::RegisterReviveReflection(Class);
    ACharacterPlayerBase::RegisterDamageReflection(Class);
    ACharacterPlayerBase::RegisterDeathReflection(Class);
}

// Delegates to the constructor below, so both ways of constructing the player override the
// movement class and create the same components.
ACharacterPlayerBase::ACharacterPlayerBase() : ACharacterPlayerBase(FObjectInitializer::Get()) {}

// The movement class is swapped in the initializer handed to Super, because ACharacter creates its
// movement component inside its own constructor. Once that has run, the override would come too
// late.
ACharacterPlayerBase::ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer.SetDefaultSubobjectClass<UPlayerCharacterMovementComponent>(
          ACharacter::CharacterMovementComponentName))
{
    // Plain values come first and subobjects second. Both run for the class default object too, so
    // neither may rely on a world, a controller or a game instance.
    SetPlayerDefaults();
    CreatePlayerComponents();
}

// ---- Construction ------------------------------------------------------------------------------

void ACharacterPlayerBase::SetPlayerDefaults()
{
    // A mark lasts from 0 to 0.5 until ApplyQuickShotRow sets the upper end from the row's
    // MarkTargetDuration.
    MarkDuration.Value = 0.0f;
    MarkDuration.MinValue = 0.0f;
    MarkDuration.MaxValue = 0.5f;
    // Five bars is the fallback maximum. ApplyQiRow rebuilds the whole variable when it finds a
    // row.
    Qi.Value = 0;
    Qi.MinValue = 0;
    Qi.MaxValue = 5;
    // One zeroed slot for each value below EPlayerNotifyType::Max, so any of those values is a
    // valid index without a bounds check. A new notify type must be added before Max to get a
    // slot.
    NotifyCharacter.SetNumZeroed(static_cast<int32>(EPlayerNotifyType::Max));
}

// Creates a component whose C++ type this code does not name: the class is found by its script
// path at run time. Returns null when the lookup fails, and construction goes on without that
// component.
UActorComponent* ACharacterPlayerBase::CreateComponentByClassPath(FName SubobjectName, const TCHAR* ClassPath)
{
    UClass* ComponentClass = UClass::FindByPath(ClassPath);
    // The base class check is what makes the cast below valid. A path that resolves to a class
    // that is no component is treated like a missing class.
    if (!ComponentClass || !ComponentClass->IsChildOf(UActorComponent::StaticClass()))
    {
        UE_LOG(LogPlayerCharacter, Warning, TEXT("Player component %s: class %s not found"),
               *SubobjectName.ToString(), ClassPath);
        return nullptr;
    }
    // The declared type is the plain component base while the class actually instantiated is the
    // one found, so callers that need more than the base must cast or use reflection.
    return static_cast<UActorComponent*>(
        CreateDefaultSubobject(SubobjectName, UActorComponent::StaticClass(), ComponentClass));
}

// Creates the default subobjects and attaches the scene components. The text names identify the
// subobjects in saved blueprints: changing one detaches the overrides stored under the old name,
// even where the name differs from the field, as with HighlightInteractorComp.
void ACharacterPlayerBase::CreatePlayerComponents()
{
    USceneComponent* Root = GetCapsuleComponent();
    // The camera chain is capsule, PlayerCameraComp, spring arm, camera. Each link is attached to
    // the one before it, so the parent has to be created first.
    PlayerCameraComp = CreateDefaultSubobject<UPlayerCameraComponent>(TEXT("PlayerCameraComp"));
    PlayerCameraComp->SetupAttachment(Root);
    SpringArmCameraComp = CreateDefaultSubobject<UPlayerSpringArmComponent>(TEXT("SpringArmCamera"));
    SpringArmCameraComp->SetupAttachment(PlayerCameraComp);
    // The arm takes its rotation from the controller, so looking around turns the camera without
    // turning the capsule it hangs from.
    SpringArmCameraComp->bUsePawnControlRotation = true;
    // The camera follows the control rotation; the player's own facing is turned by its states, its
    // soft lock and its desired movement, so the controller's yaw must not overwrite it each frame.
    bUseControllerRotationYaw = false;
    CameraComp = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComp"));
    CameraComp->SetupAttachment(SpringArmCameraComp);
    InteractorComp = CreateDefaultSubobject<UInteractorComponent>(TEXT("InteractorComp"));
    InteractorComp->SetupAttachment(Root);
    HighlightInteractComp =
        CreateDefaultSubobject<UHighlightInteractComponent>(TEXT("HighlightInteractorComp"));
    HighlightInteractComp->SetupAttachment(Root);
    // Components created without SetupAttachment carry logic and have no place in the attachment
    // tree.
    DesiredMovementComp = CreateDefaultSubobject<UDesiredMovementComponent>(TEXT("DesiredMovementComp"));
    SoftLockPlayerComp = CreateDefaultSubobject<USoftLockPlayerComponent>(TEXT("SoftLockPlayerComponent"));
    WallJumpComp = CreateDefaultSubobject<UWallJumpComponent>(TEXT("WallJumpComp"));
    PlayerCurrencyComp = CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComp"));
    CheckPointComp = CreateDefaultSubobject<UCheckPointComponent>(TEXT("CheckPointComp"));
    WallRunComp = CreateDefaultSubobject<UWallRunComponent>(TEXT("WallRunComp"));
    LedgeLandingAssistComp =
        CreateDefaultSubobject<ULedgeLandingAssistComponent>(TEXT("LedgeLandingAssistComp"));
    QTEComponent = CreateDefaultSubobject<UQTEComponent>(TEXT("QTE_Comp"));
    TemporaryLockTargetComp =
        CreateDefaultSubobject<UTemporaryLockTargetComponent>(TEXT("TempLockTargetComp"));
    LockTargetComp = CreateDefaultSubobject<ULockTargetComponent>(TEXT("LockTargetComp"));
    FixedAngleCameraComp = CreateDefaultSubobject<UFixedAngleCameraComponent>(TEXT("FixedAngleCameraComp"));
    HitStopManagerComponent =
        CreateDefaultSubobject<UHitStopManagerComponent>(TEXT("HitStopManagerComponent"));
    SkillManagerComponent = CreateDefaultSubobject<USkillManagerComponent>(TEXT("SkillManagerComponent"));
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        // Sets the native profile of the capsule. A blueprint may still override it, which is why
        // BeginPlay reads the profile back from the capsule instead of assuming this one.
        Capsule->SetCollisionProfileName(FName(PlayerCollisionProfile), true);
    }
    PerfectDodgeCollisionComp =
        CreateDefaultSubobject<UPerfectDodgeCollisionComponent>(TEXT("PerfectDodgeCollisionComponent"));
    // Attached to the capsule, as is the drain track below, so that both volumes move and turn
    // with the player.
    PerfectDodgeCollisionComp->SetupAttachment(Root);
    QiDrainTrackComponent = CreateDefaultSubobject<UQiDrainTrackComponent>(TEXT("QiDrainTrackComponent"));
    QiDrainTrackComponent->SetupAttachment(Root);
    PlayerStatProgressionComponent =
        CreateDefaultSubobject<UPlayerStatProgressionComponent>(TEXT("PlayerStatProgressionComponent"));
    AnimationChooserComponent =
        CreateDefaultSubobject<UPlayerAnimationChooserComponent>(TEXT("AnimationChooserComponent"));
    IgniteSkillComponent = CreateDefaultSubobject<UPlayerIgniteSkillComponent>(TEXT("IgniteSkillComponent"));
    ComboCounterComponent =
        CreateDefaultSubobject<UPlayerComboCounterComponent>(TEXT("ComboCounterComponent"));
    BurnDetonationComponent =
        CreateDefaultSubobject<UPlayerBurnDetonationComponent>(TEXT("BurnDetonationComponent"));
    QiDrainCharmComponent =
        CreateDefaultSubobject<UPlayerQiDrainCharmComponent>(TEXT("QiDrainCharmComponent"));
    TargetedByEnemiesComponent =
        CreateDefaultSubobject<UPlayerTargetedByEnemiesComponent>(TEXT("TargetedByEnemiesComponent"));
    AimBulletTimeComponent =
        CreateDefaultSubobject<UPlayerAimBulletTimeComponent>(TEXT("AimBulletTimeComponent"));
    ReviveComp = CreateDefaultSubobject<UPlayerReviveComponent>(TEXT("ReviveComp"));
    StageRunPlayerComp = CreateDefaultSubobject<UStageRunPlayerComponent>(TEXT("StageRunPlayerComp"));
    // The result may be null, so code using FirstDeathTutorialComp has to check it first.
    FirstDeathTutorialComp = CreateComponentByClassPath(
        TEXT("FirstDeathTutorialComp"), TEXT("/Script/Production.FirstDeathTutorialComponent"));
    SwordStanceComp = CreateDefaultSubobject<UPlayerSwordStanceComponent>(TEXT("SwordStanceComp"));
    ExecutionFocusComp = CreateDefaultSubobject<UPlayerExecutionFocusComponent>(TEXT("ExecutionFocusComp"));
    ExecutionStrikeComp =
        CreateDefaultSubobject<UPlayerExecutionStrikeComponent>(TEXT("ExecutionStrikeComp"));
    JumpToTargetComp = CreateDefaultSubobject<UPlayerJumpToTargetComponent>(TEXT("JumpToTargetComp"));
}

// ---- Accessors -----------------------------------------------------------------------------------

UCharacterMovementComponent* ACharacterPlayerBase::GetPlayerCharacterMovementComponent() const
{
    // The player's own movement class comes with the player movement feature; until then every
    // movement component counts as the player's.
    return GetCharacterMovement();
}

// Returns null while the player is unpossessed, and also when the controller is of another class,
// since the cast then fails.
AControllerPlayerBase* ACharacterPlayerBase::GetPlayerController() const
{
    return Cast<AControllerPlayerBase>(GetController());
}

// ---- Begin play --------------------------------------------------------------------------------

void ACharacterPlayerBase::BeginPlay()
{
    // Binding goes before Super::BeginPlay because that call begins play on the components. An
    // event a component raises in its own BeginPlay then already reaches the player.
    BindComponentEvents();
    Super::BeginPlay();
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        // Records the profile in force after any blueprint override, so that a later temporary
        // change of profile has the right one to go back to.
        PlayerDefaultCollisionProfile = Capsule->GetCollisionProfileName();
        // AddUniqueDynamic ignores a binding that already exists, so a repeated BeginPlay on the
        // same actor does not make the handler run twice per overlap.
        Capsule->OnComponentBeginOverlap.AddUniqueDynamic(this, &ACharacterPlayerBase::OnBeginOverlapInAir);
    }
    if (CombatControlComp)
    {
        if (const UConfigGame* Config = UConfigGame::Get())
        {
            // The configured power replaces the component's current value. Without a config object
            // the component keeps what it has.
            CombatControlComp->TotalPower.Value = Config->GetDefaultPlayerCombatControlPower();
        }
    }
    if (LockTargetComp)
    {
        LockTargetComp->OnEventLockTargetUpdated.AddUniqueDynamic(this,
                                                                  &ACharacterPlayerBase::OnLockTargetChanged);
    }
    if (SoftLockPlayerComp)
    {
        // This handle is stored here but removed in UnbindComponentEvents, together with those
        // that BindComponentEvents stores.
        SoftLockTargetChangedHandle = SoftLockPlayerComp->OnSoftLockTargetChanged.AddUObject(
            this, &ACharacterPlayerBase::HandleSoftLockTargetChanged);
    }
    if (UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this))
    {
        // The manager is not a part of the player, so these two bindings are taken off explicitly
        // in Destroyed.
        CutSceneManager->OnCutsceneStarted.AddUniqueDynamic(this, &ACharacterPlayerBase::OnCutsceneStarted);
        CutSceneManager->OnCutsceneFinished.AddUniqueDynamic(this, &ACharacterPlayerBase::OnCutsceneEnded);
    }
    if (const USkeletalMeshComponent* MeshComponent = GetMesh())
    {
        // TickMeshOffset adds its offset to this location. It is read once, since reading it later
        // could pick up a mesh that is already displaced.
        BaseMeshRelativeLocation = MeshComponent->GetRelativeLocation();
    }
    if (PlayerCameraComp)
    {
        // Keeps the arm length of the base camera parameters as a reference value for the player.
        BaseCameraArmLength = PlayerCameraComp->GetBaseCameraParams().SpringArmLength.Length;
    }
}

// Connects component events to the player and the player's own events to the skill components. The
// handles stored here are what UnbindComponentEvents needs to remove the same bindings.
void ACharacterPlayerBase::BindComponentEvents()
{
    if (SwordStanceComp)
    {
        SwordStanceChangedHandle = SwordStanceComp->OnSwordStanceChanged.AddUObject(
            this, &ACharacterPlayerBase::HandleSwordStanceChanged);
    }
    if (TargetedByEnemiesComponent)
    {
        TargetedStartedHandle = TargetedByEnemiesComponent->OnTargetedByEnemiesStarted.AddUObject(
            this, &ACharacterPlayerBase::HandleTargetedByEnemiesStarted);
        TargetedClearedHandle = TargetedByEnemiesComponent->OnTargetedByEnemiesEnded.AddUObject(
            this, &ACharacterPlayerBase::HandleTargetedByEnemiesCleared);
        // The two lambdas drop the event's argument, because the handler reads both values afresh.
        // They capture a raw this and, unlike AddUObject bindings, are not tied to the object's
        // lifetime, so their handles must be removed in UnbindComponentEvents.
        TargetableUpdatedHandle = TargetedByEnemiesComponent->OnTrackingEnabledChanged.AddLambda(
            [this](bool) { HandleTargetableByEnemiesUpdated(); });
        TargetingCountUpdatedHandle = TargetedByEnemiesComponent->OnTargetingEnemyCountChanged.AddLambda(
            [this](int32) { HandleTargetableByEnemiesUpdated(); });
    }
    // The skill components cannot name the player: it hands them its relevant actions and its
    // burning-blade ignition.
    if (IgniteSkillComponent)
    {
        // The event belongs to the player while the handle is kept in the component. Removal
        // therefore takes the handle from the component and applies it to the player's event.
        IgniteSkillComponent->RelevantActionHandle = OnRelevantActionPerformed.AddUObject(
            IgniteSkillComponent, &UPlayerIgniteSkillComponent::OnRelevantActionPerformed);
    }
    if (QiDrainCharmComponent)
    {
        // This is a single-cast delegate: binding replaces any earlier target, and it is cleared
        // with Unbind rather than with a handle.
        QiDrainCharmComponent->OnBurningBladeIgnition.BindUObject(
            this, &ACharacterPlayerBase::ActivateBurningBuffForDuration);
    }
}

// Mirrors BindComponentEvents and also removes the soft lock binding made in BeginPlay. Removing a
// handle that was never set does nothing, so it can run even if BeginPlay did not get that far.
void ACharacterPlayerBase::UnbindComponentEvents()
{
    if (SwordStanceComp)
    {
        SwordStanceComp->OnSwordStanceChanged.Remove(SwordStanceChangedHandle);
    }
    if (SoftLockPlayerComp)
    {
        SoftLockPlayerComp->OnSoftLockTargetChanged.Remove(SoftLockTargetChangedHandle);
    }
    if (TargetedByEnemiesComponent)
    {
        TargetedByEnemiesComponent->OnTargetedByEnemiesStarted.Remove(TargetedStartedHandle);
        TargetedByEnemiesComponent->OnTargetedByEnemiesEnded.Remove(TargetedClearedHandle);
        TargetedByEnemiesComponent->OnTrackingEnabledChanged.Remove(TargetableUpdatedHandle);
        TargetedByEnemiesComponent->OnTargetingEnemyCountChanged.Remove(TargetingCountUpdatedHandle);
    }
    if (IgniteSkillComponent)
    {
        OnRelevantActionPerformed.Remove(IgniteSkillComponent->RelevantActionHandle);
        // Cleared after the removal so that the component does not keep a handle to a binding that
        // is gone.
        IgniteSkillComponent->RelevantActionHandle.Reset();
    }
    if (QiDrainCharmComponent)
    {
        QiDrainCharmComponent->OnBurningBladeIgnition.Unbind();
    }
}

// Passes a stance change on in a fixed order: the player's flag, then the charm component, then
// the blueprint event. Whatever the later two read from the player already reflects the new
// stance.
void ACharacterPlayerBase::HandleSwordStanceChanged(bool bInHand, bool bSwordHidden)
{
    isDrawingSword = bInHand;
    if (QiDrainCharmComponent)
    {
        QiDrainCharmComponent->OnSwordStateChanged(bInHand, bSwordHidden);
    }
    OnEventSwordStanceChanged(bInHand, bSwordHidden);
}

// Raises the assignable delegate for outside listeners first and the player's own blueprint event
// second. The cleared and updated handlers keep the same order.
void ACharacterPlayerBase::HandleTargetedByEnemiesStarted()
{
    OnTargetedByEnemiesStarted.Broadcast();
    OnEventTargetedByEnemiesStarted();
}

void ACharacterPlayerBase::HandleTargetedByEnemiesCleared()
{
    OnTargetedByEnemiesCleared.Broadcast();
    OnEventTargetedByEnemiesCleared();
}

// Runs when tracking is switched on or off and when the number of targeting enemies changes. Both
// values are read again each time, so listeners get a matching pair whichever of the two changed.
void ACharacterPlayerBase::HandleTargetableByEnemiesUpdated()
{
    if (!TargetedByEnemiesComponent)
    {
        return;
    }
    const bool bTargetable = TargetedByEnemiesComponent->IsTrackingEnabled();
    const int32 Count = GetTargetingEnemyCount();
    OnUpdateTargetableByEnemies.Broadcast(bTargetable, Count);
    OnEventUpdateTargetableByEnemies(bTargetable, Count);
}

// Reacts to the change itself and ignores the target, so losing the soft lock resumes the camera's
// automatic rotation just as gaining one does.
void ACharacterPlayerBase::HandleSoftLockTargetChanged(AActor* NewTarget)
{
    (void)NewTarget;
    if (PlayerCameraComp)
    {
        PlayerCameraComp->ResumeAutoTargetRotation();
    }
}

// Raises the blueprint event by name. The result of the dispatch is not used, so nothing native
// runs in its place when no blueprint implements it; the same holds for the three events below.
void ACharacterPlayerBase::OnEventSwordStanceChanged(bool bInHand, bool bSwordHidden)
{
    DispatchScriptEvent(this, TEXT("OnEventSwordStanceChanged"), bInHand, bSwordHidden);
}

void ACharacterPlayerBase::OnEventTargetedByEnemiesStarted()
{
    DispatchScriptEvent(this, TEXT("OnEventTargetedByEnemiesStarted"));
}

void ACharacterPlayerBase::OnEventTargetedByEnemiesCleared()
{
    DispatchScriptEvent(this, TEXT("OnEventTargetedByEnemiesCleared"));
}

void ACharacterPlayerBase::OnEventUpdateTargetableByEnemies(bool bTargetable, int32 TargetingEnemyCount)
{
    DispatchScriptEvent(this, TEXT("OnEventUpdateTargetableByEnemies"), bTargetable, TargetingEnemyCount);
}

// ---- Initial configuration -----------------------------------------------------------------------

void ACharacterPlayerBase::OnInitialConfig_Implementation()
{
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        const CharacterProgressionData& Progression = GameInstance->GetProgressionDataRef();
        // A temporary character replaces the row ID before anything reads it. Moved below the
        // Super call, the base class would configure one character and the rows below another.
        if (Progression.bUseTemporaryProgression && !Progression.TempCharacterID.IsNone())
        {
            CharacterConfigID = Progression.TempCharacterID;
        }
    }
    Super::OnInitialConfig_Implementation();
    const bool bSwappedAnimationLoaded = ApplyPlayerRow();
    ApplyQiRow();
    ApplyQuickShotRow();
    ApplyIronGuardRow();
    if (PlayerStatProgressionComponent)
    {
        PlayerStatProgressionComponent->LoadStatProgression(true);
    }
    RestoreSaveState();
    // Guards against starting at or below the minimum, for example when a checkpoint was stored
    // with 0 hit points: the value is reset so that the player does not begin the level dead.
    if (HitPoint.Value <= HitPoint.MinValue)
    {
        HitPoint.ResetValue(true);
    }
    FinishInitialConfig(bSwappedAnimationLoaded);
}

namespace
{
// Looks up one row of the character's data asset. A missing asset and a missing row both return
// null and log a line. TRow has to be the row type of the table that Type selects.
template <class TRow> const TRow* FindPlayerRow(EDataTableConfigType Type, FName RowName, const TCHAR* What)
{
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    const TRow* Row = DataAsset ? DataAsset->GetDataRow<TRow>(Type, RowName, FString()) : nullptr;
    if (!Row)
    {
        UE_LOG(LogPlayerCharacter, Log, TEXT("Player %s row %s not found: the defaults stay"), What,
               *RowName.ToString());
    }
    return Row;
}
} // namespace

// Copies the player row into the fields. Without a row the fields keep their present values. The
// returned flag tells FinishInitialConfig whether a temporary animation set was loaded.
bool ACharacterPlayerBase::ApplyPlayerRow()
{
    const PlayerDataTable* Row =
        FindPlayerRow<PlayerDataTable>(EDataTableConfigType::Player, CharacterConfigID, TEXT("data"));
    if (!Row)
    {
        return false;
    }
    const bool bSwappedAnimationLoaded = ApplyTemporaryAnimationDataAsset(Row->TempAnimationDataAsset);
    QiDrainHitPointDamage = Row->QiDrainHitPointDamage;
    QiDrainHealDefault = Row->QiDrainHealDefault;
    QiDrainKnockbackLevel = Row->QiDrainKnockbackLevel;
    // Value and limits are set as one variable, so the walk input is handed over with its new
    // range and not briefly with a new value in the old range.
    FloatVariable NewWalkInput;
    NewWalkInput.Value = Row->WalkInputValue;
    NewWalkInput.MinValue = 0.0f;
    NewWalkInput.MaxValue = Row->MaxWalkInputValue;
    SetWalkInput(NewWalkInput);
    WalkToSprintInputErrorTolerance = Row->WalkToSprintInputErrorTolerance;
    PairAnimLerpTimeBase = Row->PairAnimLerpTimeBase;
    ScrollerDoubleClickInterval = Row->ScrollerDoubleClickInterval;
    DodgeIFrameDuration = Row->DodgeIFrameDuration;
    HurtIFrameDuration = Row->HurtIFrameDuration;
    PerfectDodgeDuration = Row->PerfectDodgeDuration;
    OverheatPoisonDamagePerQi = Row->OverheatPoisonDamagePerQi;
    GuardBreakDamageMultiplier = Row->GuardBreakDamageMultiplier;
    CindervaneBuffAttackDamageMultiplier = Row->CindervaneBuffAttackDamageMultiplier;
    CindervaneBuffGuardDamageMultiplier = Row->CindervaneBuffGuardDamageMultiplier;
    BurningBuffStaggerLevel = Row->BurningBuffStaggerLevel;
    HitBurstStrikeWindowTime = Row->HitBurstStrikeWindowTime;
    HitBurstStrikeTags = Row->HitBurstStrikeTags;
    BurningBuffDrainPerSecond = Row->BurningBuffDrainPerSecond;
    MinGapCloserLightAttackDistance = Row->MinGapCloserLightAttackDistance;
    MaxGapCloserLightAttackDistance = Row->MaxGapCloserLightAttackDistance;
    ChangeTargetMouseDistance = Row->ChangeTargetMouseDistance;
    ChangeTargetThresholdGamepad = Row->ChangeTargetThresholdGamepad;
    ChangeTargetCooldown = Row->ChangeTargetCooldown;
    DeathBlowGuardBreakDamages = Row->DeathBlowGuardBreakDamages;
    IgniteSetting = Row->IgniteSetting;
    BackToNormalModeDuration = Row->BackToNormalModeDuration;
    KeepSoftLockTargetTime = Row->KeepSoftLockTargetTime;
    KeepSoftLockTargetDistance = Row->KeepSoftLockTargetDistance;
    MinPlungeAttackHeight = Row->MinPlungeAttackHeight;
    MaxPlungeAttackHeight = Row->MaxPlungeAttackHeight;
    QiDrainCheckRadius = Row->QiDrainCheckRadius;
    QiDrainCheckHeightUpper = Row->QiDrainCheckHeightUpper;
    QiDrainCheckHeightLower = Row->QiDrainCheckHeightLower;
    InputRotateCameraToBehindSpeed = Row->InputRotateCameraToBehindSpeed;
    AutoRotateCameraWhileMoveLeftRightSpeed = Row->AutoRotateCameraWhileMoveLeftRightSpeed;
    AutoRotateCameraWhileMoveLeftRightDelay = Row->AutoRotateCameraWhileMoveLeftRightDelay;
    AutoRotateCameraWhileMoveLeftRightSmoothTime = Row->AutoRotateCameraWhileMoveLeftRightSmoothTime;
    OverheatQiPenaltyHealthAmount = Row->OverheatQiPernaltyHealthAmount;
    // The three cutscene tables are soft references loaded synchronously here. The cost is paid
    // during configuration, and the pointers are ready when a death needs them; an unset reference
    // gives null.
    DeadInCombatCutSceneDataTable = Row->DeadInCombatCutSceneDataTable.LoadSynchronous();
    SecondDeathInCombatCutSceneDataTable = Row->SecondDeathInCombatCutSceneDataTable.LoadSynchronous();
    DeadByTriggerBoxCutSceneDataTable = Row->DeadByTriggerBoxCutSceneDataTable.LoadSynchronous();
    // The gauge's maximum has to be in place before RestoreSaveState calls SetIgniteValue with the
    // saved gauge.
    IgniteGauge.SetMaxValue(Row->IgniteGaugeMaxValue);
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->ApplyIgniteSkillSetting(Row->IgniteSkillSetting);
    }
    DamageHPToGuardPointRatio = Row->DamageHPToGuardPointRatio;
    return bSwappedAnimationLoaded;
}

// Rebuilds the qi variable from its row, so nothing of the construction defaults or of an earlier
// character remains. Without a row the 0 to 5 default range stays.
void ACharacterPlayerBase::ApplyQiRow()
{
    const QiDataTable* Row =
        FindPlayerRow<QiDataTable>(EDataTableConfigType::Qi, CharacterConfigID, TEXT("qi"));
    if (!Row)
    {
        return;
    }
    Qi = IntegerVariable();
    Qi.Value = 0;
    Qi.MinValue = 0;
    if (Row->MaxQiBarDefault < 0)
    {
        UE_LOG(LogPlayerCharacter, Warning, TEXT("%s: the qi row %s gives %d bars; the qi gets none"),
               *GetName(), *CharacterConfigID.ToString(), Row->MaxQiBarDefault);
    }
    // A negative bar count becomes 0, which keeps the maximum from falling below the minimum of 0.
    // A row giving -2 logs the warning and leaves a range of 0 to 0; a row giving 3 leaves 0 to 3.
    Qi.MaxValue = FMath::Max(Row->MaxQiBarDefault, 0);
    Qi.ResetValue(true);
    CrackedBarRecovery = Row->CrackedBarRecovery;
    CriticalCrackedBarRecovery = Row->CriticalCrackedBarRecovery;
    AdditionalQiByKilling = Row->AdditionalQiByKilling;
    // Sent last, so that a listener reading the player sees the new range and recovery values
    // together.
    OnQiBarChanged.Broadcast(true);
}

void ACharacterPlayerBase::ApplyQuickShotRow()
{
    const QuickShotDataTable* Row = FindPlayerRow<QuickShotDataTable>(EDataTableConfigType::QuickShot,
                                                                      CharacterConfigID, TEXT("quick-shot"));
    if (!Row)
    {
        return;
    }
    QuickShotProperty = Row->Properties;
    // Replaces the upper limit of 0.5 given at construction with the row's mark duration.
    MarkDuration.SetMaxValue(QuickShotProperty.MarkTargetDuration);
}

void ACharacterPlayerBase::ApplyIronGuardRow()
{
    const IronGuardDataTable* Row = FindPlayerRow<IronGuardDataTable>(EDataTableConfigType::IronGuard,
                                                                      CharacterConfigID, TEXT("iron-guard"));
    // Without a row the iron guard properties are left as they are; FindPlayerRow has already
    // logged it.
    if (Row)
    {
        IronGuardProperties = Row->Properties;
    }
}

namespace
{
// A saved value that is not a finite number within [Min, Max] is brought into it (non-finite:
// Min), with a log line naming it.
float SanitizeSavedValue(float Value, float Min, float Max, const TCHAR* What)
{
    // Must come before the range test: NaN compares false with both limits, so it would pass that
    // test and be returned as it is.
    if (!FMath::IsFinite(Value))
    {
        UE_LOG(LogPlayerCharacter, Warning, TEXT("Checkpoint %s is not a number; %g is used"), What, Min);
        return Min;
    }
    if (Value < Min || Value > Max)
    {
        // The upper bound is raised to Min when the range is inverted. With Min 0 and Max -1, a
        // value of 3 is clamped to [0, 0] and gives 0.
        const float Clamped = FMath::Clamp(Value, Min, FMath::Max(Min, Max));
        UE_LOG(LogPlayerCharacter, Warning, TEXT("Checkpoint %s %g is outside [%g, %g]; %g is used"), What,
               Value, Min, Max, Clamped);
        return Clamped;
    }
    return Value;
}
} // namespace

// Restores from the current save. With no game instance or no save data it changes nothing. A
// checkpoint of another level is skipped, while the currency is still loaded.
void ACharacterPlayerBase::RestoreSaveState()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    // A new save has no progress to restore: the hit points are reset and the method ends before
    // the checkpoint and the currency.
    if (GameInstance->IsNewGameSave())
    {
        HitPoint.ResetValue(true);
        return;
    }
    if (!GameInstance->GetCurrentSaveGameData())
    {
        return;
    }
    const CheckPointData& CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData;
    const UWorld* World = GetWorld();
    // The checkpoint applies only when it has an ID and names the level now loaded. A transform
    // saved in another level would put the player at a meaningless place in this one.
    if (!CheckPoint.UniqueID.IsNone() && World && CheckPoint.LevelName == World->GetFName())
    {
        SetHitPoint(SanitizeSavedValue(CheckPoint.CurrentPlayerHP, HitPoint.MinValue, HitPoint.MaxValue,
                                       TEXT("CurrentPlayerHP")));
        // Qi is whole while the check works on floats, so the limits are converted and the result
        // is cut back to an integer. With limits 0 and 5, a saved 9 becomes 5. Checking first
        // matters because converting NaN or a huge float to int32 is undefined.
        Qi.SetValue(
            static_cast<int32>(SanitizeSavedValue(CheckPoint.CurrentPlayerQi, static_cast<float>(Qi.MinValue),
                                                  static_cast<float>(Qi.MaxValue), TEXT("CurrentPlayerQi"))));
        // Qi.SetValue changes the variable directly, so the bar event is raised here by hand.
        OnQiBarChanged.Broadcast(false);
        SetIgniteValue(CheckPoint.CurrentPlayerIgniteGauge, EIgniteEvent::System);
        const FTransform& Saved = CheckPoint.CurrentPlayerTransform;
        // The facing is restored before the camera request below, because "behind" is measured
        // from the direction the player then faces.
        SetActorLocationAndRotation(Saved.GetLocation(), Saved.Rotator());
        PlayerCameraRotateBehindParams Params;
        // Asks for a turn at its own speed of 1000 instead of the usual one, with the pitch left
        // alone and movement input disabled for the turn.
        Params.bOverrideRotateSpeed = true;
        Params.RotateSpeed = 1000.0f;
        Params.bRotatePitch = false;
        Params.bDisableMovementInput = true;
        TriggerCameraRotateBehind(Params);
    }
    if (PlayerCurrencyComp)
    {
        PlayerCurrencyComp->LoadFromProgression(GameInstance->GetProgressionDataRef());
    }
}

// Pushes the stored settings to the controller and the display. It is callable from blueprints as
// well as from FinishInitialConfig, so it may run many times. A missing controller or settings
// object skips just its own part.
void ACharacterPlayerBase::UpdateSaveGameSettingData()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        // Both fields are set before the refresh, so that the refresh works with the new switch
        // and the new intensity.
        Controller->bForceFeedbackEnabled = GameInstance->IsForceFeedbackEnabled();
        Controller->ForceFeedbackScale = GameInstance->GetForceFeedbackIntensity();
        Controller->RefreshForceFeedback();
    }
    if (const UGameSettings* Settings = GameInstance->GetGameSettingsInstance())
    {
        // The guard bar needs both options: with the bar enabled but the player HUD hidden, false
        // is broadcast.
        GameInstance->BroadcastDisplayGuardPointBar(Settings->GameplaySettings.bDisplayGuardBar &&
                                                    Settings->GameplaySettings.bShowPlayerHUD);
    }
    OnUpdateDisplaySetting();
}

void ACharacterPlayerBase::OnUpdateDisplaySetting()
{
    DispatchScriptEvent(this, TEXT("OnUpdateDisplaySetting"));
}

// Completes the configuration with what depends on the rows, then announces the player once
// loading is done. bSwappedAnimationLoaded is the result of ApplyPlayerRow.
void ACharacterPlayerBase::FinishInitialConfig(bool bSwappedAnimationLoaded)
{
    UpdateSaveGameSettingData();
    // The current animation data asset is reset only when no temporary one was loaded by the
    // player row.
    if (!bSwappedAnimationLoaded && AnimationDataAsset)
    {
        AnimationDataAsset->ResetAnimationAssets();
    }
    if (QiDrainTrackComponent)
    {
        // The drain volume takes its radius and heights from fields the player row may just have
        // changed, so this has to follow ApplyPlayerRow.
        QiDrainTrackComponent->SetTrackShape(QiDrainCheckRadius, QiDrainCheckHeightUpper,
                                             QiDrainCheckHeightLower);
    }
    // Without a world there is no loading to wait for and nobody to announce the player to, so the
    // projectile selection is skipped as well.
    if (!GetWorld())
    {
        return;
    }
    // The callback may run long after this call. The weak pointer turns it into a no-op when the
    // player has been destroyed in the meantime.
    TWeakObjectPtr<ACharacterPlayerBase> WeakThis(this);
    TFunction<void()> Callback = [WeakThis]
    {
        if (ACharacterPlayerBase* Player = WeakThis.Get())
        {
            Player->AnnounceInitialized();
        }
    };
    const auto& RunWhenLoadingFinished = FControllableCharacterServices::RunWhenLoadingFinished();
    // The announcement is made at once when no loading service is installed or when the service
    // returns false. Otherwise the service holds the callback until loading has finished.
    if (!RunWhenLoadingFinished || !RunWhenLoadingFinished(this, Callback))
    {
        Callback();
    }
    // Does not wait for loading: when the callback was deferred, this runs before
    // AnnounceInitialized.
    RestoreSelectedProjectile();
}

void ACharacterPlayerBase::AnnounceInitialized()
{
    // Set before the broadcast, so that a listener checking the flag inside its handler already
    // finds the player initialised.
    bIsInitialized = true;
    UE_LOG(LogPlayerCharacter, Log, TEXT("Player %s initialised"), *GetName());
    FControllableCharacterServices::OnPlayerCharacterAnnounced().Broadcast(this);
}

// ---- Tick ------------------------------------------------------------------------------------------

void ACharacterPlayerBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (PlayerCameraComp)
    {
        PlayerCameraComp->UpdateCamera(DeltaSeconds);
    }
    TickBackToNormalMode(DeltaSeconds);
    TickStrafeTarget();
    TickUpdateMarkTarget(DeltaSeconds);
    TickQiBarCracks(DeltaSeconds);
    // A negative hold time means that no hold is being measured. Once it is set to 0 it counts up:
    // after three frames of 0.02 it stands at 0.06.
    if (DefendHoldTime >= 0.0f)
    {
        DefendHoldTime += DeltaSeconds;
    }
    TickQuickShot(DeltaSeconds);
    TickBurningBuff(DeltaSeconds);
    TickUpdateSoundInAir();
    TickBurstStrikeWindow(DeltaSeconds);
    TickHeavyCharge(DeltaSeconds);
    TickMeshOffset(DeltaSeconds);
    TickBlockCount(DeltaSeconds);
    TickPlungeAvailability();
    TickMovementInput();
}

void ACharacterPlayerBase::TickMovementInput()
{
    // The movement input of the buffer, turned by the camera's yaw into the wanted direction,
    // drives the movement component on the ground: as long as the input's size, so that a push
    // limited to a walk walks (the speed of a full push is the walk or sprint set in force).
    if (!HasInputMovement() || !DesiredMovementComp)
    {
        // Without input, or without the component that turns it into a direction, no movement is
        // added this frame.
        return;
    }
    const FVector Direction = DesiredMovementComp->CalculateDesiredMovementDirection();
    // A direction of nearly zero length is dropped, since scaling it would add input that points
    // nowhere.
    if (!Direction.IsNearlyZero())
    {
        // The size is capped at 1, so a push of 1.4 moves no faster than a full one, while a push
        // of 0.4 keeps its 0.4.
        TryAddMovementInput(Direction * FMath::Min(GetInputMovementSize(), 1.0f));
    }
}

// Leaves combat mode and puts the sword away after an unbroken calm of BackToNormalModeDuration.
// The elapsed calm is kept in CurrentBackToNormalModeTime.
void ACharacterPlayerBase::TickBackToNormalMode(float DeltaSeconds)
{
    const ESwordStance Stance =
        SwordStanceComp ? SwordStanceComp->GetCurrentStance() : ESwordStance::Sheathed;
    // A drawn sword counts as a combat stance even outside combat mode, so a sword drawn in normal
    // mode is put away by the same timer.
    const bool bInCombatStance = PlayerActionMode == EPlayerActionMode::Combat ||
                                 Stance == ESwordStance::Drawing || Stance == ESwordStance::Drawn;
    const UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this);
    // Calm needs every one of these at once: no burning buff, no combat notify, no soft or hard
    // lock, no combat room, no running cutscene, and a player who idles or sprints. A new reason
    // to stay in combat belongs in this condition.
    const bool bCalm = !bIsBurningBuffActive && bInCombatStance &&
                       !IsNotifyActive(EPlayerNotifyType::CombatMode) && !HasSoftLockTarget() &&
                       !HasLockingTarget() && !CurrentCombatRoom.IsValid() &&
                       !(CutSceneManager && CutSceneManager->IsCutscenePlaying()) &&
                       (CurrentStateType == EFSMPlayerStateType::Idle || IsSprinting());
    if (!bCalm)
    {
        // One frame that is not calm starts the wait over. With a duration of 5, a soft lock after
        // 4.9 seconds means another full 5 seconds.
        CurrentBackToNormalModeTime = 0.0f;
        return;
    }
    CurrentBackToNormalModeTime += DeltaSeconds;
    if (CurrentBackToNormalModeTime < BackToNormalModeDuration)
    {
        return;
    }
    if (PlayerActionMode == EPlayerActionMode::Combat)
    {
        SetActionModeNormal();
    }
    // Zeroed before the sheath request. If the sword is still out afterwards, a full new wait
    // passes before the next request, so it is not repeated each frame.
    CurrentBackToNormalModeTime = 0.0f;
    if (SwordStanceComp)
    {
        SwordStanceComp->RequestSheath(true);
    }
}

// Moves camera decorators from the old strafe target to the new one. The interface calls are made
// on a change of target, not each frame.
void ACharacterPlayerBase::TickStrafeTarget()
{
    AActor* NewTarget = GetStrafeTarget();
    AActor* OldTarget = CachedStrafeTarget.Get();
    if (NewTarget != OldTarget && !HasLockingTarget())
    {
        // Filters out null targets, targets being destroyed and targets that provide no
        // decorators, so either side of the change may be empty.
        const auto Decorates = [](AActor* Target)
        {
            return IsValid(Target) && !Target->IsActorBeingDestroyed() &&
                   Target->Implements<UPlayerCameraDecoratorProviderInterface>();
        };
        // The old target's decorators come off before the new target's go on, so the camera does
        // not hold both sets at once.
        if (Decorates(OldTarget))
        {
            IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(OldTarget,
                                                                                    PlayerCameraComp);
        }
        if (Decorates(NewTarget))
        {
            IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(NewTarget, PlayerCameraComp);
        }
    }
    CachedStrafeTarget = NewTarget;
}

// Moves the mesh toward its base location plus the wanted offset. At a speed of 100 and a frame of
// 0.02 seconds it moves at most 2 units, so an offset of 20 is reached after about ten frames.
void ACharacterPlayerBase::TickMeshOffset(float DeltaSeconds)
{
    USkeletalMeshComponent* MeshComponent = GetMesh();
    if (!MeshComponent)
    {
        return;
    }
    // Constant-rate interpolation; a speed of 0 or less jumps to the target.
    const FVector Target = BaseMeshRelativeLocation + MeshOffsetTarget;
    MeshComponent->SetRelativeLocation(
        MeshOffsetInterpSpeed <= 0.0f ? Target
                                      : FMath::VInterpConstantTo(MeshComponent->GetRelativeLocation(), Target,
                                                                 DeltaSeconds, MeshOffsetInterpSpeed));
}

// Forgets a run of blocks when its timer runs out. With 0.01 left and a frame of 0.02, the timer
// falls to -0.01 and the count returns to 0.
void ACharacterPlayerBase::TickBlockCount(float DeltaSeconds)
{
    // With no blocks counted the timer is left alone, so it does not run on below zero while the
    // player is not blocking.
    if (BlockCountInARow <= 0)
    {
        return;
    }
    BlockCountResetTimer -= DeltaSeconds;
    // Comparing with the epsilon instead of 0 also ends the run when rounding leaves a tiny
    // positive rest.
    if (BlockCountResetTimer < FloatEpsilon)
    {
        BlockCountInARow = 0;
    }
}

// Works out each frame whether a plunge attack is possible and reports changes only.
void ACharacterPlayerBase::TickPlungeAvailability()
{
    const UCharacterMovementComponent* Movement = GetCharacterMovement();
    const bool bAirborne = bIsJumping || bIsFloating || (Movement && Movement->IsFalling());
    // Three conditions together: the player is in the air, still has an air attack, and is within
    // the height range. IsWithinPlungeAttackHeight comes last, so it is not evaluated on the
    // ground.
    const bool bCanPlunge = bAirborne && AirAttackCount > 0 && IsWithinPlungeAttackHeight();
    if (bCanPlunge == bCanPlungeAttackCached)
    {
        return;
    }
    // The cache is updated before the events, so a listener that looks at it while handling the
    // event sees the new state.
    bCanPlungeAttackCached = bCanPlunge;
    OnCanPlungeAttackChanged.Broadcast(bCanPlunge);
    OnEventCanPlungeAttack(bCanPlunge);
}

// A blueprint implementation takes the place of the native one: the dispatch returns true when
// script handled the event, and the native body runs only otherwise.
void ACharacterPlayerBase::OnEventCanPlungeAttack(bool bCanPlunge)
{
    if (DispatchScriptEvent(this, TEXT("OnEventCanPlungeAttack"), bCanPlunge))
    {
        return;
    }
    OnEventCanPlungeAttack_Implementation(bCanPlunge);
}

// Stores the request; TickMeshOffset does the moving from the next tick on. The offset is relative
// to the mesh location recorded in BeginPlay, so a zero vector brings the mesh back there.
void ACharacterPlayerBase::SetMeshOffsetTarget(FVector InMeshOffsetTarget, float InMeshOffsetInterpSpeed)
{
    MeshOffsetTarget = InMeshOffsetTarget;
    MeshOffsetInterpSpeed = InMeshOffsetInterpSpeed;
}

// ---- End play, destruction, component initialisation ---------------------------------------------

void ACharacterPlayerBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Done before Super::EndPlay, which ends play on the components, so events they raise while
    // shutting down no longer reach the player.
    UnbindComponentEvents();
    // The keyboard context is shared: keys still limited go back so the next level has them.
    MapLimitedInputsBack();
    Super::EndPlay(EndPlayReason);
}

// Takes off the bindings to objects that outlive the player: the cutscene manager and the input
// subscriptions.
void ACharacterPlayerBase::Destroyed()
{
    if (UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this))
    {
        CutSceneManager->OnCutsceneStarted.RemoveDynamic(this, &ACharacterPlayerBase::OnCutsceneStarted);
        CutSceneManager->OnCutsceneFinished.RemoveDynamic(this, &ACharacterPlayerBase::OnCutsceneEnded);
    }
    for (const FInputHandlerId& Handle : InputSubscriptionHandles)
    {
        UnsubscribeFromAction(Handle);
    }
    // The handles are dropped after the loop, so a second pass would find nothing left to
    // unsubscribe.
    InputSubscriptionHandles.Reset();
    Super::Destroyed();
}

// Connects the components to each other once the base class has initialised them. This runs before
// BeginPlay, so the camera component has its references by the first tick.
void ACharacterPlayerBase::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    if (PlayerCameraComp)
    {
        // The camera component does not own these three: they are subobjects of the player that it
        // works with, and LockTargetComp gives it the lock to follow.
        PlayerCameraComp->CameraComponent = CameraComp;
        PlayerCameraComp->SpringArmComponent = SpringArmCameraComp;
        PlayerCameraComp->LockTargetComponent = LockTargetComp;
    }
    BindExecutionFocus();
}

// ---- Resources kept here ----------------------------------------------------------------------------

FOnAnyPlayerDamaged& ACharacterPlayerBase::OnAnyPlayerDamaged()
{
    static FOnAnyPlayerDamaged Event;
    return Event;
}

// The room is held weakly, so this returns null when no room is set and also once the room has
// been destroyed.
ACombatRoom* ACharacterPlayerBase::GetCurrentCombatRoomController() const
{
    return CurrentCombatRoom.Get();
}

// Changes the maximum and, if asked, heals by the amount gained. From 40 of 100 hit points, a new
// maximum of 150 gives 90 of 150 with the heal and 40 of 150 without it.
void ACharacterPlayerBase::SetMaxHitPoint(float NewMax, bool bHealByIncrease)
{
    // Measured before the overload below changes HitPoint.MaxValue; afterwards the difference
    // would be lost.
    const int32 Delta = static_cast<int32>(NewMax - HitPoint.MaxValue);
    SetMaxHitPoint(NewMax);
    // A lowered maximum gives a negative difference, which is not applied to the current hit
    // points.
    if (bHealByIncrease && Delta > 0)
    {
        HitPoint.AddValue(static_cast<float>(Delta));
    }
    if (Delta != 0)
    {
        // Passes the current value through the setter once more, so the change of range goes the
        // same way as any other change of hit points.
        SetHitPoint(HitPoint.Value);
    }
}

// Gets a place for a pair animation from the current combat room. It returns false without a room
// or without a transform under this key, and OutLocation is then left untouched, so the caller
// must check the result.
bool ACharacterPlayerBase::FindPairAnimationFallbackLocation(FName Key, FVector& OutLocation) const
{
    const ACombatRoom* Room = GetCurrentCombatRoomController();
    if (!Room || !Room->HasReferenceTransform(Key))
    {
        return false;
    }
    OutLocation = Room->GetReferenceTransform(Key, false).GetLocation();
    return true;
}

// ---- Members the state machine, time effects and lock-on reach ------------------------------

bool ACharacterPlayerBase::ActivateLockTarget(bool bAllowTargetOutsideViewport)
{
    return LockTargetComp && LockTargetComp->ActivateTarget(bAllowTargetOutsideViewport);
}

bool ACharacterPlayerBase::ActivateLockTargetWithSpecificCharacter(ACharacterBase* Character)
{
    return LockTargetComp && LockTargetComp->ActivateTargetWithSpecificTarget(Character);
}

void ACharacterPlayerBase::ClearSoftLockTarget()
{
    if (SoftLockPlayerComp)
    {
        SoftLockPlayerComp->ClearSoftLockTarget();
    }
}

void ACharacterPlayerBase::DeactivateLockTarget()
{
    if (LockTargetComp)
    {
        LockTargetComp->DeactivateTarget();
    }
}

// Null when there is no mesh, when no animation instance is running, or when the instance is of
// another class.
UAnimInstancePlayerBase* ACharacterPlayerBase::GetAnimInstancePlayerBase() const
{
    const USkeletalMeshComponent* Mesh = GetMesh();
    return Mesh ? Cast<UAnimInstancePlayerBase>(Mesh->GetAnimInstance()) : nullptr;
}

// A temporary lock takes precedence over the regular one for as long as it has a target. Once it
// has none, the regular lock's target shows through again without being set anew.
AActor* ACharacterPlayerBase::GetLockTargetActor() const
{
    if (TemporaryLockTargetComp && TemporaryLockTargetComp->HasLockingTarget())
    {
        return TemporaryLockTargetComp->GetLockingTarget();
    }
    return LockTargetComp ? LockTargetComp->GetLockingTarget() : nullptr;
}

// Picks the focus in a fixed order: temporary lock, regular lock, then a soft lock search. The
// search is made only when neither lock has a target, and null means there is nothing to focus on.
AActor* ACharacterPlayerBase::ProvideFocusTarget() const
{
    if (AActor* LockTarget = GetLockTargetActor())
    {
        return LockTarget;
    }
    return SoftLockPlayerComp ? SoftLockPlayerComp->FindSoftLockTarget(0.0f) : nullptr;
}
