/*
 * Suppresses the scenery in a box by passing its primitives to USuppressMaterialSubsystem with
 * this box's Settings. BeginPlay scans the world once for actors whose bounds meet the box, and
 * NotifyActorBeginOverlap handles later arrivals. Both filter through IsSuppressibleActor and
 * check SuppressedActors first, so that an actor is not counted twice for the same box.
 */
#include "Feature/TriggerBox/SuppressMaterialTriggerBox.h"

#include "Components/BoxComponent.h"
#include "Components/MeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SuppressedActorEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Primitives, CPF_Transient);
    REFLECT_PROPERTY(Struct, bFromOverlap, CPF_Transient);
}

IMPLEMENT_CLASS(ASuppressMaterialTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Settings, CPF_Edit);
    REFLECT_PROPERTY(Class, SuppressedActors, CPF_Transient);
    REFLECT_FUNCTION(Class, IsSuppressibleActor, {"Actor"});
    REFLECT_FUNCTION(Class, SuppressActor, {"Actor", "bFromOverlap"});
}

ASuppressMaterialTriggerBox::ASuppressMaterialTriggerBox()
{
    PrimaryActorTick.bCanEverTick = false;
    if (UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent()))
    {
        Box->SetBoxExtent(FVector(300.0, 300.0, 150.0), false);
    }
}

namespace
{
bool IsCharacterOrOwnedByOne(const AActor* Actor)
{
    // Checks the direct owner as well, which covers something a character owns without being
    // attached to it.
    return Actor->IsA<ACharacterBase>() || (Actor->GetOwner() && Actor->GetOwner()->IsA<ACharacterBase>());
}
} // namespace

bool ASuppressMaterialTriggerBox::IsSuppressibleActor(const AActor* Actor) const
{
    if (!Actor || Actor == this)
    {
        return false;
    }
    // Climbs the whole attachment chain, so a prop fixed to something a character holds is
    // rejected along with it.
    for (const AActor* Link = Actor; Link; Link = Link->GetAttachParentActor())
    {
        if (IsCharacterOrOwnedByOne(Link))
        {
            return false;
        }
    }
    // The actor needs a mesh of its own; meshes on attached actors do not count here.
    return Actor->FindComponentByClass<UMeshComponent>() != nullptr;
}

void ASuppressMaterialTriggerBox::CollectPrimitives(AActor* Actor, TArray<UPrimitiveComponent*>& OutPrimitives)
{
    // Stops at a character, which also leaves out whatever is attached to it, even when it stands
    // on a suppressed actor.
    if (!Actor || Actor->IsA<ACharacterBase>())
    {
        return;
    }
    TArray<UPrimitiveComponent*> Own;
    Actor->GetComponents(Own);
    OutPrimitives.Append(Own);
    TArray<AActor*> Attached;
    Actor->GetAttachedActors(Attached);
    for (AActor* Child : Attached)
    {
        CollectPrimitives(Child, OutPrimitives);
    }
}

void ASuppressMaterialTriggerBox::SuppressActor(AActor* Actor, bool bFromOverlap)
{
    UWorld* World = GetWorld();
    USuppressMaterialSubsystem* Subsystem = World ? World->GetSubsystem<USuppressMaterialSubsystem>() : nullptr;
    if (!Subsystem || !Actor)
    {
        return;
    }
    TArray<UPrimitiveComponent*> Primitives;
    CollectPrimitives(Actor, Primitives);
    // The subsystem raises its count on every call, while the entry below is overwritten. Callers
    // therefore check SuppressedActors before coming here.
    Subsystem->SuppressPrimitives(Primitives, Settings);
    SuppressedActorEntry& Entry = SuppressedActors.FindOrAdd(TWeakObjectPtr<AActor>(Actor));
    Entry.bFromOverlap = bFromOverlap;
    Entry.Primitives.Reset();
    for (UPrimitiveComponent* Primitive : Primitives)
    {
        Entry.Primitives.Add(TWeakObjectPtr<UPrimitiveComponent>(Primitive));
    }
}

void ASuppressMaterialTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    const UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent());
    UWorld* World = GetWorld();
    if (!Box || !World)
    {
        return;
    }
    // Unscaled on purpose, because the inverse transform below already divides by the scale. With
    // scale 2 and extent 300, a point 500 units along X from the centre becomes 250 and passes.
    const FVector Extent = Box->GetUnscaledBoxExtent();
    const FTransform BoxTransform = Box->GetComponentTransform();
    TArray<AActor*> Inside;
    for (TActorIterator<AActor> It(World); It; ++It)
    {
        AActor* Actor = *It;
        // An overlap reported before begin play may have suppressed the actor already: once per box.
        if (Actor->IsPendingKillPending() || !IsSuppressibleActor(Actor) ||
            SuppressedActors.Contains(TWeakObjectPtr<AActor>(Actor)))
        {
            continue;
        }
        // The first argument includes components without collision, so scenery that could never
        // raise an overlap event is still found.
        const FBox Bounds = Actor->GetComponentsBoundingBox(true, false);
        if (!Bounds.bIsValid)
        {
            continue;
        }
        // The result is an axis-aligned box around the transformed bounds. With rotation it can be
        // larger than the actor, so a near miss may count as inside. Touching faces count too.
        const FBox Local = Bounds.InverseTransformBy(BoxTransform);
        if (Local.Min.X <= Extent.X && Local.Max.X >= -Extent.X && Local.Min.Y <= Extent.Y &&
            Local.Max.Y >= -Extent.Y && Local.Min.Z <= Extent.Z && Local.Max.Z >= -Extent.Z)
        {
            Inside.Add(Actor);
        }
    }
    // Suppression waits until the iteration over the world's actors has finished.
    for (AActor* Actor : Inside)
    {
        SuppressActor(Actor, false);
    }
}

void ASuppressMaterialTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (IsSuppressibleActor(OtherActor) && !SuppressedActors.Contains(TWeakObjectPtr<AActor>(OtherActor)))
    {
        SuppressActor(OtherActor, true);
    }
}
