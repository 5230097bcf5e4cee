// UMusicDirectorComponent: plays the level's music cue set through the game audio subsystem and
// turns gameplay cues into triggers on the playing music. States are entered and kept (a new set
// that knows the current state hears it again); stingers are one-off accents that may lead into a
// state. The player's death, combat rooms' music zones and content (by name) send cues.
//
// Rules a caller must know:
// - The director of a world registers with UMusicDirectorSubsystem at begin play (a later one
//   replaces an earlier one); zones and content reach it there.
// - A cue row delivered again within its IgnoreRepeatWithin seconds of world game time is
//   ignored; a state already current is not entered again; stingers need playing music.
// - StopMusic holds the music until StartMusic: sets chosen meanwhile are only remembered and
//   zone cues do not start it. LevelStart rows are delivered once per lifetime, when the first
//   set starts.
// - End play stops the track at once and clears everything. Its own tick is off. Game thread
//   only.
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Narrative/Music/MusicCueSet.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class APawn;
class APlayerController;
class UAudioComponent;
class UGameAudioSubsystem;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMusicCueDelivered, FGameplayTag, Cue);

class PRODUCTION_API UMusicDirectorComponent : public UActorComponent
{
    DECLARE_CLASS(UMusicDirectorComponent, UActorComponent)
public:
    UMusicDirectorComponent();

    // A state or stinger was delivered into the music.
    FOnMusicCueDelivered OnCueDelivered;
    // The set playing, or to play after a stop.
    UMusicCueSet* CurrentCueSet = nullptr;
    // The level's own set (the level song).
    UMusicCueSet* CueSet = nullptr;
    bool bStartOnBeginPlay = true;

    // Plays NewSet (the playing set is not restarted); while stopped by the user it is only
    // remembered for the next StartMusic.
    void PlayCueSet(UMusicCueSet* NewSet);
    // Enters the state or plays the stinger named Name of the set playing (or the level's).
    void SendCue(FGameplayTag Name);
    // Stores Value01 clamped to 0..1 and applies it to the set's intensity input; a set started
    // later receives it too.
    void SetIntensity(float Value01);
    // Starts the current set (else the level's); true when music plays.
    bool StartMusic();
    void StopMusic();
    bool IsMusicPlaying() const;
    UMusicCueSet* GetCurrentCueSet() const { return CurrentCueSet; }
    // Back to the level's set unless it already plays or the user stopped the music.
    void ReturnToLevelSong();

    // Delivers the rows of the set playing (or the level's) whose When is When, states first, and
    // stops as soon as a listener changes the set. A zone event starts the music first, unless
    // the user stopped it.
    void SendCuesWhen(EMusicCueWhen When);

    void HandlePlayerCharacterDead(ACharacterBase* Character, bool bHit);
    void HandlePossessedPawnChanged(APawn* OldPawn, APawn* NewPawn);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    FGameplayTag GetCurrentState() const { return CurrentState; }
    float GetIntensity() const { return Intensity; }

private:
    bool StartCueSet(UMusicCueSet* Set);
    void StopCurrentMusic();
    void EnterState(const MusicStateRow& Row);
    void PlayStinger(const MusicStingerRow& Row);
    void FireCueTriggers(const MusicCueRowBase& Row, double Now);
    bool PassesRepeatGuard(const MusicCueRowBase& Row, double Now) const;
    // The set cues are read from: the current one, else the level's.
    UMusicCueSet* GetCueSource() const { return CurrentCueSet ? CurrentCueSet : CueSet; }
    UGameAudioSubsystem* GetAudio() const;
    double GetNow() const;
    void WatchPawn(APawn* Pawn);
    void UnwatchPawn();

    TWeakObjectPtr<UAudioComponent> MusicComponent;
    TWeakObjectPtr<UAudioComponent> FadingComponent;
    TWeakObjectPtr<APlayerController> WatchedController;
    TWeakObjectPtr<ACharacterBase> WatchedPawn;
    FGameplayTag CurrentState;
    TMap<FGameplayTag, double> LastCueTimes;
    bool bStoppedByUser = false;
    bool bLevelStartSent = false;
    float Intensity = 0.0f;
    bool bHasMusicIntensity = false;
};
