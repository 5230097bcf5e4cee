#include "Feature/Camera/PlayerCameraDecoratorTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EPlayerCameraPriorityType, "/Script/Production")
{
    Enum.Value(EPlayerCameraPriorityType::None, "None");
    Enum.Value(EPlayerCameraPriorityType::CombatRoom, "CombatRoom");
    Enum.Value(EPlayerCameraPriorityType::LockTarget, "LockTarget");
    Enum.Value(EPlayerCameraPriorityType::TriggerBox, "TriggerBox");
    Enum.Value(EPlayerCameraPriorityType::State, "State");
    Enum.Value(EPlayerCameraPriorityType::Notify, "Notify");
}

IMPLEMENT_CLASS(UPlayerCameraDecoratorBase, "/Script/Production") {}

IMPLEMENT_CLASS(UPlayerCameraDecoratorAim, "/Script/Production") {}

IMPLEMENT_STRUCT(PlayerCameraDecoratorHandle, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Guid, CPF_BlueprintVisible);
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
constexpr EPropertyFlags Instanced = CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference;
} // namespace

IMPLEMENT_STRUCT(PlayerCameraDecoratorParamsSetItem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bDelayRemove, Edit);
    REFLECT_PROPERTY(Struct, DelayRemoveDuration, Edit);
    REFLECT_PROPERTY(Struct, CameraDecorator, Instanced);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeGameplay, Edit);
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, bDelayRemove, Edit);
    REFLECT_PROPERTY(Struct, DelayRemoveDuration, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorator, Instanced);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorParamsSet, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeGameplay, Edit);
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorators, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorLockTargetParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, bDelayRemove, Edit);
    REFLECT_PROPERTY(Struct, DelayRemoveDuration, Edit);
    REFLECT_PROPERTY(Struct, CameraDecorator, Instanced);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorLockTargetParamsSet, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, CameraDecorators, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeGameplay, Edit);
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, bDelayRemove, Edit);
    REFLECT_PROPERTY(Struct, DelayRemoveDuration, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorator, Instanced);
    REFLECT_PROPERTY(Struct, PriorityType, Edit);
    REFLECT_PROPERTY(Struct, Priority, Edit);
}

IMPLEMENT_STRUCT(ActivePlayerCameraDecoratorData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Data, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Handle, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bDelayRemoving, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DelayRemoveTimeLeft, CPF_BlueprintVisible);
}

PlayerCameraDecoratorData
PlayerCameraDecoratorData::FromLockTarget(const PlayerCameraDecoratorLockTargetParams& Params,
                                          EPlayerCameraPriorityType InPriorityType, int32 InPriority)
{
    PlayerCameraDecoratorData Data;
    Data.bCameraModeGameplay = false;
    Data.bCameraModeLockTarget = Params.bCameraModeLockTarget;
    Data.bDelayRemove = Params.bDelayRemove;
    Data.DelayRemoveDuration = Params.DelayRemoveDuration;
    Data.CameraDecorator = Params.CameraDecorator;
    Data.PriorityType = InPriorityType;
    Data.Priority = InPriority;
    return Data;
}

PlayerCameraDecoratorData
PlayerCameraDecoratorData::FromLockTargetSet(const PlayerCameraDecoratorLockTargetParamsSet& Set,
                                             const PlayerCameraDecoratorParamsSetItem& Item,
                                             EPlayerCameraPriorityType InPriorityType, int32 InPriority)
{
    PlayerCameraDecoratorData Data;
    Data.bCameraModeGameplay = false;
    Data.bCameraModeLockTarget = Set.bCameraModeLockTarget;
    Data.bDelayRemove = Item.bDelayRemove;
    Data.DelayRemoveDuration = Item.DelayRemoveDuration;
    Data.CameraDecorator = Item.CameraDecorator;
    Data.PriorityType = InPriorityType;
    Data.Priority = InPriority;
    return Data;
}

PlayerCameraDecoratorData PlayerCameraDecoratorData::FromParams(const PlayerCameraDecoratorParams& Params,
                                                                EPlayerCameraPriorityType InPriorityType,
                                                                int32 InPriority)
{
    PlayerCameraDecoratorData Data;
    Data.bCameraModeGameplay = Params.bCameraModeGameplay;
    Data.bCameraModeLockTarget = Params.bCameraModeLockTarget;
    Data.bDelayRemove = Params.bDelayRemove;
    Data.DelayRemoveDuration = Params.DelayRemoveDuration;
    Data.Condition = Params.Condition;
    Data.CameraDecorator = Params.CameraDecorator;
    Data.PriorityType = InPriorityType;
    Data.Priority = InPriority;
    return Data;
}

PlayerCameraDecoratorData
PlayerCameraDecoratorData::FromParamsSet(const PlayerCameraDecoratorParamsSet& Set,
                                         const PlayerCameraDecoratorParamsSetItem& Item,
                                         EPlayerCameraPriorityType InPriorityType, int32 InPriority)
{
    PlayerCameraDecoratorData Data;
    Data.bCameraModeGameplay = Set.bCameraModeGameplay;
    Data.bCameraModeLockTarget = Set.bCameraModeLockTarget;
    Data.bDelayRemove = Item.bDelayRemove;
    Data.DelayRemoveDuration = Item.DelayRemoveDuration;
    Data.Condition = Set.Condition;
    Data.CameraDecorator = Item.CameraDecorator;
    Data.PriorityType = InPriorityType;
    Data.Priority = InPriority;
    return Data;
}
