/*
 * Three behavior tree tasks that drive presentation: a subtitle line with or without sound, a
 * cutscene, and a change to the music's parameters. Dialog can wait for the subtitle subsystem's
 * end event, while the cutscene task polls its manager on tick; the music task finishes in the
 * call that starts it. The waiting tasks hold the tree, subsystem and manager through weak
 * pointers in node members, so an object that goes away is noticed, not dereferenced. Each task
 * fails when the subsystem or manager it needs cannot be found.
 */
#include "Feature/EnemyBehavior/Task/BTTPresentationTasks.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundAttenuation.h"
#include "Audio/SoundConcurrency.h"
#include "Components/SceneComponent.h"
#include "Data/DataTable.h"
#include "Engine/AttachLocation.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "GameFramework/Pawn.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
} // namespace

// ==== Dialog ================================================================================================

IMPLEMENT_CLASS(UBTTPlayDialog, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SubtitleWeightResolve, Edit);
    REFLECT_PROPERTY(Class, bShouldWaitSubtitleEnded, Edit);
    REFLECT_PROPERTY(Class, SubtitleName, Edit);
    REFLECT_PROPERTY(Class, SubtitleText, Edit);
    REFLECT_PROPERTY(Class, SubtitlePriority, Edit);
    REFLECT_PROPERTY(Class, SubtitleWeight, Edit);
    REFLECT_PROPERTY(Class, SubtitleDuration, Edit);
    REFLECT_PROPERTY(Class, Sound, Edit);
    REFLECT_PROPERTY(Class, bSpawnSoundAtPlayerLocation, Edit);
    REFLECT_PROPERTY(Class, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Class, PitchMultiplier, Edit);
    REFLECT_PROPERTY(Class, StartTime, Edit);
    REFLECT_PROPERTY(Class, AttenuationSettings, Edit);
    REFLECT_PROPERTY(Class, ConcurrencySettings, Edit);
    REFLECT_PROPERTY(Class, bAttachSoundToActor, Edit);
    REFLECT_PROPERTY(Class, AttachPointName, Edit);
}

UBTTPlayDialog::UBTTPlayDialog()
{
    // One node object per running tree: the shown handle, the weak pointers and the event binding
    // are members, and a shared node would mix those of several enemies.
    bCreateNodeInstance = true;
    bNotifyTick = false;
    bNotifyTaskFinished = true;
}

// Subscribes this node to the end of subtitles. Old bindings go first, so a repeated run leaves
// one binding and one call per event; the subsystem is remembered because OnTaskFinishedAI must
// unbind from the same object.
void UBTTPlayDialog::BindLineEnd(USubtitleSubsystem& Subtitles)
{
    Subtitles.OnSubtitleEnded.RemoveAll(this);
    Subtitles.OnSubtitleEnded.AddUObject(this, &UBTTPlayDialog::OnSubtitleEnded);
    BoundSubtitles = &Subtitles;
}

// Plays the line with sound and stores its handle in ShownSubtitle, which OnSubtitleEnded later
// compares. SubtitleDuration is not passed here; it only applies to lines without sound.
void UBTTPlayDialog::PlayVoicedLine(USubtitleSubsystem& Subtitles, APawn& Pawn)
{
    AActor* Speaker = &Pawn;
    if (bSpawnSoundAtPlayerLocation)
    {
        const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(&Pawn);
        // The attack target is used only if the pawn is an ACharacterAIBase that has one;
        // otherwise the sound stays with the pawn itself.
        if (AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr)
        {
            Speaker = Target;
        }
    }
    if (bShouldWaitSubtitleEnded)
    {
        BindLineEnd(Subtitles);
    }
    USceneComponent* Root = Speaker->GetRootComponent();
    if (bAttachSoundToActor && IsValid(Root))
    {
        ShownSubtitle = Subtitles.SpawnSoundSubtitleAttached(
            Sound, SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight, Root, AttachPointName,
            FVector::ZeroVector, FRotator::ZeroRotator, EAttachLocation::SnapToTarget, true, VolumeMultiplier,
            PitchMultiplier, StartTime, AttenuationSettings, ConcurrencySettings);
        return;
    }
    ShownSubtitle = Subtitles.SpawnSoundSubtitleAtLocation(
        this, Sound, SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight, Speaker->GetActorLocation(),
        Speaker->GetActorRotation(), VolumeMultiplier, PitchMultiplier, StartTime, AttenuationSettings,
        ConcurrencySettings);
}

EBTNodeResult::Type UBTTPlayDialog::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                  AAIController* OwnerController, APawn* ControlledPawn)
{
    (void)NodeMemory;
    (void)OwnerController;
    // The node object is reused between runs, so a handle from the last run must not match an
    // ending in this one.
    ShownSubtitle.Invalidate();
    USubtitleSubsystem* Subtitles = ControlledPawn ? USubtitleSubsystem::GetSubtitleSubsystem(ControlledPawn) : nullptr;
    if (!Subtitles)
    {
        return EBTNodeResult::Failed;
    }
    OwnerTreeComponent = &OwnerComp;
    // This clear runs before the new line is shown and before this node binds to the end event, so
    // an ending broadcast during the call is not taken for the new line's.
    Subtitles->ClearSubtitleByWeightPriority(SubtitlePriority, SubtitleWeightResolve, SubtitleWeight);
    if (Sound)
    {
        PlayVoicedLine(*Subtitles, *ControlledPawn);
    }
    else
    {
        if (bShouldWaitSubtitleEnded)
        {
            BindLineEnd(*Subtitles);
        }
        ShownSubtitle =
            Subtitles->ShowSubtitle(SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight, SubtitleDuration);
    }
    // InProgress hands the finish over to OnSubtitleEnded. Without the wait the tree moves on at
    // once while the line may still be showing.
    return bShouldWaitSubtitleEnded ? EBTNodeResult::InProgress : EBTNodeResult::Succeeded;
}

void UBTTPlayDialog::OnSubtitleEnded(const SubtitleHandle& Handle)
{
    UBehaviorTreeComponent* Tree = OwnerTreeComponent.Get();
    // The event belongs to the whole subsystem, so the handle check keeps another speaker's ending
    // from finishing this task.
    if (Tree && Handle == ShownSubtitle)
    {
        FinishLatentTask(*Tree, EBTNodeResult::Succeeded);
    }
}

void UBTTPlayDialog::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn,
                                      EBTNodeResult::Type TaskResult)
{
    // Runs on abort as well as on success, so an interrupted line cannot finish a task that is no
    // longer active.
    if (USubtitleSubsystem* Subtitles = BoundSubtitles.Get())
    {
        Subtitles->OnSubtitleEnded.RemoveAll(this);
    }
    BoundSubtitles.Reset();
    OwnerTreeComponent.Reset();
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

FString UBTTPlayDialog::GetStaticDescription() const
{
    return FString::Printf(TEXT("Play Dialog\n%s: %s"), *SubtitleName.ToString(), *SubtitleText.ToString());
}

// ==== Cutscene ==============================================================================================

IMPLEMENT_CLASS(UBTTPlayCutscene, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CutScene, Edit);
    REFLECT_PROPERTY(Class, CutsceneContext, Edit);
}

UBTTPlayCutscene::UBTTPlayCutscene()
{
    bCreateNodeInstance = true;
    // The end of the cutscene is found by polling in TickTaskAI, so without ticks the task would
    // stay in progress.
    bNotifyTick = true;
    bNotifyTaskFinished = true;
}

// Returns the table for a soft reference, or null when none is set. A table already in memory is
// used as it is; otherwise LoadSynchronous blocks the caller until loading is done.
UDataTable* UBTTPlayCutscene::ResolveCutsceneTable(const TSoftObjectPtr<UDataTable>& Table)
{
    if (Table.IsNull())
    {
        return nullptr;
    }
    UDataTable* Loaded = Table.Get();
    return Loaded ? Loaded : Table.LoadSynchronous();
}

// Refreshes the caller's weak pointer only when it is stale, so later runs skip the lookup. The
// result can still be null, which ExecuteTaskAI turns into a failure.
UCutSceneManager* UBTTPlayCutscene::KeepCutsceneManager(TWeakObjectPtr<UCutSceneManager>& Manager,
                                                        const UObject* WorldContext)
{
    if (!Manager.IsValid())
    {
        Manager = UCutSceneManager::Get(WorldContext);
    }
    return Manager.Get();
}

// Starts the cutscene for Pawn and, once it has started, tells the members of the enemy's combat
// room to pause their main state. The type is written ::CutsceneContext because the class has a
// member of that name which would hide it.
EBTNodeResult::Type UBTTPlayCutscene::StartRoomCutscene(UCutSceneManager& Manager, UDataTable& Table,
                                                        const ::CutsceneContext& Context, APawn* Pawn,
                                                        UObject* CommandOuter)
{
    ::CutsceneContext Request = Context;
    Request.RequestActor = Pawn;
    if (!Manager.PlayCutScene(&Table, Request))
    {
        // A cutscene that is refused counts as success, so the tree carries on and no pause
        // command goes out.
        return EBTNodeResult::Succeeded;
    }
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Pawn);
    if (ACombatRoom* Room = Enemy ? Cast<ACombatRoom>(Enemy->GetCombatRoomReference()) : nullptr)
    {
        Room->SendCommandToMembers(Enemy, NewObject<UCommandPauseMainStateByCutscene>(CommandOuter), {});
    }
    return EBTNodeResult::InProgress;
}

// Maps the manager's state to three outcomes so that a destroyed manager is told apart from a
// finished cutscene: TickTaskAI fails on the first and succeeds on the second.
UBTTPlayCutscene::ECutsceneProgress UBTTPlayCutscene::PollCutscene(const TWeakObjectPtr<UCutSceneManager>& Manager)
{
    const UCutSceneManager* Live = Manager.Get();
    if (!Live)
    {
        return ECutsceneProgress::ManagerGone;
    }
    return Live->IsCutscenePlaying() ? ECutsceneProgress::Playing : ECutsceneProgress::Over;
}

EBTNodeResult::Type UBTTPlayCutscene::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                    AAIController* OwnerController, APawn* ControlledPawn)
{
    (void)OwnerComp;
    (void)NodeMemory;
    UCutSceneManager* Manager = KeepCutsceneManager(CutsceneManager, OwnerController);
    UDataTable* Table = Manager ? ResolveCutsceneTable(CutScene) : nullptr;
    if (!Table)
    {
        return EBTNodeResult::Failed;
    }
    return StartRoomCutscene(*Manager, *Table, CutsceneContext, ControlledPawn, this);
}

void UBTTPlayCutscene::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                  AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds)
{
    (void)NodeMemory;
    (void)OwnerController;
    (void)ControlledPawn;
    (void)DeltaSeconds;
    switch (PollCutscene(CutsceneManager))
    {
    case ECutsceneProgress::ManagerGone:
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        break;
    case ECutsceneProgress::Over:
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
        break;
    case ECutsceneProgress::Playing:
        break;
    }
}

FString UBTTPlayCutscene::GetStaticDescription() const
{
    // Prints the soft path, so the node can be described without loading the table.
    return FString::Printf(TEXT("Play Cutscene: %s"),
                           CutScene.IsNull() ? TEXT("None") : *CutScene.ToSoftObjectPath().ToString());
}

// ==== Music =================================================================================================

IMPLEMENT_ENUM(EMetaMusicMode, "/Script/Production")
{
    Enum.Value(EMetaMusicMode::FireTrigger, "FireTrigger");
    Enum.Value(EMetaMusicMode::SetFloatParameter, "SetFloatParameter");
}

IMPLEMENT_CLASS(UBTTaskSetBGMetaMusicTrigger, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MetaMusicMode, Edit);
    REFLECT_PROPERTY(Class, TriggerName, Edit);
    REFLECT_PROPERTY(Class, TargetFloatValue, Edit);
    REFLECT_PROPERTY(Class, bLerpFloat, Edit);
    REFLECT_PROPERTY(Class, LerpStartValue, Edit);
    REFLECT_PROPERTY(Class, LerpDuration, Edit);
    REFLECT_PROPERTY(Class, LerpEasing, Edit);
    REFLECT_PROPERTY(Class, bPrintDebug, Edit);
}

// TriggerName serves both modes: as the trigger to fire, or as the float parameter to set. The
// task succeeds straight after the call, so a lerp may go on while the tree continues.
EBTNodeResult::Type UBTTaskSetBGMetaMusicTrigger::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp,
                                                                uint8* NodeMemory, AAIController* OwnerController,
                                                                APawn* ControlledPawn)
{
    (void)OwnerComp;
    (void)NodeMemory;
    (void)OwnerController;
    UGameAudioSubsystem* Audio = ControlledPawn ? UGameAudioSubsystem::GetGameAudioSubsystem(ControlledPawn) : nullptr;
    if (!Audio)
    {
        return EBTNodeResult::Failed;
    }
    if (MetaMusicMode == EMetaMusicMode::FireTrigger)
    {
        Audio->SetTriggerParameter(TriggerName);
    }
    else if (bLerpFloat && FMath::Abs(LerpDuration) > NoLerpDuration)
    {
        // Reached when the duration's magnitude is above NoLerpDuration. A shorter one skips the
        // lerp and sets TargetFloatValue directly, leaving LerpStartValue unused.
        Audio->SetFloatParameterLerp(TriggerName, LerpStartValue, TargetFloatValue, LerpDuration, LerpEasing);
    }
    else
    {
        Audio->SetFloatParameter(TriggerName, TargetFloatValue);
    }
    return EBTNodeResult::Succeeded;
}

FString UBTTaskSetBGMetaMusicTrigger::GetStaticDescription() const
{
    FString Description = FString::Printf(TEXT("Trigger Type: %s\n\nTrigger Name: %s"),
                                          *UEnum::GetDisplayValueAsString(MetaMusicMode), *TriggerName.ToString());
    if (MetaMusicMode != EMetaMusicMode::SetFloatParameter)
    {
        return Description;
    }
    if (bLerpFloat)
    {
        Description += FString::Printf(
            TEXT("\n\nLerp Start Value:%.2f\nLerp Target Value:%.2f\nLerp Duration: %.2f\nEasing Type: %s"),
            LerpStartValue, TargetFloatValue, LerpDuration, *UEnum::GetDisplayValueAsString(LerpEasing));
    }
    else
    {
        Description += FString::Printf(TEXT("\n\nTarget Value: %.2f"), TargetFloatValue);
    }
    return Description;
}
