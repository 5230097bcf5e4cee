// UMusicDirectorSubsystem: knows the music director of its world, so that music zones and content
// reach it without holding it. The static calls do what the director's PlayCueSet, SendCue and
// ReturnToLevelSong do, and nothing when the world has no subsystem or no director.
//
// Rules a caller must know: a director registers at its begin play (a later one replaces an
// earlier one) and unregisters at its end play; it is held weakly.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UMusicCueSet;
class UMusicDirectorComponent;

class PRODUCTION_API UMusicDirectorSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UMusicDirectorSubsystem, UWorldSubsystem)
public:
    // The subsystem of the object's world, or null.
    static UMusicDirectorSubsystem* Get(const UObject* WorldContextObject);
    // The registered director of the object's world, or null.
    static UMusicDirectorComponent* GetDirector(const UObject* WorldContextObject);

    static void PlayMusicCueSet(const UObject* WorldContextObject, UMusicCueSet* NewSet);
    static void SendMusicCue(const UObject* WorldContextObject, FGameplayTag Name);
    static void ReturnToLevelMusic(const UObject* WorldContextObject);

    void RegisterDirector(UMusicDirectorComponent* Director);
    // Forgets the director only when it is the registered one.
    void UnregisterDirector(UMusicDirectorComponent* Director);
    UMusicDirectorComponent* GetRegisteredDirector() const { return RegisteredDirector.Get(); }

private:
    TWeakObjectPtr<UMusicDirectorComponent> RegisteredDirector;
};
