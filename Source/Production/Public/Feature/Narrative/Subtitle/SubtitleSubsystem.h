// USubtitleSubsystem: the game instance's one place for subtitles. It owns the subtitle queue
// (every line shown, each leaving when its time runs out, when the sound it captions finishes,
// when its owner removes it by handle or when a newer line clears it by weight and priority) and
// the registry of NPC talk blockers: while an actor of a world is registered (a subtitle trigger
// box playing its lines, say), the NPCs of that world cannot be talked to. It draws nothing: it
// broadcasts the queue and the current line, and the subtitle widgets present them.
//
// Rules a caller must know:
// - Reach it with GetSubtitleSubsystem(WorldContextObject); null without a world or game instance.
// - Every change of the queue ends in one update: OnSubtitleDataChanged with the whole queue (lines
//   of disabled priorities too), then OnSubtitleTextChanged with the current line (the first one of
//   an enabled priority) or two empty texts. A line removed by time, handle, clear or sound tells
//   OnSubtitleEnded at once, before that update; ClearAllSubtitles tells it nothing.
// - A line bound to a sound lasts its display time (counted on real time from the core ticker, not
//   while the world is paused), even when the sound stops early; a line of no display time waits
//   for its sound to finish.
// - Blockers are held weakly: a destroyed blocker stops blocking without being unregistered.
// - Game thread only.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UAudioComponent;
class USceneComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class UWorld;

// Which shown lines ClearSubtitleByWeightPriority removes, against a given priority and weight.
// Stored in content; never renumber.
enum class ESubtitleWeightResolve : uint8
{
    None = 0,
    // The same priority, a lower weight.
    ClearUnderWeightPriority = 1,
    // The same priority, a lower or equal weight.
    ClearUnderWeightAndSameWeightPriority = 2,
    // A lower priority, any weight.
    ClearUnderPriority = 3,
    ClearAll = 4,
};
DECLARE_ENUM(ESubtitleWeightResolve)

// What GetCurrentSubtitleExecute found; a graph takes one of two execution pins by it.
enum class EGetCurrentSubtitleDataResult : uint8
{
    OnSuccess = 0,
    OnFailure = 1,
};
DECLARE_ENUM(EGetCurrentSubtitleDataResult)

DECLARE_MULTICAST_DELEGATE_OneParam(FOnSubtitleEnded, const SubtitleHandle& /*Handle*/);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSubtitleDataChanged, const TArray<SubtitleData>&, Subtitles);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnSubtitleTextChanged, const FText&, Name, const FText&, Text);

class PRODUCTION_API USubtitleSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(USubtitleSubsystem, UGameInstanceSubsystem)
public:
    static USubtitleSubsystem* GetSubtitleSubsystem(const UObject* WorldContextObject);

    // ---- The queue ----
    // Queues a text-only line for Duration seconds; empty text queues nothing (invalid handle).
    SubtitleHandle ShowSubtitle(const FText& Name, const FText& Text, ESubtitlePriority Priority,
                                int32 Weight, float Duration);
    // Plays the sound at a place (auto-destroyed when it ends) and queues its line for the sound's
    // display time (GetSoundSubtitleDuration). Empty text, no sound or no audio component spawned:
    // nothing, an invalid handle.
    SubtitleHandle SpawnSoundSubtitleAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                                const FText& Name, const FText& Text,
                                                ESubtitlePriority Priority, int32 Weight, FVector Location,
                                                FRotator Rotation, float VolumeMultiplier,
                                                float PitchMultiplier, float StartTime,
                                                USoundAttenuation* AttenuationSettings,
                                                USoundConcurrency* ConcurrencySettings);
    // The same with the sound attached to a component (at a socket, by the attach rule).
    SubtitleHandle SpawnSoundSubtitleAttached(
        USoundBase* Sound, const FText& Name, const FText& Text, ESubtitlePriority Priority, int32 Weight,
        USceneComponent* AttachToComponent, FName AttachPointName, FVector Location, FRotator Rotation,
        uint8 LocationType, bool bStopWhenAttachedToDestroyed, float VolumeMultiplier, float PitchMultiplier,
        float StartTime, USoundAttenuation* AttenuationSettings, USoundConcurrency* ConcurrencySettings);
    // Queues a line bound to a sound the caller has spawned from StartTime at PitchMultiplier, for
    // that sound's display time (GetSoundSubtitleDuration). Empty text or a null component queues
    // nothing: the handle is then invalid.
    SubtitleHandle ShowSubtitleBySpawnedSound(const FText& Name, const FText& Text,
                                              ESubtitlePriority Priority, int32 Weight,
                                              UAudioComponent* AudioComponent, float StartTime,
                                              float PitchMultiplier);
    // (duration - StartTime) / PitchMultiplier; 0 (the line waits for its sound) without a sound,
    // with a pitch not above 0 or a result not above 0.
    static float GetSoundSubtitleDuration(const USoundBase* Sound, float StartTime, float PitchMultiplier);
    // Removes the lines the rule selects (last to first), each interrupted, its sound stopped and
    // told to OnSubtitleEnded, then updates once. None removes nothing and updates nothing.
    void ClearSubtitleByWeightPriority(ESubtitlePriority Priority, ESubtitleWeightResolve SubtitleWeight,
                                       int32 Weight);
    // Stops every line's sound and empties the queue and the talk-blocker registry, telling
    // OnSubtitleEnded nothing (a level change or a room reset wants a clean slate), then updates.
    void ClearAllSubtitles();
    // Queues a line that captions a playing sound, for the duration of the component's sound (0
    // without one). Empty text or a null component queues nothing: the handle is then invalid.
    SubtitleHandle ShowSubtitleByAudioComponent(const FText& Name, const FText& Text,
                                                ESubtitlePriority Priority, int32 Weight,
                                                UAudioComponent* AudioComponent);
    // Removes every line of the handle (each tells OnSubtitleEnded), then updates when
    // bUpdateContext is set; a handle that matches no line does nothing.
    void RemoveSubtitleByHandle(const SubtitleHandle& Handle, bool bUpdateContext);
    // The sound of a bound line finished: a line with time left only lets go of the sound and runs
    // out its time; otherwise the last line bound to it goes.
    void OnAudioFinished(UAudioComponent* AudioComponent);
    // Counts every line down by the real frame time (nothing while the world is paused); a line
    // waiting for its sound is left alone. Updates once when a line went.
    bool Tick(float DeltaSeconds);
    // The queue in queue order (sorted: higher weight first, equal weights by higher priority).
    const TArray<SubtitleData>& GetSubtitles() const { return Queue; }
    // The current line with OnSuccess; a default line with OnFailure when no queued line has an
    // enabled priority.
    SubtitleData GetCurrentSubtitleExecute(EGetCurrentSubtitleDataResult& Result) const;

    // ---- Settings (the subtitle widgets push theirs when they are made) ----
    // Priorities None to Cutscene; another value reads as disabled and is not changed. A change
    // broadcasts nothing and shows at the next update.
    bool IsSubtitlePriorityEnabled(ESubtitlePriority InPriority) const;
    void SetEnableSubtitlePriority(ESubtitlePriority InPriority, bool bEnable);
    // A new line goes to the front of the queue instead of its end (off by default).
    void SetShouldAddSubtitleFromFront(bool bValue) { bAddSubtitleFromFront = bValue; }
    // The queue is sorted by weight, then priority, after every insertion (on by default).
    void SetShouldSortSubtitles(bool bValue) { bSortSubtitles = bValue; }

    // Told once per line removed (time, handle, clear or sound), at the moment it goes.
    FOnSubtitleEnded OnSubtitleEnded;
    // The update, in this order: the whole queue, then the current line's name and text.
    FOnSubtitleDataChanged OnSubtitleDataChanged;
    FOnSubtitleTextChanged OnSubtitleTextChanged;

    // Adds the actor to the list of its world; an actor already listed is not added twice.
    void RegisterNPCTalkBlocker(AActor* Actor);
    // Removes the actor from every world's list; a list left without live actors goes.
    void UnregisterNPCTalkBlocker(AActor* Actor);
    // The context's world has at least one live registered blocker.
    bool HasNPCTalkBlocker(const UObject* WorldContextObject) const;

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

private:
    SubtitleHandle Insert(SubtitleData&& Line);
    SubtitleHandle QueueSoundLine(const FText& Name, const FText& Text, ESubtitlePriority Priority,
                                  int32 Weight, float Duration, UAudioComponent* AudioComponent);
    void RemoveAt(int32 Index);
    const SubtitleData* FindCurrentSubtitle() const;
    void BroadcastUpdate();

    TArray<SubtitleData> Queue;
    bool bAddSubtitleFromFront = false;
    bool bSortSubtitles = true;
    // One bit per priority value; None is off.
    uint8 EnabledPriorities = 0b11110;
    FDelegateHandle TickerHandle;
    TMap<TWeakObjectPtr<UWorld>, TArray<TWeakObjectPtr<AActor>>> NPCTalkBlockers;
};
