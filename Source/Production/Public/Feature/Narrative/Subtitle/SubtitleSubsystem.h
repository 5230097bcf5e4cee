// USubtitleSubsystem: the game instance's one place for subtitles. It owns the subtitle queue
// (every line shown, in display order, each leaving when its time runs out, when the sound it
// captions finishes or when its owner removes it by handle) and the registry of NPC talk blockers:
// while an actor of a world is registered (a subtitle trigger box playing its lines, say), the
// NPCs of that world cannot be talked to.
//
// Rules a caller must know:
// - Reach it with GetSubtitleSubsystem(WorldContextObject); null without a world or game instance.
// - A line bound to a sound lasts the sound asset's duration (counted on real time from the core
//   ticker, not while the world is paused), even when the sound stops early; a sound of no
//   duration keeps its line until it finishes.
// - Blockers are held weakly: a destroyed blocker stops blocking without being unregistered.
// - Game thread only.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UAudioComponent;
class UWorld;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnSubtitleEnded, const SubtitleHandle& /*Handle*/);

class PRODUCTION_API USubtitleSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(USubtitleSubsystem, UGameInstanceSubsystem)
public:
    static USubtitleSubsystem* GetSubtitleSubsystem(const UObject* WorldContextObject);

    // ---- The queue ----
    // Queues a line that captions a playing sound, for the duration of the component's sound (0
    // without one). Empty text or a null component queues nothing: the handle is then invalid.
    SubtitleHandle ShowSubtitleByAudioComponent(const FText& Name, const FText& Text,
                                                ESubtitlePriority Priority, int32 Weight,
                                                UAudioComponent* AudioComponent);
    // Removes every line of the handle (each tells OnSubtitleEnded); an unknown handle does nothing.
    void RemoveSubtitleByHandle(const SubtitleHandle& Handle, bool bUpdateContext);
    // The sound of a bound line finished: a line with time left only lets go of the sound and runs
    // out its time; otherwise the last line bound to it goes.
    void OnAudioFinished(UAudioComponent* AudioComponent);
    // Counts every line down by the real frame time; a line waiting for its sound is left alone.
    bool Tick(float DeltaSeconds);
    // The queue in display order: higher weight first, equal weights by higher priority.
    const TArray<SubtitleData>& GetSubtitles() const { return Queue; }
    // Told once per line removed (time, handle or sound), at the moment it goes.
    FOnSubtitleEnded OnSubtitleEnded;

    // Adds the actor to the list of its world; an actor already listed is not added twice.
    void RegisterNPCTalkBlocker(AActor* Actor);
    // Removes the actor from every world's list; a list left without live actors goes.
    void UnregisterNPCTalkBlocker(AActor* Actor);
    // The context's world has at least one live registered blocker.
    bool HasNPCTalkBlocker(const UObject* WorldContextObject) const;

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

private:
    void Insert(SubtitleData&& Line);
    void RemoveAt(int32 Index);

    TArray<SubtitleData> Queue;
    FDelegateHandle TickerHandle;
    TMap<TWeakObjectPtr<UWorld>, TArray<TWeakObjectPtr<AActor>>> NPCTalkBlockers;
};
