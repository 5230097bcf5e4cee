#include "Feature/Character/Component/CharacterWarpComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterWarpComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, WarpDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, FindRandomWarpLocation, {"TargetActor", "OutLocation", "Distance"}, Callable);
    REFLECT_FUNCTION(Class, FindWarpLocationAwayFrom, {"TargetActor", "OutLocation", "Distance"}, Callable);
    REFLECT_FUNCTION(Class, WarpMeshTo, {"Location", "Rotation"}, Callable);
    REFLECT_FUNCTION(Class, RestoreWarpedMesh, {"BlendTime"}, Callable);
}

bool UCharacterWarpComponent::FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation,
                                                     float Distance)
{
    (void)TargetActor;
    (void)OutLocation;
    (void)Distance;
    return false;
}

bool UCharacterWarpComponent::FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation,
                                                       float Distance)
{
    (void)TargetActor;
    (void)OutLocation;
    (void)Distance;
    return false;
}

void UCharacterWarpComponent::WarpMeshTo(const FVector& Location, const FRotator& Rotation)
{
    (void)Location;
    (void)Rotation;
}

void UCharacterWarpComponent::RestoreWarpedMesh(float BlendTime)
{
    (void)BlendTime;
}
