// UUISoundSubsystem: plays the menus' interface sounds by kind. It loads the sound of each kind
// once, when its game instance starts (UUISoundSettings), and plays a kind at most once per
// RepeatCooldown seconds of the platform clock, so that a burst of navigation never stacks one
// sound.
//
// Rules a caller must know:
// - A game-instance subsystem: it lives as long as the game instance.
// - None never plays. A kind without a loaded sound never plays and gets no time stamp; a request
//   dropped by the cooldown leaves the kind's stamp where it was.
// - It keeps the list of kinds the menus asked for, in order (played, dropped or without a sound),
//   for the event log, the console and tests; None is never recorded.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UISoundSettings.h"
#include "Subsystems/GameInstanceSubsystem.h"

class UAudioComponent;
class USoundBase;

class PRODUCTION_API UUISoundSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UUISoundSubsystem, UGameInstanceSubsystem)
public:
    // The subsystem of the object's game instance, or null.
    static UUISoundSubsystem* Get(const UObject* WorldContextObject);

    // Plays the kind's sound once, as a 2D interface sound, through the subsystem of the context's
    // game instance; nothing without a context, world, game instance or subsystem.
    static void PlayUISound(const UObject* WorldContextObject, EUISound Sound);
    // Spawns the kind's sound as a 2D audio component that persists across level transitions and
    // destroys itself when played out; the caller keeps it to stop it. Null when nothing plays.
    UAudioComponent* SpawnUISound(EUISound Sound);
    // The kind's sound when it may play now (stamping the time), else null.
    USoundBase* FindPlayableSound(EUISound Sound);

    void Initialize(FSubsystemCollectionBase& Collection) override;

    // The sound of each kind, loaded at initialisation.
    TMap<EUISound, USoundBase*> LoadedSounds;

    // The kinds requested, oldest first.
    const TArray<EUISound>& GetPlayedSounds() const { return PlayedSounds; }
    void ClearPlayedSounds() { PlayedSounds.Reset(); }

private:
    void RecordRequest(EUISound Sound);

    // When each kind last played, in seconds of the platform clock (-1: never).
    TMap<EUISound, double> LastPlayTimes;
    TArray<EUISound> PlayedSounds;
};
