/*
 * Registers the records that describe camera decorators, flattens them into one entry type and
 * decides whether an active entry applies. Producers fill a single record or a set, for general,
 * combat room or lock target use, and a PlayerCameraDecoratorData constructor turns either into
 * the same fields plus a priority. ActivePlayerCameraDecoratorData adds the handle and the
 * delay-removal state, and its IsDecoratorApplicable checks the camera mode, the condition and the
 * mode switches. Delay-removal state plays no part in that check.
 */
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"

#include "Feature/GameCore/ConditionQueryBase.h"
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

// AllowedCameraModes is the first filter in IsDecoratorApplicable. An empty list contains no mode,
// so such a decorator never applies.
IMPLEMENT_CLASS(UPlayerCameraDecoratorBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AllowedCameraModes, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UPlayerCameraDecoratorCommonBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(UPlayerCameraDecoratorLockTargetBase, "/Script/Production", CLASS_Abstract) {}

// Leaves Params untouched, so a decorator class that does not override this has no effect on the
// camera.
void UPlayerCameraDecoratorBase::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving)
{
    (void)Params;
    (void)DeltaTime;
    (void)bDelayRemoving;
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorHandle, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Guid, CPF_BlueprintVisible);
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// For the Condition and CameraDecorator references: the instanced flag marks the object as
// belonging to the record that holds it, rather than as a link to a shared asset.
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

// The mode switches and the condition belong to the set as a whole, while the removal delay and
// the decorator belong to the items. One set can therefore fade its decorators out at different
// times, but cannot give them different conditions.
IMPLEMENT_STRUCT(PlayerCameraDecoratorParamsSet, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeGameplay, Edit);
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorators, Edit);
}

// Only bCameraModeLockTarget is carried into PlayerCameraDecoratorData. Code that needs
// bOverrideLockTargetDecorators has to read it from the producer's record.
IMPLEMENT_STRUCT(PlayerCameraDecoratorCombatRoomParamsAdvanced, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, bOverrideLockTargetDecorators, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorCombatRoomParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeGameplay, Edit);
    REFLECT_PROPERTY(Struct, bDelayRemove, Edit);
    REFLECT_PROPERTY(Struct, DelayRemoveDuration, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorator, Instanced);
    REFLECT_PROPERTY(Struct, Advanced, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorCombatRoomParamsSet, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeGameplay, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorators, Edit);
    REFLECT_PROPERTY(Struct, Advanced, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorLockTargetParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, bDelayRemove, Edit);
    REFLECT_PROPERTY(Struct, DelayRemoveDuration, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorator, Instanced);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorLockTargetParamsSet, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bCameraModeLockTarget, Edit);
    REFLECT_PROPERTY(Struct, Condition, Instanced);
    REFLECT_PROPERTY(Struct, CameraDecorators, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraDecoratorData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PriorityType, Edit);
    REFLECT_PROPERTY(Struct, Priority, Edit);
}

IMPLEMENT_STRUCT(ActivePlayerCameraDecoratorData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Handle, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bDelayRemoving, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DelayRemoveTimeLeft, CPF_BlueprintVisible);
}

// ---- Entries built from the producers' records ---------------------------------------------------

PlayerCameraDecoratorData::PlayerCameraDecoratorData()
{
    // Replaces the duration the base record starts with, so a default entry has no removal delay
    // time.
    DelayRemoveDuration = 0.0f;
}

// The general record is the base class of the entry, so copying the base carries over its fields.
// The other constructors start from a default base and assign field by field, so a new field in
// PlayerCameraDecoratorParams must be added to each of them.
PlayerCameraDecoratorData::PlayerCameraDecoratorData(const PlayerCameraDecoratorParams& Params,
                                                     EPlayerCameraPriorityType InPriorityType, int32 InPriority)
    : PlayerCameraDecoratorParams(Params), PriorityType(InPriorityType), Priority(InPriority)
{
}

// Joins one item with its set. A set with a 2 second item and a 0.5 second item yields two entries
// with those durations, both using the set's switches and condition.
PlayerCameraDecoratorData::PlayerCameraDecoratorData(const PlayerCameraDecoratorParamsSet& Set,
                                                     const PlayerCameraDecoratorParamsSetItem& Item,
                                                     EPlayerCameraPriorityType InPriorityType, int32 InPriority)
    : PriorityType(InPriorityType), Priority(InPriority)
{
    bCameraModeGameplay = Set.bCameraModeGameplay;
    bCameraModeLockTarget = Set.bCameraModeLockTarget;
    bDelayRemove = Item.bDelayRemove;
    DelayRemoveDuration = Item.DelayRemoveDuration;
    Condition = Set.Condition;
    CameraDecorator = Item.CameraDecorator;
}

PlayerCameraDecoratorData::PlayerCameraDecoratorData(const PlayerCameraDecoratorCombatRoomParams& Params,
                                                     EPlayerCameraPriorityType InPriorityType, int32 InPriority)
    : PriorityType(InPriorityType), Priority(InPriority)
{
    bCameraModeGameplay = Params.bCameraModeGameplay;
    // The lock target switch sits in the Advanced block of combat room records, unlike the general
    // ones.
    bCameraModeLockTarget = Params.Advanced.bCameraModeLockTarget;
    bDelayRemove = Params.bDelayRemove;
    DelayRemoveDuration = Params.DelayRemoveDuration;
    Condition = Params.Condition;
    CameraDecorator = Params.CameraDecorator;
}

// Same join as for a general set, except that the lock target switch comes from Advanced.
PlayerCameraDecoratorData::PlayerCameraDecoratorData(const PlayerCameraDecoratorCombatRoomParamsSet& Set,
                                                     const PlayerCameraDecoratorParamsSetItem& Item,
                                                     EPlayerCameraPriorityType InPriorityType, int32 InPriority)
    : PriorityType(InPriorityType), Priority(InPriority)
{
    bCameraModeGameplay = Set.bCameraModeGameplay;
    bCameraModeLockTarget = Set.Advanced.bCameraModeLockTarget;
    bDelayRemove = Item.bDelayRemove;
    DelayRemoveDuration = Item.DelayRemoveDuration;
    Condition = Set.Condition;
    CameraDecorator = Item.CameraDecorator;
}

PlayerCameraDecoratorData::PlayerCameraDecoratorData(const PlayerCameraDecoratorLockTargetParams& Params,
                                                     EPlayerCameraPriorityType InPriorityType, int32 InPriority)
    : PriorityType(InPriorityType), Priority(InPriority)
{
    // Lock target records have no gameplay switch. False keeps the entry out of plain gameplay
    // mode, though it can still apply there while auto targeting is on.
    bCameraModeGameplay = false;
    bCameraModeLockTarget = Params.bCameraModeLockTarget;
    bDelayRemove = Params.bDelayRemove;
    DelayRemoveDuration = Params.DelayRemoveDuration;
    Condition = Params.Condition;
    CameraDecorator = Params.CameraDecorator;
}

PlayerCameraDecoratorData::PlayerCameraDecoratorData(const PlayerCameraDecoratorLockTargetParamsSet& Set,
                                                     const PlayerCameraDecoratorParamsSetItem& Item,
                                                     EPlayerCameraPriorityType InPriorityType, int32 InPriority)
    : PriorityType(InPriorityType), Priority(InPriority)
{
    // Set here because neither the set nor the item has a value for it.
    bCameraModeGameplay = false;
    bCameraModeLockTarget = Set.bCameraModeLockTarget;
    bDelayRemove = Item.bDelayRemove;
    DelayRemoveDuration = Item.DelayRemoveDuration;
    Condition = Set.Condition;
    CameraDecorator = Item.CameraDecorator;
}

ActivePlayerCameraDecoratorData::ActivePlayerCameraDecoratorData(const PlayerCameraDecoratorData& Data,
                                                                 const PlayerCameraDecoratorHandle& InHandle)
    : PlayerCameraDecoratorData(Data), Handle(InHandle)
{
}

// Applies three filters in turn: allowed modes, condition, then mode switches. The result depends
// on the arguments and on what the condition returns now, so it has to be asked again when the
// mode or auto targeting changes.
bool ActivePlayerCameraDecoratorData::IsDecoratorApplicable(EPlayerCameraMode CameraMode, bool bAutoTargeting,
                                                            UObject* Owner) const
{
    // IsValid comes first because the second test dereferences the decorator. The list is checked
    // against the real mode, so auto targeting in gameplay mode still needs Gameplay in the list,
    // not LockTarget.
    if (!IsValid(CameraDecorator) || !CameraDecorator->AllowedCameraModes.Contains(CameraMode))
    {
        return false;
    }
    // A missing condition counts as passed.
    if (Condition && !Condition->Evaluate(Owner))
    {
        return false;
    }
    // Auto targeting moves gameplay mode from the gameplay switch to the lock target switch. With
    // only bCameraModeGameplay set, Gameplay mode gives true without auto targeting and false with
    // it; with only bCameraModeLockTarget set, the two results are swapped.
    const bool bGameplay = bCameraModeGameplay && CameraMode == EPlayerCameraMode::Gameplay && !bAutoTargeting;
    const bool bLockTarget =
        bCameraModeLockTarget && (CameraMode == EPlayerCameraMode::LockTarget || bAutoTargeting);
    // The aim mode has no switch of its own: a decorator that allows it applies while aiming (the
    // aim state's), so that the aim set-up is not lost to the gameplay and lock-target switches.
    const bool bAim = CameraMode == EPlayerCameraMode::Aim;
    return bGameplay || bLockTarget || bAim;
}
