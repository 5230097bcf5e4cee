// UGameplayEventLog: the gameplay event log, one JSON object a line, each with the frame number and
// the world time at which that frame began (every line of one frame carries the same time, whether
// the frame's tick or a console line before it wrote the line): input actions, states entered and
// left (with their state types), montages started, their section changes, blending out and ended
// (interrupted or not), attack windows opened and closed, trace hits, damage entries with their
// resolve, hit-point and guard-point changes, deaths, the steps of a shadow enemy's dissolve,
// corpses (made and taken out of play), bombs thrown and exploded, combat rooms' kill counts, the trees
// enemies' AI controllers start on possession and the lines the subtitle boxes show.
//
// Rules a caller must know:
// - The log only listens: it binds to the characters' own delegates (a listener per character,
//   bound when the character is spawned in any world made after Start) and to the player's input
//   through its input proxy. It changes nothing it observes.
// - A line holds no wall-clock time and no addresses: the same map, script and fixed step give
//   the same lines.
// - One log runs at a time; Stop unbinds everything and drops the sink. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include <nlohmann/json_fwd.hpp>

class ACharacterAIBase;
class ACharacterBase;
class ABomb;
class ABreakablePropActor;
class AInteractableMobileActor;
class AChasingGuidanceLevelScriptActor;
class AMushroom;
enum class MushRoomState : uint8;
enum class EChaseEvent : uint8;
class ATutorialLevelManager;
enum class ETutorialManagerEvent : uint8;
enum class EMobileEvent : uint8;
class ACharacterPlayerBase;
class ACheckPointTriggerBox;
class AHealingSpot;
class ACombatRoom;
class AEndlessCombatRoom;
enum class EArenaEvent : uint8;
struct ArenaEventInfo;
class USpawnWaveCombat;
enum class ECombatRoomProgress : uint8;
enum class EBombEvent : uint8;
enum class EHazardKind : uint8;
class AControllerAIBase;
class UBehaviorTree;
class AActor;
class APawn;
class UAnimInstance;
class UAnimMontage;
class UAttackTraceComponent;
struct FHitResult;
class UGameplayEventLogListener;
class UShadowComponent;
class UStageRunSubsystem;
struct FGameplayTag;
enum class EStageRunOutcome : uint8;
enum class EStageRunNotice : uint8;
class UCommandComponent;
struct CommandData;
enum class EShadowDissolveStep : uint8;
enum ELevelTick : uint8;
class UWorld;

class PRODUCTION_API UGameplayEventLog : public UObject
{
    DECLARE_CLASS(UGameplayEventLog, UObject)
public:
    using FLineSink = TFunction<void(const FString& Line)>;

    // Starts the log (stopping a running one); every line goes to Sink.
    static UGameplayEventLog* Start(FLineSink Sink);
    // The running log, or null.
    static UGameplayEventLog* Get();
    void Stop();

    // Listens to Character (also called for every character spawned in a world made after Start).
    void Listen(ACharacterBase* Character);
    // Writes one line: {"frame", "time", "event", "who", ...Fields} (Fields an object).
    void Write(const AActor* Who, const char* Event, const nlohmann::ordered_json& Fields);

    void BeginDestroy() override;

    // One listener per character heard (reflected, so that they live as long as the log).
    TArray<UGameplayEventLogListener*> Listeners;

private:
    void HandleWorldInitialized(UWorld* World);
    void HandleTraceVictim(const UAttackTraceComponent& Trace, const FHitResult& Hit);
    void HandleMontageSection(UAnimInstance* AnimInstance, UAnimMontage* Montage, FName FromSection,
                              FName ToSection);
    void HandleCorpse(ACharacterAIBase* Enemy, bool bTakenOutOfPlay);
    void HandleKillCount(ACombatRoom* Room, int32 KillCount, int32 Kills);
    void HandleCombatRoomProgress(ACombatRoom* Room, ECombatRoomProgress Progress, int32 Wave);
    void HandleMemberSpawned(ACharacterAIBase* Enemy, USpawnWaveCombat* Wave);
    void HandleBomb(const ABomb* Bomb, EBombEvent Event, const FVector& Location, int32 Damaged);
    void HandlePropBroken(const ABreakablePropActor& Prop);
    void HandleMobile(const AInteractableMobileActor& Mobile, EMobileEvent Event);
    void HandleMushroom(const AMushroom& Mushroom, MushRoomState State);
    void HandleHazardHit(const AActor& Hazard, const AActor& Victim, EHazardKind Kind);
    void HandleChase(const AChasingGuidanceLevelScriptActor& Chase, EChaseEvent Event, int32 Leg);
    void HandleTutorial(const ATutorialLevelManager& Manager, ETutorialManagerEvent Event, FName ID);
    void HandleCheckPointTaken(const ACheckPointTriggerBox& Box, const ACharacterPlayerBase& Player);
    void HandleHealingSpotRestored(const AHealingSpot& Spot, const ACharacterPlayerBase& Player);
    void HandleBehaviorTreeStarted(AControllerAIBase* Controller, UBehaviorTree* Tree, bool bRunning);
    void HandleToken(APawn* Holder, FName TokenName, bool bGranted);
    void HandleShadowDissolve(const UShadowComponent& Shadow, EShadowDissolveStep Step);
    void HandleCommandReceived(UCommandComponent* Component, const CommandData& Data);
    void HandleWorldTickStart(UWorld* World, ELevelTick TickType, float DeltaSeconds);
    void HandleStageRunStarted(UStageRunSubsystem& StageRun, FGameplayTag StageId);
    void HandleStageRunEnded(UStageRunSubsystem& StageRun, FGameplayTag StageId, EStageRunOutcome Outcome);
    void HandleStageRunNotice(UStageRunSubsystem* StageRun, EStageRunNotice Notice, const FString& Detail);
    double GetFrameTime(const UWorld& World) const;
    // Doors and chests (their own source file).
    void BindWorldObjectEvents();
    // The shop menu's holds, purchases and refusals (GameplayEventLogShop.cpp).
    void BindShopEvents();
    void UnbindShopEvents();
    FDelegateHandle ShopHandle;
    void UnbindWorldObjectEvents();
    TArray<FDelegateHandle> WorldObjectHandles;
    // The endless arena's runs (their own source file).
    void BindArenaEvents();
    void UnbindArenaEvents();
    void WriteArenaEvent(const AEndlessCombatRoom& Room, EArenaEvent Event, const ArenaEventInfo& Info);
    FDelegateHandle ArenaHandle;
    // The subtitle boxes' lines (GameplayEventLogSubtitles.cpp).
    void BindSubtitleEvents();
    void UnbindSubtitleEvents();
    FDelegateHandle SubtitleExchangeHandle;
    FDelegateHandle SubtitleShownHandle;
    // The boss HUD's steps (GameplayEventLogHUD.cpp).
    void BindBossHUDEvents();
    void UnbindBossHUDEvents();
    FDelegateHandle BossHUDHandle;
    // The tutorial runs, guides, tips and wave tutorials, the codex's changes and notices
    // (GameplayEventLogTutorial.cpp; bound weakly, removed by object).
    void BindTutorialEvents();
    void UnbindTutorialEvents();
    // The front end's menus, actions and save slots (GameplayEventLogFrontEnd.cpp).
    void BindFrontEndEvents();
    void UnbindFrontEndEvents();
    TArray<FDelegateHandle> FrontEndHandles;
    // The dialogs' answers, the menus' UI sounds and the runs given up (GameplayEventLogMenus.cpp).
    void BindMenuEvents();
    void UnbindMenuEvents();
    TArray<FDelegateHandle> MenuHandles;
    // The settings screen's applies, cancels and keys rebound (GameplayEventLogSettings.cpp).
    void BindSettingsEvents();
    void UnbindSettingsEvents();
    TArray<FDelegateHandle> SettingsHandles;
    // The roguelike run's lines (GameplayEventLogRoguelike.cpp).
    void BindRoguelikeEvents();
    void UnbindRoguelikeEvents();
    FDelegateHandle RoguelikeHandle;

    FLineSink Sink;
    FDelegateHandle WorldHandle;
    FDelegateHandle TraceHandle;
    FDelegateHandle SectionHandle;
    FDelegateHandle StageRunStartedHandle;
    FDelegateHandle StageRunEndedHandle;
    FDelegateHandle StageRunNoticeHandle;
    FDelegateHandle CorpseHandle;
    FDelegateHandle KillCountHandle;
    FDelegateHandle RoomProgressHandle;
    FDelegateHandle MemberSpawnedHandle;
    FDelegateHandle BombHandle;
    FDelegateHandle PropBrokenHandle;
    FDelegateHandle MobileHandle;
    FDelegateHandle ChaseHandle;
    FDelegateHandle TutorialHandle;
    FDelegateHandle MushroomHandle;
    FDelegateHandle HazardHitHandle;
    FDelegateHandle CheckPointHandle;
    FDelegateHandle HealingSpotHandle;
    FDelegateHandle BehaviorTreeHandle;
    FDelegateHandle ShadowHandle;
    FDelegateHandle TokenHandle;
    FDelegateHandle CommandHandle;
    FDelegateHandle TickStartHandle;
    // The world whose tick began last, the frame and its time then.
    TWeakObjectPtr<UWorld> TickStartWorld;
    uint64 TickStartFrame = ~0ull;
    double TickStartTime = 0.0;
    TArray<TPair<TWeakObjectPtr<UWorld>, FDelegateHandle>> SpawnHandles;
};
