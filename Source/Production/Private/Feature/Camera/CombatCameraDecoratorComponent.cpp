/*
 * Turns the decorators configured for a combat room into camera requests and pushes them to a
 * player camera. The configuration is either a flat list or sets whose items share the set's
 * advanced options, and BuildCombatRoomRequests converts both through AddSplit. Adding stores the
 * handles that the push returns, and removing hands them back to the camera. The handle array
 * describes one push only, so a removal belongs between two additions.
 */
#include "Feature/Camera/CombatCameraDecoratorComponent.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatCameraDecoratorComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorHandles, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, AddCameraDecorators, {"CameraComponent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveCameraDecorators, {"CameraComponent"}, FUNC_BlueprintCallable);
}

namespace
{
// The entries of one element: the split between the gameplay and the lock-on sides.
void AddSplit(TArray<PlayerCameraDecoratorData>& Requests, PlayerCameraDecoratorData Entry,
              const PlayerCameraDecoratorCombatRoomParamsAdvanced& Advanced)
{
    // Both flags are needed for the split. Otherwise the entry goes in once, as a CombatRoom
    // request with priority 0 and its mode flags untouched.
    if (!(Advanced.bCameraModeLockTarget && Advanced.bOverrideLockTargetDecorators))
    {
        Entry.PriorityType = EPlayerCameraPriorityType::CombatRoom;
        Entry.Priority = 0;
        Requests.Add(Entry);
        return;
    }
    // Copied before Entry is changed below, so each side starts from the configured values.
    PlayerCameraDecoratorData LockTarget = Entry;
    LockTarget.PriorityType = EPlayerCameraPriorityType::LockTarget;
    LockTarget.Priority = -1;
    // Switching off the gameplay mode here and the lock-on mode in the second request keeps the
    // two from both applying in one mode.
    LockTarget.bCameraModeGameplay = false;
    Requests.Add(LockTarget);
    // An entry not meant for gameplay yields just the lock-on request. With the split active,
    // three entries that all have the gameplay mode set become six requests.
    if (Entry.bCameraModeGameplay)
    {
        Entry.PriorityType = EPlayerCameraPriorityType::CombatRoom;
        Entry.Priority = 0;
        Entry.bCameraModeLockTarget = false;
        Requests.Add(Entry);
    }
}
} // namespace

UCombatCameraDecoratorComponent::UCombatCameraDecoratorComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

TArray<PlayerCameraDecoratorData> UCombatCameraDecoratorComponent::BuildRequests() const
{
    return BuildCombatRoomRequests(bUseCameraDecoratorSets, CameraDecorators, CameraDecoratorSets);
}

// The parameters carry the names of the class's own fields and hide them, so the body works on
// what is passed in. BuildRequests passes the fields themselves.
TArray<PlayerCameraDecoratorData> UCombatCameraDecoratorComponent::BuildCombatRoomRequests(
    bool bUseCameraDecoratorSets, const TArray<PlayerCameraDecoratorCombatRoomParams>& CameraDecorators,
    const TArray<PlayerCameraDecoratorCombatRoomParamsSet>& CameraDecoratorSets)
{
    constexpr EPlayerCameraPriorityType Room = EPlayerCameraPriorityType::CombatRoom;
    TArray<PlayerCameraDecoratorData> Requests;
    if (bUseCameraDecoratorSets)
    {
        for (const PlayerCameraDecoratorCombatRoomParamsSet& Set : CameraDecoratorSets)
        {
            for (const PlayerCameraDecoratorParamsSetItem& Item : Set.CameraDecorators)
            {
                // The type and priority given here are provisional, because AddSplit sets both on
                // every path. All items of a set share its Advanced options.
                AddSplit(Requests, PlayerCameraDecoratorData(Set, Item, Room, 0), Set.Advanced);
            }
        }
        // The flat list is not read in set mode, even when there are no sets.
        return Requests;
    }
    for (const PlayerCameraDecoratorCombatRoomParams& Params : CameraDecorators)
    {
        AddSplit(Requests, PlayerCameraDecoratorData(Params, Room, 0), Params.Advanced);
    }
    return Requests;
}

void UCombatCameraDecoratorComponent::AddCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    CameraDecoratorHandles = PlayerCameraDecoratorRequests::Push(CameraComponent, BuildRequests(), bClearDelayRemoves);
}

void UCombatCameraDecoratorComponent::RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    // Returning before the reset keeps the handles, so a later call with a valid camera can still
    // remove the decorators.
    if (!CameraComponent)
    {
        return;
    }
    CameraComponent->RemoveCameraDecorators(CameraDecoratorHandles);
    CameraDecoratorHandles.Reset();
}
