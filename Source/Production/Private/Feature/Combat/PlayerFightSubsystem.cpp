/*
 * Answers whether the player is in a fight from a collection of weakly held source objects.
 * Sources are registered and unregistered by callers, and the fight lasts as long as one of them
 * is alive.
 */
#include "Feature/Combat/PlayerFightSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerFightSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, RegisterFightSource, {"Source"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UnregisterFightSource, {"Source"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsInFight, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UPlayerFightSubsystem* UPlayerFightSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UPlayerFightSubsystem>(World);
}

void UPlayerFightSubsystem::RegisterFightSource(UObject* Source)
{
    if (!Source)
    {
        return;
    }
    const TWeakObjectPtr<UObject> Weak(Source);
    // Registrations are not counted: a source added twice is stored once, and a single unregister
    // removes it.
    if (!FightSources.Contains(Weak))
    {
        FightSources.Add(Weak);
    }
}

void UPlayerFightSubsystem::UnregisterFightSource(UObject* Source)
{
    if (Source)
    {
        FightSources.Remove(TWeakObjectPtr<UObject>(Source));
    }
}

bool UPlayerFightSubsystem::IsInFight() const
{
    for (const TWeakObjectPtr<UObject>& Source : FightSources)
    {
        // A source destroyed without unregistering no longer counts; its stale entry is skipped,
        // not removed.
        if (Source.IsValid())
        {
            return true;
        }
    }
    return false;
}
