// UEnemyVoiceDirectorSubsystem: arbitrates the short voice lines enemies speak (greetings, a line
// when an ally dies, the killing line when the player dies). A world subsystem of every game world.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); null without a world.
// - One line plays at a time in the whole world; after each line NextVoiceLineTime holds the next
//   greeting or ally-died line back (the line's length plus VoiceLineCooldown; 10 s for a looping
//   sound). The killing line ignores that hold.
// - Greeting requests wait for a gather window (EnemyVoiceGatherWindow, at least 0.001 s), per
//   combat room, and one speaker of the batch speaks. Every speaker of a batch is recorded for the
//   batch's stage (the room's wave index, -1 without a room) and greets at most once per stage.
// - During a cutscene nothing new is spoken: requests wait without a timer until it ends.
// - Game thread only; the gather windows are world timers.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterAIBase;
class UAudioComponent;
class USoundSubtitleSetAsset;
struct CutsceneContext;

// One greeting request waiting for its gather window.
struct VoiceRequest
{
    TWeakObjectPtr<ACharacterAIBase> Speaker;
    bool bFromPerception = false;
    bool bIsPreCombat = false;
    int32 Stage = -1;
};

// The greeting state of one combat room (or of the enemies of no room).
struct VoiceRequestGroup
{
    // The stage recorded for each speaker handled in this group.
    TMap<TWeakObjectPtr<ACharacterAIBase>, int32> SpokenStages;
    // The stages for which a greeting batch was handled.
    TSet<int32> GreetedStages;
    TArray<VoiceRequest> PendingRequests;
    FTimerHandle GatherTimer;
};

class PRODUCTION_API UEnemyVoiceDirectorSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UEnemyVoiceDirectorSubsystem, UWorldSubsystem)
public:
    static UEnemyVoiceDirectorSubsystem* Get(const UObject* WorldContextObject);

    // Queues a greeting of the speaker (a notify asks with (false, false); perception with true and
    // whether the speaker's room has not started yet).
    void RequestGreetingVoice(ACharacterAIBase* Speaker, bool bFromPerception, bool bIsPreCombat);
    // An enemy died while it still had hit points: an ally of its room (or, outside rooms, a nearby
    // one) may voice it.
    void HandleAllyDied(ACharacterAIBase* DeadEnemy);
    // The player was killed: one of the killers speaks its killing line, enemies first. False when
    // nothing was played.
    bool PlayKillingDialogue(const TArray<AActor*>& KilledActors);
    // The player respawned in combat: every request and record is dropped.
    void ResetVoiceRequests() { ClearAllVoiceRequests(); }
    void ClearAllVoiceRequests();
    // Drops a combat room's group (its records, requests and gather timer): the room ended or was
    // reset.
    void ForgetCombatRoom(const AActor* Room);
    // Drops the speaker's records and pending requests (an enemy drawn from its pool starts afresh).
    void ForgetSpeaker(const ACharacterAIBase* Speaker);

    // A random line of the set spoken by the speaker; the speaker is told when it started.
    bool TryPlayRandomVoiceLine(ACharacterAIBase* Speaker, const FGameplayTag& Tag,
                                USoundSubtitleSetAsset* Set);
    // Plays the line at the speaker with its subtitle; false when it cannot start.
    bool PlayVoiceLine(AActor* Speaker, const SoundSubtitleData& Line, const FGameplayTag& Tag);
    // Stops the line playing, if any, and shortens the hold to VoiceLineCooldown from now.
    bool StopCurrentVoiceLine();

    // Bound to the cutscene manager's events.
    void HandleCutsceneStarted(const CutsceneContext& Context);
    void HandleCutsceneFinished();

    // The candidate nearest to the first player character (squared 3D distance, ties to the lower
    // object index); candidates being destroyed, and dead ones unless allowed, are skipped.
    ACharacterAIBase* SelectSpeakerNearestToPlayer(const TArray<ACharacterAIBase*>& Candidates,
                                                   bool bAllowDead) const;
    // The enemies that could voice the death of DeadEnemy outside combat rooms: every living enemy
    // of the world other than it, of no combat room, not being destroyed, within the ally-died
    // radius of it (3D distance, the boundary included), that has an ally-died line.
    static TArray<ACharacterAIBase*> GatherNearbyEnemiesWithVoiceLine(const ACharacterAIBase* DeadEnemy);
    // The killing line of the enemy among the killers nearest to the player (dead ones allowed),
    // copied into OutLine; null when no enemy has one.
    ACharacterAIBase* SelectEnemyKillingDialogue(const TArray<AActor*>& KilledActors,
                                                 SoundSubtitleData& OutLine) const;
    // The killing line of the other killer of the highest weight (within 1e-8: the lower object
    // index), copied into OutLine; null when none has one.
    AActor* SelectKillingDialogueByWeight(const TArray<AActor*>& KilledActors,
                                          SoundSubtitleData& OutLine) const;
    // A cutscene plays, or the cutscene manager is busy starting one.
    bool IsCutscenePlaying() const;

    // ---- State the director reports ----
    double GetNextVoiceLineTime() const { return NextVoiceLineTime; }
    UAudioComponent* GetCurrentVoiceAudio() const;
    FGameplayTag GetCurrentVoiceTag() const { return CurrentVoiceTag; }
    const SubtitleHandle& GetCurrentSubtitleHandle() const { return CurrentSubtitleHandle; }
    // The group of a room (null when the room never had a request), or the default group.
    const VoiceRequestGroup* FindGroup(const AActor* Room) const;

    void OnWorldBeginPlay(UWorld& InWorld) override;
    void Deinitialize() override;

private:
    void StartGatherTimer(AActor* Room, VoiceRequestGroup& Group);
    void OnGatherWindowElapsed(TWeakObjectPtr<AActor> Room);
    VoiceRequestGroup& GroupOf(AActor* Room);
    void BindCutsceneHandlers();
    void UnbindCutsceneHandlers();

    TMap<TWeakObjectPtr<AActor>, VoiceRequestGroup> RoomGroups;
    VoiceRequestGroup DefaultGroup;
    double NextVoiceLineTime = 0.0;
    TWeakObjectPtr<UAudioComponent> CurrentVoiceAudio;
    FGameplayTag CurrentVoiceTag;
    SubtitleHandle CurrentSubtitleHandle;
};
