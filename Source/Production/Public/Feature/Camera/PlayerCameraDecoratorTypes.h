// The records with which producers (locked-on enemies, combat rooms, trigger boxes, states and
// notifies) push decorators onto the player's camera and take them back by handle, and the
// decorator base the camera's passes call.
//
// Rules a caller must know:
// - A handle of all zeros is the invalid one; every added entry gets a fresh one.
// - An entry (PlayerCameraDecoratorData) is built from a producer's record by its constructors: a
//   combat-room record takes its lock-target mode from Advanced, a lock-target record never applies
//   in the gameplay mode (its gameplay flag is false), a set takes the modes and the condition from
//   the set and the delayed removal and the decorator from the item.
// - A default entry has no delayed removal time (0), unlike a default PlayerCameraDecoratorParams
//   (1.0); so has a default combat-room record.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UConditionQueryBase;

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

// A decorator instance that changes the camera's working record while its entry applies. Content
// edits it inline; each kind (PlayerCameraDecorators.h) writes only the values whose override flag
// is set.
class PRODUCTION_API UPlayerCameraDecoratorBase : public UObject
{
    DECLARE_CLASS(UPlayerCameraDecoratorBase, UObject)
public:
    // The camera modes in which the decorator may apply; an empty set never applies.
    TSet<EPlayerCameraMode> AllowedCameraModes = {EPlayerCameraMode::Gameplay, EPlayerCameraMode::LockTarget};

    // Writes into the working record; the base writes nothing. bDelayRemoving is set while the
    // entry's delayed removal runs: a kind then writes only its delay-remove speeds, so the values
    // underneath come back at those speeds.
    virtual void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving);
    // Whether a fixed-angle box camera applies it to its own record as well.
    virtual bool AppliesToFixedAngleCamera() const { return false; }
};

// The decorators usable everywhere; the combat rooms' records take only these.
class PRODUCTION_API UPlayerCameraDecoratorCommonBase : public UPlayerCameraDecoratorBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorCommonBase, UPlayerCameraDecoratorBase)
};

// The decorators meant for lock-on framing.
class PRODUCTION_API UPlayerCameraDecoratorLockTargetBase : public UPlayerCameraDecoratorBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorLockTargetBase, UPlayerCameraDecoratorBase)
};

// The identity of one entry on the camera: four words, valid when any is non-zero.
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

// One decorator a trigger box, a state or a notify pushes. Condition must hold for the entry to
// apply; none always applies.
struct PRODUCTION_API PlayerCameraDecoratorParams
{
    DECLARE_STRUCT(PlayerCameraDecoratorParams)
    bool bCameraModeGameplay = true;
    bool bCameraModeLockTarget = true;
    bool bDelayRemove = false;
    float DelayRemoveDuration = 1.0f;
    UConditionQueryBase* Condition = nullptr;
    UPlayerCameraDecoratorBase* CameraDecorator = nullptr;
};

// A set of decorators pushed together under the set's camera modes and condition.
struct PRODUCTION_API PlayerCameraDecoratorParamsSet
{
    DECLARE_STRUCT(PlayerCameraDecoratorParamsSet)
    bool bCameraModeGameplay = true;
    bool bCameraModeLockTarget = true;
    UConditionQueryBase* Condition = nullptr;
    TArray<PlayerCameraDecoratorParamsSetItem> CameraDecorators;
};

// The lock-on side of a combat room's decorator.
struct PRODUCTION_API PlayerCameraDecoratorCombatRoomParamsAdvanced
{
    DECLARE_STRUCT(PlayerCameraDecoratorCombatRoomParamsAdvanced)
    bool bCameraModeLockTarget = false;
    bool bOverrideLockTargetDecorators = false;
};

// One decorator a combat room pushes while the player fights in it.
struct PRODUCTION_API PlayerCameraDecoratorCombatRoomParams
{
    DECLARE_STRUCT(PlayerCameraDecoratorCombatRoomParams)
    bool bCameraModeGameplay = true;
    bool bDelayRemove = false;
    float DelayRemoveDuration = 0.0f;
    UConditionQueryBase* Condition = nullptr;
    UPlayerCameraDecoratorCommonBase* CameraDecorator = nullptr;
    PlayerCameraDecoratorCombatRoomParamsAdvanced Advanced;
};

struct PRODUCTION_API PlayerCameraDecoratorCombatRoomParamsSet
{
    DECLARE_STRUCT(PlayerCameraDecoratorCombatRoomParamsSet)
    bool bCameraModeGameplay = true;
    UConditionQueryBase* Condition = nullptr;
    TArray<PlayerCameraDecoratorParamsSetItem> CameraDecorators;
    PlayerCameraDecoratorCombatRoomParamsAdvanced Advanced;
};

// One decorator a locked-on enemy pushes.
struct PRODUCTION_API PlayerCameraDecoratorLockTargetParams
{
    DECLARE_STRUCT(PlayerCameraDecoratorLockTargetParams)
    bool bCameraModeLockTarget = true;
    bool bDelayRemove = false;
    float DelayRemoveDuration = 1.0f;
    UConditionQueryBase* Condition = nullptr;
    UPlayerCameraDecoratorBase* CameraDecorator = nullptr;
};

// A set of decorators a locked-on enemy pushes together.
struct PRODUCTION_API PlayerCameraDecoratorLockTargetParamsSet
{
    DECLARE_STRUCT(PlayerCameraDecoratorLockTargetParamsSet)
    bool bCameraModeLockTarget = true;
    UConditionQueryBase* Condition = nullptr;
    TArray<PlayerCameraDecoratorParamsSetItem> CameraDecorators;
};

// An entry as the camera takes it: the producer's record, then who pushed it and its priority.
struct PRODUCTION_API PlayerCameraDecoratorData : public PlayerCameraDecoratorParams
{
    DECLARE_STRUCT(PlayerCameraDecoratorData, PlayerCameraDecoratorParams)
    EPlayerCameraPriorityType PriorityType = EPlayerCameraPriorityType::None;
    int32 Priority = 0;

    PlayerCameraDecoratorData();
    PlayerCameraDecoratorData(const PlayerCameraDecoratorParams& Params, EPlayerCameraPriorityType InPriorityType,
                              int32 InPriority);
    PlayerCameraDecoratorData(const PlayerCameraDecoratorParamsSet& Set,
                              const PlayerCameraDecoratorParamsSetItem& Item,
                              EPlayerCameraPriorityType InPriorityType, int32 InPriority);
    PlayerCameraDecoratorData(const PlayerCameraDecoratorCombatRoomParams& Params,
                              EPlayerCameraPriorityType InPriorityType, int32 InPriority);
    PlayerCameraDecoratorData(const PlayerCameraDecoratorCombatRoomParamsSet& Set,
                              const PlayerCameraDecoratorParamsSetItem& Item,
                              EPlayerCameraPriorityType InPriorityType, int32 InPriority);
    PlayerCameraDecoratorData(const PlayerCameraDecoratorLockTargetParams& Params,
                              EPlayerCameraPriorityType InPriorityType, int32 InPriority);
    PlayerCameraDecoratorData(const PlayerCameraDecoratorLockTargetParamsSet& Set,
                              const PlayerCameraDecoratorParamsSetItem& Item,
                              EPlayerCameraPriorityType InPriorityType, int32 InPriority);
};

// An entry on the camera: its data, its handle and its delayed removal.
struct PRODUCTION_API ActivePlayerCameraDecoratorData : public PlayerCameraDecoratorData
{
    DECLARE_STRUCT(ActivePlayerCameraDecoratorData, PlayerCameraDecoratorData)
    PlayerCameraDecoratorHandle Handle;
    bool bDelayRemoving = false;
    float DelayRemoveTimeLeft = 0.0f;

    ActivePlayerCameraDecoratorData() = default;
    ActivePlayerCameraDecoratorData(const PlayerCameraDecoratorData& Data, const PlayerCameraDecoratorHandle& InHandle);

    // Whether the entry applies this frame: it has a decorator, its condition (when it has one)
    // holds with Owner, the camera's owner, as the context, and its gameplay flag meets the gameplay
    // mode without auto-targeting or its lock-target flag meets the lock-on mode or auto-targeting;
    // in the aim mode only a decorator that allows that mode applies (the aim state's).
    bool IsDecoratorApplicable(EPlayerCameraMode CameraMode, bool bAutoTargeting, UObject* Owner) const;
};
