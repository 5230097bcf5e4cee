// The player camera's aim: the aiming switch, the ray through the screen centre, what it rests on,
// the look multiplier while aiming and the turn toward the aim point.
#include "Camera/CameraComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "GameFramework/PlayerController.h"

namespace
{
// An aim hit without an actor counts only on a live, registered component.
bool IsConsideredWithoutActor(const UPrimitiveComponent* Component)
{
    // IsValid comes first because it also rejects null, so IsRegistered is never called through a
    // null pointer.
    return IsValid(Component) && Component->IsRegistered();
}
} // namespace

void UPlayerCameraComponent::SetAiming(bool bNewAiming)
{
    // The old state is read before it is overwritten, so the code below can tell a real switch-off
    // from a repeated false.
    const bool bWasAiming = bAiming;
    bAiming = bNewAiming;
    if (bNewAiming)
    {
        // There is no check of the old state here: a repeated true captures the control rotation
        // and rebases the aim controller again.
        if (const APlayerController* Controller = GetControllerPlayer())
        {
            AimStartControlRotation = Controller->GetControlRotation();
        }
        if (CameraControllerAim)
        {
            CameraControllerAim->RebaseAim();
        }
        return;
    }
    if (bWasAiming)
    {
        // Leaving aim drops a queued turn. A false sent while not aiming leaves the queued turn
        // alone.
        bPendingLookAt = false;
        PendingLookAtLocation = FVector::ZeroVector;
    }
}

// Both outputs are filled on every path. True means the ray came from the screen centre; false
// means it was built from the camera position and the control rotation, or the camera's forward
// vector when there is no controller.
bool UPlayerCameraComponent::GetAimRay(FVector& OutOrigin, FVector& OutDirection) const
{
    const APlayerController* Controller = GetControllerPlayer();
    if (Controller)
    {
        int32 Width = 0;
        int32 Height = 0;
        Controller->GetViewportSize(Width, Height);
        // A 1920 by 1080 viewport deprojects the point 960, 540. With a zero size or a failed
        // deprojection, control falls through and the fallback overwrites both outputs.
        if (Width > 0 && Height > 0 &&
            Controller->DeprojectScreenPositionToWorld(Width * 0.5f, Height * 0.5f, OutOrigin, OutDirection))
        {
            return true;
        }
    }
    const UCameraComponent* Camera = CameraComponent.Get();
    OutOrigin = Camera ? Camera->GetComponentLocation() : FVector::ZeroVector;
    if (Controller)
    {
        OutDirection = Controller->GetControlRotation().Vector();
    }
    else
    {
        OutDirection = Camera ? Camera->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    }
    return false;
}

// Walks the hits along the aim ray and returns the first one it can classify. On None, OutPosition
// is the far end of the trace, or zero without a camera. OutHitCharacter may still hold an actor
// on None, and for obstacles and interactables too, so callers must check the returned type before
// using it.
EAimTargetType UPlayerCameraComponent::ResolveAimTarget(FVector& OutPosition, AActor*& OutHitCharacter) const
{
    OutHitCharacter = nullptr;
    OutPosition = FVector::ZeroVector;
    if (!CameraComponent.IsValid())
    {
        return EAimTargetType::None;
    }
    FVector Origin;
    FVector Direction;
    // The result is ignored because the fallback ray can be traced just as well.
    GetAimRay(Origin, Direction);
    const float Length = CameraControllerAim ? CameraControllerAim->GetAimTraceDistance() : DefaultAimTraceDistance;
    const FVector End = Origin + Direction * static_cast<double>(Length);
    // Set before the world check and the trace, so a miss still gives a point to aim at.
    OutPosition = End;
    const UWorld* World = GetWorld();
    if (!World)
    {
        return EAimTargetType::None;
    }
    FCollisionQueryParams Params(FName(TEXT("ResolveAimTarget")), false, GetOwner());
    const APlayerController* Controller = GetControllerPlayer();
    if (Controller && Controller->GetPawn())
    {
        // The controlled pawn is ignored separately because it need not be this component's owner.
        Params.AddIgnoredActor(Controller->GetPawn());
    }
    TArray<FHitResult> Hits;
    World->LineTraceMultiByObjectType(Hits, Origin, End, FCollisionObjectQueryParams(AimTraceObjectChannels), Params);
    // Hits nearer than the player along the ray are skipped when asked to.
    const double SkipCloserThan = bIgnoreCloserTraceTarget
                                      ? FVector::DotProduct(FGameCoreLibrary::ActorLocation(GetOwner()) - Origin,
                                                            Direction)
                                      : -1.0;
    const IPlayerCameraOwnerInterface* Player = GetCameraOwner();
    for (const FHitResult& Hit : Hits)
    {
        AActor* HitActor = Hit.GetActor();
        const UPrimitiveComponent* HitComponent = Hit.GetComponent();
        // If the player lies 300 units along the ray, an actor hit at 250 is skipped and one at
        // 320 is kept. A value of zero or less turns the distance test off, and hits without an
        // actor never undergo it.
        if (HitActor ? (SkipCloserThan > 0.0 && Hit.Distance < SkipCloserThan)
                     : !IsConsideredWithoutActor(HitComponent))
        {
            continue;
        }
        OutHitCharacter = HitActor;
        const ECollisionChannel ObjectType = HitComponent ? HitComponent->GetCollisionObjectType() : ECC_MAX;
        EAimTargetType Type = EAimTargetType::None;
        // The order decides overlaps: a channel in both lists counts as QuickShotInteractable, and
        // a character whose component is on an obstacle channel is reported as Obstacle.
        if (HitComponent && QuickShotInteractableChannels.Contains(ObjectType))
        {
            Type = EAimTargetType::QuickShotInteractable;
        }
        else if (HitComponent && ObstacleChannels.Contains(ObjectType))
        {
            Type = EAimTargetType::Obstacle;
        }
        else if (HitActor && Player && Player->IsCameraAimCharacter(HitActor))
        {
            Type = EAimTargetType::Character;
        }
        // An unclassified hit does not block the ray; the loop goes on to the hits behind it.
        if (Type != EAimTargetType::None)
        {
            OutPosition = Hit.ImpactPoint;
            return Type;
        }
    }
    return EAimTargetType::None;
}

FVector UPlayerCameraComponent::ResolveAimTarget() const
{
    FVector Position;
    AActor* HitActor = nullptr;
    ResolveAimTarget(Position, HitActor);
    return Position;
}

// With aim assist off, this returns before the trace is run. A missing game instance counts as
// assist on.
float UPlayerCameraComponent::GetAimLookSensitivity() const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (GameInstance && !GameInstance->IsEnableAimAssist())
    {
        return AimCameraParams.LookInputSensitivity;
    }
    FVector Position;
    AActor* HitActor = nullptr;
    const EAimTargetType Type = ResolveAimTarget(Position, HitActor);
    // An Obstacle keeps the normal multiplier, just like a miss.
    return Type == EAimTargetType::Character || Type == EAimTargetType::QuickShotInteractable
               ? AimCameraParams.AlreadyAimLookInputSensitivity
               : AimCameraParams.LookInputSensitivity;
}

void UPlayerCameraComponent::RequestLookAtAimTarget()
{
    // Without a camera the resolved point would be zero and the turn would head for the world
    // origin, so nothing is queued and an earlier request stays as it was.
    if (!CameraComponent.IsValid())
    {
        return;
    }
    // The point is fixed at request time; later camera movement does not change it.
    PendingLookAtLocation = ResolveAimTarget();
    bPendingLookAt = true;
}
