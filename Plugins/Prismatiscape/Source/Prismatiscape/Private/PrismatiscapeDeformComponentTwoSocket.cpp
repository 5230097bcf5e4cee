/*
 * Adds one capsule stretched between two sockets of the owner's mesh, with a velocity for each end
 * taken from how far its socket moved since the last gather. The mesh is looked up once, a short
 * delay after play begins; until then only capsules from Blueprint are added. The stored socket
 * locations are both this gather's output and the next one's reference, so the velocities must be
 * worked out before the locations are replaced.
 */
#include "PrismatiscapeDeformComponentTwoSocket.h"

#include "Components/MeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPrismatiscapeDeformComponentTwoSocket, "/Script/Prismatiscape")
{
    constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MeshComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SocketNameStart, Editable);
    REFLECT_PROPERTY(Class, SocketNameEnd, Editable);
    REFLECT_PROPERTY(Class, StartRadius, Editable);
    REFLECT_PROPERTY(Class, EndRadius, Editable);
    REFLECT_PROPERTY(Class, StartStrength, Editable);
    REFLECT_PROPERTY(Class, EndStrength, Editable);
    REFLECT_PROPERTY(Class, CurrentStartSocketLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentEndSocketLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentStartVelocity, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentEndVelocity, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetMeshComponent);
    REFLECT_FUNCTION(Class, CalculateVelocity, {}, FUNC_BlueprintEvent);
}

void UPrismatiscapeDeformComponentTwoSocket::BeginPlay()
{
    Super::BeginPlay();
    if (UWorld* World = GetWorld())
    {
        // The timer fires once and is never cancelled from here, so its handle isn't kept.
        FTimerHandle Unkept;
        World->GetTimerManager().SetTimer(Unkept, this, &ThisClass::SetMeshComponent, MeshLookupDelay, false);
    }
}

void UPrismatiscapeDeformComponentTwoSocket::SetMeshComponent()
{
    const AActor* Owner = GetOwner();
    // A failed lookup clears the mesh, which turns the socket capsule off.
    MeshComponent = Owner ? Owner->FindComponentByClass<UMeshComponent>() : nullptr;
}

void UPrismatiscapeDeformComponentTwoSocket::GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius,
                                                               TArray<FVector4>& EndLocationAndRadius,
                                                               TArray<FVector4>& StartVelocityAndStrength,
                                                               TArray<FVector4>& EndVelocityAndStrength)
{
    Super::GetDeformCapsules(StartLocationAndRadius, EndLocationAndRadius, StartVelocityAndStrength,
                             EndVelocityAndStrength);
    if (!MeshComponent)
    {
        return;
    }
    // Has to run while the stored locations are still those of the previous gather; after the two
    // assignments below, the differences would be zero.
    CalculateVelocity();
    // Content may have cleared the mesh in its override.
    if (!MeshComponent)
    {
        return;
    }
    CurrentStartSocketLocation = MeshComponent->GetSocketLocation(SocketNameStart);
    CurrentEndSocketLocation = MeshComponent->GetSocketLocation(SocketNameEnd);
    // Records which mesh the stored locations came from, so that a change of mesh isn't measured
    // as movement.
    MeasuredMesh = MeshComponent;
    StartLocationAndRadius.Add(FVector4(CurrentStartSocketLocation, StartRadius));
    EndLocationAndRadius.Add(FVector4(CurrentEndSocketLocation, EndRadius));
    StartVelocityAndStrength.Add(FVector4(CurrentStartVelocity, StartStrength));
    EndVelocityAndStrength.Add(FVector4(CurrentEndVelocity, EndStrength));
}

void UPrismatiscapeDeformComponentTwoSocket::CalculateVelocity()
{
    // A Blueprint override replaces the native calculation entirely and has to set both velocities
    // itself, or the old values are used again.
    if (!DispatchScriptEvent(this, TEXT("CalculateVelocity")))
    {
        CalculateVelocity_Implementation();
    }
}

void UPrismatiscapeDeformComponentTwoSocket::CalculateVelocity_Implementation()
{
    const UWorld* World = GetWorld();
    const double Delta = World ? World->GetDeltaSeconds() : 0.0;
    // The stored locations are of another mesh (or none yet) on the first gather after the mesh
    // was found: there is nothing to measure against.
    if (!MeshComponent || MeasuredMesh.Get() != MeshComponent || Delta <= 0.0)
    {
        CurrentStartVelocity = FVector::ZeroVector;
        CurrentEndVelocity = FVector::ZeroVector;
        return;
    }
    // A socket that moved 12 units in 0.02 seconds gets 600 units per second.
    CurrentStartVelocity =
        (MeshComponent->GetSocketLocation(SocketNameStart) - CurrentStartSocketLocation) / Delta;
    CurrentEndVelocity = (MeshComponent->GetSocketLocation(SocketNameEnd) - CurrentEndSocketLocation) / Delta;
}
