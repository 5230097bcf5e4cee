// UGameAudioSubsystem: owner of the one background-music track of the running game. It lives with
// the game instance, so the track survives level changes.
//
// Rules a caller must know:
// - StopBackgroundMusic forgets the track at once; a track told to fade out finishes its fade on
//   its own.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"

class UAudioComponent;
class USoundBase;
class USoundConcurrency;

class PRODUCTION_API UGameAudioSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameAudioSubsystem, UGameInstanceSubsystem)
public:
    // The subsystem of the object's game instance, or null.
    static UGameAudioSubsystem* GetGameAudioSubsystem(const UObject* WorldContextObject);

    // Fades the track out over FadeOut seconds (stops it at once for a fade of no length) and
    // forgets it; nothing without a track.
    void StopBackgroundMusic(float FadeOut);
    // Plays Sound as the background music (the track before it stops at once) and returns the
    // component playing it: it fades in over FadeIn seconds when that is longer than 2^-23 s and
    // survives level changes. Null for a null sound or without a world.
    // Stops Music at once for a fade of at most 2^-23 s, else fades it out linearly to silence
    // (it stops itself at the end); nothing for none.
    static void StopMusicComponent(UAudioComponent* Music, float FadeOut);
    UAudioComponent* PlayBackgroundMusic(const UObject* WorldContextObject, USoundBase* Sound,
                                         USoundConcurrency* Concurrency, float FadeIn);

    // The track playing, or null.
    UAudioComponent* AudioBackgroundMusic = nullptr;
};
