/*
 * Plays a level sequence over time: it fires the event keys that the cursor crosses and keeps
 * sounds, montages, camera cuts and visibility in step with the current frame. Play marks the
 * playing as begun; the first Update, or a position set before it, resolves the bindings, and
 * Update then runs Advance, Evaluate, FireEvents and EvaluateState in turn. Called game code can
 * stop, pause or rebind the player in the middle of this, so PlaySerial and BindingsSerial are
 * compared afterwards to abandon stale work. StopInternal ends a playing through TearDown.
 */
#include "MovieScene/LevelSequencePlayer.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/AttachLocation.h"
#include "Engine/Engine.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "EngineLogs.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieSceneTracks.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <cmath>

IMPLEMENT_ENUM(EMovieScenePlayerStatus, "/Script/MovieScene")
{
    Enum.Value(EMovieScenePlayerStatus::Stopped, "Stopped");
    Enum.Value(EMovieScenePlayerStatus::Playing, "Playing");
    Enum.Value(EMovieScenePlayerStatus::Paused, "Paused");
}

IMPLEMENT_ENUM(EMovieScenePositionType, "/Script/MovieScene")
{
    Enum.Value(EMovieScenePositionType::Frame, "Frame");
    Enum.Value(EMovieScenePositionType::Time, "Time");
}

IMPLEMENT_ENUM(EUpdatePositionMethod, "/Script/MovieScene")
{
    Enum.Value(EUpdatePositionMethod::Play, "Play");
    Enum.Value(EUpdatePositionMethod::Jump, "Jump");
    Enum.Value(EUpdatePositionMethod::Scrub, "Scrub");
}

IMPLEMENT_STRUCT(FMovieSceneSequenceLoopCount, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Struct, Value, CPF_Edit);
}

IMPLEMENT_STRUCT(FMovieSceneSequenceTickInterval, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Struct, bTickWhenPaused, CPF_Edit);
}

IMPLEMENT_STRUCT(FMovieSceneSequencePlaybackSettings, "/Script/MovieScene")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bAutoPlay, Edit);
    REFLECT_PROPERTY(Struct, LoopCount, Edit);
    REFLECT_PROPERTY(Struct, PlayRate, Edit);
    REFLECT_PROPERTY(Struct, StartTime, Edit);
    REFLECT_PROPERTY(Struct, bRestoreState, Edit);
    REFLECT_PROPERTY(Struct, bDisableCameraCuts, Edit);
    REFLECT_PROPERTY(Struct, bPauseAtEnd, Edit);
    REFLECT_PROPERTY(Struct, bHidePlayer, Edit);
    REFLECT_PROPERTY(Struct, bDisableMovementInput, Edit);
    REFLECT_PROPERTY(Struct, bDisableLookAtInput, Edit);
    REFLECT_PROPERTY(Struct, bHideHud, Edit);
    REFLECT_PROPERTY(Struct, bRandomStartTime, Edit);
    REFLECT_PROPERTY(Struct, TickInterval, Edit);
}

IMPLEMENT_STRUCT(FMovieSceneSequencePlaybackParams, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Struct, Frame);
    REFLECT_PROPERTY(Struct, Time);
    REFLECT_PROPERTY(Struct, PositionType);
    REFLECT_PROPERTY(Struct, UpdateMethod);
}

IMPLEMENT_CLASS(ULevelSequencePlayer, "/Script/LevelSequence")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnPlay, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPause, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStop, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnFinished, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, Play, {}, Callable);
    REFLECT_FUNCTION(Class, PlayLooping, {"NumLoops"}, Callable);
    REFLECT_FUNCTION(Class, Pause, {}, Callable);
    REFLECT_FUNCTION(Class, Stop, {}, Callable);
    REFLECT_FUNCTION(Class, SetPlaybackPosition, {"PlaybackParams"}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentTime, {}, Pure);
    REFLECT_FUNCTION(Class, GetDuration, {}, Pure);
    REFLECT_FUNCTION(Class, GetPlayRate, {}, Pure);
    REFLECT_FUNCTION(Class, SetPlayRate, {"InPlayRate"}, Callable);
    REFLECT_FUNCTION(Class, IsPlaying, {}, Pure);
    REFLECT_FUNCTION(Class, IsPaused, {}, Pure);
}

namespace
{
// Frames of 1/60 s summed in double miss a whole second by a hair: times this close count as
// reached, and a key this close to the edge of a span counts as crossed by it.
constexpr double EndToleranceSeconds = 1.0e-6;
constexpr double KeyToleranceFrames = 1.0e-6;

// The key lies in the span moved over: (From, To] forwards, [To, From) backwards, and From itself
// too on the first update of a playing. The spans of consecutive updates meet without overlap.
bool IsKeyCrossed(double Key, double From, double To, bool bIncludeFrom)
{
    if (To >= From)
    {
        // Moving from 10 to 12, a key at 12 counts and one at 10 counts only with bIncludeFrom.
        // The next move starts at 12 and leaves that key out, so it fires once.
        const bool bAfterFrom =
            bIncludeFrom ? Key >= From - KeyToleranceFrames : Key > From + KeyToleranceFrames;
        return bAfterFrom && Key <= To + KeyToleranceFrames;
    }
    // Mirrored for reverse play: from 12 to 10, a key at 10 counts, and one at 12 only with
    // bIncludeFrom.
    const bool bBeforeFrom =
        bIncludeFrom ? Key <= From + KeyToleranceFrames : Key < From - KeyToleranceFrames;
    return bBeforeFrom && Key >= To - KeyToleranceFrames;
}

UAnimInstance* FindAnimInstance(const AActor& Actor)
{
    USkeletalMeshComponent* Mesh = Actor.FindComponentByClass<USkeletalMeshComponent>();
    // A character's own mesh is preferred to whichever skeletal mesh component the search finds,
    // since a character may carry several.
    if (const ACharacter* Character = Cast<const ACharacter>(&Actor); Character && Character->GetMesh())
    {
        Mesh = Character->GetMesh();
    }
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}

const UMovieScene* MovieSceneOf(const ULevelSequence* Sequence)
{
    return Sequence ? Sequence->GetMovieScene() : nullptr;
}
} // namespace

// ---- Creation ---------------------------------------------------------------------------------

ULevelSequencePlayer*
ULevelSequencePlayer::CreateLevelSequencePlayer(UObject* WorldContextObject, ULevelSequence* LevelSequence,
                                                FMovieSceneSequencePlaybackSettings Settings,
                                                ALevelSequenceActor*& OutActor)
{
    OutActor = nullptr;
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : (WorldContextObject ? WorldContextObject->GetWorld() : nullptr);
    if (!World)
    {
        return nullptr;
    }
    // Spawning is deferred so that settings and asset are in place before FinishSpawning runs the
    // actor's start-up, which hands them to the player and may start it at once.
    ALevelSequenceActor* Actor = World->SpawnActorDeferred<ALevelSequenceActor>(
        ALevelSequenceActor::StaticClass(), FTransform::Identity);
    if (!Actor)
    {
        return nullptr;
    }
    Actor->PlaybackSettings = Settings;
    Actor->LevelSequenceAsset = LevelSequence;
    Actor->FinishSpawning(FTransform::Identity);
    OutActor = Actor;
    return Actor->SequencePlayer;
}

void ULevelSequencePlayer::Initialize(ULevelSequence* InSequence,
                                      const FMovieSceneSequencePlaybackSettings& InSettings)
{
    // The old playing is torn down with its own sequence and settings, so this must come before
    // they are replaced.
    if (Status != EMovieScenePlayerStatus::Stopped)
    {
        Stop();
    }
    Sequence = InSequence;
    PlaybackSettings = InSettings;
    PlayRate = InSettings.PlayRate;
    LoopsToPlay = InSettings.LoopCount.Value;
    // A random start lies between 0 and the whole duration; a StartTime that is not finite counts
    // as 0. Sequence has to be set first, as the duration is read from it. A StartTime of 12 in a
    // sequence of 10 s is clamped to 10.
    const double Start = InSettings.bRandomStartTime
                             ? static_cast<double>(FMath::FRand()) * GetDurationSeconds()
                         : std::isfinite(InSettings.StartTime) ? static_cast<double>(InSettings.StartTime)
                                                               : 0.0;
    CurrentSeconds = FMath::Clamp(Start, 0.0, GetDurationSeconds());
}

// ---- Queries ------------------------------------------------------------------------------------

ALevelSequenceActor* ULevelSequencePlayer::GetSequenceActor() const
{
    return Cast<ALevelSequenceActor>(GetOuter());
}

UWorld* ULevelSequencePlayer::GetPlayerWorld() const
{
    return GetWorld();
}

APlayerController* ULevelSequencePlayer::GetFirstPlayerController() const
{
    const UWorld* World = GetPlayerWorld();
    return World ? World->GetFirstPlayerController() : nullptr;
}

double ULevelSequencePlayer::GetDurationSeconds() const
{
    // Positions run from 0 at the start of the playback range to this value. Without a movie scene
    // it is 0, which pins clamped positions to 0.
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    return MovieScene ? MovieScene->GetDisplayRate().AsSeconds(MovieScene->GetPlaybackFrameCount()) : 0.0;
}

double ULevelSequencePlayer::SecondsToFrame(double Seconds) const
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    if (!MovieScene)
    {
        return 0.0;
    }
    // Cursor seconds count from the playback start, frames do not: with a start frame of 30 at 30
    // frames a second, 2.0 s is frame 90.
    return static_cast<double>(MovieScene->PlaybackStartFrame) +
           Seconds * MovieScene->GetDisplayRate().AsDecimal();
}

// Returns an empty string when the sequence can play. The tests go from outer to inner: the
// display rate can be asked for only once there is a movie scene.
FString ULevelSequencePlayer::GetCannotPlayReason() const
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    if (!Sequence.IsValid())
    {
        return TEXT("no sequence");
    }
    if (!MovieScene)
    {
        return TEXT("the sequence has no movie scene");
    }
    if (!MovieScene->GetDisplayRate().IsValid())
    {
        return FString::Printf(TEXT("the display rate %d/%d counts no frames"),
                               MovieScene->DisplayRate.Numerator, MovieScene->DisplayRate.Denominator);
    }
    if (!std::isfinite(PlayRate) || PlayRate == 0.0f)
    {
        return FString::Printf(TEXT("the play rate %g does not advance"), PlayRate);
    }
    return FString();
}

FQualifiedFrameTime ULevelSequencePlayer::GetCurrentTime() const
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    const FFrameRate Rate = MovieScene ? MovieScene->GetDisplayRate() : FFrameRate();
    return FQualifiedFrameTime(FFrameTime::FromDecimal(SecondsToFrame(CurrentSeconds)), Rate);
}

FQualifiedFrameTime ULevelSequencePlayer::GetDuration() const
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    return MovieScene ? FQualifiedFrameTime(FFrameTime(MovieScene->GetPlaybackFrameCount()),
                                            MovieScene->GetDisplayRate())
                      : FQualifiedFrameTime(FFrameTime(0), FFrameRate());
}

FQualifiedFrameTime ULevelSequencePlayer::GetStartTime() const
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    return MovieScene
               ? FQualifiedFrameTime(FFrameTime(MovieScene->PlaybackStartFrame), MovieScene->GetDisplayRate())
               : FQualifiedFrameTime(FFrameTime(0), FFrameRate());
}

FQualifiedFrameTime ULevelSequencePlayer::GetEndTime() const
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    return MovieScene
               ? FQualifiedFrameTime(FFrameTime(MovieScene->PlaybackEndFrame), MovieScene->GetDisplayRate())
               : FQualifiedFrameTime(FFrameTime(0), FFrameRate());
}

// Reads the resolved bindings, so the result is empty before the first evaluation of a playing and
// again after it stops.
TArray<AActor*> ULevelSequencePlayer::GetBoundObjects(FMovieSceneObjectBindingID ObjectBinding) const
{
    TArray<AActor*> Actors;
    if (const FResolvedBinding* Binding = FindResolved(ObjectBinding.BindingName))
    {
        for (const TWeakObjectPtr<AActor>& Actor : Binding->Actors)
        {
            if (AActor* Valid = Actor.Get())
            {
                Actors.Add(Valid);
            }
        }
    }
    return Actors;
}

// ---- Control ------------------------------------------------------------------------------------

void ULevelSequencePlayer::Play()
{
    if (Status == EMovieScenePlayerStatus::Playing)
    {
        return;
    }
    // Tells any evaluation further up the call stack that the playing has changed; it then returns
    // instead of going on with old values.
    ++PlaySerial;
    const double Duration = GetDurationSeconds();
    const bool bBackwards = PlayRate < 0.0f;
    // The end depends on the direction: reverse play has reached it at 0. A stopped reverse player
    // at 0 therefore starts from the full duration.
    const bool bAtEnd =
        bBackwards ? CurrentSeconds <= EndToleranceSeconds : CurrentSeconds >= Duration - EndToleranceSeconds;
    // Resuming in the middle leaves LoopsDone and bIncludeFromNext alone, so loops already made
    // still count and a key already fired at the pause position is not fired again.
    if (Status == EMovieScenePlayerStatus::Paused && !bAtEnd)
    {
        Status = EMovieScenePlayerStatus::Playing;
        SetActiveSectionsPaused(false);
        OnPlay.Broadcast();
        return;
    }
    if (bAtEnd)
    {
        // A playing that ended starts over (a paused one at its end too).
        EndAllActiveSections();
        CurrentSeconds = bBackwards ? Duration : 0.0;
    }
    // From a stop the loop count is read from the settings again; a paused player at its end keeps
    // its LoopsToPlay and its resolved bindings.
    if (Status == EMovieScenePlayerStatus::Stopped)
    {
        bPendingFirstUpdate = true;
        LoopsToPlay = PlaybackSettings.LoopCount.Value;
    }
    LoopsDone = 0;
    // Lets a key exactly on the starting frame fire; the spans otherwise leave their first frame
    // out.
    bIncludeFromNext = true;
    Status = EMovieScenePlayerStatus::Playing;
    OnPlay.Broadcast();
}

void ULevelSequencePlayer::PlayLooping(int32 NumLoops)
{
    // Both are set: the setting serves later plays from a stop, and LoopsToPlay reaches a player
    // that is playing or resumes, where Play does not read the setting. A negative number loops
    // without end, 0 plays once and 2 gives three passes.
    PlaybackSettings.LoopCount.Value = NumLoops;
    LoopsToPlay = NumLoops;
    Play();
}

void ULevelSequencePlayer::Pause()
{
    if (Status != EMovieScenePlayerStatus::Playing)
    {
        return;
    }
    ++PlaySerial;
    Status = EMovieScenePlayerStatus::Paused;
    SetActiveSectionsPaused(true);
    OnPause.Broadcast();
}

void ULevelSequencePlayer::Stop()
{
    if (Status == EMovieScenePlayerStatus::Stopped)
    {
        return;
    }
    // The cursor goes back to where the next Play in this direction starts.
    StopInternal(PlayRate < 0.0f ? GetDurationSeconds() : 0.0);
}

void ULevelSequencePlayer::StopInternal(double CursorSeconds)
{
    ++PlaySerial;
    // The teardown reads PlaybackSettings and the saved state, and comes before the status
    // changes. OnStop goes out last, when status, cursor and loop count already describe a stopped
    // player.
    TearDown();
    Status = EMovieScenePlayerStatus::Stopped;
    CurrentSeconds = CursorSeconds;
    LoopsDone = 0;
    bPendingFirstUpdate = false;
    OnStop.Broadcast();
}

void ULevelSequencePlayer::FinishPlaying()
{
    // Pausing holds the last frame, with sounds and montages frozen. A sequence that cannot play
    // is stopped instead, which also runs the teardown that a pause leaves out.
    if (PlaybackSettings.bPauseAtEnd && GetCannotPlayReason().IsEmpty())
    {
        ++PlaySerial;
        Status = EMovieScenePlayerStatus::Paused;
        SetActiveSectionsPaused(true);
        OnPause.Broadcast();
    }
    else
    {
        // The cursor stays where it is, unlike in Stop; if that is the end, the next Play sees it
        // and starts over.
        StopInternal(CurrentSeconds);
    }
    // Sent after OnPause or OnStop; a direct call to Pause or Stop does not send it.
    OnFinished.Broadcast();
}

void ULevelSequencePlayer::SetPlayRate(float InPlayRate)
{
    PlayRate = InPlayRate;
    // The rate is stored even when it is 0 or not finite. Montages are left alone then, and the
    // next Update while playing ends the playing.
    if (!std::isfinite(PlayRate) || PlayRate == 0.0f)
    {
        return;
    }
    for (const FActiveSection& Active : ActiveSections)
    {
        const auto* Section = Cast<UMovieSceneSkeletalAnimationSection>(Active.Section.Get());
        UAnimInstance* AnimInstance = Active.AnimInstance.Get();
        if (Section && AnimInstance && Active.Montage.IsValid())
        {
            // Montages get the size of the rate without its sign: a section rate of 1.5 and a
            // player rate of -2 give 3.
            AnimInstance->Montage_SetPlayRate(Active.Montage.Get(),
                                              Section->Params.PlayRate * FMath::Abs(PlayRate));
        }
    }
}

void ULevelSequencePlayer::SetPlaybackPosition(FMovieSceneSequencePlaybackParams PlaybackParams)
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    if (!MovieScene || !MovieScene->GetDisplayRate().IsValid())
    {
        return;
    }
    // A time is already relative to the playback start, but a frame is absolute: with start frame
    // 30 at 30 frames a second, frame 90 gives 3 - 1 = 2 s.
    const double Requested = PlaybackParams.PositionType == EMovieScenePositionType::Time
                                 ? static_cast<double>(PlaybackParams.Time)
                                 : MovieScene->GetDisplayRate().AsSeconds(PlaybackParams.Frame) -
                                       MovieScene->GetDisplayRate().AsSeconds(MovieScene->PlaybackStartFrame);
    if (!std::isfinite(Requested))
    {
        return;
    }
    const double Target = FMath::Clamp(Requested, 0.0, GetDurationSeconds());
    if (Status == EMovieScenePlayerStatus::Stopped)
    {
        CurrentSeconds = Target;
        return;
    }
    // Play was called but no update has run yet, so the bindings must be resolved before anything
    // can be evaluated.
    if (bPendingFirstUpdate)
    {
        if (!GetCannotPlayReason().IsEmpty())
        {
            return;
        }
        BeginPlaying();
    }
    // Play moves through the span and fires its keys. The other methods skip them and instead set
    // running montages and sounds to the new position.
    const bool bPlay = PlaybackParams.UpdateMethod == EUpdatePositionMethod::Play;
    const double From = CurrentSeconds;
    const bool bIncludeFrom = bIncludeFromNext && bPlay;
    // A jump leaves the flag as it is, so if it was set, the next step in play can still fire a
    // key on its starting frame.
    if (bPlay)
    {
        bIncludeFromNext = false;
    }
    // Moved before Evaluate, so that an event handler asking for the time gets the new one.
    CurrentSeconds = Target;
    Evaluate(From, Target, bIncludeFrom, bPlay, !bPlay);
}

void ULevelSequencePlayer::NotifyBindingsChanged()
{
    // BeginPlaying resolves the bindings anyway, so a change before then needs no work.
    if (Status != EMovieScenePlayerStatus::Stopped && !bPendingFirstUpdate)
    {
        ResolveBindings();
    }
}

// ---- The frame ----------------------------------------------------------------------------------

void ULevelSequencePlayer::Update(float DeltaSeconds)
{
    if (Status != EMovieScenePlayerStatus::Playing)
    {
        return;
    }
    // These are the tests of GetCannotPlayReason without building a string every frame. Keep the
    // two alike: FinishPlaying asks that method whether it may pause.
    if (MovieSceneOf(Sequence.Get()) == nullptr ||
        !MovieSceneOf(Sequence.Get())->GetDisplayRate().IsValid() || !std::isfinite(PlayRate) ||
        PlayRate == 0.0f)
    {
        UE_LOG(LogMovieScene, Warning, TEXT("Sequence %s cannot play: %s; it ends"),
               *GetNameSafe(Sequence.Get()), *GetCannotPlayReason());
        FinishPlaying();
        return;
    }
    if (bPendingFirstUpdate)
    {
        BeginPlaying();
    }
    Advance(static_cast<double>(DeltaSeconds) * static_cast<double>(PlayRate));
}

void ULevelSequencePlayer::BeginPlaying()
{
    bPendingFirstUpdate = false;
    ResolveBindings();
    if (!PlaybackSettings.bHidePlayer)
    {
        return;
    }
    const APlayerController* Controller = GetFirstPlayerController();
    if (APawn* Pawn = Controller ? Controller->GetPawn() : nullptr)
    {
        // The earlier hidden state is kept so that TearDown does not reveal a pawn that was hidden
        // before.
        HiddenPawn = Pawn;
        bPawnWasHidden = Pawn->IsHidden();
        Pawn->SetActorHiddenInGame(true);
    }
}

void ULevelSequencePlayer::ResolveBindings()
{
    // Raised before the array is rebuilt: callers up the stack may hold pointers into
    // ResolvedBindings and use this number to notice that they are stale.
    ++BindingsSerial;
    ResolvedBindings.Reset();
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    const ALevelSequenceActor* Owner = GetSequenceActor();
    if (!MovieScene)
    {
        return;
    }
    int32 SectionSlots = 1;
    int32 VisibilitySlots = 0;
    for (const UMovieSceneTrack* Track : MovieScene->Tracks)
    {
        SectionSlots += Track ? Track->GetAllSections().Num() : 0;
    }
    for (const FMovieSceneBinding& Binding : MovieScene->ObjectBindings)
    {
        FResolvedBinding& Resolved = ResolvedBindings.AddDefaulted_GetRef();
        Resolved.BindingName = Binding.BindingName;
        if (Owner)
        {
            for (AActor* Actor : Owner->GetBindingActors(Binding.BindingName))
            {
                Resolved.Actors.Add(Actor);
            }
        }
        for (const UMovieSceneTrack* Track : Binding.Tracks)
        {
            const int32 Sections = Track ? Track->GetAllSections().Num() : 0;
            // A section is tracked once per actor: a track with 2 sections and 3 bound actors
            // takes 6 entries.
            SectionSlots += Sections * Resolved.Actors.Num();
            VisibilitySlots += Track && Track->IsA<UMovieSceneVisibilityTrack>() ? Resolved.Actors.Num() : 0;
        }
    }
    // The bookkeeping is sized here, so that the frames that follow add to it without allocating.
    ActiveSections.Reserve(SectionSlots);
    // Saved states survive a rebind in the middle of a playing, so the new slots come on top of
    // them.
    SavedVisibility.Reserve(SavedVisibility.Num() + VisibilitySlots);
}

// The pointer lasts until the next ResolveBindings or TearDown.
const ULevelSequencePlayer::FResolvedBinding* ULevelSequencePlayer::FindResolved(FName BindingName) const
{
    for (const FResolvedBinding& Binding : ResolvedBindings)
    {
        if (Binding.BindingName == BindingName)
        {
            return &Binding;
        }
    }
    return nullptr;
}

// Moves the cursor and wraps it at the end as often as the step demands. With a duration of 2 s, a
// cursor at 1.5 and a step of 1.0, it evaluates 1.5 to 2.0, loops, and then evaluates 0 to 0.5.
// Each finished pass goes right up to the end, so keys there are not skipped.
void ULevelSequencePlayer::Advance(double DeltaSequenceSeconds)
{
    const double Duration = GetDurationSeconds();
    const bool bBackwards = DeltaSequenceSeconds < 0.0;
    const double End = bBackwards ? 0.0 : Duration;
    const double Restart = bBackwards ? Duration : 0.0;
    double To = CurrentSeconds + DeltaSequenceSeconds;
    while (bBackwards ? To <= End + EndToleranceSeconds : To >= End - EndToleranceSeconds)
    {
        const double From = CurrentSeconds;
        const bool bIncludeFrom = bIncludeFromNext;
        bIncludeFromNext = false;
        CurrentSeconds = End;
        // False means that a handler has changed the playing, so the rest of this step no longer
        // applies.
        if (!Evaluate(From, End, bIncludeFrom, true, false))
        {
            return;
        }
        const bool bLoopsLeft = LoopsToPlay < 0 || LoopsDone < LoopsToPlay;
        // A sequence with no length ends even when it is set to loop forever; To would never move
        // away from the end and this loop would not finish.
        if (!bLoopsLeft || Duration <= EndToleranceSeconds)
        {
            FinishPlaying();
            return;
        }
        ++LoopsDone;
        // Takes one duration off in the direction of play: with 2 s, a target of 2.5 becomes 0.5
        // forwards, and -0.5 becomes 1.5 backwards.
        To -= End - Restart;
        CurrentSeconds = Restart;
        // The restart frame belongs to the new pass, so a key on it fires again.
        bIncludeFromNext = true;
        // A new loop starts its sections again.
        EndAllActiveSections();
    }
    const double From = CurrentSeconds;
    const bool bIncludeFrom = bIncludeFromNext;
    bIncludeFromNext = false;
    CurrentSeconds = To;
    Evaluate(From, To, bIncludeFrom, true, false);
}

bool ULevelSequencePlayer::Evaluate(double From, double To, bool bIncludeFrom, bool bFireEvents, bool bJump)
{
    // Compared after the handlers have run; Play, Pause and Stop raise PlaySerial when they take
    // effect.
    const uint32 Serial = PlaySerial;
    if (bFireEvents && !FireEvents(SecondsToFrame(From), SecondsToFrame(To), bIncludeFrom))
    {
        return false;
    }
    // The state of the last frame stands for the end, so a section that runs to the end holds it.
    const double Duration = GetDurationSeconds();
    // With a duration of 2 s the state at the end is taken at 1.999998 s. The inner Max keeps the
    // upper limit from going below 0 in an almost empty sequence.
    const double StateSeconds = FMath::Clamp(To, 0.0, FMath::Max(Duration - 2.0 * EndToleranceSeconds, 0.0));
    EvaluateState(SecondsToFrame(StateSeconds), bJump);
    return Serial == PlaySerial && IsValid(this);
}

// ---- Events -------------------------------------------------------------------------------------

bool ULevelSequencePlayer::FireEvents(double FromFrame, double ToFrame, bool bIncludeFrom)
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    if (!MovieScene)
    {
        return true;
    }
    for (int32 Index = 0; Index < MovieScene->Tracks.Num(); ++Index)
    {
        // Tracks without a binding come first, then those of the bindings. The null name tells
        // FireEventTrack that the keys go to the sequence actor's extra receivers and the level
        // script.
        const UMovieSceneTrack* Track = MovieScene->Tracks[Index];
        if (Track && Track->IsA<UMovieSceneEventTrack>() &&
            !FireEventTrack(*Track, nullptr, FromFrame, ToFrame, bIncludeFrom))
        {
            return false;
        }
    }
    for (int32 BindingIndex = 0; BindingIndex < MovieScene->ObjectBindings.Num(); ++BindingIndex)
    {
        const FMovieSceneBinding& Binding = MovieScene->ObjectBindings[BindingIndex];
        for (int32 Index = 0; Index < Binding.Tracks.Num(); ++Index)
        {
            const UMovieSceneTrack* Track = Binding.Tracks[Index];
            if (Track && Track->IsA<UMovieSceneEventTrack>() &&
                !FireEventTrack(*Track, &Binding.BindingName, FromFrame, ToFrame, bIncludeFrom))
            {
                return false;
            }
        }
    }
    return true;
}

bool ULevelSequencePlayer::FireEventTrack(const UMovieSceneTrack& Track, const FName* BindingName,
                                          double FromFrame, double ToFrame, bool bIncludeFrom)
{
    for (const UMovieSceneSection* Section : Track.GetAllSections())
    {
        const auto* Events = Section && Section->bIsActive ? Cast<UMovieSceneEventSection>(Section) : nullptr;
        for (int32 Index = 0; Events && Index < Events->Keys.Num(); ++Index)
        {
            const FMovieSceneEventKey& Key = Events->Keys[Index];
            if (!Events->IsTimeWithinSection(Key.Frame) ||
                !IsKeyCrossed(Key.Frame, FromFrame, ToFrame, bIncludeFrom))
            {
                continue;
            }
            // Looked up for each key: a receiver of the last one may have rebound the sequence.
            const FResolvedBinding* Binding = BindingName ? FindResolved(*BindingName) : nullptr;
            if (BindingName && !Binding)
            {
                continue;
            }
            if (!CallEvent(Key.FunctionName, Binding))
            {
                return false;
            }
        }
    }
    return true;
}

bool ULevelSequencePlayer::CallEvent(FName FunctionName, const FResolvedBinding* Binding)
{
    const uint32 Serial = PlaySerial;
    const uint32 Bindings = BindingsSerial;
    const auto CallOn = [FunctionName](UObject* Receiver)
    {
        UFunction* Function = IsValid(Receiver) ? Receiver->FindFunction(FunctionName) : nullptr;
        return Function && CallFunctionWithArgs(Receiver, Function);
    };
    if (Binding)
    {
        // Every actor of the binding hears the key, unless one of them rebinds the sequence.
        for (int32 Index = 0; Index < Binding->Actors.Num(); ++Index)
        {
            AActor* Actor = Binding->Actors[Index].Get();
            if (Actor && !CallOn(Actor))
            {
                UE_LOG(LogMovieScene, Warning, TEXT("Sequence %s: %s has no function %s to call"),
                       *GetNameSafe(Sequence.Get()), *Actor->GetName(), *FunctionName.ToString());
            }
            // After a rebind Binding points into an array that has been rebuilt, so it must not be
            // read again.
            if (Bindings != BindingsSerial)
            {
                break;
            }
        }
        return Serial == PlaySerial && IsValid(this);
    }
    bool bCalled = false;
    if (const ALevelSequenceActor* Owner = GetSequenceActor())
    {
        for (int32 Index = 0; Index < Owner->AdditionalEventReceivers.Num(); ++Index)
        {
            // CallOn stands on the left so that it runs for each receiver; the other way round, ||
            // would skip the rest after the first success.
            bCalled = CallOn(Owner->AdditionalEventReceivers[Index]) || bCalled;
        }
    }
    const UWorld* World = GetPlayerWorld();
    bCalled = (World && CallOn(World->GetLevelScriptActor())) || bCalled;
    if (!bCalled)
    {
        UE_LOG(LogMovieScene, Warning, TEXT("Sequence %s: no event receiver has a function %s"),
               *GetNameSafe(Sequence.Get()), *FunctionName.ToString());
    }
    return Serial == PlaySerial && IsValid(this);
}

// ---- State --------------------------------------------------------------------------------------

void ULevelSequencePlayer::EvaluateState(double Frame, bool bJump)
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    if (!MovieScene)
    {
        return;
    }
    const uint32 Serial = PlaySerial;
    const uint32 Bindings = BindingsSerial;
    // Mark and sweep: the evaluations below set bSeen on what the frame still holds, and the loop
    // at the end closes the rest.
    for (FActiveSection& Active : ActiveSections)
    {
        Active.bSeen = false;
    }
    EvaluateCameraCut(Frame);
    // Starting a sound or a montage and hiding an actor can run game code; when that code changed
    // the playing or its bindings, this evaluation is over (the next update sees the new state).
    for (const UMovieSceneTrack* Track : MovieScene->Tracks)
    {
        const auto* Audio = Cast<UMovieSceneAudioTrack>(Track);
        for (int32 Index = 0; Audio && Index < Audio->GetAllSections().Num(); ++Index)
        {
            const auto* Section = static_cast<const UMovieSceneAudioSection*>(Audio->GetAllSections()[Index]);
            if (Section->bIsActive && !EvaluateAudio(*Section, nullptr, Frame, bJump))
            {
                return;
            }
        }
    }
    for (const FMovieSceneBinding& Binding : MovieScene->ObjectBindings)
    {
        const FResolvedBinding* Resolved = FindResolved(Binding.BindingName);
        for (int32 TrackIndex = 0; Resolved && TrackIndex < Binding.Tracks.Num(); ++TrackIndex)
        {
            const UMovieSceneTrack* Track = Binding.Tracks[TrackIndex];
            if (!Track)
            {
                continue;
            }
            for (const UMovieSceneSection* Section : Track->GetAllSections())
            {
                if (!Section || !Section->bIsActive)
                {
                    continue;
                }
                // Stays true for section types not handled here, such as event sections, which
                // belong to FireEvents.
                bool bCurrent = true;
                if (const auto* Animation = Cast<UMovieSceneSkeletalAnimationSection>(Section))
                {
                    bCurrent = EvaluateAnimation(*Animation, *Resolved, Frame, bJump);
                }
                else if (const auto* AudioSection = Cast<UMovieSceneAudioSection>(Section))
                {
                    bCurrent = EvaluateAudio(*AudioSection, Resolved, Frame, bJump);
                }
                else if (const auto* Visibility = Cast<UMovieSceneVisibilitySection>(Section))
                {
                    bCurrent = EvaluateVisibility(*Visibility, *Resolved, Frame);
                }
                if (!bCurrent)
                {
                    return;
                }
            }
        }
    }
    // What the new time no longer holds ends (sections left, actors unbound or gone).
    for (int32 Index = ActiveSections.Num() - 1; Index >= 0 && IsStillCurrent(Serial, Bindings); --Index)
    {
        // Ending a section can run game code that shortens the array, hence the check of the
        // index. Walking down suits RemoveAtSwap: the entry moved into the gap comes from the end,
        // which has been looked at.
        if (Index < ActiveSections.Num() && !ActiveSections[Index].bSeen)
        {
            // Copied out and removed first, so that code run by its ending no longer finds it in
            // the list.
            FActiveSection Ended = ActiveSections[Index];
            ActiveSections.RemoveAtSwap(Index, 1, false);
            EndActiveSection(Ended);
        }
    }
    // A position set while paused may just have started sounds or montages; they are paused with
    // the rest.
    if (Status == EMovieScenePlayerStatus::Paused && IsStillCurrent(Serial, Bindings))
    {
        SetActiveSectionsPaused(true);
    }
}

void ULevelSequencePlayer::EvaluateCameraCut(double Frame)
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    const auto* Track = MovieScene ? Cast<UMovieSceneCameraCutTrack>(MovieScene->CameraCutTrack) : nullptr;
    if (!Track || PlaybackSettings.bDisableCameraCuts)
    {
        return;
    }
    const UMovieSceneCameraCutSection* Cut = nullptr;
    for (const UMovieSceneSection* Section : Track->GetAllSections())
    {
        if (Section && Section->bIsActive && Section->IsTimeWithinSection(Frame))
        {
            Cut = static_cast<const UMovieSceneCameraCutSection*>(Section);
            break;
        }
    }
    AActor* Camera = nullptr;
    // The camera is the first bound actor that still exists. Without a section, binding or actor
    // it stays null, and the view goes back.
    if (const FResolvedBinding* Binding = Cut ? FindResolved(Cut->CameraBindingID.BindingName) : nullptr)
    {
        for (const TWeakObjectPtr<AActor>& Actor : Binding->Actors)
        {
            if ((Camera = Actor.Get()) != nullptr)
            {
                break;
            }
        }
    }
    if (!Camera)
    {
        ReleaseCamera();
        return;
    }
    // The view was already given to this camera, so no new blend is asked for.
    if (bCutActive && CutCamera.Get() == Camera)
    {
        return;
    }
    // Later cuts stay with the controller that took the first one, since that is the one whose old
    // view is kept.
    APlayerController* Controller = bCutActive ? CutController.Get() : GetFirstPlayerController();
    if (!Controller)
    {
        return;
    }
    // Only the first cut records the old view; at the second, the view target would be the first
    // cut's camera.
    if (!bCutActive)
    {
        // A view still blending towards a target is that target's.
        const APlayerCameraManager* CameraManager = Controller->PlayerCameraManager;
        AActor* Pending = CameraManager ? CameraManager->GetPendingViewTarget() : nullptr;
        ViewTargetBeforeCuts = Pending ? Pending : Controller->GetViewTarget();
        CutController = Controller;
        bCutActive = true;
    }
    // Ease lengths are in frames: 15 frames at 30 a second blend for 0.5 s. Without bCanBlend the
    // cut is hard. The ease-out is kept for ReleaseCamera, which runs when the section is no
    // longer at hand.
    const FFrameRate Rate = MovieScene->GetDisplayRate();
    const float EaseIn =
        Track->bCanBlend ? static_cast<float>(Rate.AsSeconds(Cut->Easing.AutoEaseInDuration)) : 0.0f;
    LastCutEaseOutSeconds =
        Track->bCanBlend ? static_cast<float>(Rate.AsSeconds(Cut->Easing.AutoEaseOutDuration)) : 0.0f;
    CutCamera = Camera;
    Controller->SetViewTargetWithBlend(Camera, EaseIn);
}

void ULevelSequencePlayer::ReleaseCamera()
{
    if (!bCutActive)
    {
        return;
    }
    bCutActive = false;
    CutCamera.Reset();
    APlayerController* Controller = CutController.Get();
    CutController.Reset();
    if (!Controller)
    {
        return;
    }
    AActor* Back = ViewTargetBeforeCuts.Get();
    ViewTargetBeforeCuts.Reset();
    // The old target may have been destroyed meanwhile; the pawn, or the controller itself, takes
    // its place.
    if (!Back)
    {
        Back = Controller->GetPawn() ? static_cast<AActor*>(Controller->GetPawn()) : Controller;
    }
    Controller->SetViewTargetWithBlend(Back, LastCutEaseOutSeconds);
}

// The key is the pair of section and actor; a null Actor looks for a sound without a binding. The
// pointer is good until ActiveSections changes.
ULevelSequencePlayer::FActiveSection* ULevelSequencePlayer::FindActive(const UMovieSceneSection* Section,
                                                                       const AActor* Actor)
{
    for (FActiveSection& Active : ActiveSections)
    {
        if (Active.Section.Get() == Section && Active.Actor.Get() == Actor)
        {
            return &Active;
        }
    }
    return nullptr;
}

bool ULevelSequencePlayer::EvaluateAnimation(const UMovieSceneSkeletalAnimationSection& Section,
                                             const FResolvedBinding& Binding, double Frame, bool bJump)
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    UAnimMontage* Montage = Section.Params.Animation;
    // Returning without touching bSeen is what lets the sweep in EvaluateState end a montage whose
    // section is over.
    if (!MovieScene || !Montage || !Section.IsTimeWithinSection(Frame))
    {
        return true;
    }
    const uint32 Serial = PlaySerial;
    const uint32 Bindings = BindingsSerial;
    const double SectionSeconds = (Frame - Section.StartFrame) / MovieScene->GetDisplayRate().AsDecimal();
    // One second into the section, with StartOffset 0.5 and a section rate of 2, the montage
    // stands at 2.5 s.
    const float Position =
        Section.Params.StartOffset + static_cast<float>(SectionSeconds) * Section.Params.PlayRate;
    for (int32 Index = 0; Index < Binding.Actors.Num(); ++Index)
    {
        AActor* Actor = Binding.Actors[Index].Get();
        if (!Actor)
        {
            continue;
        }
        if (FActiveSection* Active = FindActive(&Section, Actor))
        {
            Active->bSeen = true;
            UAnimInstance* AnimInstance = Active->AnimInstance.Get();
            // In normal play the montage runs on its own clock; only a jump has to move it.
            if (bJump && AnimInstance && AnimInstance->Montage_IsActive(Montage))
            {
                AnimInstance->Montage_SetPosition(Montage, Position);
            }
            continue;
        }
        UAnimInstance* AnimInstance = FindAnimInstance(*Actor);
        const bool bPlays = AnimInstance && AnimInstance->Montage_Play(
                                                Montage, Section.Params.PlayRate * FMath::Abs(PlayRate),
                                                EMontagePlayReturnType::MontageLength, Position, true) > 0.0f;
        // Starting may have run code that rebinds, and Binding refers into the array that a rebind
        // rebuilds.
        if (!IsStillCurrent(Serial, Bindings))
        {
            return false;
        }
        // Recorded even when nothing plays, so a mesh that cannot play it is not asked every frame.
        FActiveSection& Started = ActiveSections.AddDefaulted_GetRef();
        Started.Section = &Section;
        Started.Actor = Actor;
        Started.Montage = Montage;
        // Null here makes the pause, rate and ending code pass this entry over.
        Started.AnimInstance = bPlays ? AnimInstance : nullptr;
        Started.bSeen = true;
    }
    return true;
}

bool ULevelSequencePlayer::EvaluateAudio(const UMovieSceneAudioSection& Section,
                                         const FResolvedBinding* Binding, double Frame, bool bJump)
{
    const UMovieScene* MovieScene = MovieSceneOf(Sequence.Get());
    if (!MovieScene || !Section.Sound || !Section.IsTimeWithinSection(Frame))
    {
        return true;
    }
    const uint32 Serial = PlaySerial;
    const uint32 Bindings = BindingsSerial;
    const double SectionSeconds = (Frame - Section.StartFrame) / MovieScene->GetDisplayRate().AsDecimal();
    const float Offset = Section.StartOffset + static_cast<float>(SectionSeconds);
    // Without a binding there is one pass with a null actor, which spawns a 2D sound.
    const int32 Targets = Binding ? Binding->Actors.Num() : 1;
    for (int32 Index = 0; Index < Targets; ++Index)
    {
        AActor* Actor = Binding ? Binding->Actors[Index].Get() : nullptr;
        if (Binding && !Actor)
        {
            continue;
        }
        if (FActiveSection* Active = FindActive(&Section, Actor))
        {
            Active->bSeen = true;
            if (UAudioComponent* Audio = bJump ? Active->Audio.Get() : nullptr)
            {
                // A restart finishes the sound first, whose handlers may act.
                Audio->Play(Offset);
                if (!IsStillCurrent(Serial, Bindings))
                {
                    return false;
                }
            }
            continue;
        }
        UAudioComponent* Audio = nullptr;
        if (!Actor)
        {
            Audio = UGameplayStatics::SpawnSound2D(this, Section.Sound, Section.VolumeMultiplier,
                                                   Section.PitchMultiplier, Offset);
        }
        else if (USceneComponent* Root = Actor->GetRootComponent())
        {
            Audio = UGameplayStatics::SpawnSoundAttached(
                Section.Sound, Root, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
                EAttachLocation::KeepRelativeOffset, false, Section.VolumeMultiplier, Section.PitchMultiplier,
                Offset);
        }
        // A sound's start can stop other sounds, whose handlers run.
        if (!IsStillCurrent(Serial, Bindings))
        {
            // No entry has been made for this sound yet, so the sweep and the teardown would not
            // stop it.
            if (Audio)
            {
                Audio->Stop();
            }
            return false;
        }
        FActiveSection& Started = ActiveSections.AddDefaulted_GetRef();
        Started.Section = &Section;
        Started.Actor = Actor;
        // May be null, if the actor has no root or the sound could not be spawned; the entry still
        // keeps it from being tried again every frame.
        Started.Audio = Audio;
        Started.bSeen = true;
    }
    return true;
}

bool ULevelSequencePlayer::EvaluateVisibility(const UMovieSceneVisibilitySection& Section,
                                              const FResolvedBinding& Binding, double Frame)
{
    // Visibility has no active entry to end, so outside its section an actor keeps the last value
    // until something else sets it or TearDown restores it.
    if (!Section.IsTimeWithinSection(Frame))
    {
        return true;
    }
    const uint32 Serial = PlaySerial;
    const uint32 Bindings = BindingsSerial;
    const bool bHidden = !Section.Evaluate(Frame);
    for (int32 Index = 0; Index < Binding.Actors.Num(); ++Index)
    {
        AActor* Actor = Binding.Actors[Index].Get();
        if (!Actor)
        {
            continue;
        }
        bool bSaved = false;
        for (const FSavedVisibility& Saved : SavedVisibility)
        {
            bSaved = bSaved || Saved.Actor.Get() == Actor;
        }
        // The state is saved once, before the first change. Saving again later would record a
        // value set by the sequence itself.
        if (!bSaved)
        {
            SavedVisibility.Add({Actor, Actor->IsHidden()});
        }
        if (Actor->IsHidden() != bHidden)
        {
            Actor->SetActorHiddenInGame(bHidden);
            if (!IsStillCurrent(Serial, Bindings))
            {
                return false;
            }
        }
    }
    return true;
}

void ULevelSequencePlayer::EndActiveSection(FActiveSection& Active)
{
    UAnimInstance* AnimInstance = Active.AnimInstance.Get();
    UAnimMontage* Montage = Active.Montage.Get();
    if (AnimInstance && Montage && AnimInstance->Montage_IsPlaying(Montage))
    {
        AnimInstance->Montage_Stop(Montage->GetDefaultBlendOutTime(), Montage);
    }
    if (UAudioComponent* Audio = Active.Audio.Get())
    {
        Audio->Stop();
    }
}

void ULevelSequencePlayer::EndAllActiveSections()
{
    // Each entry leaves the list before it is ended, and IsEmpty is asked afresh each round, so
    // the loop copes with game code that changes the list.
    while (!ActiveSections.IsEmpty())
    {
        FActiveSection Ended = ActiveSections.Pop(false);
        EndActiveSection(Ended);
    }
}

void ULevelSequencePlayer::SetActiveSectionsPaused(bool bPaused)
{
    for (const FActiveSection& Active : ActiveSections)
    {
        UAnimInstance* AnimInstance = Active.AnimInstance.Get();
        UAnimMontage* Montage = Active.Montage.Get();
        // Active rather than playing, since a paused montage must pass this test to be resumed.
        if (AnimInstance && Montage && AnimInstance->Montage_IsActive(Montage))
        {
            if (bPaused)
            {
                AnimInstance->Montage_Pause(Montage);
            }
            else
            {
                AnimInstance->Montage_Resume(Montage);
            }
        }
        if (UAudioComponent* Audio = Active.Audio.Get())
        {
            Audio->SetPaused(bPaused);
        }
    }
}

void ULevelSequencePlayer::TearDown()
{
    EndAllActiveSections();
    ReleaseCamera();
    // Without bRestoreState the actors keep the last visibility the sequence gave them, and the
    // saved states are dropped.
    if (PlaybackSettings.bRestoreState)
    {
        for (const FSavedVisibility& Saved : SavedVisibility)
        {
            if (AActor* Actor = Saved.Actor.Get(); Actor && Actor->IsHidden() != Saved.bWasHidden)
            {
                Actor->SetActorHiddenInGame(Saved.bWasHidden);
            }
        }
    }
    SavedVisibility.Reset();
    // The pawn comes last and does not depend on bRestoreState. If a visibility track also holds
    // it, the state saved there was taken after BeginPlaying had hidden it, so this step brings
    // back the one from before the playing.
    if (AActor* Pawn = HiddenPawn.Get())
    {
        Pawn->SetActorHiddenInGame(bPawnWasHidden);
    }
    HiddenPawn.Reset();
    ResolvedBindings.Reset();
}
