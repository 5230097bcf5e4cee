// UPrismatiscapeDeformComponentTwoSocket: one deformation capsule between two sockets (or bones)
// of its owner's first mesh component, found 0.2 s after begin play; until then it adds only what
// a content class's event returns.
//
// Rules a caller must know:
// - Each gather: CalculateVelocity (a content override runs instead of the native body), then the
//   sockets' world locations become the current ones and the capsule is appended: start and end
//   at the sockets with StartRadius and EndRadius, velocities CurrentStartVelocity and
//   CurrentEndVelocity with StartStrength and EndStrength. ActorScale is not applied.
// - The native CalculateVelocity gives each socket's displacement since the last gather divided by
//   the frame's delta time, in cm/s: zero on the first gather after the mesh is found (or
//   replaced) and on a frame without time.
// - A socket name the mesh does not have stands at the mesh component's own location.
#pragma once

#include "PrismatiscapeDrawComponent.h"
#include "UObject/WeakObjectPtr.h"

class UMeshComponent;

class PRISMATISCAPE_API UPrismatiscapeDeformComponentTwoSocket : public UPrismatiscapeDeformComponent
{
    DECLARE_CLASS(UPrismatiscapeDeformComponentTwoSocket, UPrismatiscapeDeformComponent)
public:
    // How long after begin play the mesh is looked up.
    static constexpr float MeshLookupDelay = 0.2f;

    void BeginPlay() override;
    void GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius, TArray<FVector4>& EndLocationAndRadius,
                           TArray<FVector4>& StartVelocityAndStrength,
                           TArray<FVector4>& EndVelocityAndStrength) override;

    void CalculateVelocity();
    // MeshComponent becomes the owner's first mesh component (none without one).
    void SetMeshComponent();

    UMeshComponent* MeshComponent = nullptr;
    FName SocketNameStart = TEXT("Butt");
    FName SocketNameEnd = TEXT("Tip");
    float StartRadius = 10.0f;
    float EndRadius = 10.0f;
    float StartStrength = 1.0f;
    float EndStrength = 1.0f;
    FVector CurrentStartSocketLocation = FVector::ZeroVector;
    FVector CurrentEndSocketLocation = FVector::ZeroVector;
    FVector CurrentStartVelocity = FVector::ZeroVector;
    FVector CurrentEndVelocity = FVector::ZeroVector;

protected:
    virtual void CalculateVelocity_Implementation();

private:
    // The mesh whose sockets the current locations were measured on.
    TWeakObjectPtr<UMeshComponent> MeasuredMesh;
};
