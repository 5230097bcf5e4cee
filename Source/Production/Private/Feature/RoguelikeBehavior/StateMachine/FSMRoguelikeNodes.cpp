// The roguelike run's node classes. Their declarations sit with the run's records; the act's end
// writes the level progression through the library and the death transition binds the player,
// so their sources sit up here.
#include "Feature/Roguelike/StateMachine/FSMRoguelikeNodes.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

namespace
{
// The state machine, state and transition bases share this list, so the same getters reach
// blueprints under the same names on all three. A getter added here has to exist on each of those
// classes.
template <class TBuilder> void ReflectContextAccessors(TBuilder& Class)
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, GetRoguelikeSubsystem, {}, Pure);
    REFLECT_FUNCTION(Class, GetChunkManager, {}, Pure);
    REFLECT_FUNCTION(Class, GetCombatManager, {}, Pure);
    REFLECT_FUNCTION(Class, GetRewardManager, {}, Pure);
    REFLECT_FUNCTION(Class, GetActiveWorld, {}, Pure);
    REFLECT_FUNCTION(Class, GetPlayerController, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwningRun, {}, Pure);
}

// Kept apart from the context getters because only the state and transition bases register it; the
// state machine base registers no owning act.
template <class TBuilder> void ReflectOwningAct(TBuilder& Class)
{
    REFLECT_FUNCTION(Class, GetOwningAct, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
} // namespace

IMPLEMENT_CLASS(UFSMRoguelikeStateMachineBase, "/Script/Production", CLASS_Abstract)
{
    ReflectContextAccessors(Class);
}

IMPLEMENT_CLASS(UFSMRoguelikeActBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, ActSeed, CPF_BlueprintVisible);
    // Transient because it only points at the room being played: a room's begin sets it and the
    // room's end clears it.
    REFLECT_PROPERTY(Class, CurrentRoom, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bOverrideSeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SeedOverride, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetActSeed, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentRoom, {}, Pure);
    REFLECT_FUNCTION(Class, IsCurrentAct, {}, Pure);
    REFLECT_FUNCTION(Class, FormatActStatusText, {}, Pure);
}

IMPLEMENT_CLASS(UFSMRoguelikeActStandard, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, bIsFirstAct, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FirstActRoomType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsFirstAct, {}, Pure);
    REFLECT_FUNCTION(Class, GetFirstActRoomType, {}, Pure);
}

IMPLEMENT_CLASS(UFSMRoguelikeStateBase, "/Script/Production", CLASS_Abstract)
{
    ReflectContextAccessors(Class);
    ReflectOwningAct(Class);
}

IMPLEMENT_CLASS(UFSMRoguelikeRoomBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bRoomCompleted, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CompleteRoom, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsRoomCompleted, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, FormatRoomStatusText, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMRoguelikeStateEnd, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMRoguelikeTransitionBase, "/Script/Production", CLASS_Abstract)
{
    ReflectContextAccessors(Class);
    ReflectOwningAct(Class);
}

IMPLEMENT_CLASS(UFSMRoguelikeTransitionActStart, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActId, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bActRequested, CPF_BlueprintVisible);
    // The delegates find these two handlers by name. A rename has to change the registration here
    // and the strings used to bind and remove them together.
    REFLECT_FUNCTION(Class, OnActRequested, {"InActId"});
    REFLECT_FUNCTION(Class, OnActStarted, {"InActId"});
}

IMPLEMENT_CLASS(UFSMRoguelikeTransitionContinue, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMRoguelikeTransitionDeath, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BoundPlayer, CPF_Transient);
    REFLECT_PROPERTY(Class, bRespawnPrevented, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnCharacterPlayerDead, {"Character", "bHit"});
    REFLECT_FUNCTION(Class, OnRespawnPlayerPrevented, {});
}

// ---- Acts -----------------------------------------------------------------------------------------

UFSMRoguelikeActBase::UFSMRoguelikeActBase()
{
    // An act left and entered again before its end resumes its current room.
    bReuseCurrentState = true;
    bReuseIfNotEndState = true;
}

// Compares by identity with the run's CurrentAct, which the act's begin sets and its end clears.
// Without a run the answer is false.
bool UFSMRoguelikeActBase::IsCurrentAct() const
{
    const UFSMRoguelikeRun* Run = GetOwningRun();
    return Run && Run->CurrentAct == this;
}

// An act node named Act1 with a room named Path2 gives "Act1 | Path2"; between rooms, when
// CurrentRoom is null, it gives just "Act1".
FString UFSMRoguelikeActBase::FormatActStatusText() const
{
    FString Text = GetNodeName();
    if (CurrentRoom)
    {
        Text += TEXT(" | ") + CurrentRoom->FormatRoomStatusText();
    }
    return Text;
}

void UFSMRoguelikeActBase::OnStateBegin_Implementation()
{
    UFSMRoguelikeRun* Run = GetOwningRun();
    if (!Run)
    {
        return;
    }
    // Set before the notice goes out, so a listener that asks IsCurrentAct while handling
    // ActStarted gets true.
    Run->CurrentAct = this;
    // Scales a fraction from 0 up to but not including 1 by 2 to the power 31, so 0.5 gives
    // 1073741824 and the result is a non-negative int32. With the override on, the stream is not
    // drawn from, so later draws from it shift by one compared with a run that has no override.
    ActSeed =
        bOverrideSeed ? SeedOverride : static_cast<int32>(Run->RandomStream.GetFraction() * 2147483648.0f);
    FRoguelikeRunEvents::Broadcast(GetRoguelikeSubsystem(), ERoguelikeRunNotice::ActStarted,
                                   FName(*GetNodeName()), ActSeed);
}

void UFSMRoguelikeActBase::OnStateEnd_Implementation()
{
    // The act's node name is the key stored in the progression, so renaming the node changes what
    // gets recorded. This happens even when there is no run.
    UGameLibrarySystem::AddObjectToCurrentLevelProgressionSaveData(FName(*GetNodeName()));
    if (UFSMRoguelikeRun* Run = GetOwningRun())
    {
        // From here IsCurrentAct is false, and a continue transition between rooms of this act no
        // longer passes.
        Run->CurrentAct = nullptr;
    }
}

// ---- Rooms ----------------------------------------------------------------------------------------

void UFSMRoguelikeRoomBase::OnStateBegin_Implementation()
{
    // A room instance can be entered more than once. A flag left true from last time would make
    // CompleteRoom return early and let the continue transition pass at once.
    bRoomCompleted = false;
    if (URoguelikeChunkManager* Chunks = GetChunkManager())
    {
        // The previous room's chunks go first. Derived rooms call this begin before they ask for
        // their own chunks, so the new ones are not retired with the old.
        Chunks->RetirePlacedChunks();
    }
    if (UFSMRoguelikeActBase* Act = GetOwningAct())
    {
        Act->CurrentRoom = this;
    }
    FRoguelikeRunEvents::Broadcast(GetRoguelikeSubsystem(), ERoguelikeRunNotice::RoomEntered,
                                   FName(*GetNodeName()));
}

void UFSMRoguelikeRoomBase::OnStateEnd_Implementation()
{
    // A room left without being completed is completed here, while it is still the act's
    // CurrentRoom, so listeners to the completion can still find it there.
    if (!bRoomCompleted)
    {
        CompleteRoom();
    }
    if (UFSMRoguelikeActBase* Act = GetOwningAct())
    {
        Act->CurrentRoom = nullptr;
    }
}

void UFSMRoguelikeRoomBase::CompleteRoom()
{
    if (bRoomCompleted)
    {
        return;
    }
    // Raised before the broadcasts, so a listener that calls CompleteRoom again stops at the check
    // above and the completion is announced once per entry.
    bRoomCompleted = true;
    FRoguelikeRunEvents::Broadcast(GetRoguelikeSubsystem(), ERoguelikeRunNotice::RoomCompleted,
                                   FName(*GetNodeName()));
    if (URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem())
    {
        Roguelike->OnRoomCompleted.Broadcast();
    }
}

FString UFSMRoguelikeRoomBase::FormatRoomStatusText() const
{
    return GetNodeName();
}

// ---- The end --------------------------------------------------------------------------------------

void UFSMRoguelikeStateEnd::OnStateBegin_Implementation()
{
    if (URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem())
    {
        const UFSMRoguelikeRun* Run = GetOwningRun();
        // A missing run counts as a defeat: the expression is then false without reading bVictory.
        Roguelike->FinishRun(Run && Run->bVictory);
    }
}

// ---- Transitions ----------------------------------------------------------------------------------

void UFSMRoguelikeTransitionActStart::OnActRequested(FName InActId)
{
    // Each start transition hears every request and arms itself only for its own ActId. A request
    // for another act leaves an already raised flag alone.
    if (InActId == ActId)
    {
        bActRequested = true;
    }
}

// The id is ignored on purpose: whichever act starts, a request still waiting on this transition
// is dropped.
void UFSMRoguelikeTransitionActStart::OnActStarted(FName InActId)
{
    (void)InActId;
    bActRequested = false;
}

void UFSMRoguelikeTransitionActStart::OnRootStateMachineStart_Implementation()
{
    URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem();
    if (!Roguelike)
    {
        return;
    }
    FScriptDelegate Requested;
    Requested.BindUFunction(this, TEXT("OnActRequested"));
    // AddUnique keeps a repeated start of the root machine from binding the handler twice.
    Roguelike->OnActRequested.AddUnique(Requested);
    FScriptDelegate Started;
    Started.BindUFunction(this, TEXT("OnActStarted"));
    Roguelike->OnActStarted.AddUnique(Started);
}

void UFSMRoguelikeTransitionActStart::OnRootStateMachineStop_Implementation()
{
    if (URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem())
    {
        Roguelike->OnActRequested.Remove(this, TEXT("OnActRequested"));
        Roguelike->OnActStarted.Remove(this, TEXT("OnActStarted"));
    }
}

void UFSMRoguelikeTransitionActStart::OnTransitionEntered_Implementation()
{
    if (URoguelikeChunkManager* Chunks = GetChunkManager())
    {
        // The exit id is in place before OnActStarted is broadcast, so listeners that read it from
        // the chunk manager see the new act.
        Chunks->NextExitId = ActId;
    }
    if (URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem())
    {
        Roguelike->OnActStarted.Broadcast(ActId);
    }
    // The broadcast above already clears the flag through this object's own handler when it is
    // bound; this line covers the case with no subsystem.
    bActRequested = false;
}

// Serves two kinds of link. Leaving an act, it passes once the act's inner machine has reached an
// end state. Leaving a room, it passes once the room is completed and its act is the run's current
// one. A previous state that is neither, or none at all, gives false.
bool UFSMRoguelikeTransitionContinue::CanEnterTransition_Implementation() const
{
    const USMStateInstance_Base* Previous = GetPreviousStateInstance();
    if (const UFSMRoguelikeActBase* FromAct = Cast<UFSMRoguelikeActBase>(Previous))
    {
        return FromAct->IsStateMachineInEndState();
    }
    const UFSMRoguelikeActBase* Act = GetOwningAct();
    const UFSMRoguelikeRun* Run = GetOwningRun();
    const UFSMRoguelikeRoomBase* Room = Cast<UFSMRoguelikeRoomBase>(Previous);
    return Act && Run && Run->CurrentAct == Act && Room && Room->bRoomCompleted;
}

void UFSMRoguelikeTransitionDeath::OnRootStateMachineStart_Implementation()
{
    bRespawnPrevented = false;
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (!Player)
    {
        return;
    }
    // Remembered so that the stop handler unbinds from this same player, even if
    // GetCharacterPlayer returns another one by then.
    BoundPlayer = Player;
    FScriptDelegate Dead;
    Dead.BindUFunction(this, TEXT("OnCharacterPlayerDead"));
    Player->OnCharacterDead.AddUnique(Dead);
    FScriptDelegate Prevented;
    Prevented.BindUFunction(this, TEXT("OnRespawnPlayerPrevented"));
    Player->OnRespawnPlayerPrevented.AddUnique(Prevented);
}

void UFSMRoguelikeTransitionDeath::OnRootStateMachineStop_Implementation()
{
    ACharacterPlayerBase* Player = BoundPlayer.Get();
    if (!Player)
    {
        return;
    }
    Player->OnCharacterDead.Remove(this, TEXT("OnCharacterPlayerDead"));
    Player->OnRespawnPlayerPrevented.Remove(this, TEXT("OnRespawnPlayerPrevented"));
    // Lifts the block set in OnCharacterPlayerDead, so that it does not outlast the run.
    Player->SetPreventRespawn(false);
    BoundPlayer.Reset();
}

// First of two steps: the death only blocks the respawn. The flag is raised later, when the player
// reports through OnRespawnPlayerPrevented that a respawn was held back. Characters that are not
// players fail the cast and are ignored.
void UFSMRoguelikeTransitionDeath::OnCharacterPlayerDead(ACharacterBase* Character, bool bHit)
{
    (void)bHit;
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Character))
    {
        Player->SetPreventRespawn(true);
    }
}

void UFSMRoguelikeTransitionDeath::OnRespawnPlayerPrevented()
{
    bRespawnPrevented = true;
}

// Marks the run as lost before the end state reads bVictory and hands it to FinishRun.
void UFSMRoguelikeTransitionDeath::OnTransitionEntered_Implementation()
{
    if (UFSMRoguelikeRun* Run = GetOwningRun())
    {
        Run->bVictory = false;
    }
}
