#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USubtitleSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, RegisterNPCTalkBlocker, {"Actor"}, Callable);
    REFLECT_FUNCTION(Class, UnregisterNPCTalkBlocker, {"Actor"}, Callable);
    REFLECT_FUNCTION(Class, HasNPCTalkBlocker, {"WorldContextObject"}, Callable | FUNC_BlueprintPure);
}

namespace
{
UWorld* WorldOf(const UObject* WorldContextObject)
{
    return GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                   : nullptr;
}

void DropStale(TArray<TWeakObjectPtr<AActor>>& Actors)
{
    Actors.RemoveAll([](const TWeakObjectPtr<AActor>& Actor) { return !Actor.IsValid(); });
}
} // namespace

USubtitleSubsystem* USubtitleSubsystem::GetSubtitleSubsystem(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<USubtitleSubsystem>() : nullptr;
}

void USubtitleSubsystem::RegisterNPCTalkBlocker(AActor* Actor)
{
    UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    TArray<TWeakObjectPtr<AActor>>& Actors = NPCTalkBlockers.FindOrAdd(World);
    DropStale(Actors);
    Actors.AddUnique(Actor);
}

void USubtitleSubsystem::UnregisterNPCTalkBlocker(AActor* Actor)
{
    TArray<TWeakObjectPtr<UWorld>> Emptied;
    for (auto& Entry : NPCTalkBlockers)
    {
        Entry.Value.Remove(Actor);
        DropStale(Entry.Value);
        if (Entry.Value.IsEmpty())
        {
            Emptied.Add(Entry.Key);
        }
    }
    for (const TWeakObjectPtr<UWorld>& World : Emptied)
    {
        NPCTalkBlockers.Remove(World);
    }
}

bool USubtitleSubsystem::HasNPCTalkBlocker(const UObject* WorldContextObject) const
{
    UWorld* World = WorldOf(WorldContextObject);
    const TArray<TWeakObjectPtr<AActor>>* Actors = World ? NPCTalkBlockers.Find(World) : nullptr;
    return Actors &&
           Actors->ContainsByPredicate([](const TWeakObjectPtr<AActor>& Actor) { return Actor.IsValid(); });
}

void USubtitleSubsystem::Deinitialize()
{
    NPCTalkBlockers.Reset();
    Super::Deinitialize();
}
