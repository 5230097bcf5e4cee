/*
 * Answers what the player sees: the direction of a character's camera, the viewport size, and
 * whether a point, an actor or enough of its bounds falls on screen. The screen tests project
 * world positions through a player controller and compare the pixels with the viewport's edges,
 * which count as inside. Apart from the camera direction, which uses the character's own
 * controller, the queries go through player 0. Without a controller they return false or zero.
 */
#include "Camera/PlayerCameraManager.h"
#include "Components/ShapeComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Math/Box.h"

namespace
{
// Projects through the controller and tells whether the point lands inside its viewport.
bool ProjectsInside(const APlayerController& Controller, const FVector& WorldLocation)
{
    int32 Width = 0;
    int32 Height = 0;
    Controller.GetViewportSize(Width, Height);
    FVector2D Screen;
    // The projection comes first because Screen means nothing when it fails, as for a point behind
    // the camera. The false asks for coordinates in the whole viewport, which match the size read
    // above.
    return Controller.ProjectWorldLocationToScreen(WorldLocation, Screen, false) && Screen.X >= 0.0 &&
           Screen.X <= Width && Screen.Y >= 0.0 && Screen.Y <= Height;
}

// The bounds of an actor's colliding shape components (child actors excluded).
FBox CollidingBounds(const AActor& Actor)
{
    // ForceInit leaves the box invalid until the first shape is added, so bIsValid tells the
    // caller whether any shape counted.
    FBox Bounds(ForceInit);
    for (const UActorComponent* Component : Actor.GetComponents())
    {
        const UShapeComponent* Shape = Cast<UShapeComponent>(Component);
        if (Shape && Shape->IsRegistered() && Shape->IsCollisionEnabled())
        {
            Bounds += Shape->CalcWorldBounds();
        }
    }
    return Bounds;
}
} // namespace

FVector FGameCoreLibrary::PlayerCameraDirection(const AActor* Character)
{
    const ACharacter* Owner = Cast<ACharacter>(Character);
    // An actor that is not a character, or one without a player controller such as an AI pawn,
    // gives null here and so a zero direction.
    const APlayerController* Controller = Owner ? Owner->GetController<APlayerController>() : nullptr;
    if (!Controller || !Controller->PlayerCameraManager)
    {
        return FVector::ZeroVector;
    }
    return ActorForward(Controller->PlayerCameraManager);
}

bool FGameCoreLibrary::IsInPlayerViewport(const AActor* TargetActor)
{
    const APlayerController* Controller =
        TargetActor ? UGameplayStatics::GetPlayerController(TargetActor, 0) : nullptr;
    return Controller && ProjectsInside(*Controller, ActorLocation(TargetActor));
}

bool FGameCoreLibrary::IsInPlayerViewportUsingBounds(const AActor* TargetActor, float RequiredPercent)
{
    const APlayerController* Controller =
        TargetActor ? UGameplayStatics::GetPlayerController(TargetActor, 0) : nullptr;
    if (!Controller)
    {
        return false;
    }
    FVector Origin = FVector::ZeroVector;
    FVector Extent = FVector::ZeroVector;
    const FBox Bounds = CollidingBounds(*TargetActor);
    if (Bounds.bIsValid)
    {
        Bounds.GetCenterAndExtents(Origin, Extent);
    }
    // One sign triple per corner of the box, applied to the half extents around its centre.
    constexpr double Signs[8][3] = {{1, 1, 1},  {1, -1, 1},  {-1, 1, 1},  {-1, -1, 1},
                                    {1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    int32 Inside = 0;
    for (const auto& Sign : Signs)
    {
        const FVector Corner = Origin + FVector(Sign[0] * Extent.X, Sign[1] * Extent.Y, Sign[2] * Extent.Z);
        Inside += ProjectsInside(*Controller, Corner) ? 1 : 0;
    }
    // RequiredPercent is a fraction from 0 to 1, not 0 to 100. With four of the eight corners
    // inside, the share is 0.5, so 0.5 passes and 0.6 fails; zero passes with no corner inside.
    return RequiredPercent <= float(Inside) / 8.f;
}

namespace
{
// Player 0's controller of the context object's world; null without a world.
const APlayerController* FirstPlayerControllerOf(const UObject* WorldContextObject)
{
    // ReturnNull makes a context object without a world a quiet null instead of an error.
    if (!WorldContextObject || !GEngine ||
        !GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull))
    {
        return nullptr;
    }
    return UGameplayStatics::GetPlayerController(WorldContextObject, 0);
}
} // namespace

FVector2D FGameCoreLibrary::GetViewportSize(const UObject* WorldContextObject)
{
    const APlayerController* Controller = FirstPlayerControllerOf(WorldContextObject);
    if (!Controller)
    {
        return FVector2D(0.0, 0.0);
    }
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    return FVector2D(Width, Height);
}

// The caller supplies the size to test against, which need not be the real viewport's.
// OutViewportPosition is also filled when the point projects but lies outside, so a false result
// does not mean it was left untouched.
bool FGameCoreLibrary::IsInCameraView(const UObject* WorldContextObject, const FVector& WorldLocation,
                                      const FVector2D& ViewportSize, FVector2D& OutViewportPosition)
{
    const APlayerController* Controller = FirstPlayerControllerOf(WorldContextObject);
    if (!Controller || !Controller->ProjectWorldLocationToScreen(WorldLocation, OutViewportPosition, false))
    {
        return false;
    }
    // For a size of 1920 by 1080, (1920, 1080) is inside and (1921, 500) is not.
    return OutViewportPosition.X >= 0.0 && OutViewportPosition.X <= ViewportSize.X &&
           OutViewportPosition.Y >= 0.0 && OutViewportPosition.Y <= ViewportSize.Y;
}
