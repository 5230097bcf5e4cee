/*
 * Works out where one actor, point or input lies relative to another, and how that maps onto the
 * player's screen. Some functions pass their arguments straight to FGameCoreLibrary,
 * UGameLibraryMath or ILockableInterface; the others do the maths here. The local tests flatten a
 * direction to the ground plane and compare its dot product with a threshold, or compare yaw
 * angles in degrees. Movement input is turned by the camera yaw from GetCameraDirection, and the
 * view angles are measured through the controller found by GamePlayerController. No state is kept
 * between calls.
 */
#include "Feature/Library/GameLibrarySystem.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/ShapeComponent.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Library/GameLibraryMath.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Math/Box.h"

namespace
{
// The world's first player controller when it is the game's own.
AControllerPlayerBase* GamePlayerController(const UObject* WorldContextObject)
{
    // ReturnNull lets the world lookup fail quietly, so a context object that belongs to no world
    // gives null here instead of reaching GetPlayerController.
    if (!WorldContextObject || !GEngine ||
        !GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull))
    {
        return nullptr;
    }
    return Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(WorldContextObject, 0));
}

} // namespace

ESimpleDirection UGameLibrarySystem::CalculateHitDirection(const AActor* AttackingActor,
                                                           const AActor* AttackedActor)
{
    return FGameCoreLibrary::CalculateHitDirection(AttackingActor, AttackedActor);
}

// Swaps the two actors before calling CalculateHitDirection, so the attacking actor takes the
// place of the one being hit and the answer is given from its side. Keep the swap when changing
// the arguments, since without it this would equal a plain hit direction.
ESimpleDirection UGameLibrarySystem::CalculateTargetDirection(const AActor* AttackingActor,
                                                              const AActor* TargetActor)
{
    return CalculateHitDirection(TargetActor, AttackingActor);
}

ESimpleDirection UGameLibrarySystem::CalculateCustomHitDirection(const AActor* AttackingActor,
                                                                 const AActor* AttackedActor,
                                                                 float AngleFrontLeft, float AngleFrontRight,
                                                                 float AngleBackLeft, float AngleBackRight,
                                                                 bool /*bShowAngleDebug*/)
{
    return FGameCoreLibrary::CalculateCustomHitDirection(AttackingActor, AttackedActor, AngleFrontLeft,
                                                         AngleFrontRight, AngleBackLeft, AngleBackRight);
}

// Sorts the target into front, back, left or right of the owner by flat dot products, all held
// against one threshold derived from Degree. Height is ignored. When both actors share the same X
// and Y the direction is zero, so any threshold above zero gives None.
ESimpleDirection UGameLibrarySystem::CalculateDirectionBetweenActorsByDegree(const AActor* Owner,
                                                                             const AActor* TargetActor,
                                                                             float Degree)
{
    const FVector Direction =
        (FGameCoreLibrary::ActorLocation(TargetActor) - FGameCoreLibrary::ActorLocation(Owner))
            .GetSafeNormal2D();
    const float Threshold = UGameLibraryMath::DegreeToDotProduct(Degree);
    const float Front = float(Direction | FGameCoreLibrary::ActorForward(Owner).GetSafeNormal2D());
    // The absolute value lets one threshold serve both ends of the axis, and the sign then picks
    // the end: with a threshold of 0.7, a Front of -0.8 is Backward. This axis is tested first, so
    // it wins when both axes would pass.
    if (FMath::Abs(Front) >= Threshold)
    {
        return std::signbit(Front) ? ESimpleDirection::Backward : ESimpleDirection::Forward;
    }
    // Reached only when the front axis failed. A strict threshold leaves gaps on the diagonals: at
    // 0.9, a target 45 degrees off an upright owner scores about 0.71 on both axes and falls
    // through to None.
    const float Side = float(Direction | FGameCoreLibrary::ActorRight(Owner).GetSafeNormal2D());
    if (FMath::Abs(Side) >= Threshold)
    {
        return std::signbit(Side) ? ESimpleDirection::Left : ESimpleDirection::Right;
    }
    return ESimpleDirection::None;
}

EHitDirection UGameLibrarySystem::CalculateHitDirectionFromHitResult(const FHitResult& HitResult,
                                                                     const AActor* HitActor,
                                                                     bool bIsHitFromBackward)
{
    return FGameCoreLibrary::CalculateHitDirectionFromHitResult(HitResult, HitActor, bIsHitFromBackward);
}

FVector UGameLibrarySystem::CalculatePushDirection(const DamageProperty& DamageProperty,
                                                   const AActor* HitActor)
{
    return FGameCoreLibrary::CalculatePushDirection(DamageProperty, HitActor);
}

// Tells on which side From lies when facing along To, using yaw only, so pitch has no effect. From
// at yaw 90 against To at yaw 0 gives a Delta of 90, which is Right. The limits of exactly 45 and
// -45 count as Forward, and exactly 135 and -135 still count as the sides.
ESimpleDirection UGameLibrarySystem::GetSimpleDirectionBetweenVector(const FVector& From, const FVector& To)
{
    double Delta = From.Rotation().Yaw - To.Rotation().Yaw;
    // Each yaw lies within -180 to 180, so the difference can reach 360 either way and one
    // correction brings it back into range. Yaws of 170 and -170 differ by 340, which becomes -20
    // and so Forward, not Backward.
    if (Delta > 180.0)
    {
        Delta -= 360.0;
    }
    else if (Delta < -180.0)
    {
        Delta += 360.0;
    }
    if (Delta >= -45.0 && Delta <= 45.0)
    {
        return ESimpleDirection::Forward;
    }
    if (Delta > 45.0 && Delta <= 135.0)
    {
        return ESimpleDirection::Right;
    }
    if (Delta >= -135.0 && Delta < -45.0)
    {
        return ESimpleDirection::Left;
    }
    return ESimpleDirection::Backward;
}

FVector UGameLibrarySystem::GetCameraDirection(const AActor* Owner)
{
    return FGameCoreLibrary::PlayerCameraDirection(Owner);
}

// Turns the first player character's movement input into a flat world direction relative to the
// camera. ObjectContext only serves to find that player. The result is zero when the player is of
// another class or has no movement input.
FVector UGameLibrarySystem::GetInputDirectionInWorldSpace(const UObject* ObjectContext, bool bUseX,
                                                          bool bUseY)
{
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(ObjectContext, 0));
    if (!Player || !Player->HasInputMovement())
    {
        return FVector::ZeroVector;
    }
    // Flattening first removes the camera's pitch, so looking up or down doesn't tilt the movement
    // or shorten it.
    const double Yaw = GetCameraDirection(Player).GetSafeNormal2D().Rotation().Yaw;
    const FVector2D Input = Player->GetInputMovement();
    FVector Gated = FVector::ZeroVector;
    if (Input.SizeSquared() > UE_DOUBLE_SMALL_NUMBER)
    {
        // The input is normalised before the axes are gated, so dropping one axis leaves a vector
        // shorter than 1. Input (3, 4) without Y gives (0.6, 0, 0), and a camera yaw of 90 turns
        // that into (0, 0.6, 0). The size check above keeps a zero input from being divided by
        // zero.
        const double Length = Input.Size();
        Gated = FVector(bUseX ? Input.X / Length : 0.0, bUseY ? Input.Y / Length : 0.0, 0.0);
    }
    return FRotator(0.0, Yaw, 0.0).RotateVector(Gated);
}

FVector UGameLibrarySystem::GetPredictDirection(const FVector& StartLocation, const FVector& TargetLocation,
                                                float Acceleration, const FVector& InVelocity,
                                                float MaxAccuracyPercentages, float MinAccuracyPercentages)
{
    return FGameCoreLibrary::GetPredictDirection(StartLocation, TargetLocation, Acceleration, InVelocity,
                                                 MaxAccuracyPercentages, MinAccuracyPercentages);
}

bool UGameLibrarySystem::CheckInteractLocation(const AActor* Interactor, const FVector& Location,
                                               float ConeDegree)
{
    return FGameCoreLibrary::CheckInteractLocation(Interactor, Location, ConeDegree);
}

// Tests whether the point lies within a cone around the owner's forward vector. The direction to
// the point is flattened but the forward vector is not, so an owner pitched up or down scores
// lower for the same point.
bool UGameLibrarySystem::IsPointInsideBesidePerceptionOwner(const AActor* Owner,
                                                            const FVector& TargetLocation, float HaftDegree,
                                                            float BiasError)
{
    const FVector Direction = (TargetLocation - FGameCoreLibrary::ActorLocation(Owner)).GetSafeNormal2D();
    // BiasError lowers the bar and so widens the cone: 0.5 with a bias of 0.1 accepts from 0.4
    // upward. The clamp keeps the threshold within the range a dot product of unit vectors can
    // have.
    const float Threshold =
        FMath::Clamp(UGameLibraryMath::DegreeToDotProductByCos(HaftDegree) - BiasError, -1.f, 1.f);
    return float(Direction | FGameCoreLibrary::ActorForward(Owner)) >= Threshold;
}

FVector UGameLibrarySystem::GetFocusLocation(AActor* TargetActor)
{
    return ILockableInterface::FocusLocationOf(TargetActor);
}

FVector2D UGameLibrarySystem::GetViewportSize(const UObject* WorldContextObject)
{
    return FGameCoreLibrary::GetViewportSize(WorldContextObject);
}

// Measures the horizontal and vertical angles the view spans, in degrees. Each output is written
// only when its own measurement succeeds, so callers must set both beforehand to values they can
// accept.
void UGameLibrarySystem::CalculateViewportAngle(const UObject* WorldContextObject, float& OutAngleHorizontal,
                                                float& OutAngleVertical)
{
    const AControllerPlayerBase* Controller = GamePlayerController(WorldContextObject);
    if (!Controller)
    {
        return;
    }
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    const auto AngleBetween = [Controller](float X1, float Y1, float X2, float Y2, float& OutAngle)
    {
        FVector Location;
        FVector First;
        FVector Second;
        // Both screen points must deproject before the angle is written. Only the two ray
        // directions matter; Location is overwritten by the second call and never read.
        if (Controller->DeprojectScreenPositionToWorld(X1, Y1, Location, First) &&
            Controller->DeprojectScreenPositionToWorld(X2, Y2, Location, Second))
        {
            OutAngle = UGameLibraryMath::GetAngle(First, Second) * UGameLibraryMath::RadiansToDegrees;
        }
    };
    const float W = float(Width);
    const float H = float(Height);
    // The points sit at the middle of opposite edges. For a 1920 by 1080 viewport they are (0,
    // 540) and (1920, 540), then (960, 0) and (960, 1080).
    AngleBetween(0.f, H / 2.f, W, H / 2.f, OutAngleHorizontal);
    AngleBetween(W / 2.f, 0.f, W / 2.f, H, OutAngleVertical);
}

bool UGameLibrarySystem::IsInCameraView(const UObject* WorldContextObject, const FVector& WorldLocation,
                                        const FVector2D& ViewportSize, FVector2D& OutViewportPosition)
{
    return FGameCoreLibrary::IsInCameraView(WorldContextObject, WorldLocation, ViewportSize, OutViewportPosition);
}

bool UGameLibrarySystem::IsInViewport(const AActor* TargetActor)
{
    return FGameCoreLibrary::IsInPlayerViewport(TargetActor);
}

bool UGameLibrarySystem::IsInViewportUsingBounds(const AActor* TargetActor, float RequiredPercent)
{
    return FGameCoreLibrary::IsInPlayerViewportUsingBounds(TargetActor, RequiredPercent);
}

// The index is the enumerator's own value, so reordering or renumbering EWidgetLayer changes what
// callers receive.
int32 UGameLibrarySystem::GetViewportZOrderIndex(EWidgetLayer WidgetLayer)
{
    return static_cast<int32>(WidgetLayer);
}
