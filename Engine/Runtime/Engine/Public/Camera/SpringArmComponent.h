// USpringArmComponent: holds its children (a camera, usually) at TargetArmLength behind its own
// location, pulled in when the camera channel is blocked, with optional location and rotation
// lag. Children attach to its socket "SpringEndpoint" (or to no socket, which is the same end).
//
// Rules a caller must know:
// - Each tick: the rotation is the owning pawn's control rotation (bUsePawnControlRotation) or
//   the component's, with the axes not inherited (bInheritPitch/Yaw/Roll off) taken from the
//   relative rotation; the origin is the location plus TargetOffset (world space); lag moves the
//   previous origin and rotation towards the new ones by DeltaTime x speed of the gap (never
//   further than CameraLagMaxDistance from the origin when that is above 0); the end lies
//   TargetArmLength back along the rotation plus SocketOffset (in the arm's rotation).
// - With bDoCollisionTest a sphere of ProbeSize sweeps on ProbeChannel from the origin to the end
//   (ignoring the owner); a block puts the end at the hit, through BlendLocations, the per-update
//   hook subclasses override.
#pragma once

#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"

template <class T> class TClassBuilder;

class ENGINE_API USpringArmComponent : public USceneComponent
{
    DECLARE_CLASS(USpringArmComponent, USceneComponent)
public:
    USpringArmComponent();
    explicit USpringArmComponent(const FObjectInitializer& ObjectInitializer);

    static const FName SocketName;

    float TargetArmLength = 300.0f;
    FVector SocketOffset = FVector::ZeroVector;
    FVector TargetOffset = FVector::ZeroVector;
    float ProbeSize = 12.0f;
    ECollisionChannel ProbeChannel = ECC_Camera;
    bool bDoCollisionTest = true;
    bool bUsePawnControlRotation = false;
    bool bInheritPitch = true;
    bool bInheritYaw = true;
    bool bInheritRoll = true;
    bool bEnableCameraLag = false;
    bool bEnableCameraRotationLag = false;
    float CameraLagSpeed = 10.0f;
    float CameraRotationLagSpeed = 10.0f;
    float CameraLagMaxDistance = 0.0f;

    // The rotation the arm wants this update (before rotation lag).
    FRotator GetTargetRotation() const;
    bool IsCollisionFixApplied() const { return bIsCameraFixed; }
    // Where the end would be without the collision test.
    FVector GetUnfixedCameraPosition() const { return UnfixedCameraPosition; }

    bool DoesSocketExist(FName InSocketName) const override;
    bool HasAnySockets() const override { return true; }
    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;

    void OnRegister() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    static void RegisterReflection(TClassBuilder<USpringArmComponent>& Class);

protected:
    virtual void UpdateDesiredArmLocation(bool bDoTrace, bool bDoLocationLag, bool bDoRotationLag,
                                          float DeltaTime);
    // The end when the probe hit something; the hit location by default.
    virtual FVector BlendLocations(const FVector& DesiredArmLocation, const FVector& TraceHitLocation,
                                   bool bHitSomething, float DeltaTime);

    // The arm origin of the last update after the location lag (the lagged origin), and before it
    // (the true origin: the location plus TargetOffset).
    FVector PreviousDesiredLoc = FVector::ZeroVector;
    FVector PreviousArmOrigin = FVector::ZeroVector;
    FRotator PreviousDesiredRot = FRotator::ZeroRotator;
    FVector RelativeSocketLocation = FVector::ZeroVector;
    FQuat RelativeSocketRotation = FQuat::Identity;
    FVector UnfixedCameraPosition = FVector::ZeroVector;
    bool bIsCameraFixed = false;
};
