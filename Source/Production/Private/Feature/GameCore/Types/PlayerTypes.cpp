#include "Feature/GameCore/Types/PlayerTypes.h"

#include "Audio/SoundBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(QuickShotProperty, "/Script/Production")
{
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
    Enum.Value(EIgniteEvent::System, "System");
    Enum.Value(EIgniteEvent::Block_Deprecated, "Block_Deprecated");
    Enum.Value(EIgniteEvent::Attacking, "Attacking");
    Enum.Value(EIgniteEvent::BurningStateTick, "BurningStateTick");
    Enum.Value(EIgniteEvent::Debug, "Debug");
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
