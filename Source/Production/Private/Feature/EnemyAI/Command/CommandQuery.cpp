/*
 * Queries that build and narrow a list of actors for commands. They share one in-out array: the
 * radius query adds the actors it finds around the querier, and the count filter then trims what
 * is already there, so a filter has to run after a query that fills the list. Each RunQuery
 * returns a bool to say whether it came up with something.
 */
#include "Feature/EnemyAI/Command/CommandQuery.h"

#include "AIController.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandQueryBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(UCommandQueryRadius, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Radius, CPF_Edit);
    REFLECT_PROPERTY(Class, ObjectType, CPF_Edit);
}

IMPLEMENT_CLASS(UCommandQueryFilterNearest, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Count, CPF_Edit);
}

// Leaves the list untouched and reports failure, so a subclass has to override it to contribute.
bool UCommandQueryBase::RunQuery(UWorld* World, AAIController* Controller, APawn* Querier,
                                 TArray<AActor*>& Actors)
{
    (void)World;
    (void)Controller;
    (void)Querier;
    (void)Actors;
    return false;
}

FString UCommandQueryBase::GetSummary() const
{
    return GetClass()->GetName();
}

// Adds to the list without clearing it, so results of earlier queries are kept.
bool UCommandQueryRadius::RunQuery(UWorld* World, AAIController* Controller, APawn* Querier,
                                   TArray<AActor*>& Actors)
{
    (void)Controller;
    if (!World)
    {
        return false;
    }
    // Only the object types listed in ObjectType are searched; other actors inside the sphere are
    // not reported.
    FCollisionObjectQueryParams Channels;
    for (const ECollisionChannel Channel : ObjectType)
    {
        Channels.AddObjectTypesToQuery(Channel);
    }
    // The search uses simple collision, and the querier is ignored so that it does not find
    // itself.
    FCollisionQueryParams Params(FName(TEXT("CommandQueryRadius")), false, Querier);
    const FQuat Rotation = Querier ? Querier->GetActorQuat() : FQuat::Identity;
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, FGameCoreLibrary::ActorLocation(Querier), Rotation, Channels,
                                    FCollisionShape::MakeSphere(Radius), Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        if (AActor* Actor = Overlap.GetActor())
        {
            // Overlaps are reported per component, so an actor with three overlapping components
            // appears three times but is added once.
            Actors.AddUnique(Actor);
        }
    }
    // Judges this search alone, by its raw overlaps. Actors already in the list do not make it
    // true.
    return !Overlaps.IsEmpty();
}

FString UCommandQueryRadius::GetSummary() const
{
    return FString(TEXT("Query Radius: ")) + FString::SanitizeFloat(Radius);
}

bool UCommandQueryFilterNearest::RunQuery(UWorld* World, AAIController* Controller, APawn* Querier,
                                          TArray<AActor*>& Actors)
{
    (void)World;
    (void)Controller;
    if (Actors.IsEmpty())
    {
        return false;
    }
    // An entry that is gone has no place to be measured from.
    Actors.RemoveAll([](const AActor* Actor) { return !IsValid(Actor); });
    // The predicate receives references, so null entries have to be gone before sorting. Being
    // stable, the sort keeps actors at equal distance in their incoming order.
    Actors.StableSort(
        [Querier](const AActor& First, const AActor& Second)
        {
            return UCommandTargetFilterBase::DistanceBetween(Querier, &First) >
                   UCommandTargetFilterBase::DistanceBetween(Querier, &Second);
        });
    // Keeps the count within the list: a Count of 5 with 3 actors keeps 3, and a Count of -1 keeps
    // none, which makes the query return false.
    const int32 Keep = FMath::Clamp(Count, 0, Actors.Num());
    Actors.SetNum(Keep);
    return !Actors.IsEmpty();
}

FString UCommandQueryFilterNearest::GetSummary() const
{
    return FString(TEXT("Filter Nearest Count: ")) + FString::FromInt(Count);
}
