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
    if (Actor)
    {
        Actors.AddUnique(Actor);
    }
}

void ULevel::RemoveActor(AActor* Actor)
{
    const int32 Index = Actors.Find(Actor);
    if (Index != INDEX_NONE)
    {
        Actors.RemoveAt(Index, 1, false);
    }
    if (WorldSettings == Actor)
    {
        WorldSettings = nullptr;
    }
    if (LevelScriptActor == Actor)
    {
        LevelScriptActor = nullptr;
    }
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
