/*
 * Gives the interactable spheres their common collision set-up, lookups in a list of overlapped
 * actors, and a line trace from the sphere's owner to an actor. It keeps no state: the list, the
 * sphere and the query parameters are passed in by the caller. InitializeSphere has to fill the
 * parameters before Trace uses them, or the trace could hit the owner it starts in.
 */
#include "Feature/Interactable/InteractSphereList.h"

#include "Engine/World.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Actor.h"

namespace InteractSphereList
{
bool IsNativeInteractable(AActor* Actor)
{
    return Actor && Cast<IInteractableInterface>(Actor) != nullptr;
}

int32 Find(const TArray<OverlappedActor>& List, const AActor* Actor)
{
    for (int32 Index = 0; Index < List.Num(); ++Index)
    {
        if (List[Index].Actor.Get() == Actor)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

TArray<AActor*> Hovered(const TArray<OverlappedActor>& List)
{
    TArray<AActor*> Actors;
    for (const OverlappedActor& Entry : List)
    {
        if (Entry.bHover)
        {
            Actors.Add(Entry.Actor.Get());
        }
    }
    return Actors;
}

OverlappedActor EntryOf(const TArray<OverlappedActor>& List, const AActor* Actor)
{
    // Find compares plain pointers, so a null actor would match an entry whose own pointer reads
    // null; the check gives a default entry instead.
    const int32 Index = Actor ? Find(List, Actor) : INDEX_NONE;
    return Index == INDEX_NONE ? OverlappedActor() : List[Index];
}

void RemoveAll(TArray<OverlappedActor>& List, const AActor* Actor)
{
    List.RemoveAll([Actor](const OverlappedActor& Entry) { return Entry.Actor.Get() == Actor; });
}

void SetUpSphere(USphereComponent& Sphere)
{
    Sphere.bWantsInitializeComponent = true;
    Sphere.PrimaryComponentTick.bCanEverTick = true;
    Sphere.SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    Sphere.SetCollisionObjectType(ECC_GameTraceChannel4);
    // Ignoring every channel has to come first, since it would also wipe the overlap response set
    // on the next line.
    Sphere.SetCollisionResponseToAllChannels(ECR_Ignore);
    Sphere.SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Overlap);
}

void InitializeSphere(USphereComponent& Sphere, FCollisionQueryParams& OutParams)
{
    Sphere.SetGenerateOverlapEvents(true);
    OutParams = FCollisionQueryParams();
    OutParams.bTraceComplex = false;
    OutParams.AddIgnoredActor(Sphere.GetOwner());
}

bool Trace(const USphereComponent& Sphere, ECollisionChannel Channel, const FCollisionQueryParams& Params,
           const AActor* Actor, TArray<FHitResult>& OutHits)
{
    const UWorld* World = Sphere.GetWorld();
    const AActor* Owner = Sphere.GetOwner();
    const USceneComponent* From = Owner ? Owner->GetRootComponent() : nullptr;
    const USceneComponent* To = Actor ? Actor->GetRootComponent() : nullptr;
    if (!World || !From || !To)
    {
        return false;
    }
    // A multi trace ends at the first blocking hit, so an actor behind something that blocks
    // Channel is missing from OutHits although the result is true.
    World->LineTraceMultiByChannel(OutHits, From->GetComponentLocation(), To->GetComponentLocation(), Channel,
                                   Params);
    return true;
}
} // namespace InteractSphereList
