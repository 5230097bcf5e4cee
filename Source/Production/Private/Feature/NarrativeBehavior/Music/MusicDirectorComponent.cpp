/*
 * Plays one background track at a time from a music cue set and turns cues into MetaSound triggers
 * on it. Cues arrive by tag through SendCue or by game moment through SendCuesWhen; both end in
 * EnterState, for a lasting state, or PlayStinger, for a one-off hit, which share FireCueTriggers
 * and the times it records. Tracks begin in StartCueSet, which carries the current state and
 * intensity into the new music. Listeners of OnCueDelivered may call back in and swap the set, so
 * code that runs after a broadcast checks again. Nothing starts before BeginPlay, and EndPlay
 * resets the playback state.
 */
#include "Feature/NarrativeBehavior/Music/MusicDirectorComponent.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Feature/NarrativeBehavior/Music/MusicDirectorSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogMusicDirector, Log, All);

IMPLEMENT_CLASS(UMusicDirectorComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, OnCueDelivered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CurrentCueSet, CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, CueSet, Edit);
    REFLECT_PROPERTY(Class, bStartOnBeginPlay, Edit);
    REFLECT_FUNCTION(Class, PlayCueSet, {"NewSet"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SendCue, {"Name"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIntensity, {"Value01"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StartMusic, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopMusic, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsMusicPlaying, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentCueSet, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ReturnToLevelSong, {}, FUNC_BlueprintCallable);
    // The two handlers are reflected because dynamic delegates find their target by function name;
    // without these entries the bindings in BeginPlay and WatchPawn would not work.
    REFLECT_FUNCTION(Class, HandlePlayerCharacterDead, {"Character", "bHit"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandlePossessedPawnChanged, {"OldPawn", "NewPawn"}, FUNC_None);
}

namespace
{
// Fades shorter than the smallest float step above zero are no fade.
constexpr float MinimumFadeSeconds = 1.0f / 8388608.0f;

// Zone events are the ones allowed to start silent music in SendCuesWhen; level start and player
// death are not.
bool IsZoneEvent(EMusicCueWhen When)
{
    return When == EMusicCueWhen::ZoneFirstStart || When == EMusicCueWhen::ZoneRestart ||
           When == EMusicCueWhen::ZoneEnd || When == EMusicCueWhen::ZoneReset;
}
} // namespace

UMusicDirectorComponent::UMusicDirectorComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UGameAudioSubsystem* UMusicDirectorComponent::GetAudio() const
{
    const UWorld* World = GetWorld();
    return World && World->GetGameInstance() ? UGameAudioSubsystem::GetGameAudioSubsystem(this) : nullptr;
}

// World time stands still while the game is paused, so the repeat guard pauses with it.
double UMusicDirectorComponent::GetNow() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetTimeSeconds() : 0.0;
}

bool UMusicDirectorComponent::IsMusicPlaying() const
{
    return MusicComponent.IsValid() && MusicComponent->IsPlaying();
}

// Swaps the playing track for the one in Set and returns whether it started. The checks that can
// refuse come before the old track is stopped, so a set whose music does not load leaves the
// current music running.
bool UMusicDirectorComponent::StartCueSet(UMusicCueSet* Set)
{
    USoundBase* Sound = Set ? Set->GetMusic().LoadSynchronous() : nullptr;
    if (!Sound)
    {
        UE_LOG(LogMusicDirector, Warning, TEXT("Music cue set %s has no music that loads (%s)"),
               Set ? *Set->GetName() : TEXT("None"), Set ? *Set->GetMusic().ToString() : TEXT(""));
        return false;
    }
    UGameAudioSubsystem* Audio = GetAudio();
    if (!Audio || !HasBegunPlay())
    {
        return false;
    }
    if (IsMusicPlaying())
    {
        // Must run before CurrentCueSet changes, because the fade-out length is read from the
        // outgoing set.
        StopCurrentMusic();
    }
    UAudioComponent* Track = Audio->PlayBackgroundMusic(this, Sound, nullptr, 0.0f);
    if (!Track)
    {
        MusicComponent = nullptr;
        return false;
    }
    if (Set->GetFadeInSeconds() > MinimumFadeSeconds)
    {
        Track->FadeIn(Set->GetFadeInSeconds(), 1.0f, 0.0f);
    }
    MusicComponent = Track;
    // Repeat times belong to the previous music; clearing them lets a cue sent just before the
    // swap play again in the new track.
    LastCueTimes.Reset();
    CurrentCueSet = Set;
    // A state the new set has no row for is dropped, since there would be no triggers to deliver
    // for it.
    if (!Set->FindStateRow(CurrentState))
    {
        CurrentState = FGameplayTag();
    }
    // The new track has not received the intensity yet, so the stored value is sent again. The
    // flag tells "never set" apart from a real 0.
    if (bHasMusicIntensity && !Set->GetIntensityInput().IsNone())
    {
        Audio->SetFloatParameter(Set->GetIntensityInput(), Intensity);
    }
    // Remembered so that a state change made by the level start cues, which EnterState already
    // delivers, is not delivered a second time below.
    const FGameplayTag StateBefore = CurrentState;
    if (!bLevelStartSent)
    {
        // Set before sending, because a listener that swaps the set re-enters StartCueSet and
        // would otherwise send the level start again.
        bLevelStartSent = true;
        SendCuesWhen(EMusicCueWhen::LevelStart);
    }
    // The state carried over from the previous music is delivered again into the new one.
    if (CurrentState == StateBefore && CurrentState.IsValid() && IsMusicPlaying() && CurrentCueSet)
    {
        if (const MusicStateRow* Row = CurrentCueSet->FindStateRow(CurrentState))
        {
            FireCueTriggers(*Row, GetNow());
            OnCueDelivered.Broadcast(CurrentState);
        }
    }
    return true;
}

// Stops the current track with its set's fade-out and keeps hold of it while it fades. An older
// track that is still fading is cut at once, so no more than one outgoing track is tracked: going
// from A to B to C quickly silences A when B starts to fade.
void UMusicDirectorComponent::StopCurrentMusic()
{
    if (FadingComponent.IsValid())
    {
        FadingComponent->Stop();
    }
    FadingComponent = nullptr;
    const float FadeOut = CurrentCueSet ? CurrentCueSet->GetFadeOutSeconds() : 0.0f;
    // Read before the stop call, which may change what IsPlaying reports.
    const bool bWasPlaying = IsMusicPlaying();
    if (UGameAudioSubsystem* Audio = GetAudio())
    {
        Audio->StopBackgroundMusic(FadeOut);
    }
    if (FadeOut > MinimumFadeSeconds && bWasPlaying)
    {
        FadingComponent = MusicComponent;
    }
    MusicComponent = nullptr;
}

// Switches to NewSet, unless it is already playing, in which case the track goes on without a
// restart.
void UMusicDirectorComponent::PlayCueSet(UMusicCueSet* NewSet)
{
    if (!NewSet || !HasBegunPlay())
    {
        return;
    }
    if (bStoppedByUser)
    {
        // After StopMusic the choice is only noted; no sound starts until StartMusic clears the
        // flag.
        CurrentCueSet = NewSet;
        return;
    }
    if (IsMusicPlaying() && NewSet == CurrentCueSet)
    {
        return;
    }
    StartCueSet(NewSet);
}

bool UMusicDirectorComponent::StartMusic()
{
    if (IsMusicPlaying())
    {
        return true;
    }
    bStoppedByUser = false;
    UMusicCueSet* Set = GetCueSource();
    return Set && StartCueSet(Set);
}

// Marks the silence as wanted, so that zone events, PlayCueSet and ReturnToLevelSong do not bring
// music back. The mark is set only if something was playing, and StartMusic lifts it.
void UMusicDirectorComponent::StopMusic()
{
    if (IsMusicPlaying())
    {
        bStoppedByUser = true;
        StopCurrentMusic();
    }
}

void UMusicDirectorComponent::ReturnToLevelSong()
{
    if (!CueSet || bStoppedByUser || (CueSet == CurrentCueSet && IsMusicPlaying()))
    {
        return;
    }
    PlayCueSet(CueSet);
}

// Clamps to 0..1, so 1.7 is stored as 1.0. The value is kept even when no music plays or the set
// names no intensity input; StartCueSet applies it to the next track that has one.
void UMusicDirectorComponent::SetIntensity(float Value01)
{
    Intensity = FMath::Clamp(Value01, 0.0f, 1.0f);
    bHasMusicIntensity = true;
    UGameAudioSubsystem* Audio = GetAudio();
    if (CurrentCueSet && !CurrentCueSet->GetIntensityInput().IsNone() && Audio && IsMusicPlaying())
    {
        Audio->SetFloatParameter(CurrentCueSet->GetIntensityInput(), Intensity);
    }
}

// Says whether enough time has passed since the cue last fired. With IgnoreRepeatWithin at 2 and a
// last firing at 10.0, a cue at 11.5 is refused and one at 12.0 passes. Zero or less turns the
// guard off, and a cue that has not fired yet passes.
bool UMusicDirectorComponent::PassesRepeatGuard(const MusicCueRowBase& Row, double Now) const
{
    if (Row.IgnoreRepeatWithin <= 0.0f)
    {
        return true;
    }
    const double* Last = LastCueTimes.Find(Row.Name);
    return !Last || Now - *Last >= Row.IgnoreRepeatWithin;
}

// Changes the lasting state. Entering the state already held does nothing, and a refusal by the
// repeat guard leaves the old state in place.
void UMusicDirectorComponent::EnterState(const MusicStateRow& Row)
{
    const double Now = GetNow();
    if (Row.Name == CurrentState || !PassesRepeatGuard(Row, Now))
    {
        return;
    }
    // The state is taken even without music: it is delivered when music starts.
    CurrentState = Row.Name;
    if (IsMusicPlaying())
    {
        FireCueTriggers(Row, Now);
        OnCueDelivered.Broadcast(Row.Name);
    }
}

// Fires a one-off cue and then, if the row names one, moves on to a follow-up state. Unlike a
// state, a stinger sent without music is lost and not kept for later.
void UMusicDirectorComponent::PlayStinger(const MusicStingerRow& Row)
{
    UMusicCueSet* SetBefore = GetCueSource();
    const double Now = GetNow();
    if (!IsMusicPlaying() || !PassesRepeatGuard(Row, Now))
    {
        return;
    }
    // Copied before the broadcast, so the row need not be read again after listeners have run.
    const FGameplayTag ThenState = Row.ThenState;
    FireCueTriggers(Row, Now);
    OnCueDelivered.Broadcast(Row.Name);
    // A listener may have swapped the set: the state then belongs to music no longer playing.
    if (!ThenState.IsValid() || !SetBefore || GetCueSource() != SetBefore)
    {
        return;
    }
    if (const MusicStateRow* Then = SetBefore->FindStateRow(ThenState))
    {
        EnterState(*Then);
    }
}

void UMusicDirectorComponent::FireCueTriggers(const MusicCueRowBase& Row, double Now)
{
    UGameAudioSubsystem* Audio = GetAudio();
    if (!Audio)
    {
        return;
    }
    for (const FName& Trigger : Row.MetaSoundTriggers)
    {
        Audio->SetTriggerParameter(Trigger);
    }
    // States and stingers share this map, keyed by cue name; adding replaces the earlier time.
    // Without the audio subsystem the method returns above, so a cue that reached no track does
    // not count as a repeat.
    LastCueTimes.Add(Row.Name, Now);
}

// Looks the tag up among the states first, so a state hides a stinger of the same name. Tags found
// in neither list are ignored.
void UMusicDirectorComponent::SendCue(FGameplayTag Name)
{
    const UMusicCueSet* Set = GetCueSource();
    if (!Set || !Name.IsValid())
    {
        return;
    }
    if (const MusicStateRow* State = Set->FindStateRow(Name))
    {
        EnterState(*State);
    }
    else if (const MusicStingerRow* Stinger = Set->FindStingerRow(Name))
    {
        PlayStinger(*Stinger);
    }
}

// Delivers the rows of the current set tied to one game moment, states before stingers. If two
// state rows share the moment, both are entered in order and the later one remains the current
// state.
void UMusicDirectorComponent::SendCuesWhen(EMusicCueWhen When)
{
    if (IsZoneEvent(When) && HasBegunPlay() && !IsMusicPlaying() && !bStoppedByUser)
    {
        StartMusic();
    }
    // Fetched after the possible start above, since starting music can change which set is
    // current.
    const UMusicCueSet* Set = GetCueSource();
    if (!Set)
    {
        return;
    }
    for (const MusicStateRow& Row : Set->States)
    {
        if (Row.When == When)
        {
            EnterState(Row);
            // A listener swapped the set during delivery: the remaining rows belong to the old one
            // and must not reach the new music.
            if (GetCueSource() != Set)
            {
                return;
            }
        }
    }
    for (const MusicStingerRow& Row : Set->Stingers)
    {
        if (Row.When == When)
        {
            PlayStinger(Row);
            if (GetCueSource() != Set)
            {
                return;
            }
        }
    }
}

void UMusicDirectorComponent::BeginPlay()
{
    // Goes first because it sets what HasBegunPlay reports, and StartCueSet refuses to play until
    // then.
    Super::BeginPlay();
    if (UMusicDirectorSubsystem* Directors = UMusicDirectorSubsystem::Get(this))
    {
        // Registered before the music starts, so listeners of the first cue can already find this
        // director through the subsystem.
        Directors->RegisterDirector(this);
    }
    UWorld* World = GetWorld();
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    WatchedController = Controller;
    if (Controller)
    {
        Controller->OnPossessedPawnChanged.AddUniqueDynamic(
            this, &UMusicDirectorComponent::HandlePossessedPawnChanged);
        // The delegate tells only of later changes, so the pawn possessed right now is watched by
        // hand.
        WatchPawn(Controller->GetPawn());
    }
    if (bStartOnBeginPlay)
    {
        StartMusic();
    }
}

void UMusicDirectorComponent::HandlePossessedPawnChanged(APawn* OldPawn, APawn* NewPawn)
{
    (void)OldPawn;
    WatchPawn(NewPawn);
}

// Follows one pawn at a time: the old binding goes first, so the death of a character the player
// has left sends no cue. A pawn that is not an ACharacterBase leaves nobody watched.
void UMusicDirectorComponent::WatchPawn(APawn* Pawn)
{
    UnwatchPawn();
    if (ACharacterBase* Character = Cast<ACharacterBase>(Pawn))
    {
        Character->OnCharacterDead.AddUniqueDynamic(this,
                                                    &UMusicDirectorComponent::HandlePlayerCharacterDead);
        WatchedPawn = Character;
    }
}

void UMusicDirectorComponent::UnwatchPawn()
{
    if (ACharacterBase* Character = WatchedPawn.Get())
    {
        Character->OnCharacterDead.RemoveDynamic(this, &UMusicDirectorComponent::HandlePlayerCharacterDead);
    }
    WatchedPawn = nullptr;
}

void UMusicDirectorComponent::HandlePlayerCharacterDead(ACharacterBase* Character, bool bHit)
{
    (void)Character;
    (void)bHit;
    SendCuesWhen(EMusicCueWhen::PlayerDead);
}

void UMusicDirectorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (APlayerController* Controller = WatchedController.Get())
    {
        Controller->OnPossessedPawnChanged.RemoveDynamic(
            this, &UMusicDirectorComponent::HandlePossessedPawnChanged);
    }
    WatchedController = nullptr;
    UnwatchPawn();
    if (UMusicDirectorSubsystem* Directors = UMusicDirectorSubsystem::Get(this))
    {
        Directors->UnregisterDirector(this);
    }
    UGameAudioSubsystem* Audio = GetAudio();
    // Checked while MusicComponent is still set, so background music is stopped only if this
    // director's own track is playing.
    if (IsMusicPlaying() && Audio)
    {
        Audio->StopBackgroundMusic(0.0f);
    }
    if (FadingComponent.IsValid())
    {
        FadingComponent->Stop();
    }
    FadingComponent = nullptr;
    LastCueTimes.Reset();
    CurrentState = FGameplayTag();
    bStoppedByUser = false;
    bLevelStartSent = false;
    bHasMusicIntensity = false;
    MusicComponent = nullptr;
    CurrentCueSet = nullptr;
    Super::EndPlay(EndPlayReason);
}
