#include "Feature/Camera/PlayerCameraComponent.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EAimTargetType, "/Script/Production")
{
    Enum.Value(EAimTargetType::None, "None");
    Enum.Value(EAimTargetType::Character, "Character");
    Enum.Value(EAimTargetType::QuickShotInteractable, "QuickShotInteractable");
    Enum.Value(EAimTargetType::Obstacle, "Obstacle");
    Enum.Value(EAimTargetType::World, "World");
}

IMPLEMENT_CLASS(UPlayerCameraComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AimTraceDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetAiming, {"bNewAiming"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsAiming, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UPlayerCameraComponent::GetAimRay(FVector& OutOrigin, FVector& OutDirection) const
{
    OutOrigin = GetComponentLocation();
    OutDirection = GetForwardVector();
    return GetWorld() != nullptr;
}

EAimTargetType UPlayerCameraComponent::ResolveAimTarget(FVector& OutPosition,
                                                        ACharacter*& OutHitCharacter) const
{
    OutHitCharacter = nullptr;
    FVector Origin;
    FVector Direction;
    if (!GetAimRay(Origin, Direction))
    {
        OutPosition = Origin;
        return EAimTargetType::None;
    }
    const FVector End = Origin + Direction * AimTraceDistance;
    FHitResult Hit;
    const FCollisionQueryParams Params(FName(TEXT("PlayerCameraAim")), false, GetOwner());
    if (!GetWorld()->LineTraceSingleByChannel(Hit, Origin, End, ECC_Visibility, Params))
    {
        OutPosition = End;
        return EAimTargetType::World;
    }
    OutPosition = Hit.ImpactPoint;
    OutHitCharacter = Cast<ACharacter>(Hit.GetActor());
    return OutHitCharacter ? EAimTargetType::Character : EAimTargetType::Obstacle;
}

FVector UPlayerCameraComponent::ResolveAimTarget() const
{
    FVector Position;
    ACharacter* HitCharacter = nullptr;
    ResolveAimTarget(Position, HitCharacter);
    return Position;
}
