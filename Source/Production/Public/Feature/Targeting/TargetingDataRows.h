// The targeting rows of the character data tables: the player's soft lock
// (EDataTableConfigType::SoftLock) and the lock-on camera tuning (EDataTableConfigType::LockTarget).
// Content fills them; these are the defaults of fields it leaves alone.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API SoftLockDataTable : public FTableRowBase
{
    DECLARE_STRUCT(SoftLockDataTable, FTableRowBase)
    float SoftLockRadius = 500.0f;
    // Degrees.
    float SoftLockAngle = 60.0f;
    float SoftLockRotateSpeed = 40.0f;
    bool bRotateToTargetOnly = false;
    bool bMakeStunEnemyFirstPriority = false;
    bool bFallbackToTargetOutside = false;
    bool bUseCameraForward = false;
    bool bIsOldTargetFirstPriority = false;
    bool bIsBackward = false;
};

struct PRODUCTION_API LockTargetDataTable : public FTableRowBase
{
    DECLARE_STRUCT(LockTargetDataTable, FTableRowBase)
    float CameraPitchScaleMin = 1.0f;
    float CameraPitchScaleMax = 0.3f;
    FName TargetLockCameraSettingID;
    float ArmLengthInterpolate = 10.0f;
    float PivotPointInterpolate = 10.0f;
    float DefaultStartYawInterpolate = 5.0f;
    float ZoomOut = 250.0f;
};
