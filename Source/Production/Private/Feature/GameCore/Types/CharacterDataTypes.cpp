/*
 * Registers the data row structs and enums that tune the player, attackable and moving actors, chi
 * actions, levelling and level completion. It holds no game logic: each block lists members by
 * name so that the editor, Blueprint and data tables can reach them. The enums come first, then
 * one shared flag constant that the structs below use. Registration sets no ranges and no links
 * between fields, so rules such as a minimum staying below its maximum rest on the data and on the
 * code that reads it.
 */
#include "Feature/GameCore/Types/CharacterDataTypes.h"

#include "Data/CurveFloat.h"
#include "Data/DataAsset.h"
#include "Data/DataTable.h"
#include "UObject/Reflection.h"

// The text beside each enumerator repeats its name exactly. Unreal saves enum properties by that
// name, so a rename without a redirect loses the value in existing assets, while adding a value
// does not disturb stored ones.
IMPLEMENT_ENUM(EDataTableConfigType, "/Script/Production")
{
    Enum.Value(EDataTableConfigType::None, "None");
    Enum.Value(EDataTableConfigType::Player, "Player");
    Enum.Value(EDataTableConfigType::Camera, "Camera");
    Enum.Value(EDataTableConfigType::AIMinion, "AIMinion");
    Enum.Value(EDataTableConfigType::ChiAttack, "ChiAttack");
    Enum.Value(EDataTableConfigType::ChiGuard, "ChiGuard");
    Enum.Value(EDataTableConfigType::EnemyInteraction, "EnemyInteraction");
    Enum.Value(EDataTableConfigType::SoftLock, "SoftLock");
    Enum.Value(EDataTableConfigType::QuickShot, "QuickShot");
    Enum.Value(EDataTableConfigType::IronGuard, "IronGuard");
    Enum.Value(EDataTableConfigType::FieldNameDataTable, "FieldNameDataTable");
    Enum.Value(EDataTableConfigType::Qi, "Qi");
    Enum.Value(EDataTableConfigType::LockTarget, "LockTarget");
    Enum.Value(EDataTableConfigType::Button, "Button");
    Enum.Value(EDataTableConfigType::TutorialText, "TutorialText");
    Enum.Value(EDataTableConfigType::StatusEffectResistance, "StatusEffectResistance");
    Enum.Value(EDataTableConfigType::CharacterAIBase, "CharacterAIBase");
    Enum.Value(EDataTableConfigType::AttackableActorDataTable, "AttackableActorDataTable");
    Enum.Value(EDataTableConfigType::InteractableAttackableActorDataTable,
               "InteractableAttackableActorDataTable");
    Enum.Value(EDataTableConfigType::MobileActorDataTable, "MobileActorDataTable");
    Enum.Value(EDataTableConfigType::HitStopDataTable, "HitStopDataTable");
    Enum.Value(EDataTableConfigType::StatusEffectProfileDataTable, "StatusEffectProfileDataTable");
    Enum.Value(EDataTableConfigType::CodexInfoDataTable, "CodexInfoDataTable");
    Enum.Value(EDataTableConfigType::LevelCompletion, "LevelCompletion");
}

IMPLEMENT_ENUM(EKnockbackLevel, "/Script/Production")
{
    Enum.Value(EKnockbackLevel::None, "None");
    Enum.Value(EKnockbackLevel::Normal, "Normal");
    Enum.Value(EKnockbackLevel::Heavy, "Heavy");
    Enum.Value(EKnockbackLevel::KnockDown, "KnockDown");
}

namespace
{
// Shared by every struct below, so a change here alters the editor and Blueprint access of all of
// them at once. The unnamed namespace keeps this short name local to the source file.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(LeanSystemData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LeanIntensity, Edit);
    // The spelling is part of the registered name. Data is matched to members by this name, so
    // changing it needs a redirect or a data update as well.
    REFLECT_PROPERTY(Struct, AcitveLeanthreshold, Edit);
    REFLECT_PROPERTY(Struct, LeanMaxLimit, Edit);
    REFLECT_PROPERTY(Struct, LeanLockOnMaxLimit, Edit);
    REFLECT_PROPERTY(Struct, LeanInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, LeanBlendInOut, Edit);
    REFLECT_PROPERTY(Struct, LeanResetCooldownTime, Edit);
}

// Holds separate on-hit and on-kill values, so the two cases can be tuned apart from each other.
IMPLEMENT_STRUCT(PlayerIgniteSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, IgniteOnHitMapBurning, Edit);
    REFLECT_PROPERTY(Struct, IgniteOnKillMapBurning, Edit);
}

IMPLEMENT_STRUCT(PlayerIgniteSkillSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, IgniteSkillGaugeMaxValue, Edit);
    REFLECT_PROPERTY(Struct, IgniteSkillStacksMaxValue, Edit);
    // The two deprecated durations remain registered, so rows that still carry these columns keep
    // matching a member.
    REFLECT_PROPERTY(Struct, UltimateChargeDuration_Deprecated, Edit);
    REFLECT_PROPERTY(Struct, NormalChargeDuration_Deprecated, Edit);
    REFLECT_PROPERTY(Struct, IgniteSkillGaugeGainConfig, Edit);
}

// One row gathers the player's tuning values, grouped by feature: Qi drain, dodge, movement, wall
// jump and wall run, lean, floating, death cutscenes, ignite, camera and witch time. A new member
// stays invisible to the editor and to data import until it gets its own line here.
IMPLEMENT_STRUCT(PlayerDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, QiDrainHitPointDamage, Edit);
    REFLECT_PROPERTY(Struct, QiDrainHealDefault, Edit);
    REFLECT_PROPERTY(Struct, QiDrainKnockbackLevel, Edit);
    REFLECT_PROPERTY(Struct, QiDrainAimTargetMaxDistance, Edit);
    REFLECT_PROPERTY(Struct, QiDrainAimTargetMaxAngle, Edit);
    REFLECT_PROPERTY(Struct, BasePoisePointExtraDeflectDamageRatio, Edit);
    // Min and Max are two independent values. Nothing in the registration keeps the first below
    // the second, so the row data must. The same goes for the gap closer distances and the wall
    // offsets further down.
    REFLECT_PROPERTY(Struct, MinPlungeAttackHeight, Edit);
    REFLECT_PROPERTY(Struct, MaxPlungeAttackHeight, Edit);
    REFLECT_PROPERTY(Struct, DodgeSuccessStaminaConsume, Edit);
    REFLECT_PROPERTY(Struct, DodgeIFrameDuration, Edit);
    REFLECT_PROPERTY(Struct, PerfectDodgeDuration, Edit);
    REFLECT_PROPERTY(Struct, DodgeToSprintHoldDuration, Edit);
    REFLECT_PROPERTY(Struct, WalkInputValue, Edit);
    REFLECT_PROPERTY(Struct, MaxWalkInputValue, Edit);
    REFLECT_PROPERTY(Struct, WalkToSprintInputErrorTolerance, Edit);
    REFLECT_PROPERTY(Struct, MovementControlRotationRate, Edit);
    REFLECT_PROPERTY(Struct, WalkMovementProperties, Edit);
    REFLECT_PROPERTY(Struct, SprintMovementProperties, Edit);
    REFLECT_PROPERTY(Struct, StepOnEnemyHeadMovementProperties, Edit);
    REFLECT_PROPERTY(Struct, WallJumpHorizontalForce, Edit);
    REFLECT_PROPERTY(Struct, WallJumpHeightForce, Edit);
    REFLECT_PROPERTY(Struct, LineTraceLength, Edit);
    REFLECT_PROPERTY(Struct, WallJumpCooldown, Edit);
    REFLECT_PROPERTY(Struct, WallJumpGroundDetectionLength, Edit);
    REFLECT_PROPERTY(Struct, OuterDegree, Edit);
    REFLECT_PROPERTY(Struct, InnerDegree, Edit);
    // The second argument is a member name. Here it equals the name of a struct registered above,
    // and inside PlayerDataTable the member hides that type name.
    REFLECT_PROPERTY(Struct, LeanSystemData, Edit);
    REFLECT_PROPERTY(Struct, bEnableLookAtFaceFeature, Edit);
    REFLECT_PROPERTY(Struct, LookAtFaceInterp, Edit);
    REFLECT_PROPERTY(Struct, TurnInPlaceCooldownTime, Edit);
    REFLECT_PROPERTY(Struct, bUseTurnInPlaceCameraTurning, Edit);
    REFLECT_PROPERTY(Struct, PairAnimLerpTimeBase, Edit);
    REFLECT_PROPERTY(Struct, ScrollerDoubleClickInterval, Edit);
    REFLECT_PROPERTY(Struct, MaxHeavyChargeDuration, Edit);
    REFLECT_PROPERTY(Struct, MaxHeavyAttackDuration, Edit);
    // With a minimum of 200 and a maximum of 600, the pair describes a band from 200 to 600. Both
    // ends have to be edited together when the band is moved.
    REFLECT_PROPERTY(Struct, MinGapCloserLightAttackDistance, Edit);
    REFLECT_PROPERTY(Struct, MaxGapCloserLightAttackDistance, Edit);
    REFLECT_PROPERTY(Struct, ResetComboInterval, Edit);
    REFLECT_PROPERTY(Struct, BackToNormalModeDuration, Edit);
    REFLECT_PROPERTY(Struct, KeepSoftLockTargetTime, Edit);
    REFLECT_PROPERTY(Struct, KeepSoftLockTargetDistance, Edit);
    REFLECT_PROPERTY(Struct, WallRunVelocity, Edit);
    REFLECT_PROPERTY(Struct, WallRunLineTrace, Edit);
    REFLECT_PROPERTY(Struct, WallRunObstacleTraceLength, Edit);
    REFLECT_PROPERTY(Struct, WallRunObstacleTraceGroundOffset, Edit);
    REFLECT_PROPERTY(Struct, CanWallRunToleranceThreshold, Edit);
    REFLECT_PROPERTY(Struct, GroundDetectionLength, Edit);
    REFLECT_PROPERTY(Struct, WallRunHeight, Edit);
    REFLECT_PROPERTY(Struct, WallRunHeightDuration, Edit);
    REFLECT_PROPERTY(Struct, WallRunHeightSpeedRatio, Edit);
    REFLECT_PROPERTY(Struct, WallRunAttachWallOffsetMin, Edit);
    REFLECT_PROPERTY(Struct, WallRunAttachWallOffsetMax, Edit);
    REFLECT_PROPERTY(Struct, WallRunAttachWallInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, WallRunMeshOffset, Edit);
    REFLECT_PROPERTY(Struct, WallRunMeshOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, WallRunJumpHorizontalForce, Edit);
    REFLECT_PROPERTY(Struct, WallRunJumpHeightForce, Edit);
    REFLECT_PROPERTY(Struct, WallRunJumpLimitRadiusFromNormal, Edit);
    REFLECT_PROPERTY(Struct, QiDrainCheckRadius, Edit);
    REFLECT_PROPERTY(Struct, QiDrainCheckHeightUpper, Edit);
    REFLECT_PROPERTY(Struct, QiDrainCheckHeightLower, Edit);
    // Must match the member's spelling exactly, since the name is both the C++ identifier and the
    // key for stored data.
    REFLECT_PROPERTY(Struct, OverheatQiPernaltyHealthAmount, Edit);
    REFLECT_PROPERTY(Struct, OverheatPoisonDamagePerQi, Edit);
    REFLECT_PROPERTY(Struct, FloatingAirControl, Edit);
    REFLECT_PROPERTY(Struct, FloatingVelocityScale, Edit);
    REFLECT_PROPERTY(Struct, FloatingRotationRate, Edit);
    REFLECT_PROPERTY(Struct, FloatingCooldown, Edit);
    REFLECT_PROPERTY(Struct, FloatingHurtCooldown, Edit);
    REFLECT_PROPERTY(Struct, SuperGlidingFloatingAirControl, Edit);
    REFLECT_PROPERTY(Struct, SuperGlidingFloatingVelocityScale, Edit);
    REFLECT_PROPERTY(Struct, SuperGlidingRotationRate, Edit);
    // Three separate references cover a death in combat, a second death in combat and a death by
    // trigger box, so each can be set without touching the others.
    REFLECT_PROPERTY(Struct, DeadInCombatCutSceneDataTable, Edit);
    REFLECT_PROPERTY(Struct, SecondDeathInCombatCutSceneDataTable, Edit);
    REFLECT_PROPERTY(Struct, DeadByTriggerBoxCutSceneDataTable, Edit);
    REFLECT_PROPERTY(Struct, CindervaneBuffAttackDamageMultiplier, Edit);
    REFLECT_PROPERTY(Struct, CindervaneBuffGuardDamageMultiplier, Edit);
    REFLECT_PROPERTY(Struct, HitBurstStrikeTags, Edit);
    REFLECT_PROPERTY(Struct, HitBurstStrikeWindowTime, Edit);
    REFLECT_PROPERTY(Struct, IgniteGaugeMaxValue, Edit);
    REFLECT_PROPERTY(Struct, BurningBuffDrainPerSecond, Edit);
    REFLECT_PROPERTY(Struct, BurningBuffStaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, IgniteSetting, Edit);
    REFLECT_PROPERTY(Struct, CindervaneBuffStatusEffect, Edit);
    REFLECT_PROPERTY(Struct, IgniteSkillSetting, Edit);
    // DamageCalculationBase has a member with this same name, but that one belongs to a single
    // attack. The two are separate values, and editing this row does not write to any attack.
    REFLECT_PROPERTY(Struct, DamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Struct, GuardBreakDamageMultiplier, Edit);
    REFLECT_PROPERTY(Struct, InputRotateCameraToBehindSpeed, Edit);
    REFLECT_PROPERTY(Struct, AutoRotateCameraWhileMoveLeftRightSpeed, Edit);
    REFLECT_PROPERTY(Struct, AutoRotateCameraWhileMoveLeftRightDelay, Edit);
    REFLECT_PROPERTY(Struct, AutoRotateCameraWhileMoveLeftRightSmoothTime, Edit);
    // Global and player dilation are registered as separate values, and each has its own curve
    // below, so the player can be given a different time scale from the world.
    REFLECT_PROPERTY(Struct, WitchTimeGlobalDilation, Edit);
    REFLECT_PROPERTY(Struct, WitchTimePlayerDilation, Edit);
    REFLECT_PROPERTY(Struct, WitchTimeGlobalCurve, Edit);
    REFLECT_PROPERTY(Struct, WitchTimePlayerCurve, Edit);
    REFLECT_PROPERTY(Struct, WitchTimeIgnoreSlowTimeOnHitDuration, Edit);
    REFLECT_PROPERTY(Struct, ChangeTargetMouseDistance, Edit);
    REFLECT_PROPERTY(Struct, ChangeTargetThresholdGamepad, Edit);
    REFLECT_PROPERTY(Struct, ChangeTargetCooldown, Edit);
    REFLECT_PROPERTY(Struct, DeathBlowGuardBreakDamages, Edit);
    REFLECT_PROPERTY(Struct, HurtIFrameDuration, Edit);
}

IMPLEMENT_STRUCT(AttackableActorDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BaseHitPoint, Edit);
}

// Lists only the interaction fields. BaseHitPoint is registered by AttackableActorDataTable above
// and is not repeated in this block.
IMPLEMENT_STRUCT(InteractableAttackableActorDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bIsIgnoreInteractDegree, Edit);
    REFLECT_PROPERTY(Struct, bIsForcePlayerRotateToActor, Edit);
    REFLECT_PROPERTY(Struct, InteractAnimation, Edit);
    REFLECT_PROPERTY(Struct, InteractDegree, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreSoftTarget, Edit);
}

IMPLEMENT_STRUCT(MobileActorDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Speed, Edit);
    REFLECT_PROPERTY(Struct, MaxSpeed, Edit);
    REFLECT_PROPERTY(Struct, YAxisVelocity, Edit);
    REFLECT_PROPERTY(Struct, bIsDestroyWhenMissed, Edit);
    REFLECT_PROPERTY(Struct, bDealMultipleDamage, Edit);
    // A plain value that stays editable whatever bDealMultipleDamage is set to; the registration
    // does not tie the delay to the flag.
    REFLECT_PROPERTY(Struct, MultipleDamageDelay, Edit);
    REFLECT_PROPERTY(Struct, DelayAfterStop, Edit);
    REFLECT_PROPERTY(Struct, DelayAfterHit, Edit);
    REFLECT_PROPERTY(Struct, SoftLockObjectQueries, Edit);
    REFLECT_PROPERTY(Struct, ObstacleLineTraceQuery, Edit);
    REFLECT_PROPERTY(Struct, SoftLockDistance, Edit);
    REFLECT_PROPERTY(Struct, SoftLockDegree, Edit);
    REFLECT_PROPERTY(Struct, DelayEnableDamageAfterMobileActive, Edit);
}

IMPLEMENT_STRUCT(ChiAction, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, RequiredChi, Edit);
}

IMPLEMENT_STRUCT(ChiActionDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Properties, Edit);
}

// Keeps one member per language code, nine in total. Supporting another language takes a new
// member in the struct and a matching line here, as the set is fixed at compile time.
IMPLEMENT_STRUCT(FieldNameDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Field_name_th, Edit);
    REFLECT_PROPERTY(Struct, Field_name_en, Edit);
    REFLECT_PROPERTY(Struct, Field_name_cn, Edit);
    REFLECT_PROPERTY(Struct, Field_name_fr, Edit);
    REFLECT_PROPERTY(Struct, Field_name_es, Edit);
    REFLECT_PROPERTY(Struct, Field_name_ru, Edit);
    REFLECT_PROPERTY(Struct, Field_name_it, Edit);
    REFLECT_PROPERTY(Struct, Field_name_de, Edit);
    REFLECT_PROPERTY(Struct, Field_name_ja, Edit);
}

IMPLEMENT_STRUCT(PlayerLevelDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ExpInNeed, Edit);
    REFLECT_PROPERTY(Struct, SkillPointGain, Edit);
}

// Registers the same two field names as PlayerLevelDataTable, yet it is a type of its own.
// Matching fields do not make two row structs interchangeable, because row type checks compare the
// struct and not its layout. A field added to one is not added to the other.
IMPLEMENT_STRUCT(PlayerLevel, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ExpInNeed, Edit);
    REFLECT_PROPERTY(Struct, SkillPointGain, Edit);
}

IMPLEMENT_STRUCT(LevelCompletionFieldData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CollectibleName, Edit);
    // Current and maximum amounts are stored side by side, for example 3 and 10. Nothing here
    // clamps the first to the second.
    REFLECT_PROPERTY(Struct, CurrentAmount, Edit);
    REFLECT_PROPERTY(Struct, MaxAmount, Edit);
}

IMPLEMENT_STRUCT(LevelCompletionInfoData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LevelName, Edit);
    REFLECT_PROPERTY(Struct, CollectibleFields, Edit);
}
