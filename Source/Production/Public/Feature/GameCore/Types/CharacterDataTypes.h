// The row records of the character data tables that the game core owns (characters, the player,
// attackable and mobile actors, chi actions, field names, player levels, level completion), with
// their authored defaults, and the table types that select a table of UCharacterDataAsset.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/CharacterDataTable.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

// Forward declarations suffice because the rows hold these types only through soft references or
// plain pointers. Code that dereferences one needs its full header.
class UCurveFloat;
class UDataAsset;
class UDataTable;

// Which table of the character data a row comes from. None, Camera, StatusEffectResistance,
// CharacterAIBase and MobileActorDataTable select no table (mobile actors use the
// InteractableAttackableActorDataTable type).
enum class EDataTableConfigType : uint8
{
    // The numbers are written out, so a value stored as a byte keeps its meaning when entries are
    // moved. A new entry takes a free number, 24 being the next.
    None = 0,
    Player = 1,
    Camera = 2,
    AIMinion = 3,
    ChiAttack = 4,
    ChiGuard = 5,
    EnemyInteraction = 6,
    SoftLock = 7,
    QuickShot = 8,
    IronGuard = 9,
    FieldNameDataTable = 10,
    Qi = 11,
    LockTarget = 12,
    Button = 13,
    TutorialText = 14,
    StatusEffectResistance = 15,
    CharacterAIBase = 16,
    AttackableActorDataTable = 17,
    InteractableAttackableActorDataTable = 18,
    MobileActorDataTable = 19,
    HitStopDataTable = 20,
    StatusEffectProfileDataTable = 21,
    CodexInfoDataTable = 22,
    LevelCompletion = 23,
};
DECLARE_ENUM(EDataTableConfigType)

struct PRODUCTION_API LeanSystemData
{
    // PlayerDataTable has a member with this struct's name and so must spell the type
    // ::LeanSystemData; without the qualifier the name would mean two things inside that struct.
    DECLARE_STRUCT(LeanSystemData)
    float LeanIntensity = 1.f;
    float AcitveLeanthreshold = 0.f;
    float LeanMaxLimit = 0.f;
    float LeanLockOnMaxLimit = 0.f;
    float LeanInterpSpeed = 2.f;
    float LeanBlendInOut = 0.5f;
    float LeanResetCooldownTime = 1.f;
};

struct PRODUCTION_API PlayerIgniteSetting
{
    // Both maps start empty and hold one value per tag. The lookup is exact: an entry for a parent
    // tag is not found through its child tag, so a reader must handle a tag without an entry.
    DECLARE_STRUCT(PlayerIgniteSetting)
    TMap<FGameplayTag, float> IgniteOnHitMapBurning;
    TMap<FGameplayTag, float> IgniteOnKillMapBurning;
};

struct PRODUCTION_API PlayerIgniteSkillSetting
{
    DECLARE_STRUCT(PlayerIgniteSkillSetting)
    float IgniteSkillGaugeMaxValue = 100.f;
    // These gauge and stack limits are separate from IgniteGaugeMaxValue in PlayerDataTable: 100
    // here, 1000 there. Changing one does not rescale the other.
    int32 IgniteSkillStacksMaxValue = 1;
    float UltimateChargeDuration_Deprecated = 0.5f;
    float NormalChargeDuration_Deprecated = 1.f;
    TMap<FGameplayTag, float> IgniteSkillGaugeGainConfig;
};

// The player's row is also a character row, so code that takes a CharacterDataTable can read its
// hit points and status data. The base named in DECLARE_STRUCT has to match the C++ base.
struct PRODUCTION_API PlayerDataTable : public CharacterDataTable
{
    DECLARE_STRUCT(PlayerDataTable, CharacterDataTable)
    // Qi drain.
    float QiDrainHitPointDamage = 50.f;
    float QiDrainHealDefault = 100.f;
    EKnockbackLevel QiDrainKnockbackLevel = EKnockbackLevel::None;
    float QiDrainAimTargetMaxDistance = 1500.f;
    float QiDrainAimTargetMaxAngle = 45.f;
    float BasePoisePointExtraDeflectDamageRatio = 1.5f;
    // Keep each minimum at or below its maximum, here and in the gap-closer and wall-offset pairs.
    // The row neither clamps nor reorders them, and with the two swapped no value lies within both
    // bounds.
    float MinPlungeAttackHeight = 200.f;
    float MaxPlungeAttackHeight = 5000.f;
    // Dodge and walk.
    float DodgeSuccessStaminaConsume = 10.f;
    float DodgeIFrameDuration = 0.3f;
    float PerfectDodgeDuration = 0.25f;
    float DodgeToSprintHoldDuration = 0.2f;
    float WalkInputValue = 0.05f;
    float MaxWalkInputValue = 0.1f;
    float WalkToSprintInputErrorTolerance = 0.4f;
    float MovementControlRotationRate = 20.f;
    // Jumps.
    PlayerJumpMovementProperties WalkMovementProperties;
    PlayerJumpMovementProperties SprintMovementProperties;
    PlayerAirMovementProperties StepOnEnemyHeadMovementProperties;
    // Wall jump.
    float WallJumpHorizontalForce = 2000.f;
    float WallJumpHeightForce = 1000.f;
    float LineTraceLength = 200.f;
    float WallJumpCooldown = 1.5f;
    float WallJumpGroundDetectionLength = 80.f;
    float OuterDegree = 45.f;
    // Both angles are in degrees, while FMath's Sin and Cos take radians, so convert before using
    // them there.
    float InnerDegree = 30.f;
    ::LeanSystemData LeanSystemData;
    bool bEnableLookAtFaceFeature = true;
    float LookAtFaceInterp = 1.5f;
    float TurnInPlaceCooldownTime = 20.f;
    bool bUseTurnInPlaceCameraTurning = true;
    float PairAnimLerpTimeBase = 0.2f;
    float ScrollerDoubleClickInterval = 0.25f;
    // Attacks.
    float MaxHeavyChargeDuration = 1.f;
    float MaxHeavyAttackDuration = 0.1f;
    float MinGapCloserLightAttackDistance = 350.f;
    float MaxGapCloserLightAttackDistance = 550.f;
    float ResetComboInterval = 30.f;
    float BackToNormalModeDuration = 5.f;
    float KeepSoftLockTargetTime = 3.f;
    float KeepSoftLockTargetDistance = 500.f;
    // Wall run.
    float WallRunVelocity = 1000.f;
    float WallRunLineTrace = 100.f;
    float WallRunObstacleTraceLength = 100.f;
    float WallRunObstacleTraceGroundOffset = 50.f;
    float CanWallRunToleranceThreshold = 0.2f;
    float GroundDetectionLength = 100.f;
    float WallRunHeight = 150.f;
    float WallRunHeightDuration = 1.5f;
    // A soft reference stores only a path: having the row in memory does not load the curve, and
    // Get returns null until something does. The cutscene tables and witch-time curves below
    // follow the same rule.
    TSoftObjectPtr<UCurveFloat> WallRunHeightSpeedRatio;
    float WallRunAttachWallOffsetMin = 30.f;
    float WallRunAttachWallOffsetMax = 50.f;
    float WallRunAttachWallInterpSpeed = 0.5f;
    float WallRunMeshOffset = -30.f;
    float WallRunMeshOffsetInterpSpeed = 5.f;
    float WallRunJumpHorizontalForce = 2000.f;
    float WallRunJumpHeightForce = 1500.f;
    float WallRunJumpLimitRadiusFromNormal = 70.f;
    float QiDrainCheckRadius = 500.f;
    float QiDrainCheckHeightUpper = 100.f;
    float QiDrainCheckHeightLower = 100.f;
    float OverheatQiPernaltyHealthAmount = 10.f;
    float OverheatPoisonDamagePerQi = 10.f;
    // Floating and gliding.
    float FloatingAirControl = 3000.f;
    float FloatingVelocityScale = 0.3f;
    float FloatingRotationRate = 20.f;
    float FloatingCooldown = 0.3f;
    float FloatingHurtCooldown = 1.f;
    // By default this set differs from the floating one only in rotation rate, 5 against 20. The
    // values are separate fields, so tuning the floating set leaves this one as it was.
    float SuperGlidingFloatingAirControl = 3000.f;
    float SuperGlidingFloatingVelocityScale = 0.3f;
    float SuperGlidingRotationRate = 5.f;
    // Death cutscenes.
    TSoftObjectPtr<UDataTable> DeadInCombatCutSceneDataTable;
    TSoftObjectPtr<UDataTable> SecondDeathInCombatCutSceneDataTable;
    TSoftObjectPtr<UDataTable> DeadByTriggerBoxCutSceneDataTable;
    // Burning buff and ignite.
    float CindervaneBuffAttackDamageMultiplier = 1.1f;
    float CindervaneBuffGuardDamageMultiplier = 2.f;
    FGameplayTagContainer HitBurstStrikeTags;
    float HitBurstStrikeWindowTime = 1.f;
    float IgniteGaugeMaxValue = 1000.f;
    // Together with IgniteGaugeMaxValue this sets how long a full gauge lasts: 1000 / 100 gives 10
    // seconds if nothing refills it. A value of 0 must not reach such a division.
    float BurningBuffDrainPerSecond = 100.f;
    EStaggerLevel BurningBuffStaggerLevel = EStaggerLevel::None;
    PlayerIgniteSetting IgniteSetting;
    StatusEffectDamageData CindervaneBuffStatusEffect;
    PlayerIgniteSkillSetting IgniteSkillSetting;
    // Guard.
    float DamageHPToGuardPointRatio = 0.1f;
    float GuardBreakDamageMultiplier = 1.f;
    // Camera.
    float InputRotateCameraToBehindSpeed = 10.f;
    float AutoRotateCameraWhileMoveLeftRightSpeed = 0.01f;
    float AutoRotateCameraWhileMoveLeftRightDelay = 1.f;
    float AutoRotateCameraWhileMoveLeftRightSmoothTime = 2.f;
    // Witch time.
    float WitchTimeGlobalDilation = 0.1f;
    // A dilation of 1 is normal speed; at the global default of 0.1, two real seconds advance the
    // game by 0.2.
    float WitchTimePlayerDilation = 1.f;
    TSoftObjectPtr<UCurveFloat> WitchTimeGlobalCurve;
    TSoftObjectPtr<UCurveFloat> WitchTimePlayerCurve;
    // The clock matters here: measured in game time slowed to 0.1, 0.2 seconds last 2 real
    // seconds.
    float WitchTimeIgnoreSlowTimeOnHitDuration = 0.2f;
    // Target change.
    float ChangeTargetMouseDistance = 60.f;
    float ChangeTargetThresholdGamepad = 0.6f;
    float ChangeTargetCooldown = 0.25f;
    // Empty by default. For a rank without an entry Find returns null and operator[] asserts, so a
    // reader needs a fallback.
    TMap<EEnemyRank, float> DeathBlowGuardBreakDamages;
    NOT_OWNED UDataAsset* TempAnimationDataAsset = nullptr;
    float HurtIFrameDuration = 0.15f;
};

struct PRODUCTION_API AttackableActorDataTable : public FTableRowBase
{
    // Despite the same BaseHitPoint default, this is no CharacterDataTable, and its rows cannot be
    // passed where one is expected.
    DECLARE_STRUCT(AttackableActorDataTable, FTableRowBase)
    int32 BaseHitPoint = 100;
};

struct PRODUCTION_API InteractableAttackableActorDataTable : public AttackableActorDataTable
{
    DECLARE_STRUCT(InteractableAttackableActorDataTable, AttackableActorDataTable)
    bool bIsIgnoreInteractDegree = false;
    bool bIsForcePlayerRotateToActor = false;
    // An anim-montage asset; none by default.
    TSoftObjectPtr<UObject> InteractAnimation;
    float InteractDegree = 0.f;
    bool bIgnoreSoftTarget = false;
};

// Casting a base row to this type is valid only when the table's row struct is this one or derives
// from it; a plain interactable row has no memory for the fields below.
struct PRODUCTION_API MobileActorDataTable : public InteractableAttackableActorDataTable
{
    DECLARE_STRUCT(MobileActorDataTable, InteractableAttackableActorDataTable)
    float Speed = 1000.f;
    float MaxSpeed = 3000.f;
    float YAxisVelocity = 0.5f;
    bool bIsDestroyWhenMissed = false;
    bool bDealMultipleDamage = false;
    float MultipleDamageDelay = 0.3f;
    float DelayAfterStop = 1.f;
    float DelayAfterHit = 1.f;
    // Object types (collision channels) of the soft-lock and obstacle queries.
    TArray<uint8> SoftLockObjectQueries;
    // Both lists start empty, and an object query without object types matches nothing.
    // EObjectTypeQuery and ECollisionChannel number their entries differently, so convert between
    // them instead of casting.
    TArray<uint8> ObstacleLineTraceQuery;
    float SoftLockDistance = 1200.f;
    float SoftLockDegree = 30.f;
    // At the default Speed of 1000, 0.1 seconds corresponds to 100 units of travel.
    float DelayEnableDamageAfterMobileActive = 0.1f;
};

struct PRODUCTION_API ChiAction
{
    DECLARE_STRUCT(ChiAction)
    FString Name;
    // Holds 0 to 255; a larger integer wraps when assigned, so 260 becomes 4.
    uint8 RequiredChi = 0;
};

struct PRODUCTION_API ChiActionDataTable : public FTableRowBase
{
    // Wraps ChiAction because a table row derives from FTableRowBase, which leaves the inner
    // struct usable without it.
    DECLARE_STRUCT(ChiActionDataTable, FTableRowBase)
    ChiAction Properties;
};

struct PRODUCTION_API FieldNameDataTable : public FTableRowBase
{
    // An unset name converts to the text "None", so check IsNone before showing one. FName
    // compares without case, so the displayed capitals may come from an earlier use of the same
    // name.
    DECLARE_STRUCT(FieldNameDataTable, FTableRowBase)
    FName Field_name_th;
    FName Field_name_en;
    FName Field_name_cn;
    FName Field_name_fr;
    FName Field_name_es;
    FName Field_name_ru;
    FName Field_name_it;
    FName Field_name_de;
    FName Field_name_ja;
};

struct PRODUCTION_API PlayerLevelDataTable : public FTableRowBase
{
    DECLARE_STRUCT(PlayerLevelDataTable, FTableRowBase)
    int32 ExpInNeed = 1000;
    int32 SkillPointGain = 1;
};

struct PRODUCTION_API PlayerLevel
{
    // Repeats the fields of PlayerLevelDataTable without the row base. The two are unrelated
    // types, so a field added to one has to be added to the other and to any code copying between
    // them.
    DECLARE_STRUCT(PlayerLevel)
    int32 ExpInNeed = 1000;
    int32 SkillPointGain = 1;
};

struct PRODUCTION_API LevelCompletionFieldData
{
    DECLARE_STRUCT(LevelCompletionFieldData)
    FName CollectibleName;
    int32 CurrentAmount = 0;
    // Defaults to 0, so test it before computing a ratio. Convert to float first as well: in
    // integers 3 / 4 is 0.
    int32 MaxAmount = 0;
};

struct PRODUCTION_API LevelCompletionInfoData : public FTableRowBase
{
    DECLARE_STRUCT(LevelCompletionInfoData, FTableRowBase)
    FName LevelName;
    // An array keeps the authored order and accepts a repeated CollectibleName. FindRow returns a
    // pointer into the table itself, so copy the row before changing any CurrentAmount, or other
    // readers see the change.
    TArray<LevelCompletionFieldData> CollectibleFields;
};
