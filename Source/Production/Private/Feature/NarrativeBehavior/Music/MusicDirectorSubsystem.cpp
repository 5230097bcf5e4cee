/*
 * Gives static, world-context access to the one music director registered in a world. A director
 * registers itself in BeginPlay and leaves in EndPlay; the Blueprint calls look it up through
 * GetDirector, pass the request on, and do nothing when there is none.
 */
#include "Feature/NarrativeBehavior/Music/MusicDirectorSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/NarrativeBehavior/Music/MusicDirectorComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMusicDirectorSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, PlayMusicCueSet, {"WorldContextObject", "NewSet"}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, SendMusicCue, {"WorldContextObject", "Name"}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, ReturnToLevelMusic, {"WorldContextObject"}, FUNC_BlueprintCallable);
}

// Finds the subsystem of the world the object lives in. A null object or one without a world gives
// nullptr without an error, so callers have to check the result.
UMusicDirectorSubsystem* UMusicDirectorSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UMusicDirectorSubsystem>(World);
}

UMusicDirectorComponent* UMusicDirectorSubsystem::GetDirector(const UObject* WorldContextObject)
{
    const UMusicDirectorSubsystem* Subsystem = Get(WorldContextObject);
    return Subsystem ? Subsystem->GetRegisteredDirector() : nullptr;
}

void UMusicDirectorSubsystem::PlayMusicCueSet(const UObject* WorldContextObject, UMusicCueSet* NewSet)
{
    if (UMusicDirectorComponent* Director = GetDirector(WorldContextObject))
    {
        Director->PlayCueSet(NewSet);
    }
}

void UMusicDirectorSubsystem::SendMusicCue(const UObject* WorldContextObject, FGameplayTag Name)
{
    if (UMusicDirectorComponent* Director = GetDirector(WorldContextObject))
    {
        Director->SendCue(Name);
    }
}

void UMusicDirectorSubsystem::ReturnToLevelMusic(const UObject* WorldContextObject)
{
    if (UMusicDirectorComponent* Director = GetDirector(WorldContextObject))
    {
        Director->ReturnToLevelSong();
    }
}

// The latest director to register replaces the earlier one.
void UMusicDirectorSubsystem::RegisterDirector(UMusicDirectorComponent* Director)
{
    RegisteredDirector = Director;
}

void UMusicDirectorSubsystem::UnregisterDirector(UMusicDirectorComponent* Director)
{
    // Only the registered director can clear the slot. If B registered after A, A ending later
    // leaves B in place.
    if (RegisteredDirector.Get() == Director)
    {
        RegisteredDirector = nullptr;
    }
}
