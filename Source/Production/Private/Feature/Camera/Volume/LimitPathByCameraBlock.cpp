/*
 * Holds the player's camera while the player is inside the trigger box and backs it towards the
 * arrow the further the player walks. Beginning the overlap records the entry location and takes
 * the camera; ending it, or the end of play, gives the camera back through Leave. In between, Tick
 * turns the distance walked into BackUpAlpha and lets Hold place the camera.
 */
#include "Feature/Camera/Volume/LimitPathByCameraBlock.h"

#include "Components/ArrowComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCameraBlockPath, Log, All);

IMPLEMENT_CLASS(ALimitPathByCameraBlock, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, PlayerCharacter, Runtime);
    REFLECT_PROPERTY(Class, MaximumDistanceThreshold, Edit);
    REFLECT_PROPERTY(Class, MinimumDistanceThreshold, Edit);
    REFLECT_PROPERTY(Class, HorizontalRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, VerticalRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraLagInterpTime, Edit);
    REFLECT_PROPERTY(Class, BackUpCameraArrow, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, EntryLocation, Runtime);
    REFLECT_PROPERTY(Class, FarReferenceLocation, Runtime);
    REFLECT_PROPERTY(Class, bInside, Runtime);
    REFLECT_PROPERTY(Class, bFarReferenceSet, Runtime);
    REFLECT_PROPERTY(Class, BackUpAlpha, Runtime);
}

ALimitPathByCameraBlock::ALimitPathByCameraBlock()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
    BackUpCameraArrow = CreateDefaultSubobject<UArrowComponent>(TEXT("Back Up Camera Arrow"));
    BackUpCameraArrow->SetupAttachment(GetRootComponent());
}

void ALimitPathByCameraBlock::BeginPlay()
{
    ATriggerBox::BeginPlay();
    // Written as a negated comparison so that NaN is reported too.
    if (!(MaximumDistanceThreshold > 0.0f))
    {
        UE_LOG(LogCameraBlockPath, Warning,
               TEXT("%s: MaximumDistanceThreshold %f is not above 0; the camera goes to the arrow at once"),
               *GetName(), MaximumDistanceThreshold);
    }
}

void ALimitPathByCameraBlock::NotifyActorBeginOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorBeginOverlap(OtherActor);
    if (!Cast<IPlayerCameraOwnerInterface>(OtherActor) || bInside)
    {
        return;
    }
    if (!PlayerCharacter.IsValid())
    {
        PlayerCharacter = OtherActor;
    }
    // Another camera owner entering the box is turned away while the remembered player is still
    // valid.
    if (PlayerCharacter.Get() != OtherActor)
    {
        return;
    }
    bInside = true;
    BackUpAlpha = 0.0f;
    // The old reference belongs to an earlier visit and would give this one a wrong starting
    // distance.
    bFarReferenceSet = false;
    EntryLocation = FGameCoreLibrary::ActorLocation(OtherActor);
    Hold.Take(OtherActor, CameraLagInterpTime);
}

void ALimitPathByCameraBlock::NotifyActorEndOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorEndOverlap(OtherActor);
    if (!bInside || !PlayerCharacter.IsValid() || PlayerCharacter.Get() != OtherActor)
    {
        return;
    }
    Leave();
}

void ALimitPathByCameraBlock::Leave()
{
    bInside = false;
    Hold.GiveBack(PlayerCharacter.Get(), CameraLagInterpTime);
}

void ALimitPathByCameraBlock::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Gone while holding the camera: the player must not keep a detached camera and locked look.
    if (bInside)
    {
        Leave();
    }
    ATriggerBox::EndPlay(EndPlayReason);
}

void ALimitPathByCameraBlock::Tick(float DeltaSeconds)
{
    ATriggerBox::Tick(DeltaSeconds);
    // Outside the box the player counts as missing, so the camera is left alone between visits.
    AActor* Player = bInside ? PlayerCharacter.Get() : nullptr;
    FRotator Rotation;
    if (!Player || !FDetachedCameraHold::TurnToward(Player, DeltaSeconds, HorizontalRotateSpeed, VerticalRotateSpeed,
                                                    Rotation))
    {
        return;
    }
    const FVector Location = FGameCoreLibrary::ActorLocation(Player);
    // Two distances are in play: the one from the entry point decides whether the camera backs up
    // at all, and the one from the far reference decides how far.
    if (FVector::Distance(EntryLocation, Location) >= MinimumDistanceThreshold)
    {
        if (!bFarReferenceSet)
        {
            // The reference is taken where the player crosses the minimum distance, so the backing
            // up starts from 0 there and not with a jump.
            FarReferenceLocation = Location;
            bFarReferenceSet = true;
        }
        // With a maximum of 500, a player 250 from the reference gives 0.5, and 500 or more gives
        // 1. Walking back towards the reference lowers the value again.
        BackUpAlpha = MaximumDistanceThreshold > 0.0f
                          ? static_cast<float>(FMath::Min(
                                FVector::Distance(FarReferenceLocation, Location) / MaximumDistanceThreshold, 1.0))
                          : 1.0f;
    }
    else
    {
        // Near the entry point the camera returns by time, not distance: the share falls by 1 per
        // second, so 0.5 becomes 0.4 after 0.1 seconds.
        BackUpAlpha = FMath::Max(BackUpAlpha - DeltaSeconds, 0.0f);
        // Dropped so that the next crossing of the minimum distance takes a fresh reference.
        bFarReferenceSet = false;
    }
    Hold.Place(Player, BackUpCameraArrow ? BackUpCameraArrow->GetComponentLocation() : GetActorLocation(), BackUpAlpha,
               Rotation);
}
