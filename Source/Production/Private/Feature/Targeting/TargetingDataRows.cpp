/*
 * Registers the fields of two settings structs, one for soft lock and one for target lock, with
 * the reflection system; it has no runtime logic of its own.
 */
#include "Feature/Targeting/TargetingDataRows.h"

#include "UObject/Reflection.h"

namespace
{
// Shared by every field of both structs, so changing it alters editor and Blueprint access for all
// of them at once. Both sets of fields can be edited and are visible to Blueprint.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(SoftLockDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SoftLockRadius, Edit);
    REFLECT_PROPERTY(Struct, SoftLockAngle, Edit);
    REFLECT_PROPERTY(Struct, SoftLockRotateSpeed, Edit);
    REFLECT_PROPERTY(Struct, bRotateToTargetOnly, Edit);
    REFLECT_PROPERTY(Struct, bMakeStunEnemyFirstPriority, Edit);
    REFLECT_PROPERTY(Struct, bFallbackToTargetOutside, Edit);
    REFLECT_PROPERTY(Struct, bUseCameraForward, Edit);
    REFLECT_PROPERTY(Struct, bIsOldTargetFirstPriority, Edit);
    REFLECT_PROPERTY(Struct, bIsBackward, Edit);
}

IMPLEMENT_STRUCT(LockTargetDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CameraPitchScaleMin, Edit);
    REFLECT_PROPERTY(Struct, CameraPitchScaleMax, Edit);
    REFLECT_PROPERTY(Struct, TargetLockCameraSettingID, Edit);
    REFLECT_PROPERTY(Struct, ArmLengthInterpolate, Edit);
    REFLECT_PROPERTY(Struct, PivotPointInterpolate, Edit);
    REFLECT_PROPERTY(Struct, DefaultStartYawInterpolate, Edit);
    REFLECT_PROPERTY(Struct, ZoomOut, Edit);
}
