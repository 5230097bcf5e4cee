/*
 * Holds the state machine of a run and the helpers its nodes use to reach run objects. The context
 * helpers find the subsystem first and then ask it for a manager, world, controller or character,
 * giving null when there is no subsystem. The run itself keeps the seed, the random stream and the
 * current act. It starts when the subsystem reports the persistent level ready, provided the
 * machine is initialized and not yet running.
 */
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"

#include "Engine/World.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeNodes.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMRoguelikeRun, "/Script/Production", CLASS_Abstract)
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, RunSeed, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bVictory, CPF_BlueprintVisible);
    // Transient because it points at a live act object, which has no meaning in saved data.
    REFLECT_PROPERTY(Class, CurrentAct, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bOverrideSeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Seed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NextRoomType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NextStamp, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetRoguelikeSubsystem, {}, Pure);
    REFLECT_FUNCTION(Class, GetActiveWorld, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentAct, {}, Pure);
    REFLECT_FUNCTION(Class, GetNextRoomType, {}, Pure);
    REFLECT_FUNCTION(Class, GetNextStamp, {}, Pure);
    REFLECT_FUNCTION(Class, GetOverrideSeed, {}, Pure);
    REFLECT_FUNCTION(Class, GetSeedOverride, {}, Pure);
    REFLECT_FUNCTION(Class, IsVictory, {}, Pure);
    REFLECT_FUNCTION(Class, FormatRunStatusText, {}, Pure);
    // Registered without flags: it is no Blueprint call, but the delegate finds the handler by
    // this name.
    REFLECT_FUNCTION(Class, OnPersistentLevelReady, {});
}

// ---- Context accessors ----------------------------------------------------------------------------

URoguelikeSubsystem* RoguelikeRunContext::Subsystem(const UObject* Context)
{
    // The other helpers here go through this one, so they share its rules for resolving a context.
    return URoguelikeSubsystem::GetRoguelikeSubsystem(Context);
}

URoguelikeChunkManager* RoguelikeRunContext::ChunkManager(const UObject* Context)
{
    // Null can mean either that there is no subsystem or that the subsystem has no manager, so
    // callers must test the result in both cases.
    const URoguelikeSubsystem* Roguelike = Subsystem(Context);
    return Roguelike ? Roguelike->GetChunkManager() : nullptr;
}

URoguelikeCombatManager* RoguelikeRunContext::CombatManager(const UObject* Context)
{
    const URoguelikeSubsystem* Roguelike = Subsystem(Context);
    return Roguelike ? Roguelike->GetCombatManager() : nullptr;
}

URoguelikeRewardManager* RoguelikeRunContext::RewardManager(const UObject* Context)
{
    const URoguelikeSubsystem* Roguelike = Subsystem(Context);
    return Roguelike ? Roguelike->GetRewardManager() : nullptr;
}

UWorld* RoguelikeRunContext::ActiveWorld(const UObject* Context)
{
    const URoguelikeSubsystem* Roguelike = Subsystem(Context);
    return Roguelike ? Roguelike->GetActiveWorld() : nullptr;
}

APlayerController* RoguelikeRunContext::PlayerController(const UObject* Context)
{
    const URoguelikeSubsystem* Roguelike = Subsystem(Context);
    return Roguelike ? Roguelike->GetPlayerController() : nullptr;
}

ACharacterPlayerBase* RoguelikeRunContext::CharacterPlayer(const UObject* Context)
{
    const URoguelikeSubsystem* Roguelike = Subsystem(Context);
    return Roguelike ? Roguelike->GetCharacterPlayer() : nullptr;
}

// ---- The run ------------------------------------------------------------------------------------

void UFSMRoguelikeRun::SetRunSeed(int32 InSeed)
{
    // The number and the stream are set together, so the seed shown in the status text is the one
    // the random draws come from. The same seed repeats the same draws.
    RunSeed = InSeed;
    RandomStream.Initialize(InSeed);
    // Drops the act of an earlier seed, so the status text does not report it for the new one.
    CurrentAct = nullptr;
}

FString UFSMRoguelikeRun::FormatRunStatusText() const
{
    // The class name is that of the concrete run: a class named MyRun with seed 42 gives "MyRun
    // [42]".
    FString Text = FString::Printf(TEXT("%s [%d]"), *GetClass()->GetName(), RunSeed);
    // The act describes itself in more detail, so it comes first. The name of the active state is
    // the fallback for moments when no act is set, and with neither the text stays on one line.
    if (CurrentAct)
    {
        Text += TEXT("\n") + CurrentAct->FormatActStatusText();
    }
    else if (const USMStateInstance_Base* Active = GetSingleActiveStateInstance(true))
    {
        Text += TEXT("\n") + Active->GetNodeName();
    }
    return Text;
}

void UFSMRoguelikeRun::OnPersistentLevelReady()
{
    if (URoguelikeSubsystem* Roguelike = Cast<URoguelikeSubsystem>(GetContext()))
    {
        // Unbinds before starting, so a later level-ready notice does not reach this run again.
        // The name must match the reflected function.
        Roguelike->OnPersistentLevelReady.Remove(this, TEXT("OnPersistentLevelReady"));
    }
    // Guards against starting a machine that is not set up, or starting one twice.
    if (IsInitialized() && !HasStarted())
    {
        Start();
    }
}
