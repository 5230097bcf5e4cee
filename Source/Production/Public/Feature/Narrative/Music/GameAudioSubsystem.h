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

class UGameAudioSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameAudioSubsystem, UGameInstanceSubsystem)
public:
    // The subsystem of the object's game instance, or null.
    static UGameAudioSubsystem* GetGameAudioSubsystem(const UObject* WorldContextObject);

    // Fades the track out over FadeOut seconds (stops it at once for a fade of no length) and
    // forgets it; nothing without a track.
    void StopBackgroundMusic(float FadeOut);

    // The track playing, or null.
    UAudioComponent* AudioBackgroundMusic = nullptr;
};
