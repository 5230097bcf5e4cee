/*
 * Registers the four warp functions of ICharacterWarpInterface as callable from Blueprints, with
 * their parameter names. Two of them look for a location and hand it back through OutLocation, and
 * the other two move the mesh and put it back; the work itself is left to the implementing class.
 */
#include "Feature/Character/CharacterWarpInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterWarpInterface, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    Class.Function(TEXT("FindRandomWarpLocation"), &ICharacterWarpInterface::FindRandomWarpLocation,
                   {TEXT("TargetActor"), TEXT("OutLocation"), TEXT("Distance")}, Callable);
    Class.Function(TEXT("FindWarpLocationAwayFrom"), &ICharacterWarpInterface::FindWarpLocationAwayFrom,
                   {TEXT("TargetActor"), TEXT("OutLocation"), TEXT("Distance")}, Callable);
    Class.Function(TEXT("WarpMeshTo"), &ICharacterWarpInterface::WarpMeshTo,
                   {TEXT("Location"), TEXT("Rotation")}, Callable);
    Class.Function(TEXT("RestoreWarpedMesh"), &ICharacterWarpInterface::RestoreWarpedMesh,
                   {TEXT("BlendTime")}, Callable);
}
