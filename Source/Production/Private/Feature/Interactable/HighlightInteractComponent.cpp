/*
 * Tracks interactable actors that overlap a sphere and tells them when their highlight turns on or
 * off. An overlap adds an entry to OverlappedActors, the end of the overlap removes it, and each
 * tick decides bHover anew from a trace, the cutscene state and the owner's state. Actors are
 * notified only when bHover changes, so the flag has to match the last notice sent. A notice runs
 * the actor's own code, which may alter the list, so the code looks entries up again afterwards.
 */
#include "Feature/Interactable/HighlightInteractComponent.h"

#include "Feature/Interactable/HighlightableInterface.h"
#include "Feature/Interactable/InteractSphereList.h"
#include "Feature/Interactable/InteractingOwnerInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHighlightInteractComponent, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, CollisionChannelTrace, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OverlappedActors, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, ConeDegree, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CheckInteractByTracing, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetHighlightActors, {}, Pure);
    REFLECT_FUNCTION(Class, GetOverlapActorInfo, {"Actor"}, Pure);
    REFLECT_FUNCTION(
        Class, OnComponentBeginInteract,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnComponentEndInteract,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
}

namespace
{
bool IsNativeHighlightable(AActor* Actor)
{
    return Actor && Cast<IHighlightableInterface>(Actor) != nullptr;
}
} // namespace

UHighlightInteractComponent::UHighlightInteractComponent()
{
    InteractSphereList::SetUpSphere(*this);
}

void UHighlightInteractComponent::InitializeComponent()
{
    Super::InitializeComponent();
    InteractSphereList::InitializeSphere(*this, TraceParams);
    // AddUnique keeps a repeated initialization from binding the handlers twice.
    OnComponentBeginOverlap.AddUniqueDynamic(this, &UHighlightInteractComponent::OnComponentBeginInteract);
    OnComponentEndOverlap.AddUniqueDynamic(this, &UHighlightInteractComponent::OnComponentEndInteract);
    AActor* Owner = GetOwner();
    // Stays null for an owner without the interface, and the tick then treats that owner as never
    // interacting.
    InteractingOwner = Cast<IInteractingOwnerInterface>(Owner) ? Owner : nullptr;
    CutSceneManager = UCutSceneManager::Get(this);
}

bool UHighlightInteractComponent::CheckInteractByTracing(AActor* Actor) const
{
    TArray<FHitResult> Hits;
    if (!InteractSphereList::Trace(*this, CollisionChannelTrace, TraceParams, Actor, Hits))
    {
        return false;
    }
    // The hits are walked in order. Reaching the actor first means it is visible, reaching a
    // static world component first means it is hidden, and other hits are looked through. With the
    // hits pawn, wall, actor the answer is false if the wall is static.
    for (const FHitResult& Hit : Hits)
    {
        // Tested before the static check, so an actor built from static world components is found
        // and does not hide itself.
        if (Hit.GetActor() == Actor)
        {
            return true;
        }
        const UPrimitiveComponent* Component = Hit.GetComponent();
        if (Component && Component->GetCollisionObjectType() == ECC_WorldStatic)
        {
            return false;
        }
    }
    return false;
}

TArray<AActor*> UHighlightInteractComponent::GetHighlightActors() const
{
    return InteractSphereList::Hovered(OverlappedActors);
}

OverlappedActor UHighlightInteractComponent::GetOverlapActorInfo(AActor* Actor) const
{
    return InteractSphereList::EntryOf(OverlappedActors, Actor);
}

void UHighlightInteractComponent::OnComponentBeginInteract(UPrimitiveComponent*, AActor* OtherActor,
                                                           UPrimitiveComponent*, int32, bool,
                                                           const FHitResult&)
{
    // An actor with several colliding components can begin an overlap more than once; the lookup
    // keeps it to one entry.
    if (!InteractSphereList::IsNativeInteractable(OtherActor) ||
        InteractSphereList::Find(OverlappedActors, OtherActor) != INDEX_NONE)
    {
        return;
    }
    OverlappedActor Entry;
    Entry.Actor = OtherActor;
    Entry.bHover = CheckInteractByTracing(OtherActor);
    if (Entry.bHover && IsNativeHighlightable(OtherActor))
    {
        IHighlightableInterface::Execute_OnHighlight(OtherActor, this, GetOwner());
    }
    // Looked up a second time because OnHighlight ran in between and may have led to this actor
    // being added already.
    if (InteractSphereList::Find(OverlappedActors, OtherActor) == INDEX_NONE)
    {
        OverlappedActors.Add(Entry);
    }
}

void UHighlightInteractComponent::OnComponentEndInteract(UPrimitiveComponent*, AActor* OtherActor,
                                                         UPrimitiveComponent*, int32)
{
    // A null actor is turned away before the search, so it cannot match an entry whose actor no
    // longer exists.
    const int32 Index = OtherActor ? InteractSphereList::Find(OverlappedActors, OtherActor) : INDEX_NONE;
    if (Index == INDEX_NONE)
    {
        return;
    }
    // Only an actor that was told of a highlight is told of its end. The last argument is false
    // here, while the tick passes whether a cutscene is the cause.
    if (OverlappedActors[Index].bHover && IsNativeHighlightable(OtherActor))
    {
        IHighlightableInterface::Execute_OnUnHighlight(OtherActor, this, GetOwner(), false);
    }
    InteractSphereList::RemoveAll(OverlappedActors, OtherActor);
}

void UHighlightInteractComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const UCutSceneManager* Cutscenes = CutSceneManager.Get();
    // A cutscene manager that is gone or was never found counts as no cutscene playing.
    const bool bCutscene = Cutscenes && Cutscenes->IsCutscenePlaying();
    const IInteractingOwnerInterface* Owner = Cast<IInteractingOwnerInterface>(InteractingOwner.Get());
    const bool bOwnerInteracting = Owner && Owner->IsInteracting();
    // Indexing with a fresh Num() on each pass tolerates a list that changes during a notice; a
    // range-based loop would not.
    for (int32 Index = 0; Index < OverlappedActors.Num(); ++Index)
    {
        AActor* Actor = OverlappedActors[Index].Actor.Get();
        // Entries whose actor is gone or being destroyed are skipped here, not removed.
        if (!IsValid(Actor) || !InteractSphereList::IsNativeInteractable(Actor))
        {
            continue;
        }
        // The trace comes last, so it is not run at all during a cutscene or while the owner is
        // interacting.
        const bool bVisible = !bOwnerInteracting && !bCutscene && CheckInteractByTracing(Actor);
        if (OverlappedActors[Index].bHover && !bVisible)
        {
            // Cleared before the notice: if the actor's code ends the overlap,
            // OnComponentEndInteract then finds no hover and does not send a second OnUnHighlight.
            OverlappedActors[Index].bHover = false;
            if (IsNativeHighlightable(Actor))
            {
                IHighlightableInterface::Execute_OnUnHighlight(Actor, this, GetOwner(), bCutscene);
            }
        }
        else if (!OverlappedActors[Index].bHover && bVisible)
        {
            if (IsNativeHighlightable(Actor))
            {
                IHighlightableInterface::Execute_OnHighlight(Actor, this, GetOwner());
            }
            // After the notice, Index may point to another entry or past the end, so the actor is
            // searched for again. If it has left the list, there is no flag to set.
            const int32 Now = InteractSphereList::Find(OverlappedActors, Actor);
            if (Now != INDEX_NONE)
            {
                OverlappedActors[Now].bHover = true;
            }
        }
    }
}
