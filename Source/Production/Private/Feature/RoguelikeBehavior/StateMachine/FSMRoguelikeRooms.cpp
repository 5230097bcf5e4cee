/*
 * Drives a room from loading its chunks to its completion and reward. Entering a room requests
 * chunks, and for entry, path and boss rooms the subsystem's OnChunksReady then leads on to door
 * choices, combat or both. Subsystem and combat manager delegates carry control between these
 * steps, so a handler must be unbound before a later room's broadcast can reach it. The base begin
 * has to run first, since it retires the old chunks, and the base end last, since it completes a
 * room that is still open.
 */
#include "Feature/RoguelikeBehavior/StateMachine/FSMRoguelikeRooms.h"

#include "Engine/World.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

IMPLEMENT_CLASS(UFSMRoguelikeRoomEntry, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnChunksReady, {});
    REFLECT_FUNCTION(Class, OnChoiceCommitted, {"ChoiceIndex"});
}

IMPLEMENT_CLASS(UFSMRoguelikeRoomPath, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsFinalPath, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WaveDifficulties, CPF_Edit | CPF_BlueprintVisible);
    // Dynamic delegates look their handlers up by name, so these need registering. RunRewardStep
    // does not, because its timer is given a member function pointer.
    REFLECT_FUNCTION(Class, OnChunksReady, {});
    REFLECT_FUNCTION(Class, OnChoiceCommitted, {"ChoiceIndex"});
    REFLECT_FUNCTION(Class, OnCombatRoomEnded, {});
}

IMPLEMENT_CLASS(UFSMRoguelikeRoomBoss, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnChunksReady, {});
    REFLECT_FUNCTION(Class, OnCombatRoomEnded, {});
}

IMPLEMENT_CLASS(UFSMRoguelikeRoomExploration, "/Script/Production") {}

namespace
{
// Whether the list has an entry whose enemy class is there.
bool HasLoadableEnemy(const TArray<RoguelikeStampEnemyEntry>& Entries)
{
    return Entries.ContainsByPredicate([](const RoguelikeStampEnemyEntry& Entry)
                                       { return Entry.CharacterAIClass.Get() != nullptr; });
}

// Binds the subsystem's readiness broadcast to the room's "OnChunksReady" and asks for the chunks.
template <class TRoom>
void LoadChunks(TRoom& Room, URoguelikeSubsystem* Subsystem, std::initializer_list<ERoguelikeChunkType> Kinds)
{
    if (!Subsystem)
    {
        return;
    }
    // Bound before the first request, so a readiness broadcast raised while chunks are being
    // requested is not missed.
    Subsystem->OnChunksReady.AddUniqueDynamic(&Room, &TRoom::OnChunksReady);
    if (URoguelikeChunkManager* Chunks = Subsystem->GetChunkManager())
    {
        for (const ERoguelikeChunkType Kind : Kinds)
        {
            Chunks->LoadNextChunk(Kind);
        }
    }
}

// Binds the combat manager's room end to the room's "OnCombatRoomEnded" over the placed chunks.
template <class TRoom> bool BindCombat(TRoom& Room, URoguelikeSubsystem* Subsystem)
{
    URoguelikeCombatManager* Combat = Subsystem ? Subsystem->GetCombatManager() : nullptr;
    URoguelikeChunkManager* Chunks = Subsystem ? Subsystem->GetChunkManager() : nullptr;
    // Both managers are needed. With either missing nothing is bound, and callers learn from false
    // that no combat will report its end.
    if (!Combat || !Chunks)
    {
        return false;
    }
    Combat->BindCombatRoom(Chunks->PlacedChunks);
    Combat->OnCombatRoomEnded.AddUniqueDynamic(&Room, &TRoom::OnCombatRoomEnded);
    return true;
}

// The combat end handlers pass true to release the manager's room as well; the state ends pass
// false and drop only this room's handler.
template <class TRoom> void UnbindCombat(TRoom& Room, URoguelikeSubsystem* Subsystem, bool bReleaseRoom)
{
    if (URoguelikeCombatManager* Combat = Subsystem ? Subsystem->GetCombatManager() : nullptr)
    {
        Combat->OnCombatRoomEnded.RemoveDynamic(&Room, &TRoom::OnCombatRoomEnded);
        if (bReleaseRoom)
        {
            Combat->UnbindCombatRoom();
        }
    }
}
} // namespace

// ---- Entry ----------------------------------------------------------------------------------------------

void UFSMRoguelikeRoomEntry::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const UFSMRoguelikeActStandard* Act = Cast<UFSMRoguelikeActStandard>(GetOwningAct());
    // The first act has no doors to choose from. Its configured room type goes straight into the
    // run, where the next path room reads it, and the entry completes without loading a chunk.
    if (Act && Act->IsFirstAct())
    {
        if (UFSMRoguelikeRun* Run = GetOwningRun())
        {
            Run->NextRoomType = Act->GetFirstActRoomType();
            Run->NextStamp = ERoguelikeStampType::None;
        }
        // Comes after the run is written, so whatever reacts to the completion already finds the
        // next room type and stamp.
        CompleteRoom();
        return;
    }
    LoadChunks(*this, GetRoguelikeSubsystem(), {ERoguelikeChunkType::Door});
}

void UFSMRoguelikeRoomEntry::OnChunksReady()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    if (!Subsystem)
    {
        return;
    }
    // The same broadcast serves later rooms too, so this handler removes itself once it has been
    // used.
    Subsystem->OnChunksReady.RemoveDynamic(this, &UFSMRoguelikeRoomEntry::OnChunksReady);
    Subsystem->GenerateDoorChoices();
    // Bound before the automatic commit below, which may commit a door within the call; bound
    // afterwards, the entry would miss it and stay open.
    Subsystem->OnChoiceCommitted.AddUniqueDynamic(this, &UFSMRoguelikeRoomEntry::OnChoiceCommitted);
    Subsystem->TryAutoCommitDoorChoice();
}

void UFSMRoguelikeRoomEntry::OnChoiceCommitted(int32 ChoiceIndex)
{
    (void)ChoiceIndex;
    if (!IsRoomCompleted())
    {
        CompleteRoom();
    }
}

void UFSMRoguelikeRoomEntry::OnStateEnd_Implementation()
{
    if (URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem())
    {
        // Unbinding comes before the base end, whose completion broadcasts could otherwise lead
        // back into these handlers.
        Subsystem->OnChunksReady.RemoveDynamic(this, &UFSMRoguelikeRoomEntry::OnChunksReady);
        Subsystem->OnChoiceCommitted.RemoveDynamic(this, &UFSMRoguelikeRoomEntry::OnChoiceCommitted);
    }
    Super::OnStateEnd_Implementation();
}

// ---- Path -----------------------------------------------------------------------------------------------

void UFSMRoguelikeRoomPath::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Used when there is no run to name a room type.
    ERoguelikeChunkType Kind = ERoguelikeChunkType::Combat;
    if (const UFSMRoguelikeRun* Run = GetOwningRun())
    {
        // Copied at the start because a door committed during this room overwrites the run's next
        // type and stamp, while the waves and the reward still need this room's own.
        RoomRewardType = Run->GetNextRoomType();
        RoomRewardStamp = Run->GetNextStamp();
        Kind = URoguelikeSubsystem::GetChunkTypeForRoomType(RoomRewardType, RoomRewardStamp);
    }
    if (bIsFinalPath)
    {
        LoadChunks(*this, GetRoguelikeSubsystem(), {Kind, ERoguelikeChunkType::Transversal, ERoguelikeChunkType::Exit});
    }
    else
    {
        LoadChunks(*this, GetRoguelikeSubsystem(), {Kind, ERoguelikeChunkType::Transversal});
    }
}

void UFSMRoguelikeRoomPath::OnChunksReady()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    if (!Subsystem)
    {
        return;
    }
    Subsystem->OnChunksReady.RemoveDynamic(this, &UFSMRoguelikeRoomPath::OnChunksReady);
    if (bIsFinalPath)
    {
        // The final path offers no doors, so choices left from an earlier room are emptied and
        // none are generated.
        Subsystem->DoorChoices.Reset();
    }
    else
    {
        Subsystem->GenerateDoorChoices();
    }
    URoguelikeCombatManager* Combat = Subsystem->GetCombatManager();
    // Without wave difficulties no combat is bound. BindCombat returns true only when there is a
    // combat manager, which is what lets the block use Combat without its own null check.
    if (!WaveDifficulties.IsEmpty() && BindCombat(*this, Subsystem))
    {
        const URoguelikeCombatConfig* Config = Combat->CombatConfig;
        // The stamp alone is not enough: without a config, or with no stalker class present in it,
        // the room falls back to ordinary waves.
        const bool bStalker = RoomRewardStamp == ERoguelikeStampType::Stalker && Config &&
                              HasLoadableEnemy(Config->StalkerEnemies);
        // Elites can be asked for by the stamp or by either skill room type, so a Stalker stamp on
        // an IgniteSkill room can set both flags.
        const bool bEliteAsked = RoomRewardStamp == ERoguelikeStampType::Elite ||
                                 RoomRewardType == ERoguelikeRoomType::InstantSkill ||
                                 RoomRewardType == ERoguelikeRoomType::IgniteSkill;
        const bool bElite = bEliteAsked && Config && HasLoadableEnemy(Config->EliteEnemies);
        const bool bFirstRoom = !Subsystem->IsFirstCombatRoomBuilt();
        if (bFirstRoom)
        {
            Subsystem->SetFirstCombatRoomBuilt(true);
        }
        Combat->BuildRoomWaves(TArray<int32>(WaveDifficulties), bStalker, bFirstRoom, bElite);
        // Takes the mark back if the manager still has its first room pending after the build. The
        // flag goes false, true, false, and the next path room with waves is again built as the
        // first.
        if (bFirstRoom && Combat->bFirstRoomPending)
        {
            Subsystem->SetFirstCombatRoomBuilt(false);
        }
    }
    if (!bIsFinalPath)
    {
        Subsystem->OnChoiceCommitted.AddUniqueDynamic(this, &UFSMRoguelikeRoomPath::OnChoiceCommitted);
    }
}

void UFSMRoguelikeRoomPath::OnChoiceCommitted(int32 ChoiceIndex)
{
    (void)ChoiceIndex;
    // The check matters because this class's CompleteRoom broadcasts OnChunkCompleted even for a
    // room that is already completed.
    if (!IsRoomCompleted())
    {
        CompleteRoom();
    }
}

void UFSMRoguelikeRoomPath::OnCombatRoomEnded()
{
    UnbindCombat(*this, GetRoguelikeSubsystem(), true);
    const float Delay = URoguelikeSettings::Get()->RewardPopupDelay;
    UWorld* World = GetActiveWorld();
    // A delay of 1.5 postpones the reward by 1.5 seconds. With 0 it is granted at once, as
    // SetTimer does not schedule anything for a rate of zero or less.
    if (Delay > 0.0f && World)
    {
        World->GetTimerManager().SetTimer(RewardTimerHandle, this, &UFSMRoguelikeRoomPath::RunRewardStep, Delay,
                                          false);
        return;
    }
    RunRewardStep();
}

void UFSMRoguelikeRoomPath::RunRewardStep()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    URoguelikeRewardManager* Rewards = GetRewardManager();
    if (GetOwningRun() && Rewards)
    {
        // This room's own kind and stamp: a door committed meanwhile describes the next room.
        Rewards->GrantRoomReward(RoomRewardType, RoomRewardStamp, GetCharacterPlayer(), Subsystem);
    }
    if (!Subsystem)
    {
        return;
    }
    if (bIsFinalPath)
    {
        // Looked at after the grant, which may leave a reward waiting. Max stands for none; with
        // any other value the chunk completion is only marked as pending instead of being
        // broadcast.
        if (Subsystem->RunState.PendingRewardType != ERoguelikeRoomType::Max)
        {
            Subsystem->bChunkCompletionPending = true;
        }
        else
        {
            Subsystem->OnChunkCompleted.Broadcast(true);
        }
        return;
    }
    // The player may have committed a door during the delay. The room is then completed and no
    // automatic choice is tried.
    if (!IsRoomCompleted())
    {
        Subsystem->TryAutoCommitDoorChoice();
    }
}

// The base part runs once, but the chunk completion below it runs on every call. It carries true
// for the final path and false otherwise, and a final path with a reward still waiting holds it
// back.
void UFSMRoguelikeRoomPath::CompleteRoom()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    if (!IsRoomCompleted())
    {
        Super::CompleteRoom();
    }
    if (!Subsystem)
    {
        return;
    }
    if (bIsFinalPath && Subsystem->RunState.PendingRewardType != ERoguelikeRoomType::Max)
    {
        Subsystem->bChunkCompletionPending = true;
        return;
    }
    Subsystem->OnChunkCompleted.Broadcast(bIsFinalPath);
}

void UFSMRoguelikeRoomPath::OnStateEnd_Implementation()
{
    UWorld* World = GetActiveWorld();
    // Leaving during the popup delay would lose the reward, so a running timer is cancelled and
    // its step run now. This comes before the unbinding below, so an automatic door commit can
    // still reach OnChoiceCommitted.
    if (World && World->GetTimerManager().IsTimerActive(RewardTimerHandle) &&
        !World->GetTimerManager().IsTimerPaused(RewardTimerHandle))
    {
        World->GetTimerManager().ClearTimer(RewardTimerHandle);
        RewardTimerHandle.Invalidate();
        RunRewardStep();
    }
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    if (Subsystem)
    {
        Subsystem->OnChunksReady.RemoveDynamic(this, &UFSMRoguelikeRoomPath::OnChunksReady);
        Subsystem->OnChoiceCommitted.RemoveDynamic(this, &UFSMRoguelikeRoomPath::OnChoiceCommitted);
    }
    UnbindCombat(*this, Subsystem, false);
    Super::OnStateEnd_Implementation();
}

// ---- Boss and exploration -------------------------------------------------------------------------------

void UFSMRoguelikeRoomBoss::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    LoadChunks(*this, GetRoguelikeSubsystem(), {ERoguelikeChunkType::Boss});
}

void UFSMRoguelikeRoomBoss::OnChunksReady()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    if (!Subsystem)
    {
        return;
    }
    Subsystem->OnChunksReady.RemoveDynamic(this, &UFSMRoguelikeRoomBoss::OnChunksReady);
    // The boss chunk's room keeps its authored waves.
    BindCombat(*this, Subsystem);
}

void UFSMRoguelikeRoomBoss::OnCombatRoomEnded()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    // Unbinds first, so a further combat end cannot grant the reward again through this handler.
    // Unlike the path room, the boss reward has no popup delay.
    UnbindCombat(*this, Subsystem, true);
    if (Subsystem)
    {
        Subsystem->GrantBossFirstClearReward();
    }
}

void UFSMRoguelikeRoomBoss::OnStateEnd_Implementation()
{
    URoguelikeSubsystem* Subsystem = GetRoguelikeSubsystem();
    if (Subsystem)
    {
        Subsystem->OnChunksReady.RemoveDynamic(this, &UFSMRoguelikeRoomBoss::OnChunksReady);
    }
    UnbindCombat(*this, Subsystem, false);
    Super::OnStateEnd_Implementation();
}

// Binds no handler and starts no combat, so nothing in this class completes the room; if it is
// still open when left, the base end does so.
void UFSMRoguelikeRoomExploration::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (URoguelikeChunkManager* Chunks = GetChunkManager())
    {
        Chunks->LoadNextChunk(ERoguelikeChunkType::Exploration);
    }
}
