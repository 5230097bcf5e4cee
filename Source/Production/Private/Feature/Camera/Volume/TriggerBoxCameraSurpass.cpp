/*
 * Fades camera-blocking props while a player stands in a trigger box. The first overlapping actor
 * that owns a player camera is stored in OverlappingPlayer, and the props inside the box are
 * gathered into SurpassEntries. Depending on bFadeOnlyWhenBlockingView, the props are either faded
 * at once or tested again on each tick against the line from camera to player. ClearSurpass undoes
 * both the surpass and the fades, and it runs when the player leaves, when the player is gone at a
 * tick, and at the end of play.
 */
#include "Feature/Camera/Volume/TriggerBoxCameraSurpass.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/CameraSurpassComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInterface.h"
#include "Math/Box.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

IMPLEMENT_STRUCT(CameraSurpassEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Component, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bFaded, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(ATriggerBoxCameraSurpass, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, FadeMaterial, Edit);
    REFLECT_PROPERTY(Class, bFadeOnlyWhenBlockingView, Edit);
    REFLECT_PROPERTY(Class, OverlappingPlayer, Runtime);
    REFLECT_PROPERTY(Class, SurpassEntries, Runtime);
    REFLECT_FUNCTION(Class, CollectSurpassComponents, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearSurpass, {}, FUNC_BlueprintCallable);
}

ATriggerBoxCameraSurpass::ATriggerBoxCameraSurpass()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = false;
    if (UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent()))
    {
        Box->SetBoxExtent(FVector(DefaultExtentX, DefaultExtentY, DefaultExtentZ), false);
    }
}

void ATriggerBoxCameraSurpass::NotifyActorBeginOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorBeginOverlap(OtherActor);
    // One player is tracked at a time, so a second camera owner who enters while the first is
    // still valid is ignored.
    if (!OtherActor || !Cast<IPlayerCameraOwnerInterface>(OtherActor) || OverlappingPlayer.IsValid())
    {
        return;
    }
    OverlappingPlayer = OtherActor;
    CollectSurpassComponents();
    // Ticking is needed just for the per-frame view test; with unconditional fading the work is
    // finished by CollectSurpassComponents.
    SetActorTickEnabled(bFadeOnlyWhenBlockingView);
}

void ATriggerBoxCameraSurpass::CollectSurpassComponents()
{
    const UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent());
    if (!Box)
    {
        return;
    }
    const FTransform& Frame = Box->GetComponentTransform();
    // The extent is left unscaled because the bounds are moved into the box's local space, where
    // the transform has already divided the scale out. With an extent of 100 and a scale of 2, a
    // prop 150 units away lies at 75 and counts as inside.
    const FVector Extent = Box->GetUnscaledBoxExtent();
    const UWorld* World = GetWorld();
    for (TObjectIterator<UCameraSurpassComponent> It; It; ++It)
    {
        UCameraSurpassComponent* Component = *It;
        const AActor* Prop = Component->GetOwner();
        if (!Prop || Component->GetWorld() != World || !Component->IsRegistered())
        {
            continue;
        }
        const FBox Bounds = Prop->GetComponentsBoundingBox(true);
        if (!Bounds.bIsValid)
        {
            continue;
        }
        const FBox Local = Bounds.InverseTransformBy(Frame);
        bool bInside = true;
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            // An axis separates the two boxes only when there is a real gap, so a prop that just
            // touches the side counts as inside.
            bInside = bInside && !(Local.Min[Axis] > Extent[Axis] || Local.Max[Axis] < -Extent[Axis]);
        }
        if (!bInside)
        {
            continue;
        }
        Component->BeginSurpass();
        CameraSurpassEntry& Entry = SurpassEntries.AddDefaulted_GetRef();
        Entry.Component = Component;
        if (!bFadeOnlyWhenBlockingView)
        {
            Component->ApplyFade(FadeMaterial);
            // Recording the fade here lets ClearSurpass know that it has to call EndFade as well.
            Entry.bFaded = true;
        }
    }
}

void ATriggerBoxCameraSurpass::Tick(float DeltaSeconds)
{
    ATriggerBox::Tick(DeltaSeconds);
    AActor* Player = OverlappingPlayer.Get();
    if (!Player)
    {
        ClearSurpass();
        return;
    }
    const APawn* Pawn = Cast<APawn>(Player);
    const APlayerController* Controller = Pawn ? Cast<APlayerController>(Pawn->GetController()) : nullptr;
    const APlayerCameraManager* Manager = Controller ? Controller->PlayerCameraManager : nullptr;
    if (!Manager)
    {
        // Without a camera there is no view line to test, so the fades stay as they were on the
        // last tick.
        return;
    }
    const FVector CameraLocation = Manager->GetCameraLocation();
    const FVector PlayerLocation = FGameCoreLibrary::ActorLocation(Player);
    for (CameraSurpassEntry& Entry : SurpassEntries)
    {
        UCameraSurpassComponent* Component = Entry.Component.Get();
        if (!Component)
        {
            continue;
        }
        const bool bBlocking = Component->IsBlockingView(CameraLocation, PlayerLocation);
        // ApplyFade and EndFade are called on a change of state, not on each frame the prop stays
        // blocked or clear.
        if (bBlocking == Entry.bFaded)
        {
            continue;
        }
        Entry.bFaded = bBlocking;
        if (bBlocking)
        {
            Component->ApplyFade(FadeMaterial);
        }
        else
        {
            Component->EndFade();
        }
    }
}

void ATriggerBoxCameraSurpass::NotifyActorEndOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorEndOverlap(OtherActor);
    if (OtherActor && OverlappingPlayer.Get() == OtherActor)
    {
        ClearSurpass();
    }
}

void ATriggerBoxCameraSurpass::ClearSurpass()
{
    for (const CameraSurpassEntry& Entry : SurpassEntries)
    {
        // The entries hold the components weakly, so a prop destroyed meanwhile is skipped.
        if (UCameraSurpassComponent* Component = Entry.Component.Get())
        {
            Component->EndSurpass();
            if (Entry.bFaded)
            {
                Component->EndFade();
            }
        }
    }
    SurpassEntries.Reset();
    OverlappingPlayer.Reset();
    SetActorTickEnabled(false);
}

void ATriggerBoxCameraSurpass::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ClearSurpass();
    ATriggerBox::EndPlay(EndPlayReason);
}
