// UUISoundSubsystem: plays the menus' interface sounds by kind and keeps the list of what it
// played, in order, for the event log, the console and tests.
//
// Rules a caller must know:
// - A game-instance subsystem: it lives as long as the game instance.
// - A kind without a sound is recorded all the same (the menus asked for it); None is never
//   played nor recorded.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ObjectMacros.h"

class UAudioComponent;
class USoundBase;

// The kinds of interface sound.
enum class EUISound : uint8
{
    None = 0,
    Navigate = 1,
    Confirm = 2,
    Back = 3,
    Tab = 4,
    ValueChange = 5,
    StartGame = 6,
    PressAnyKey = 7,
    Denied = 8,
    HoldStart = 9,
    HoldComplete = 10,
    Purchase = 11,
    Reward = 12,
};
DECLARE_ENUM(EUISound)

class PRODUCTION_API UUISoundSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UUISoundSubsystem, UGameInstanceSubsystem)
public:
    // The subsystem of the object's game instance, or null.
    static UUISoundSubsystem* Get(const UObject* WorldContextObject);

    // The sound of each kind; a kind without one plays nothing.
    TMap<EUISound, USoundBase*> Sounds;

    // Plays the kind's sound once.
    void PlaySound(EUISound Sound, const UObject* WorldContextObject);
    // Plays the kind's sound as a 2D audio component and answers it; null without a sound.
    UAudioComponent* SpawnSound(EUISound Sound, const UObject* WorldContextObject);

    // What was played or spawned, oldest first.
    const TArray<EUISound>& GetPlayedSounds() const { return PlayedSounds; }
    void ClearPlayedSounds() { PlayedSounds.Reset(); }

private:
    TArray<EUISound> PlayedSounds;
};
