/*
 * Builds the ignore lists and object-type masks that FCollisionQueryFilter consults for every
 * candidate a scene query meets. An ignore list only grows here, through null-checked adds without
 * duplicates, and IsIgnored reads it during the query. The object constructors fill a bit mask,
 * which ResponseTo tests against the bit of a component's object type; with no matching bit the
 * component is ignored.
 */
#include "Engine/CollisionQueryParams.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FComponentQueryParams FComponentQueryParams::DefaultComponentQueryParams;
const FCollisionObjectQueryParams FCollisionObjectQueryParams::DefaultObjectQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex,
                                             const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    // The default null actor is dropped by the check inside, so no ignore entry is made.
    AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
    if (InIgnoreActor)
    {
        // AddUnique scans the list on each call, so adding 100 different actors to an empty list
        // takes 0 + 1 + ... + 99 = 4950 comparisons.
        IgnoredActors.AddUnique(InIgnoreActor);
    }
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
    for (const AActor* Actor : InIgnoreActors)
    {
        AddIgnoredActor(Actor);
    }
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<const AActor*>& InIgnoreActors)
{
    for (const AActor* Actor : InIgnoreActors)
    {
        AddIgnoredActor(Actor);
    }
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
    if (InIgnoreComponent)
    {
        IgnoredComponents.AddUnique(InIgnoreComponent);
    }
}

void FCollisionQueryParams::AddIgnoredComponents(const TArray<UPrimitiveComponent*>& InIgnoreComponents)
{
    for (const UPrimitiveComponent* Component : InIgnoreComponents)
    {
        AddIgnoredComponent(Component);
    }
}

bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
    if (!Component)
    {
        // A null component counts as ignored, so a caller may treat false as proof of a usable
        // pointer.
        return true;
    }
    if (IgnoredComponents.Contains(Component))
    {
        return true;
    }
    const AActor* Owner = Component->GetOwner();
    // Ignoring an actor covers each component it owns at query time, including ones added later. A
    // component without an owner is ignored only if listed itself.
    return Owner && IgnoredActors.Contains(Owner);
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType QueryType)
{
    switch (QueryType)
    {
    case AllObjects:
        // Covers values 0 to 31, one for each bit of a 32-bit mask, whether or not a channel is
        // named.
        for (int32 Channel = 0; Channel < 32; ++Channel)
        {
            AddObjectTypesToQuery(static_cast<ECollisionChannel>(Channel));
        }
        break;
    case AllStaticObjects:
        AddObjectTypesToQuery(ECC_WorldStatic);
        break;
    case AllDynamicObjects:
        AddObjectTypesToQuery(ECC_WorldDynamic);
        AddObjectTypesToQuery(ECC_Pawn);
        AddObjectTypesToQuery(ECC_PhysicsBody);
        AddObjectTypesToQuery(ECC_Vehicle);
        AddObjectTypesToQuery(ECC_Destructible);
        break;
    }
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(const TArray<ECollisionChannel>& ObjectTypes)
{
    for (const ECollisionChannel Channel : ObjectTypes)
    {
        AddObjectTypesToQuery(Channel);
    }
}

void FCollisionObjectQueryParams::AddObjectTypesToQuery(ECollisionChannel QueryChannel)
{
    ObjectTypesToQuery |= GetCollisionChannelBit(QueryChannel);
}

void FCollisionObjectQueryParams::RemoveObjectTypesToQuery(ECollisionChannel QueryChannel)
{
    // Clears just this bit; removing a type that was not set changes nothing.
    ObjectTypesToQuery &= ~GetCollisionChannelBit(QueryChannel);
}
