/*
 * Keeps track of the one component that a movement subclass moves, and supplies the common steps:
 * choosing the target, shifting and rotating it, and publishing the velocity. InitializeComponent
 * and OnRegister apply the same fallback to the owner's root component, so whichever runs first
 * picks the target. Velocity is not integrated here; callers work out the delta themselves.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, UpdatedComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, Velocity);
    REFLECT_PROPERTY(Class, bConstrainToPlane);
    REFLECT_PROPERTY(Class, PlaneConstraintNormal);
}

UMovementComponent::UMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
    bWantsInitializeComponent = true;
    bAutoActivate = true;
}

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
    bWantsInitializeComponent = true;
    bAutoActivate = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
    // Null when the new target is a scene component but not a primitive, so it can be null while
    // UpdatedComponent is set.
    UpdatedPrimitive = Cast<UPrimitiveComponent>(NewUpdatedComponent);
}

float UMovementComponent::GetGravityZ() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetGravityZ() : -980.0f;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                              FHitResult* OutHit, ETeleportType Teleport)
{
    if (!UpdatedComponent)
    {
        return false;
    }
    // Delta is relative to the current location, while NewRotation is absolute and replaces the
    // old rotation.
    UpdatedComponent->SetWorldLocationAndRotation(UpdatedComponent->GetComponentLocation() + Delta,
                                                  NewRotation, bSweep, OutHit, Teleport);
    // True means only that there was a target to move; what a sweep ran into has to be read from
    // OutHit.
    return true;
}

void UMovementComponent::UpdateComponentVelocity()
{
    if (UpdatedComponent)
    {
        UpdatedComponent->SetComponentVelocity(Velocity);
    }
}

void UMovementComponent::InitializeComponent()
{
    UActorComponent::InitializeComponent();
    if (!UpdatedComponent && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            SetUpdatedComponent(Owner->GetRootComponent());
        }
    }
}

void UMovementComponent::OnRegister()
{
    UActorComponent::OnRegister();
    // A target that was set explicitly is kept.
    if (!UpdatedComponent && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            SetUpdatedComponent(Owner->GetRootComponent());
        }
    }
}
