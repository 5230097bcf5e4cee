// Tasks by which an enemy's tree drives presentation: a subtitle line (voiced or not, waited for or
// not), a cutscene from a table that pauses the other members of the enemy's combat room, and a
// trigger or float parameter (eased or not) of the adaptive background music.
//
// Rules a caller must know:
// - Each fails at execute without its pawn, its service (subtitles, cutscene manager, game audio)
//   or its table.
// - The dialog task waits, when asked, for the end of its own line only (the handle's identifier);
//   another line ending changes nothing.
// - A cutscene the manager refuses counts as done (Succeeded) and pauses nobody; the room's other
//   members are paused only when it started.
// - The music ease runs on in the audio service after the task succeeded; a duration of at most
//   1e-8 sets the target at once.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "Internationalization/Text.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UCutSceneManager;
class UDataTable;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

class PRODUCTION_API UBTTPlayDialog : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPlayDialog, UBTTaskNodeBase)
public:
    UBTTPlayDialog();

    ESubtitleWeightResolve SubtitleWeightResolve = ESubtitleWeightResolve::None;
    bool bShouldWaitSubtitleEnded = false;
    FText SubtitleName;
    FText SubtitleText;
    ESubtitlePriority SubtitlePriority = ESubtitlePriority::Ambient;
    int32 SubtitleWeight = 0;
    // Display time of a line without sound.
    float SubtitleDuration = 5.0f;
    USoundBase* Sound = nullptr;
    // The sound plays at the enemy's attack target (the player) instead of the enemy.
    bool bSpawnSoundAtPlayerLocation = false;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    float StartTime = 0.0f;
    USoundAttenuation* AttenuationSettings = nullptr;
    USoundConcurrency* ConcurrencySettings = nullptr;
    bool bAttachSoundToActor = false;
    FName AttachPointName;

    const SubtitleHandle& GetShownSubtitle() const { return ShownSubtitle; }
    void OnSubtitleEnded(const SubtitleHandle& Handle);

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                          APawn* ControlledPawn, EBTNodeResult::Type TaskResult) override;

private:
    void PlayVoicedLine(USubtitleSubsystem& Subtitles, APawn& Pawn);
    void BindLineEnd(USubtitleSubsystem& Subtitles);

    TWeakObjectPtr<UBehaviorTreeComponent> OwnerTreeComponent;
    TWeakObjectPtr<USubtitleSubsystem> BoundSubtitles;
    SubtitleHandle ShownSubtitle;
};

class PRODUCTION_API UBTTPlayCutscene : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPlayCutscene, UBTTaskNodeBase)
public:
    UBTTPlayCutscene();

    TSoftObjectPtr<UDataTable> CutScene;
    ::CutsceneContext CutsceneContext;

    FString GetStaticDescription() const override;

    // The table behind a soft reference, loaded when not yet loaded; null when unset, unloadable or
    // not a data table.
    static UDataTable* ResolveCutsceneTable(const TSoftObjectPtr<UDataTable>& Table);
    // Keeps Manager on the world's cutscene manager while it holds none alive; the manager or null.
    static UCutSceneManager* KeepCutsceneManager(TWeakObjectPtr<UCutSceneManager>& Manager,
                                                 const UObject* WorldContext);
    // Plays the table's cutscene; when it started and the pawn is an enemy in a combat room, the
    // room tells its other members to pause their main state for it (a new command whose outer is
    // CommandOuter): InProgress. A refused cutscene: Succeeded.
    static EBTNodeResult::Type StartRoomCutscene(UCutSceneManager& Manager, UDataTable& Table,
                                                 const ::CutsceneContext& Context, APawn* Pawn,
                                                 UObject* CommandOuter);
    // Where a task's cutscene stands.
    enum class ECutsceneProgress : uint8
    {
        ManagerGone,
        Playing,
        Over,
    };
    static ECutsceneProgress PollCutscene(const TWeakObjectPtr<UCutSceneManager>& Manager);

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    TWeakObjectPtr<UCutSceneManager> CutsceneManager;
};

// What the music task does to the track.
enum class EMetaMusicMode : uint8
{
    FireTrigger = 0,
    SetFloatParameter = 1,
};
DECLARE_ENUM(EMetaMusicMode)

class PRODUCTION_API UBTTaskSetBGMetaMusicTrigger : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTaskSetBGMetaMusicTrigger, UBTTaskNodeBase)
public:
    // An ease this short or shorter is a plain set.
    static constexpr float NoLerpDuration = 1e-8f;

    EMetaMusicMode MetaMusicMode = EMetaMusicMode::FireTrigger;
    FName TriggerName;
    float TargetFloatValue = 0.0f;
    bool bLerpFloat = false;
    float LerpStartValue = 0.0f;
    float LerpDuration = 1.0f;
    EMetaMusicEasing LerpEasing = EMetaMusicEasing::Linear;
    // Declared for content; the task does not read it.
    bool bPrintDebug = false;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
