/*
 * Keeps one queue of subtitle lines and tells listeners which line is current. The show methods
 * all end in Insert, which places, sorts and broadcasts; the current line is the first whose
 * priority is enabled. A line leaves when Tick has used up its time, when its sound finishes and
 * it has no time of its own, or when it is cleared. Listeners may change the queue from inside a
 * broadcast, so the loops that remove lines fetch indices afresh. Separately, it tracks per world
 * the actors that block NPC talk.
 */
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Containers/Ticker.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESubtitleWeightResolve, "/Script/Production")
{
    Enum.Value(ESubtitleWeightResolve::None, "None");
    Enum.Value(ESubtitleWeightResolve::ClearUnderWeightPriority, "ClearUnderWeightPriority");
    Enum.Value(ESubtitleWeightResolve::ClearUnderWeightAndSameWeightPriority,
               "ClearUnderWeightAndSameWeightPriority");
    Enum.Value(ESubtitleWeightResolve::ClearUnderPriority, "ClearUnderPriority");
    Enum.Value(ESubtitleWeightResolve::ClearAll, "ClearAll");
}

IMPLEMENT_ENUM(EGetCurrentSubtitleDataResult, "/Script/Production")
{
    Enum.Value(EGetCurrentSubtitleDataResult::OnSuccess, "OnSuccess");
    Enum.Value(EGetCurrentSubtitleDataResult::OnFailure, "OnFailure");
}

IMPLEMENT_CLASS(USubtitleSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnSubtitleDataChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSubtitleTextChanged, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetCurrentSubtitleExecute, {"Result"}, Callable);
    REFLECT_FUNCTION(Class, IsSubtitlePriorityEnabled, {"InPriority"}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetEnableSubtitlePriority, {"InPriority", "bEnable"}, Callable);
    REFLECT_FUNCTION(Class, SetShouldAddSubtitleFromFront, {"bValue"}, Callable);
    REFLECT_FUNCTION(Class, SetShouldSortSubtitles, {"bValue"}, Callable);
    REFLECT_FUNCTION(Class, RegisterNPCTalkBlocker, {"Actor"}, Callable);
    REFLECT_FUNCTION(Class, UnregisterNPCTalkBlocker, {"Actor"}, Callable);
    REFLECT_FUNCTION(Class, HasNPCTalkBlocker, {"WorldContextObject"}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnAudioFinished, {"AudioComponent"}, Callable);
    REFLECT_FUNCTION(Class, Tick, {"DeltaSeconds"}, Callable);
    REFLECT_FUNCTION(Class, ClearSubtitleByWeightPriority, {"Priority", "SubtitleWeight", "Weight"},
                     Callable);
    REFLECT_FUNCTION(Class, ClearAllSubtitles, {}, Callable);
}

namespace
{
UWorld* WorldOf(const UObject* WorldContextObject)
{
    return GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                   : nullptr;
}

// The single-precision epsilon: a line whose time falls below it has run out.
constexpr float LineEndEpsilon = 1.1920929e-7f;

// The next index of a walk from the last line to the first. A listener told of a removal may have
// removed lines itself, so the walk goes on from what is left.
int32 PreviousIndex(int32 Index, const TArray<SubtitleData>& Queue)
{
    // With Index 5 and a queue cut to 3 lines by a listener, this gives min(4, 2) = 2. An emptied
    // queue gives -1, which ends the walk.
    return FMath::Min(Index - 1, Queue.Num() - 1);
}

// The bit of a priority in the enabled set; 0 for a value outside None..Cutscene.
uint8 PriorityBit(ESubtitlePriority Priority)
{
    const uint8 Value = static_cast<uint8>(Priority);
    // Value 2 gives 1 << 2 = 4. The range check also keeps an unknown value from setting a bit
    // that belongs to no priority.
    return Value <= static_cast<uint8>(ESubtitlePriority::Cutscene) ? uint8(1u << Value) : 0;
}

// A snapshot: the handle returned by Insert does not see bInterrupted change later, while the one
// built in RemoveAt carries the final state.
SubtitleHandle HandleOf(const SubtitleData& Line)
{
    SubtitleHandle Handle;
    Handle.Identifier = Line.Identifier;
    Handle.bInterrupted = Line.bInterrupted;
    return Handle;
}

void DropStale(TArray<TWeakObjectPtr<AActor>>& Actors)
{
    Actors.RemoveAll([](const TWeakObjectPtr<AActor>& Actor) { return !Actor.IsValid(); });
}
} // namespace

// Null when there is no engine, world or game instance, so callers have to check the result.
USubtitleSubsystem* USubtitleSubsystem::GetSubtitleSubsystem(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<USubtitleSubsystem>() : nullptr;
}

void USubtitleSubsystem::RegisterNPCTalkBlocker(AActor* Actor)
{
    UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    TArray<TWeakObjectPtr<AActor>>& Actors = NPCTalkBlockers.FindOrAdd(World);
    // Dead actors are dropped here, so the list does not keep growing in a long-lived world whose
    // actors vanish without unregistering.
    DropStale(Actors);
    Actors.AddUnique(Actor);
}

void USubtitleSubsystem::UnregisterNPCTalkBlocker(AActor* Actor)
{
    // Emptied worlds are noted first and removed after the loop, since removing from the map while
    // iterating over it is not allowed.
    TArray<TWeakObjectPtr<UWorld>> Emptied;
    for (auto& Entry : NPCTalkBlockers)
    {
        // Every world's list is searched, so the actor need not still be able to name its world.
        Entry.Value.Remove(Actor);
        DropStale(Entry.Value);
        if (Entry.Value.IsEmpty())
        {
            Emptied.Add(Entry.Key);
        }
    }
    for (const TWeakObjectPtr<UWorld>& World : Emptied)
    {
        NPCTalkBlockers.Remove(World);
    }
}

bool USubtitleSubsystem::HasNPCTalkBlocker(const UObject* WorldContextObject) const
{
    UWorld* World = WorldOf(WorldContextObject);
    const TArray<TWeakObjectPtr<AActor>>* Actors = World ? NPCTalkBlockers.Find(World) : nullptr;
    // Being const, this cannot prune the list; it looks past dead actors, so a leftover entry does
    // not count as a blocker.
    return Actors &&
           Actors->ContainsByPredicate([](const TWeakObjectPtr<AActor>& Actor) { return Actor.IsValid(); });
}

SubtitleHandle USubtitleSubsystem::ShowSubtitleByAudioComponent(const FText& Name, const FText& Text,
                                                                ESubtitlePriority Priority, int32 Weight,
                                                                UAudioComponent* AudioComponent)
{
    if (Text.IsEmpty() || !AudioComponent)
    {
        return SubtitleHandle();
    }
    // The line's time is the sound's full duration; ShowSubtitleBySpawnedSound is the variant that
    // takes start time and pitch into account. Zero means the line waits for the sound to finish.
    const float SoundDuration = AudioComponent->Sound ? AudioComponent->Sound->GetDuration() : 0.0f;
    return QueueSoundLine(Name, Text, Priority, Weight, SoundDuration > 0.0f ? SoundDuration : 0.0f,
                          AudioComponent);
}

// No sound is attached, so Tick alone ends this line. A Duration of zero or less is gone by the
// next unpaused tick.
SubtitleHandle USubtitleSubsystem::ShowSubtitle(const FText& Name, const FText& Text,
                                                ESubtitlePriority Priority, int32 Weight, float Duration)
{
    if (Text.IsEmpty())
    {
        return SubtitleHandle();
    }
    SubtitleData Line;
    Line.Name = Name;
    Line.Text = Text;
    Line.Priority = Priority;
    Line.Weight = Weight;
    Line.Duration = Duration;
    return Insert(MoveTemp(Line));
}

SubtitleHandle USubtitleSubsystem::ShowSubtitleBySpawnedSound(const FText& Name, const FText& Text,
                                                              ESubtitlePriority Priority, int32 Weight,
                                                              UAudioComponent* AudioComponent,
                                                              float StartTime, float PitchMultiplier)
{
    if (Text.IsEmpty() || !AudioComponent)
    {
        return SubtitleHandle();
    }
    return QueueSoundLine(Name, Text, Priority, Weight,
                          GetSoundSubtitleDuration(AudioComponent->Sound, StartTime, PitchMultiplier),
                          AudioComponent);
}

// Returns the seconds of sound left to hear: a 10 second sound started at 2 with pitch 2 gives (10
// - 2) / 2 = 4. Unknown lengths, a pitch of zero or less and a start beyond the end give 0, which
// makes the line last until the sound finishes. The pitch check also guards the division.
float USubtitleSubsystem::GetSoundSubtitleDuration(const USoundBase* Sound, float StartTime,
                                                   float PitchMultiplier)
{
    if (!Sound || PitchMultiplier <= 0.0f || Sound->GetDuration() <= 0.0f)
    {
        return 0.0f;
    }
    const float Seconds = (Sound->GetDuration() - StartTime) / PitchMultiplier;
    return Seconds > 0.0f ? Seconds : 0.0f;
}

// AudioComponent must not be null; both callers check it first.
SubtitleHandle USubtitleSubsystem::QueueSoundLine(const FText& Name, const FText& Text,
                                                  ESubtitlePriority Priority, int32 Weight, float Duration,
                                                  UAudioComponent* AudioComponent)
{
    SubtitleData Line;
    Line.Name = Name;
    Line.Text = Text;
    Line.Priority = Priority;
    Line.Weight = Weight;
    Line.Duration = Duration;
    Line.AudioComponent = AudioComponent;
    const SubtitleHandle Handle = Insert(MoveTemp(Line));
    // Removing before adding leaves a single binding per component, even when several lines share
    // one sound.
    AudioComponent->OnAudioFinishedNative.RemoveAll(this);
    AudioComponent->OnAudioFinishedNative.AddUObject(this, &USubtitleSubsystem::OnAudioFinished);
    return Handle;
}

SubtitleHandle USubtitleSubsystem::SpawnSoundSubtitleAtLocation(
    const UObject* WorldContextObject, USoundBase* Sound, const FText& Name, const FText& Text,
    ESubtitlePriority Priority, int32 Weight, FVector Location, FRotator Rotation, float VolumeMultiplier,
    float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings,
    USoundConcurrency* ConcurrencySettings)
{
    // Tested before spawning, so a call without text does not leave a sound playing with no line.
    if (Text.IsEmpty() || !Sound)
    {
        return SubtitleHandle();
    }
    UAudioComponent* Audio = UGameplayStatics::SpawnSoundAtLocation(
        WorldContextObject, Sound, Location, Rotation, VolumeMultiplier, PitchMultiplier, StartTime,
        AttenuationSettings, ConcurrencySettings, true);
    // If no audio component was made, Audio is null and the result is an empty handle.
    return ShowSubtitleBySpawnedSound(Name, Text, Priority, Weight, Audio, StartTime, PitchMultiplier);
}

SubtitleHandle USubtitleSubsystem::SpawnSoundSubtitleAttached(
    USoundBase* Sound, const FText& Name, const FText& Text, ESubtitlePriority Priority, int32 Weight,
    USceneComponent* AttachToComponent, FName AttachPointName, FVector Location, FRotator Rotation,
    uint8 LocationType, bool bStopWhenAttachedToDestroyed, float VolumeMultiplier, float PitchMultiplier,
    float StartTime, USoundAttenuation* AttenuationSettings, USoundConcurrency* ConcurrencySettings)
{
    if (Text.IsEmpty() || !Sound)
    {
        return SubtitleHandle();
    }
    UAudioComponent* Audio = UGameplayStatics::SpawnSoundAttached(
        Sound, AttachToComponent, AttachPointName, Location, Rotation, LocationType,
        bStopWhenAttachedToDestroyed, VolumeMultiplier, PitchMultiplier, StartTime, AttenuationSettings,
        ConcurrencySettings, true);
    return ShowSubtitleBySpawnedSound(Name, Text, Priority, Weight, Audio, StartTime, PitchMultiplier);
}

// Removes the lines the mode selects and stops their sounds. For Weight 5,
// ClearUnderWeightPriority takes weight 4 but leaves 5, while
// ClearUnderWeightAndSameWeightPriority takes both; these two look at the given priority alone.
// ClearUnderPriority ignores Weight, and ClearAll ignores both values.
void USubtitleSubsystem::ClearSubtitleByWeightPriority(ESubtitlePriority Priority,
                                                       ESubtitleWeightResolve SubtitleWeight, int32 Weight)
{
    if (SubtitleWeight == ESubtitleWeightResolve::None)
    {
        return;
    }
    const auto Matches = [&](const SubtitleData& Line)
    {
        switch (SubtitleWeight)
        {
        case ESubtitleWeightResolve::ClearUnderWeightPriority:
            return Line.Priority == Priority && Line.Weight < Weight;
        case ESubtitleWeightResolve::ClearUnderWeightAndSameWeightPriority:
            return Line.Priority == Priority && Line.Weight <= Weight;
        case ESubtitleWeightResolve::ClearUnderPriority:
            return Line.Priority < Priority;
        case ESubtitleWeightResolve::ClearAll:
            return true;
        default:
            return false;
        }
    };
    for (int32 Index = Queue.Num() - 1; Index >= 0; Index = PreviousIndex(Index, Queue))
    {
        if (!Matches(Queue[Index]))
        {
            continue;
        }
        // Set before removal so that the handle sent with OnSubtitleEnded says the line was cut
        // off. It also stops OnAudioFinished from letting the line live on for its remaining time.
        Queue[Index].bInterrupted = true;
        // Copied because Stop below can run listeners that shift the queue, after which Index may
        // mean another line.
        const FGuid Identifier = Queue[Index].Identifier;
        // Unbound first: the stopped sound must not end another line bound to it on the way.
        if (UAudioComponent* Audio = Queue[Index].AudioComponent.Get())
        {
            Audio->OnAudioFinishedNative.RemoveAll(this);
            Audio->Stop();
        }
        // The sound's other listeners may have changed the queue meanwhile.
        const int32 Cleared = Queue.IndexOfByPredicate([&Identifier](const SubtitleData& Line)
                                                       { return Line.Identifier == Identifier; });
        // A listener may already have removed the line, in which case there is nothing left to do
        // for it.
        if (Cleared != INDEX_NONE)
        {
            RemoveAt(Cleared);
        }
    }
    // Sent even when nothing matched, so listeners get a refresh from each call except one with
    // None.
    BroadcastUpdate();
}

void USubtitleSubsystem::ClearAllSubtitles()
{
    // The queue is emptied before any sound is stopped, so listeners reacting to a stop see no old
    // lines. A line they add meanwhile stays queued and is part of the broadcast below.
    TArray<SubtitleData> Lines = MoveTemp(Queue);
    Queue.Reset();
    for (SubtitleData& Line : Lines)
    {
        if (UAudioComponent* Audio = Line.AudioComponent.Get())
        {
            Audio->OnAudioFinishedNative.RemoveAll(this);
            Audio->Stop();
        }
    }
    NPCTalkBlockers.Reset();
    BroadcastUpdate();
}

SubtitleHandle USubtitleSubsystem::Insert(SubtitleData&& Line)
{
    // Taken first, because Line is moved into the queue below.
    const SubtitleHandle Handle = HandleOf(Line);
    // With sorting on, this choice matters only between lines of equal weight and priority: the
    // front puts the newest first, the back puts it last.
    if (bAddSubtitleFromFront)
    {
        Queue.Insert(MoveTemp(Line), 0);
    }
    else
    {
        Queue.Add(MoveTemp(Line));
    }
    if (bSortSubtitles)
    {
        // Two stable sorts: by priority, then by weight, so weight outranks priority and equal
        // lines keep their queue order.
        Queue.StableSort([](const SubtitleData& A, const SubtitleData& B)
                         { return A.Priority > B.Priority; });
        Queue.StableSort([](const SubtitleData& A, const SubtitleData& B) { return A.Weight > B.Weight; });
    }
    BroadcastUpdate();
    return Handle;
}

// The queue order decides, so a disabled priority is passed over but its lines stay queued and
// keep running down. The pointer goes into Queue and must not be held across a change to it.
const SubtitleData* USubtitleSubsystem::FindCurrentSubtitle() const
{
    return Queue.FindByPredicate([this](const SubtitleData& Line)
                                 { return IsSubtitlePriorityEnabled(Line.Priority); });
}

void USubtitleSubsystem::BroadcastUpdate()
{
    // Listeners get copies: one may change the queue while it is told.
    const TArray<SubtitleData> Subtitles = Queue;
    const SubtitleData* Current = FindCurrentSubtitle();
    // Name and Text are taken before the first broadcast, since that one can invalidate Current.
    // With no enabled line both are empty, which tells listeners to show nothing.
    const FText Name = Current ? Current->Name : FText();
    const FText Text = Current ? Current->Text : FText();
    OnSubtitleDataChanged.Broadcast(Subtitles);
    OnSubtitleTextChanged.Broadcast(Name, Text);
}

// Returns a copy, or a default line on failure, so Result has to be read to tell the two apart.
SubtitleData USubtitleSubsystem::GetCurrentSubtitleExecute(EGetCurrentSubtitleDataResult& Result) const
{
    const SubtitleData* Current = FindCurrentSubtitle();
    Result = Current ? EGetCurrentSubtitleDataResult::OnSuccess : EGetCurrentSubtitleDataResult::OnFailure;
    return Current ? *Current : SubtitleData();
}

bool USubtitleSubsystem::IsSubtitlePriorityEnabled(ESubtitlePriority InPriority) const
{
    return (EnabledPriorities & PriorityBit(InPriority)) != 0;
}

void USubtitleSubsystem::SetEnableSubtitlePriority(ESubtitlePriority InPriority, bool bEnable)
{
    // An invalid priority has bit 0, which leaves the set unchanged either way. Only the set is
    // altered here; text listeners learn of the effect at the next broadcast.
    EnabledPriorities = bEnable ? uint8(EnabledPriorities | PriorityBit(InPriority))
                                : uint8(EnabledPriorities & ~PriorityBit(InPriority));
}

// Index must be valid. The handle is built before the removal because the line is gone afterwards,
// and the broadcast comes last so that listeners see the queue without it. Updating the current
// text is left to the caller.
void USubtitleSubsystem::RemoveAt(int32 Index)
{
    const SubtitleHandle Handle = HandleOf(Queue[Index]);
    Queue.RemoveAt(Index);
    OnSubtitleEnded.Broadcast(Handle);
}

// Takes the line out without stopping its sound. OnSubtitleEnded fires either way; with
// bUpdateContext false the caller can remove several lines and have the current text refreshed
// once.
void USubtitleSubsystem::RemoveSubtitleByHandle(const SubtitleHandle& Handle, bool bUpdateContext)
{
    if (!Handle.IsValid())
    {
        return;
    }
    bool bRemoved = false;
    for (int32 Index = Queue.Num() - 1; Index >= 0; Index = PreviousIndex(Index, Queue))
    {
        if (Queue[Index].Identifier == Handle.Identifier)
        {
            RemoveAt(Index);
            bRemoved = true;
        }
    }
    if (bRemoved && bUpdateContext)
    {
        BroadcastUpdate();
    }
}

void USubtitleSubsystem::OnAudioFinished(UAudioComponent* AudioComponent)
{
    if (!AudioComponent)
    {
        return;
    }
    // A line with time left outlives its sound: it loses the component and Tick counts down the
    // rest. For example, a line with 1.5 seconds left when its sound stops stays for those 1.5
    // seconds.
    for (SubtitleData& Line : Queue)
    {
        if (Line.AudioComponent.Get() == AudioComponent && Line.Duration > LineEndEpsilon &&
            !Line.bInterrupted)
        {
            Line.AudioComponent.Reset();
            return;
        }
    }
    // Reached when no line with time left owns the sound. A line that was waiting purely on the
    // sound ends now.
    for (int32 Index = Queue.Num() - 1; Index >= 0; Index = PreviousIndex(Index, Queue))
    {
        if (Queue[Index].AudioComponent.Get() == AudioComponent)
        {
            RemoveAt(Index);
            BroadcastUpdate();
            return;
        }
    }
}

bool USubtitleSubsystem::Tick(float DeltaSeconds)
{
    const UGameInstance* GameInstance = GetGameInstance();
    const UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    // Line times stand still while the game is paused. Returning true keeps the ticker registered;
    // false would remove it for good.
    if (World && World->IsPaused())
    {
        return true;
    }
    bool bRemoved = false;
    for (int32 Index = Queue.Num() - 1; Index >= 0; Index = PreviousIndex(Index, Queue))
    {
        SubtitleData& Line = Queue[Index];
        // No time of its own but a live sound: OnAudioFinished ends this line. If the component
        // has gone away without reporting, the test fails and the line is removed below.
        if (Line.Duration <= 0.0f && Line.AudioComponent.IsValid())
        {
            continue;
        }
        Line.Duration -= DeltaSeconds;
        // A line of 2 seconds ticked by 0.5 reaches 0 on the fourth tick and is removed there.
        // Line refers into Queue and must not be used after RemoveAt.
        if (Line.Duration < LineEndEpsilon)
        {
            RemoveAt(Index);
            bRemoved = true;
        }
    }
    // One update for the whole tick, however many lines ran out.
    if (bRemoved)
    {
        BroadcastUpdate();
    }
    return true;
}

void USubtitleSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // The core ticker is not tied to a world, which is why Tick checks for pause itself.
    TickerHandle =
        FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateUObject(this, &USubtitleSubsystem::Tick));
}

void USubtitleSubsystem::Deinitialize()
{
    // The ticker goes first, so no Tick can run on a subsystem that is being taken down. The queue
    // is then dropped without broadcasts.
    FTSTicker::RemoveTicker(TickerHandle);
    TickerHandle.Reset();
    Queue.Reset();
    NPCTalkBlockers.Reset();
    Super::Deinitialize();
}
