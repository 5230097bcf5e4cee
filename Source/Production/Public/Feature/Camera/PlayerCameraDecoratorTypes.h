// The records with which producers (locked-on enemies, combat rooms, trigger boxes, states and
// notifies) push decorators onto the player's camera and take them back by handle.
//
// Rules a caller must know:
// - A handle of all zeros is the invalid one; every added entry gets a fresh one.
// - A decorator entry is built from a producer's record by the constructors below; a lock-target
//   record never applies in the gameplay camera mode.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// Who pushed a decorator; orders the camera's passes.
enum class EPlayerCameraPriorityType : uint8
{
    None = 0,
    CombatRoom = 1,
    LockTarget = 2,
    TriggerBox = 3,
    State = 4,
    Notify = 5,
};
DECLARE_ENUM(EPlayerCameraPriorityType)

// A decorator instance that changes the camera while its entry is active.
class PRODUCTION_API UPlayerCameraDecoratorBase : public UObject
{
    DECLARE_CLASS(UPlayerCameraDecoratorBase, UObject)
};

// The aim state's decorator: the camera's aim set-up applies while it is on the camera.
class PRODUCTION_API UPlayerCameraDecoratorAim : public UPlayerCameraDecoratorBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorAim, UPlayerCameraDecoratorBase)
};

struct PRODUCTION_API PlayerCameraDecoratorHandle
{
    DECLARE_STRUCT(PlayerCameraDecoratorHandle)
    FGuid Guid;

    bool IsValid() const { return Guid.IsValid(); }
    bool operator==(const PlayerCameraDecoratorHandle& Other) const { return Guid == Other.Guid; }
};

struct PRODUCTION_API PlayerCameraDecoratorParamsSetItem
{
    DECLARE_STRUCT(PlayerCameraDecoratorParamsSetItem)
    bool bDelayRemove = false;
    float DelayRemoveDuration = 1.0f;
    UPlayerCameraDecoratorBase* CameraDecorator = nullptr;
};

// One decorator a state or a notify pushes. Condition is an instanced condition query
// (UConditionQueryBase) that must hold for the entry to apply; none always applies.
struct PRODUCTION_API PlayerCameraDecoratorParams
{
    DECLARE_STRUCT(PlayerCameraDecoratorParams)
    bool bCameraModeGameplay = true;
    bool bCameraModeLockTarget = true;
    bool bDelayRemove = false;
    float DelayRemoveDuration = 1.0f;
    UObject* Condition = nullptr;
    UPlayerCameraDecoratorBase* CameraDecorator = nullptr;
};

// A set of decorators pushed together under the set's camera modes and condition.
struct PRODUCTION_API PlayerCameraDecoratorParamsSet
{
    DECLARE_STRUCT(PlayerCameraDecoratorParamsSet)
    bool bCameraModeGameplay = true;
    bool bCameraModeLockTarget = true;
    UObject* Condition = nullptr;
    TArray<PlayerCameraDecoratorParamsSetItem> CameraDecorators;
};

// One decorator a locked-on enemy pushes.
struct PRODUCTION_API PlayerCameraDecoratorLockTargetParams
{
    DECLARE_STRUCT(PlayerCameraDecoratorLockTargetParams)
    bool bCameraModeLockTarget = true;
    bool bDelayRemove = false;
    float DelayRemoveDuration = 1.0f;
    UPlayerCameraDecoratorBase* CameraDecorator = nullptr;
};

// A set of decorators a locked-on enemy pushes together.
struct PRODUCTION_API PlayerCameraDecoratorLockTargetParamsSet
{
    DECLARE_STRUCT(PlayerCameraDecoratorLockTargetParamsSet)
    bool bCameraModeLockTarget = true;
    TArray<PlayerCameraDecoratorParamsSetItem> CameraDecorators;
};

// An entry as the camera takes it.
struct PRODUCTION_API PlayerCameraDecoratorData
{
    DECLARE_STRUCT(PlayerCameraDecoratorData)
    bool bCameraModeGameplay = true;
    bool bCameraModeLockTarget = true;
    bool bDelayRemove = false;
    float DelayRemoveDuration = 0.0f;
    // The condition query of the producer's record, when any.
    UObject* Condition = nullptr;
    UPlayerCameraDecoratorBase* CameraDecorator = nullptr;
    EPlayerCameraPriorityType PriorityType = EPlayerCameraPriorityType::None;
    int32 Priority = 0;

    static PlayerCameraDecoratorData FromParams(const PlayerCameraDecoratorParams& Params,
                                                EPlayerCameraPriorityType PriorityType, int32 Priority);
    static PlayerCameraDecoratorData FromParamsSet(const PlayerCameraDecoratorParamsSet& Set,
                                                   const PlayerCameraDecoratorParamsSetItem& Item,
                                                   EPlayerCameraPriorityType PriorityType, int32 Priority);

    static PlayerCameraDecoratorData FromLockTarget(const PlayerCameraDecoratorLockTargetParams& Params,
                                                    EPlayerCameraPriorityType PriorityType, int32 Priority);
    static PlayerCameraDecoratorData FromLockTargetSet(const PlayerCameraDecoratorLockTargetParamsSet& Set,
                                                       const PlayerCameraDecoratorParamsSetItem& Item,
                                                       EPlayerCameraPriorityType PriorityType,
                                                       int32 Priority);
};

// An entry on the camera: its data, its handle and its delayed removal.
struct PRODUCTION_API ActivePlayerCameraDecoratorData
{
    DECLARE_STRUCT(ActivePlayerCameraDecoratorData)
    PlayerCameraDecoratorData Data;
    PlayerCameraDecoratorHandle Handle;
    bool bDelayRemoving = false;
    float DelayRemoveTimeLeft = 0.0f;
};
