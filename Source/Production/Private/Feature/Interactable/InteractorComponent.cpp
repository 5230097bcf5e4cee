/*
 * Keeps a list of the interactable actors inside a sphere and tells each one when it starts or
 * stops being hovered. Overlap begin adds an entry and overlap end removes it; in between, the
 * tick repeats the same test and reports only changes. An actor passes when its own CanInteract
 * agrees and a line trace from the owner reaches it. Hover calls and owner notifications may
 * change the list while it is in use, so entries are looked up again after them.
 */
#include "Feature/Interactable/InteractorComponent.h"

#include "Feature/Interactable/InteractSphereList.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/InteractorInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(OverlappedActor, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Actor, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bHover, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UInteractorComponent, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, CollisionChannelTrace, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OverlappedActors, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, ConeDegree, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CheckInteractByTracing, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetHoveringActors, {}, Pure);
    REFLECT_FUNCTION(Class, GetOverlapActorInfo, {"Actor"}, Pure);
    REFLECT_FUNCTION(
        Class, OnComponentBeginInteract,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnComponentEndInteract,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
}

UInteractorComponent::UInteractorComponent()
{
    InteractSphereList::SetUpSphere(*this);
}

void UInteractorComponent::InitializeComponent()
{
    Super::InitializeComponent();
    InteractSphereList::InitializeSphere(*this, TraceParams);
    OnComponentBeginOverlap.AddUniqueDynamic(this, &UInteractorComponent::OnComponentBeginInteract);
    OnComponentEndOverlap.AddUniqueDynamic(this, &UInteractorComponent::OnComponentEndInteract);
}

// False when the trace cannot run, which covers a null actor. The loop goes through the hits
// because objects that are merely overlapped may come before the actor in a multi trace.
bool UInteractorComponent::CheckInteractByTracing(AActor* Actor) const
{
    TArray<FHitResult> Hits;
    if (!InteractSphereList::Trace(*this, CollisionChannelTrace, TraceParams, Actor, Hits))
    {
        return false;
    }
    for (const FHitResult& Hit : Hits)
    {
        if (Hit.GetActor() == Actor)
        {
            return true;
        }
    }
    return false;
}

TArray<AActor*> UInteractorComponent::GetHoveringActors() const
{
    return InteractSphereList::Hovered(OverlappedActors);
}

OverlappedActor UInteractorComponent::GetOverlapActorInfo(AActor* Actor) const
{
    return InteractSphereList::EntryOf(OverlappedActors, Actor);
}

bool UInteractorComponent::PassesTest(AActor* Actor) const
{
    // CanInteract comes first, so the trace is skipped for an actor that already refused.
    return IInteractableInterface::Execute_CanInteract(Actor, GetOwner(), ConeDegree) &&
           CheckInteractByTracing(Actor);
}

void UInteractorComponent::OnComponentBeginInteract(UPrimitiveComponent*, AActor* OtherActor,
                                                    UPrimitiveComponent*, int32, bool, const FHitResult&)
{
    // An actor with several overlapping components can raise this event more than once; while it
    // is listed, further events add no entry and send no calls.
    if (!InteractSphereList::IsNativeInteractable(OtherActor) ||
        InteractSphereList::Find(OverlappedActors, OtherActor) != INDEX_NONE)
    {
        return;
    }
    OverlappedActor Entry;
    Entry.Actor = OtherActor;
    // The test is settled before the calls below and the entry is listed only after them, so
    // during those calls a lookup of this actor finds nothing unless they added it.
    Entry.bHover = PassesTest(OtherActor);
    if (Entry.bHover)
    {
        IInteractableInterface::Execute_OnHoverStartInteract(OtherActor, this, GetOwner());
    }
    if (IInteractorInterface* Interactor = Cast<IInteractorInterface>(GetOwner()))
    {
        Interactor->OnInteractableEntered(OtherActor);
    }
    // Unless the owner's reaction listed it already.
    if (InteractSphereList::Find(OverlappedActors, OtherActor) == INDEX_NONE)
    {
        OverlappedActors.Add(Entry);
    }
}

void UInteractorComponent::OnComponentEndInteract(UPrimitiveComponent*, AActor* OtherActor,
                                                  UPrimitiveComponent*, int32)
{
    if (!InteractSphereList::IsNativeInteractable(OtherActor))
    {
        return;
    }
    const int32 Index = InteractSphereList::Find(OverlappedActors, OtherActor);
    if (Index == INDEX_NONE)
    {
        return;
    }
    // An actor that was not passing the test gets no stop call.
    if (OverlappedActors[Index].bHover)
    {
        IInteractableInterface::Execute_OnHoverStopInteract(OtherActor, this, GetOwner());
    }
    if (IInteractorInterface* Interactor = Cast<IInteractorInterface>(GetOwner()))
    {
        Interactor->OnInteractableExited(OtherActor);
    }
    // Removed last, so the calls above can still find the entry, and by actor rather than by
    // Index, which those calls may have made stale.
    InteractSphereList::RemoveAll(OverlappedActors, OtherActor);
}

void UInteractorComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                         FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // By index: an object's hover call may add or remove entries.
    for (int32 Index = 0; Index < OverlappedActors.Num(); ++Index)
    {
        AActor* Actor = OverlappedActors[Index].Actor.Get();
        // Skips an entry whose actor pointer reads null or whose class lacks the interface; the
        // entry itself stays listed.
        if (!InteractSphereList::IsNativeInteractable(Actor))
        {
            continue;
        }
        const bool bPasses = PassesTest(Actor);
        if (OverlappedActors[Index].bHover && !bPasses)
        {
            // Cleared before the call, because Index may point at another entry or past the end
            // once the actor has reacted.
            OverlappedActors[Index].bHover = false;
            IInteractableInterface::Execute_OnHoverStopInteract(Actor, this, GetOwner());
        }
        else if (!OverlappedActors[Index].bHover && bPasses)
        {
            IInteractableInterface::Execute_OnHoverStartInteract(Actor, this, GetOwner());
            // Found again by actor for the same reason; if the call removed the entry, there is no
            // flag left to set.
            const int32 Now = InteractSphereList::Find(OverlappedActors, Actor);
            if (Now != INDEX_NONE)
            {
                OverlappedActors[Now].bHover = true;
            }
        }
    }
}
