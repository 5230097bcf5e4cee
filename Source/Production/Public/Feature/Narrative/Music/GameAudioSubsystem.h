// UGameAudioSubsystem: owner of the one background-music track of the running game. It lives with
// the game instance, so the track survives level changes.
//
// Rules a caller must know:
// - StopBackgroundMusic and PlayBackgroundMusic forget the track and end every running parameter
//   ease at once; a track told to fade out finishes its fade on its own.
// - A track destroys itself when it ends (played to its end, stopped, or at the end of its fade
//   out): hold it weakly. AudioBackgroundMusic empties when it goes.
// - Parameter calls without a track do nothing. A float-parameter ease steps every 0.01 s on the
//   world's timer manager, measuring time on the platform clock; a second ease of the same name
//   replaces the first; a plain set does not cancel an ease of that name.
// - Game thread only.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Subsystems/GameInstanceSubsystem.h"

class UAudioComponent;
class USoundBase;
class USoundConcurrency;

// The curve of a music parameter ease. Stored in content; never renumber.
enum class EMetaMusicEasing : uint8
{
    Linear = 0,
    EaseInOut = 1,
};
DECLARE_ENUM(EMetaMusicEasing)

class PRODUCTION_API UGameAudioSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameAudioSubsystem, UGameInstanceSubsystem)
public:
    // The subsystem of the object's game instance, or null.
    static UGameAudioSubsystem* GetGameAudioSubsystem(const UObject* WorldContextObject);

    // Fades the track out over FadeOut seconds (stops it at once for a fade of no length) and
    // forgets it; nothing without a track.
    void StopBackgroundMusic(float FadeOut);
    // Stops Music at once for a fade of at most 2^-23 s, else fades it out linearly to silence
    // (it stops itself at the end); nothing for none.
    static void StopMusicComponent(UAudioComponent* Music, float FadeOut);
    // Plays Sound as the background music and returns the component playing it: it fades in over
    // FadeIn seconds when that is longer than 2^-23 s and survives level changes. The track before
    // it stops at once and its parameter eases end (even when the new sound cannot play). Null,
    // changing nothing, for a null sound; null without a world.
    UAudioComponent* PlayBackgroundMusic(const UObject* WorldContextObject, USoundBase* Sound,
                                         USoundConcurrency* Concurrency, float FadeIn);

    // The track's adaptive parameters: fire a trigger, set a float, or ease a float from
    // StartValue to EndValue over Duration seconds.
    void SetTriggerParameter(FName InName);
    void SetFloatParameter(FName InName, float Value);
    void SetFloatParameterLerp(FName InName, float StartValue, float EndValue, float Duration,
                               EMetaMusicEasing Easing);
    // The eased fraction of an ease at Alpha (0..1).
    static float EaseAlpha(float Alpha, EMetaMusicEasing Easing);

    // The track playing, or null.
    UAudioComponent* AudioBackgroundMusic = nullptr;
    // One running ease per parameter name.
    TMap<FName, FTimerHandle> ParameterLerps;
    // A switch for content's debugging; nothing native reads it.
    bool bPrintDebug = false;
    void SetPrintDebug(bool bInPrintDebug) { bPrintDebug = bInPrintDebug; }

    void Deinitialize() override;

private:
    void StepFloatParameterLerp(FName InName, float StartValue, float EndValue, double StartTime, double EndTime,
                                EMetaMusicEasing Easing);
    void ClearParameterLerps();
};
