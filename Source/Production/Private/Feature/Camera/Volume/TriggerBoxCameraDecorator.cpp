/*
 * Puts a set of camera decorators on the player's camera while the player, or the camera itself,
 * is in the trigger box. Without bCheckCameraLocation the overlap events add and remove them
 * directly. With it, the overlap only starts the tracking, and Tick adds or removes them as the
 * camera crosses the box limits. OverlappingPlayer names the one player served, and
 * bDecoratorsApplied records whether there is something to remove.
 */
#include "Feature/Camera/Volume/TriggerBoxCameraDecorator.h"

#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogCameraDecoratorBox, Log, All);

IMPLEMENT_CLASS(ATriggerBoxCameraDecorator, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, CameraDecoratorPriority, Edit);
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, bCheckCameraLocation, Edit);
    REFLECT_PROPERTY(Class, CheckCameraDeactivateOffset, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorHandles, Runtime);
    REFLECT_PROPERTY(Class, OverlappingPlayer, Runtime);
    REFLECT_PROPERTY(Class, bDecoratorsApplied, Runtime);
    REFLECT_FUNCTION(Class, IsCameraInside, {"PlayerCameraComponent", "Offset"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
}

namespace
{
UPlayerCameraComponent* CameraOf(const AActor* Actor)
{
    const IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Actor);
    return Owner ? Owner->GetOwnerPlayerCameraComponent() : nullptr;
}
} // namespace

ATriggerBoxCameraDecorator::ATriggerBoxCameraDecorator()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
}

void ATriggerBoxCameraDecorator::BeginPlay()
{
    ATriggerBox::BeginPlay();
    const UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent());
    // The smallest of the three extents is tested, so one flat axis is enough for the warning.
    if (Box && Box->GetScaledBoxExtent().GetMin() <= 0.0)
    {
        UE_LOG(LogCameraDecoratorBox, Warning, TEXT("%s: the box has a zero extent; it never holds the camera"),
               *GetName());
    }
    if (bCheckCameraLocation && !(CheckCameraDeactivateOffset >= 0.0f))
    {
        UE_LOG(LogCameraDecoratorBox, Warning, TEXT("%s: CheckCameraDeactivateOffset %f is negative; 0 is used"),
               *GetName(), CheckCameraDeactivateOffset);
    }
}

// A negative, NaN or infinite offset becomes 0. An infinite one would otherwise make the limits
// endless, and the camera would never count as having left.
float ATriggerBoxCameraDecorator::GetDeactivateOffset() const
{
    return CheckCameraDeactivateOffset >= 0.0f && std::isfinite(CheckCameraDeactivateOffset)
               ? CheckCameraDeactivateOffset
               : 0.0f;
}

UPlayerCameraComponent* ATriggerBoxCameraDecorator::GetTrackedCamera() const
{
    return CameraOf(OverlappingPlayer.Get());
}

void ATriggerBoxCameraDecorator::NotifyActorBeginOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorBeginOverlap(OtherActor);
    // The first player is served until it leaves; others that enter meanwhile are ignored.
    if (OverlappingPlayer.IsValid() || !OtherActor || !Cast<IPlayerCameraOwnerInterface>(OtherActor))
    {
        return;
    }
    OverlappingPlayer = OtherActor;
    UPlayerCameraComponent* Camera = CameraOf(OtherActor);
    if (!Camera)
    {
        return;
    }
    if (bCheckCameraLocation)
    {
        // The player may be inside while the camera is still outside, so nothing is added yet and
        // Tick decides by the camera's location.
        bDecoratorsApplied = false;
        SetActorTickEnabled(true);
        return;
    }
    IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(this, Camera);
    bDecoratorsApplied = true;
}

void ATriggerBoxCameraDecorator::NotifyActorEndOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorEndOverlap(OtherActor);
    if (!OverlappingPlayer.IsValid() || OverlappingPlayer.Get() != OtherActor)
    {
        return;
    }
    OverlappingPlayer.Reset();
    // The camera is looked up through OtherActor because GetTrackedCamera reads OverlappingPlayer,
    // which has just been cleared.
    UPlayerCameraComponent* Camera = CameraOf(OtherActor);
    if (!Camera)
    {
        return;
    }
    if (bDecoratorsApplied)
    {
        IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(this, Camera);
        bDecoratorsApplied = false;
    }
    // Nothing is left to track once the player is out, so ticking stops until the next overlap
    // turns it on.
    SetActorTickEnabled(false);
}

void ATriggerBoxCameraDecorator::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Entries left on would stay on the camera for good once the box is gone.
    if (bDecoratorsApplied)
    {
        // Must run before OverlappingPlayer is reset below, as the camera is found through it.
        if (UPlayerCameraComponent* Camera = GetTrackedCamera())
        {
            IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(this, Camera);
        }
        bDecoratorsApplied = false;
    }
    OverlappingPlayer.Reset();
    ATriggerBox::EndPlay(EndPlayReason);
}

void ATriggerBoxCameraDecorator::Tick(float DeltaSeconds)
{
    ATriggerBox::Tick(DeltaSeconds);
    // When the overlap events are in charge the camera is treated as missing, so Tick does not add
    // or remove anything.
    UPlayerCameraComponent* Camera = bCheckCameraLocation ? GetTrackedCamera() : nullptr;
    if (!Camera)
    {
        return;
    }
    // Leaving uses wider limits than entering, which stops a camera on the border from switching
    // on each tick. With a limit of 100 and an offset of 20, decorators go on at 100 or less and
    // come off beyond 120; at 110 the state stays as it is.
    if (bDecoratorsApplied && !IsCameraInside(Camera, GetDeactivateOffset()))
    {
        IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(this, Camera);
        bDecoratorsApplied = false;
    }
    else if (!bDecoratorsApplied && IsCameraInside(Camera, 0.0f))
    {
        IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(this, Camera);
        bDecoratorsApplied = true;
    }
}

// Returns false when there is no view camera or the collision component is not a box.
bool ATriggerBoxCameraDecorator::IsCameraInside(const UPlayerCameraComponent* CameraComponent, float Offset) const
{
    const UCameraComponent* View = CameraComponent ? CameraComponent->GetCameraComponent() : nullptr;
    const UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent());
    if (!View || !Box)
    {
        return false;
    }
    // In the box's rotated frame without its scale: the scale goes into the limits instead.
    const FTransform& Frame = Box->GetComponentTransform();
    const FVector Local = Frame.GetRotation().UnrotateVector(View->GetComponentLocation() - Frame.GetLocation());
    // The offset is added after scaling, so it stays in world units: an extent of 50 at scale 2
    // with offset 20 gives 120, not 140. The absolute scale keeps a mirrored box from having
    // negative limits.
    const FVector Limit = Box->GetUnscaledBoxExtent() * Frame.GetScale3D().GetAbs() + FVector(Offset);
    // A camera exactly on a face counts as inside.
    return FMath::Abs(Local.X) <= Limit.X && FMath::Abs(Local.Y) <= Limit.Y && FMath::Abs(Local.Z) <= Limit.Z;
}

void ATriggerBoxCameraDecorator::AddCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    // The new handles replace the stored ones, so each add needs its removal before the next;
    // otherwise the earlier entries could no longer be removed through this box.
    CameraDecoratorHandles = PlayerCameraDecoratorRequests::Push(
        CameraComponent,
        PlayerCameraDecoratorRequests::Build(bUseCameraDecoratorSets, CameraDecorators, CameraDecoratorSets,
                                             EPlayerCameraPriorityType::TriggerBox, CameraDecoratorPriority),
        bClearDelayRemoves);
}

void ATriggerBoxCameraDecorator::RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    CameraComponent->RemoveCameraDecorators(CameraDecoratorHandles);
    // Emptied so that a repeated removal does not pass handles that were already given up.
    CameraDecoratorHandles.Reset();
}
