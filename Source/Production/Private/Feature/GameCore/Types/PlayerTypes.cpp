/*
 * Registers the player's tuning structs and state enums with the reflection system, and holds no
 * gameplay logic or default values. In the structs, every listed member gets the same access,
 * editable and visible to Blueprints. In the enums, each enumerator is paired by hand with a text
 * name. Nothing here depends on another block, so a change to a type's members or enumerators has
 * to be carried into its own block only.
 */
#include "Feature/GameCore/Types/PlayerTypes.h"

#include "Audio/SoundBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(QuickShotProperty, "/Script/Production")
{
    // The macro takes the member itself rather than a string, so a member renamed in its
    // declaration must be renamed here as well.
    REFLECT_PROPERTY(Struct, MarkTargetDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SoftLockRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SoftLockAngle, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimSlowTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimSlowTimeDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimLength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiRushTraceLength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TargetCapsuleRadiusOffset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CachedQuickShotResetTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiRushDuration, CPF_Edit | CPF_BlueprintVisible);
    // The QiPalm members form one group: a charge interval, a Qi cost at the maximum charge state,
    // and separate sounds for the start, level and release of the charge.
    REFLECT_PROPERTY(Struct, QiPalmChargeInterval, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiPalmMaxChargeStateQiCost, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiPalmChargeStartSound, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiPalmChargeLevelSound, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiPalmReleaseSound, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(PlayerAirMovementProperties, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, JumpZVelocity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AirWalkSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AirControl, CPF_Edit | CPF_BlueprintVisible);
    // The multiplier and the velocity threshold are separate settings, so tuning one leaves the
    // other as it was.
    REFLECT_PROPERTY(Struct, AirControlBootsMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AirControlBootsVelocityThreshold, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(PlayerJumpMovementProperties, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, JumpAdditionalForce, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, JumpAdditionalZAxisForce, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(DoubleClickAction, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Duration, CPF_Edit | CPF_BlueprintVisible);
    // The number of clicks is data, so despite the type's name it is not fixed at two.
    REFLECT_PROPERTY(Struct, ClickCount, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(LeanSystem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LeanValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bActiveLean, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AcitveLeanthreshold, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LeanBlendInOut, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_ENUM(EIgniteEvent, "/Script/Production")
{
    // The enumerator supplies the value and the string supplies the name. The compiler does not
    // compare the two, so a rename has to be made on both sides.
    Enum.Value(EIgniteEvent::System, "System");
    // Still registered under its deprecated name, so the name keeps resolving to its enumerator.
    Enum.Value(EIgniteEvent::Block_Deprecated, "Block_Deprecated");
    Enum.Value(EIgniteEvent::Attacking, "Attacking");
    Enum.Value(EIgniteEvent::BurningStateTick, "BurningStateTick");
    Enum.Value(EIgniteEvent::Debug, "Debug");
    // The end marker is registered like a real event, so code that lists the reflected entries has
    // to leave it out itself.
    Enum.Value(EIgniteEvent::Max, "Max");
}

IMPLEMENT_STRUCT(QiDrainFilterData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Count, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_ENUM(EPlayerQiBarStatus, "/Script/Production")
{
    Enum.Value(EPlayerQiBarStatus::Normal, "Normal");
    Enum.Value(EPlayerQiBarStatus::Crack, "Crack");
    Enum.Value(EPlayerQiBarStatus::CriticalCrack, "CriticalCrack");
}

// Each state of the player's state machine is named here. The value comes from the enumerator, so
// the order of these lines doesn't decide it. A state added to the enum needs its own line, or
// reflection has no name for it.
IMPLEMENT_ENUM(EFSMPlayerStateType, "/Script/Production")
{
    Enum.Value(EFSMPlayerStateType::Idle, "Idle");
    Enum.Value(EFSMPlayerStateType::Attacking, "Attacking");
    Enum.Value(EFSMPlayerStateType::Guarding, "Guarding");
    Enum.Value(EFSMPlayerStateType::Hurt, "Hurt");
    Enum.Value(EFSMPlayerStateType::GuardBreak, "GuardBreak");
    Enum.Value(EFSMPlayerStateType::Dead, "Dead");
    Enum.Value(EFSMPlayerStateType::HeavyAttack, "HeavyAttack");
    Enum.Value(EFSMPlayerStateType::Blocking, "Blocking");
    Enum.Value(EFSMPlayerStateType::Deflecting, "Deflecting");
    Enum.Value(EFSMPlayerStateType::PerfectDodge, "PerfectDodge");
    Enum.Value(EFSMPlayerStateType::WallJump, "WallJump");
    Enum.Value(EFSMPlayerStateType::QiDrain, "QiDrain");
    Enum.Value(EFSMPlayerStateType::Dodge, "Dodge");
    Enum.Value(EFSMPlayerStateType::GetParry, "GetParry");
    Enum.Value(EFSMPlayerStateType::Plunge, "Plunge");
    Enum.Value(EFSMPlayerStateType::WallRun, "WallRun");
    Enum.Value(EFSMPlayerStateType::PairAnimation, "PairAnimation");
    Enum.Value(EFSMPlayerStateType::SmokedStun, "SmokedStun");
    Enum.Value(EFSMPlayerStateType::IgniteSkill, "IgniteSkill");
    Enum.Value(EFSMPlayerStateType::GuardSkill, "GuardSkill");
    Enum.Value(EFSMPlayerStateType::StepEnemyAttack, "StepEnemyAttack");
    Enum.Value(EFSMPlayerStateType::ComboFinisher, "ComboFinisher");
    Enum.Value(EFSMPlayerStateType::BurstStrike, "BurstStrike");
    Enum.Value(EFSMPlayerStateType::CounterAttack, "CounterAttack");
    Enum.Value(EFSMPlayerStateType::Aiming, "Aiming");
    Enum.Value(EFSMPlayerStateType::IgniteAttack_Deprecated, "IgniteAttack_Deprecated");
    Enum.Value(EFSMPlayerStateType::HurtInAir, "HurtInAir");
    Enum.Value(EFSMPlayerStateType::Floating, "Floating");
    Enum.Value(EFSMPlayerStateType::QIDrainChain, "QIDrainChain");
    Enum.Value(EFSMPlayerStateType::RushAttack, "RushAttack");
    Enum.Value(EFSMPlayerStateType::DeathBlow, "DeathBlow");
    Enum.Value(EFSMPlayerStateType::Parrying, "Parrying");
    // This marker is written in capitals, unlike Max in the other enums of this file, and code
    // naming the enumerator must match that.
    Enum.Value(EFSMPlayerStateType::MAX, "MAX");
}

IMPLEMENT_ENUM(EPlayerQiCounterType, "/Script/Production")
{
    // There is no end marker among these three, so a loop over the levels has to name High as its
    // last one.
    Enum.Value(EPlayerQiCounterType::Low, "Low");
    Enum.Value(EPlayerQiCounterType::Mid, "Mid");
    Enum.Value(EPlayerQiCounterType::High, "High");
}

// Shares names such as HeavyAttack, Dodge and DeathBlow with EFSMPlayerStateType but is a separate
// type. HeavyAttack stands second in this list and seventh in that one, so going from one enum to
// the other takes a mapping by name, not a cast.
IMPLEMENT_ENUM(EPlayerRelevantAction, "/Script/Production")
{
    Enum.Value(EPlayerRelevantAction::LightAttack, "LightAttack");
    Enum.Value(EPlayerRelevantAction::HeavyAttack, "HeavyAttack");
    Enum.Value(EPlayerRelevantAction::Cindervane, "Cindervane");
    Enum.Value(EPlayerRelevantAction::ComboFinisher, "ComboFinisher");
    Enum.Value(EPlayerRelevantAction::GuardSkill, "GuardSkill");
    Enum.Value(EPlayerRelevantAction::Block, "Block");
    Enum.Value(EPlayerRelevantAction::Deflect, "Deflect");
    Enum.Value(EPlayerRelevantAction::Parry, "Parry");
    Enum.Value(EPlayerRelevantAction::CounterParry, "CounterParry");
    Enum.Value(EPlayerRelevantAction::Dodge, "Dodge");
    Enum.Value(EPlayerRelevantAction::Dodge3, "Dodge3");
    Enum.Value(EPlayerRelevantAction::PerfectDodge, "PerfectDodge");
    Enum.Value(EPlayerRelevantAction::Jump, "Jump");
    Enum.Value(EPlayerRelevantAction::UppingGuard, "UppingGuard");
    Enum.Value(EPlayerRelevantAction::DowningGuard, "DowningGuard");
    Enum.Value(EPlayerRelevantAction::IgniteSkill, "IgniteSkill");
    Enum.Value(EPlayerRelevantAction::ChargeHeavyAttack_Deprecated, "ChargeHeavyAttack_Deprecated");
    Enum.Value(EPlayerRelevantAction::StepOnEnemy, "StepOnEnemy");
    Enum.Value(EPlayerRelevantAction::OmniSlash, "OmniSlash");
    Enum.Value(EPlayerRelevantAction::QuickShot, "QuickShot");
    Enum.Value(EPlayerRelevantAction::RushAttackStart, "RushAttackStart");
    Enum.Value(EPlayerRelevantAction::RushAttackEnd, "RushAttackEnd");
    Enum.Value(EPlayerRelevantAction::QiDrainSuccess, "QiDrainSuccess");
    Enum.Value(EPlayerRelevantAction::YulaiPalm, "YulaiPalm");
    Enum.Value(EPlayerRelevantAction::DeathBlow, "DeathBlow");
    Enum.Value(EPlayerRelevantAction::Max, "Max");
}

// Close to EPlayerCombatStatus, but the two are distinct: this one pairs Normal with Combat, the
// other pairs Normal with InCombat. A check against one says nothing about the other.
IMPLEMENT_ENUM(EPlayerActionMode, "/Script/Production")
{
    Enum.Value(EPlayerActionMode::Normal, "Normal");
    Enum.Value(EPlayerActionMode::Combat, "Combat");
}

IMPLEMENT_ENUM(EPlayerCombatStatus, "/Script/Production")
{
    Enum.Value(EPlayerCombatStatus::Normal, "Normal");
    Enum.Value(EPlayerCombatStatus::InCombat, "InCombat");
}

IMPLEMENT_ENUM(EPlayerChargeState, "/Script/Production")
{
    // None gives the idle case a value of its own, apart from Completed and Released, so a
    // finished charge can be told from one that never began.
    Enum.Value(EPlayerChargeState::None, "None");
    Enum.Value(EPlayerChargeState::Progressing, "Progressing");
    Enum.Value(EPlayerChargeState::Completed, "Completed");
    Enum.Value(EPlayerChargeState::Released, "Released");
}
