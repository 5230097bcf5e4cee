// ULevelSequencePlayer: one playing of a level sequence, owned by its ALevelSequenceActor, which
// advances it from its tick by the world's time (so a paused world holds it unless the settings
// ask to tick while paused, and the actor's time dilation applies).
//
// Playing, in the order a caller sees it:
// - Play (from stopped: at StartTime, or at the start again when the cursor is at the end; from
//   paused: where it was) raises OnPlay; the first update after it evaluates from the play
//   position on, keys on that frame included. Pause raises OnPause and pauses the montages and
//   sounds the sequence plays.
// - Each update moves the time by delta x play rate (a negative rate plays backwards), fires the
//   event keys the move crossed (in its direction), then sets the state of the new time: camera
//   cut, montages, sounds, visibility. Reaching the end (the start when playing backwards) loops
//   while loops are left (LoopCount -1 loops for ever, N plays N more times); otherwise the
//   playing finishes: with bPauseAtEnd it pauses on its last frame (OnPause), else it stops there
//   (OnStop); then OnFinished, once per playing.
// - Stop (playing or paused) ends everything the sequence started (montages stopped with their
//   blend-out, sounds stopped, the view target handed back, the hidden player shown, visibility put
//   back with bRestoreState), moves the cursor to the start and raises OnStop; never OnFinished.
// - A sequence without a movie scene, with a display rate that is not valid (a numerator of 0) or
//   with a play rate of 0 or not finite cannot advance: the first update after Play logs why
//   (LogMovieScene) and finishes it (OnStop, then OnFinished).
//
// Rules a caller must know:
// - SetPlaybackPosition with Play fires the keys between the old and the new time; Jump and
//   Scrub fire none. While stopped it only moves the cursor (the next Play starts there).
// - Handlers of the events and of key functions may stop, pause or replay the player: the update
//   that called them ends once every receiver of the key has heard it.
// - Bindings are resolved when the playing starts and again when the sequence actor's bindings
//   change; an actor that goes away drops out of them.
// - The camera cut, hidden player and input belong to the world's first local player controller.
// - Updates allocate nothing once the playing runs (the bookkeeping is reserved when it starts).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "MovieScene/FrameTime.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ALevelSequenceActor;
class APlayerController;
class UAnimInstance;
class UAnimMontage;
class UAudioComponent;
class UMovieSceneAudioSection;
class UMovieSceneCameraCutTrack;
class UMovieSceneSkeletalAnimationSection;
class UMovieSceneVisibilitySection;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnMovieSceneSequencePlayerEvent);

enum class EMovieScenePlayerStatus : uint8
{
    Stopped,
    Playing,
    Paused,
};
DECLARE_ENUM(EMovieScenePlayerStatus)

enum class EMovieScenePositionType : uint8
{
    Frame,
    Time,
};
DECLARE_ENUM(EMovieScenePositionType)

enum class EUpdatePositionMethod : uint8
{
    // As if played there: the keys in between fire.
    Play,
    // Straight there: no keys fire.
    Jump,
    // As Jump (a scrubbed sequence fires no keys either).
    Scrub,
};
DECLARE_ENUM(EUpdatePositionMethod)

// How many more times the sequence plays after its first time: -1 for ever.
struct ENGINE_API FMovieSceneSequenceLoopCount
{
    DECLARE_STRUCT(FMovieSceneSequenceLoopCount)

    int32 Value = 0;
};

struct ENGINE_API FMovieSceneSequenceTickInterval
{
    DECLARE_STRUCT(FMovieSceneSequenceTickInterval)

    // Advance while the world is paused.
    bool bTickWhenPaused = false;
};

struct ENGINE_API FMovieSceneSequencePlaybackSettings
{
    DECLARE_STRUCT(FMovieSceneSequencePlaybackSettings)

    // Play when the sequence actor begins play.
    bool bAutoPlay = false;
    FMovieSceneSequenceLoopCount LoopCount;
    float PlayRate = 1.0f;
    // Seconds from the start of the playback range where a playing from stopped begins.
    float StartTime = 0.0f;
    // Put back the visibility the sequence changed when it stops.
    bool bRestoreState = false;
    // Leave the view target alone: the camera cut track does nothing.
    bool bDisableCameraCuts = false;
    // Hold the last frame (paused) instead of stopping at the end.
    bool bPauseAtEnd = false;
    // Hide the first local player's pawn while the sequence plays.
    bool bHidePlayer = false;
    // Asks of the game around the playing, which the player itself leaves alone (the game's
    // cutscene code carries them out): block the player's movement and look input, hide the HUD.
    bool bDisableMovementInput = false;
    bool bDisableLookAtInput = false;
    bool bHideHud = false;
    // The cursor is put at a random time of the playback range instead of at StartTime.
    bool bRandomStartTime = false;
    FMovieSceneSequenceTickInterval TickInterval;
};

struct ENGINE_API FMovieSceneSequencePlaybackParams
{
    DECLARE_STRUCT(FMovieSceneSequencePlaybackParams)

    FMovieSceneSequencePlaybackParams() = default;
    FMovieSceneSequencePlaybackParams(const FFrameTime& InFrame, EUpdatePositionMethod InUpdateMethod)
        : Frame(InFrame), PositionType(EMovieScenePositionType::Frame), UpdateMethod(InUpdateMethod)
    {
    }
    FMovieSceneSequencePlaybackParams(float InTime, EUpdatePositionMethod InUpdateMethod)
        : Time(InTime), PositionType(EMovieScenePositionType::Time), UpdateMethod(InUpdateMethod)
    {
    }

    // A frame of the display rate (PositionType Frame) or seconds from the start (Time).
    FFrameTime Frame;
    float Time = 0.0f;
    EMovieScenePositionType PositionType = EMovieScenePositionType::Frame;
    EUpdatePositionMethod UpdateMethod = EUpdatePositionMethod::Play;
};

class ENGINE_API ULevelSequencePlayer : public UObject
{
    DECLARE_CLASS(ULevelSequencePlayer, UObject)
public:
    // Spawns a sequence actor in the context's world with the sequence and the settings (it plays
    // at once when they ask for bAutoPlay and the world has begun play) and returns its player.
    // Null, and a null actor, without a world.
    static ULevelSequencePlayer* CreateLevelSequencePlayer(UObject* WorldContextObject,
                                                           ULevelSequence* LevelSequence,
                                                           FMovieSceneSequencePlaybackSettings Settings,
                                                           ALevelSequenceActor*& OutActor);

    // Takes the sequence and the settings; a playing in progress is stopped first.
    void Initialize(ULevelSequence* InSequence, const FMovieSceneSequencePlaybackSettings& InSettings);

    void Play();
    // Plays NumLoops more times after this time (-1: for ever).
    void PlayLooping(int32 NumLoops = -1);
    void Pause();
    void Stop();
    void SetPlaybackPosition(FMovieSceneSequencePlaybackParams PlaybackParams);

    // Times count at the display rate from frame 0 of the movie scene.
    FQualifiedFrameTime GetCurrentTime() const;
    FQualifiedFrameTime GetDuration() const;
    FQualifiedFrameTime GetStartTime() const;
    FQualifiedFrameTime GetEndTime() const;
    float GetPlayRate() const { return PlayRate; }
    void SetPlayRate(float InPlayRate);
    EMovieScenePlayerStatus GetPlaybackStatus() const { return Status; }
    bool IsPlaying() const { return Status == EMovieScenePlayerStatus::Playing; }
    bool IsPaused() const { return Status == EMovieScenePlayerStatus::Paused; }
    ULevelSequence* GetSequence() const { return Sequence.Get(); }
    const FMovieSceneSequencePlaybackSettings& GetPlaybackSettings() const { return PlaybackSettings; }
    // The actors a binding resolves to in this playing (empty while stopped).
    TArray<AActor*> GetBoundObjects(FMovieSceneObjectBindingID ObjectBinding) const;

    FOnMovieSceneSequencePlayerEvent OnPlay;
    FOnMovieSceneSequencePlayerEvent OnPause;
    FOnMovieSceneSequencePlayerEvent OnStop;
    FOnMovieSceneSequencePlayerEvent OnFinished;

    // One frame of the owning actor's tick.
    void Update(float DeltaSeconds);
    // The sequence actor's bindings changed: a running playing resolves them again.
    void NotifyBindingsChanged();

private:
    struct FResolvedBinding
    {
        FName BindingName;
        TArray<TWeakObjectPtr<AActor>> Actors;
    };
    // A montage or a sound a section started on one actor (none for a 2D sound).
    struct FActiveSection
    {
        TWeakObjectPtr<const UMovieSceneSection> Section;
        TWeakObjectPtr<AActor> Actor;
        TWeakObjectPtr<UAnimMontage> Montage;
        TWeakObjectPtr<UAnimInstance> AnimInstance;
        TWeakObjectPtr<UAudioComponent> Audio;
        // Still held by the time being evaluated.
        bool bSeen = false;
    };
    struct FSavedVisibility
    {
        TWeakObjectPtr<AActor> Actor;
        bool bWasHidden = false;
    };

    ALevelSequenceActor* GetSequenceActor() const;
    UWorld* GetPlayerWorld() const;
    APlayerController* GetFirstPlayerController() const;
    double GetDurationSeconds() const;
    double SecondsToFrame(double Seconds) const;
    // Why the sequence cannot advance; empty when it can.
    FString GetCannotPlayReason() const;

    // The first update of a playing: bindings, bookkeeping, the hidden player.
    void BeginPlaying();
    void ResolveBindings();
    const FResolvedBinding* FindResolved(FName BindingName) const;
    // Moves from CurrentSeconds by Delta seconds of the sequence, looping and finishing.
    void Advance(double DeltaSequenceSeconds);
    // Fires the keys crossed from From to To (both in seconds from the start) and sets the state
    // of To. False when a handler changed the playing (the caller stops at once).
    bool Evaluate(double From, double To, bool bIncludeFrom, bool bFireEvents, bool bJump);
    bool FireEvents(double FromFrame, double ToFrame, bool bIncludeFrom);
    // BindingName null: the scene's own track (its keys go to the event receivers).
    bool FireEventTrack(const UMovieSceneTrack& Track, const FName* BindingName, double FromFrame,
                        double ToFrame, bool bIncludeFrom);
    // False when a receiver changed the playing (the caller stops at once); a receiver that
    // rebinds the sequence ends the key's calls to the rest of the binding.
    bool CallEvent(FName FunctionName, const FResolvedBinding* Binding);
    void EvaluateState(double Frame, bool bJump);
    void EvaluateCameraCut(double Frame);
    // Each false when game code it ran changed the playing or the bindings.
    bool EvaluateAnimation(const UMovieSceneSkeletalAnimationSection& Section,
                           const FResolvedBinding& Binding, double Frame, bool bJump);
    bool EvaluateAudio(const UMovieSceneAudioSection& Section, const FResolvedBinding* Binding, double Frame,
                       bool bJump);
    bool EvaluateVisibility(const UMovieSceneVisibilitySection& Section, const FResolvedBinding& Binding,
                            double Frame);
    // The playing and the bindings are still those of the given serials.
    bool IsStillCurrent(uint32 Serial, uint32 Bindings) const
    {
        return Serial == PlaySerial && Bindings == BindingsSerial && IsValid(this);
    }
    FActiveSection* FindActive(const UMovieSceneSection* Section, const AActor* Actor);
    void EndActiveSection(FActiveSection& Active);
    void EndAllActiveSections();
    void SetActiveSectionsPaused(bool bPaused);
    void ReleaseCamera();
    // Undoes what the playing did to the world (see Stop) and clears the bookkeeping.
    void TearDown();
    void FinishPlaying();
    void StopInternal(double CursorSeconds);

    TWeakObjectPtr<ULevelSequence> Sequence;
    FMovieSceneSequencePlaybackSettings PlaybackSettings;
    EMovieScenePlayerStatus Status = EMovieScenePlayerStatus::Stopped;
    float PlayRate = 1.0f;
    // Seconds from the start of the playback range.
    double CurrentSeconds = 0.0;
    int32 LoopsDone = 0;
    int32 LoopsToPlay = 0;
    // Play was called and no update has run since (bindings are resolved then).
    bool bPendingFirstUpdate = false;
    // The next span moved over includes its first frame (a playing or a loop begins).
    bool bIncludeFromNext = false;
    // Changes with every Play, Pause and Stop: an update that sees it change ends.
    uint32 PlaySerial = 0;
    // Changes whenever the bindings are resolved again (their records are rebuilt).
    uint32 BindingsSerial = 0;

    TArray<FResolvedBinding> ResolvedBindings;
    TArray<FActiveSection> ActiveSections;
    TArray<FSavedVisibility> SavedVisibility;
    TWeakObjectPtr<AActor> CutCamera;
    TWeakObjectPtr<AActor> ViewTargetBeforeCuts;
    TWeakObjectPtr<APlayerController> CutController;
    bool bCutActive = false;
    float LastCutEaseOutSeconds = 0.0f;
    TWeakObjectPtr<AActor> HiddenPawn;
    bool bPawnWasHidden = false;
};
