/*
 * Holds the actors of one level and routes initialisation, begin play and end play to them.
 * ActorIndices maps an actor to its slot in Actors, so adding and removing need no search. Removal
 * leaves null holes that CompactActors closes later, so walks over Actors must expect null.
 */
#include "Engine/Level.h"

#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevel, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Actors, CPF_Transient);
    REFLECT_PROPERTY(Class, WorldSettings, CPF_Transient);
    REFLECT_PROPERTY(Class, LevelScriptActor, CPF_Transient);
    REFLECT_PROPERTY(Class, PackageName);
}

void ULevel::AddActor(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    // A stored index counts only if the slot still holds this actor. A duplicate is then ignored,
    // while a stale entry is overwritten with the new slot.
    const auto [Found, bAdded] = ActorIndices.try_emplace(Actor, Actors.Num());
    if (!bAdded && Actors.IsValidIndex(Found->second) && Actors[Found->second] == Actor)
    {
        return;
    }
    Found->second = Actors.Add(Actor);
}

void ULevel::RemoveActor(AActor* Actor)
{
    if (WorldSettings == Actor)
    {
        WorldSettings = nullptr;
    }
    if (LevelScriptActor == Actor)
    {
        LevelScriptActor = nullptr;
    }
    const auto Found = ActorIndices.find(Actor);
    if (!Actor || Found == ActorIndices.end())
    {
        return;
    }
    const int32 Index = Found->second;
    ActorIndices.erase(Found);
    if (!Actors.IsValidIndex(Index) || Actors[Index] != Actor)
    {
        return;
    }
    if (Index == Actors.Num() - 1)
    {
        Actors.Pop(false);
        return;
    }
    // Closing the gap here would shift the later actors, making their stored indices wrong and
    // upsetting a walk in progress.
    Actors[Index] = nullptr;
    ++NumActorHoles;
}

void ULevel::CompactActors()
{
    // A quarter of holes keeps the walk over them cheap and the compaction rare.
    if (NumActorHoles == 0 || NumActorHoles * 4 < Actors.Num())
    {
        return;
    }
    int32 Kept = 0;
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[Index];
        if (!Actor)
        {
            continue;
        }
        // Kept never runs ahead of Index, so no unread slot is overwritten and the actors keep
        // their order.
        Actors[Kept] = Actor;
        ActorIndices[Actor] = Kept;
        ++Kept;
    }
    Actors.SetNum(Kept, false);
    NumActorHoles = 0;
}

void ULevel::RouteActorInitialize()
{
    // Actors spawned while others initialise join the walk.
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[Index];
        if (IsValid(Actor) && !Actor->IsActorInitialized())
        {
            Actor->RouteActorInitialize();
        }
    }
}

void ULevel::DispatchBeginPlay(bool bFromLevelStreaming)
{
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[Index];
        if (IsValid(Actor) && !Actor->HasActorBegunPlay())
        {
            Actor->DispatchBeginPlay(bFromLevelStreaming);
        }
    }
}

void ULevel::RouteActorEndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Ending play may remove actors from the level, so the walk uses a copy, last added first.
    const TArray<AActor*> Snapshot = Actors;
    for (int32 Index = Snapshot.Num() - 1; Index >= 0; --Index)
    {
        AActor* Actor = Snapshot[Index];
        if (Actor && !Actor->IsGarbage())
        {
            Actor->RouteEndPlay(EndPlayReason);
        }
    }
}
