/*
 * Holds a socket at the end of an arm that reaches back from the component, so that attached
 * children trail it. On each tick UpdateDesiredArmLocation takes the rotation from
 * GetTargetRotation, applies lag, extends the arm, sweeps for obstacles if asked to, and stores
 * the socket relative to the component. GetSocketTransform serves that stored result, in component
 * or world space, without computing the arm again.
 */
#include "Camera/SpringArmComponent.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Math/RotationMatrix.h"
#include "UObject/Reflection.h"

const FName USpringArmComponent::SocketName(TEXT("SpringEndpoint"));

IMPLEMENT_CLASS(USpringArmComponent, "/Script/Engine")
{
    USpringArmComponent::RegisterReflection(Class);
}

void USpringArmComponent::RegisterReflection(TClassBuilder<USpringArmComponent>& Class)
{
    REFLECT_PROPERTY(Class, TargetArmLength, CPF_Edit);
    REFLECT_PROPERTY(Class, SocketOffset, CPF_Edit);
    REFLECT_PROPERTY(Class, TargetOffset, CPF_Edit);
    REFLECT_PROPERTY(Class, ProbeSize, CPF_Edit);
    REFLECT_PROPERTY(Class, ProbeChannel, CPF_Edit);
    REFLECT_PROPERTY(Class, bDoCollisionTest, CPF_Edit);
    REFLECT_PROPERTY(Class, bUsePawnControlRotation, CPF_Edit);
    REFLECT_PROPERTY(Class, bInheritPitch, CPF_Edit);
    REFLECT_PROPERTY(Class, bInheritYaw, CPF_Edit);
    REFLECT_PROPERTY(Class, bInheritRoll, CPF_Edit);
    REFLECT_PROPERTY(Class, bEnableCameraLag, CPF_Edit);
    REFLECT_PROPERTY(Class, bEnableCameraRotationLag, CPF_Edit);
    REFLECT_PROPERTY(Class, CameraLagSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, CameraRotationLagSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, CameraLagMaxDistance, CPF_Edit);
    REFLECT_FUNCTION(Class, GetTargetRotation);
    REFLECT_FUNCTION(Class, IsCollisionFixApplied);
    REFLECT_FUNCTION(Class, GetUnfixedCameraPosition);
}

USpringArmComponent::USpringArmComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking after physics lets the arm follow where simulated bodies ended up in this frame.
    PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

USpringArmComponent::USpringArmComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

FRotator USpringArmComponent::GetTargetRotation() const
{
    FRotator Desired = GetComponentRotation();
    if (bUsePawnControlRotation)
    {
        if (const APawn* Pawn = Cast<APawn>(GetOwner()))
        {
            if (Pawn->GetController())
            {
                // The control rotation counts only while a controller is present; an unpossessed
                // pawn leaves the arm on its component rotation.
                Desired = Pawn->GetControlRotation();
            }
        }
    }
    // Axes not inherited keep the arm's own relative values.
    if (!bInheritPitch)
    {
        Desired.Pitch = RelativeRotation.Pitch;
    }
    if (!bInheritYaw)
    {
        Desired.Yaw = RelativeRotation.Yaw;
    }
    if (!bInheritRoll)
    {
        Desired.Roll = RelativeRotation.Roll;
    }
    return Desired;
}

// The run without lag seeds PreviousDesiredRot and PreviousDesiredLoc, which the first lagged tick
// interpolates from.
void USpringArmComponent::OnRegister()
{
    USceneComponent::OnRegister();
    // Start where the arm is, without lag.
    UpdateDesiredArmLocation(false, false, false, 0.0f);
}

void USpringArmComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                        FActorComponentTickFunction* ThisTickFunction)
{
    USceneComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateDesiredArmLocation(bDoCollisionTest, bEnableCameraLag, bEnableCameraRotationLag, DeltaTime);
}

void USpringArmComponent::UpdateDesiredArmLocation(bool bDoTrace, bool bDoLocationLag, bool bDoRotationLag,
                                                   float DeltaTime)
{
    FRotator DesiredRot = GetTargetRotation();
    if (bDoRotationLag && DeltaTime > 0.0f)
    {
        DesiredRot = FMath::RInterpTo(PreviousDesiredRot, DesiredRot, DeltaTime, CameraRotationLagSpeed);
    }
    // Stored after the lag, so the next tick continues from the rotation actually shown. A run
    // without lag snaps it to the target.
    PreviousDesiredRot = DesiredRot;

    const FVector ArmOrigin = GetComponentLocation() + TargetOffset;
    FVector DesiredLoc = ArmOrigin;
    if (bDoLocationLag && DeltaTime > 0.0f)
    {
        DesiredLoc = FMath::VInterpTo(PreviousDesiredLoc, ArmOrigin, DeltaTime, CameraLagSpeed);
        // Limits how far the lagged point trails: with a maximum of 100, a point 250 away is
        // pulled in to 100 along the same direction. Zero or less means no limit.
        if (CameraLagMaxDistance > 0.0f &&
            (DesiredLoc - ArmOrigin).SizeSquared() >
                static_cast<double>(CameraLagMaxDistance) * CameraLagMaxDistance)
        {
            DesiredLoc = ArmOrigin + (DesiredLoc - ArmOrigin).GetClampedToMaxSize(CameraLagMaxDistance);
        }
    }
    PreviousArmOrigin = ArmOrigin;
    // Saved before length and offset are added, so only the pivot lags; a new TargetArmLength
    // takes effect at once.
    PreviousDesiredLoc = DesiredLoc;

    DesiredLoc -= DesiredRot.Vector() * TargetArmLength;
    // SocketOffset is turned with the arm, whereas TargetOffset was added in world axes. With
    // length 300 and no rotation, the end lies 300 behind the pivot on X before this offset.
    DesiredLoc += FRotationMatrix(DesiredRot).TransformVector(SocketOffset);
    // Kept from before the sweep, so it tells where the camera would be with nothing in the way.
    UnfixedCameraPosition = DesiredLoc;

    FVector ResultLoc = DesiredLoc;
    bIsCameraFixed = false;
    const UWorld* World = GetWorld();
    if (bDoTrace && TargetArmLength != 0.0f && World)
    {
        FCollisionQueryParams Params(FName(TEXT("SpringArm")), false, GetOwner());
        FHitResult Hit;
        // The sweep starts at the unlagged origin, so it covers the line from the arm's true base
        // to the camera. The owner is passed in Params as the actor to ignore; otherwise the arm
        // could be blocked by its own character.
        World->SweepSingleByChannel(Hit, ArmOrigin, DesiredLoc, FQuat::Identity, ProbeChannel,
                                    FCollisionShape::MakeSphere(ProbeSize), Params);
        bIsCameraFixed = Hit.bBlockingHit;
        // For a swept sphere Hit.Location is the sphere's centre at contact, which leaves the
        // camera about ProbeSize clear of the surface.
        ResultLoc = BlendLocations(DesiredLoc, Hit.Location, Hit.bBlockingHit, DeltaTime);
    }

    // The socket relative to the arm, so that attached children follow it.
    const FTransform& ArmTransform = GetComponentTransform();
    RelativeSocketLocation = ArmTransform.InverseTransformPosition(ResultLoc);
    // Takes the arm's own rotation out of the desired one; GetSocketTransform multiplies it back
    // in for world space.
    RelativeSocketRotation = ArmTransform.GetRotation().Inverse() * FQuat(DesiredRot);
    // Comes last, so whatever follows from the update reads the new socket fields.
    UpdateComponentToWorld();
}

FVector USpringArmComponent::BlendLocations(const FVector& DesiredArmLocation,
                                            const FVector& TraceHitLocation, bool bHitSomething,
                                            float DeltaTime)
{
    (void)DeltaTime;
    // Jumps straight to the hit and straight back, with no smoothing over time.
    return bHitSomething ? TraceHitLocation : DesiredArmLocation;
}

bool USpringArmComponent::DoesSocketExist(FName InSocketName) const
{
    return InSocketName == SocketName || USceneComponent::DoesSocketExist(InSocketName);
}

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName,
                                                   ERelativeTransformSpace TransformSpace) const
{
    // An empty name counts as the arm's end too, so a child attached without naming a socket also
    // follows it.
    if (InSocketName != SocketName && !InSocketName.IsNone())
    {
        return USceneComponent::GetSocketTransform(InSocketName, TransformSpace);
    }
    const FTransform Relative(RelativeSocketRotation, RelativeSocketLocation, FVector::OneVector);
    if (TransformSpace == RTS_Component)
    {
        return Relative;
    }
    return Relative * GetComponentTransform();
}
