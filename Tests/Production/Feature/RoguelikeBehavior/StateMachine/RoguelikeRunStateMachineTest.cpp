/*
 * Drives whole roguelike runs through a state machine graph built in code, from the lobby through
 * two acts to victory or defeat. The graph is built once per variant and cached as a class. A test
 * makes its own instance with MakeRun, which seeds it and hands it to the subsystem, and then
 * calls Start itself. Acts are entered by a request followed by one frame, since transitions are
 * taken on a tick. Results are read from the node instances, from a counter bound to the
 * subsystem's delegates, and from the game's log.
 */
#include "../../Level/LevelTestSupport.h"
#include "../RoguelikeTestRun.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeNodes.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

#include <gtest/gtest.h>

namespace
{
// A room of the test graph: the room base as content would use it.
class URoguelikeTestRoom : public UFSMRoguelikeRoomBase
{
    DECLARE_CLASS(URoguelikeTestRoom, UFSMRoguelikeRoomBase)
};
IMPLEMENT_CLASS(URoguelikeTestRoom, "/Script/ProductionTests") {}

// Counts the subsystem's room completions and act starts.
class URoguelikeRunEventCounter : public UObject
{
    DECLARE_CLASS(URoguelikeRunEventCounter, UObject)
public:
    int32 RoomsCompleted = 0;
    TArray<FName> ActsStarted;
    void HandleRoomCompleted() { ++RoomsCompleted; }
    void HandleActStarted(FName ActId) { ActsStarted.Add(ActId); }
};
IMPLEMENT_CLASS(URoguelikeRunEventCounter, "/Script/ProductionTests")
{
    // These names must match the strings that SetUp passes to BindUFunction, since the binding
    // finds its function by name.
    REFLECT_FUNCTION(Class, HandleRoomCompleted, {});
    REFLECT_FUNCTION(Class, HandleActStarted, {"ActId"});
}

// Lobby -(start A)-> ActA [A1 -> A2] -(start B)-> ActB [B1 -> B2] -(continue)-> End, and from
// either act a death transition to End. With bOverrideFirstAct, ActA uses the seed 777.
struct FRunGraph
{
    // Handles into the built class; Node() resolves them for one run. Just the transitions that
    // tests look up are kept: the two act starts and act A's death.
    FSMNodeHandle Lobby, ActA, A1, A2, ActB, B1, B2, End, StartA, StartB, DeathA;
    UClass* Class = nullptr;
};

FRunGraph BuildGraph(const TCHAR* Name, bool bOverrideFirstAct)
{
    // Keeps the builders for the whole process. The unique pointers let the array grow for the
    // second graph without moving the builder that B refers to.
    static TArray<TUniquePtr<FSMGeneratedClassBuilder>> Builders;
    FSMGeneratedClassBuilder& B =
        *Builders.Add_GetRef(MakeUnique<FSMGeneratedClassBuilder>(Name, UFSMRoguelikeRun::StaticClass()));
    FRunGraph G;
    UClass* Room = URoguelikeTestRoom::StaticClass();
    G.Lobby = B.AddState(TEXT("Lobby"), B.Root(), Room);
    // The acts are machines nested in the root. Their rooms are added with the act's handle as
    // parent, which makes a room's owning act the machine around it.
    G.ActA = B.AddStateMachine(TEXT("ActA"), B.Root(), UFSMRoguelikeActStandard::StaticClass());
    G.A1 = B.AddState(TEXT("A1"), G.ActA, Room);
    G.A2 = B.AddState(TEXT("A2"), G.ActA, Room);
    G.ActB = B.AddStateMachine(TEXT("ActB"), B.Root(), UFSMRoguelikeActStandard::StaticClass());
    G.B1 = B.AddState(TEXT("B1"), G.ActB, Room);
    G.B2 = B.AddState(TEXT("B2"), G.ActB, Room);
    G.End = B.AddState(TEXT("End"), B.Root(), UFSMRoguelikeStateEnd::StaticClass());
    // One entry per machine: Lobby for the root, A1 for act A and B1 for act B.
    B.Entry(G.Lobby).Entry(G.A1).Entry(G.B1);
    // Adds an act-start transition that answers to one act id. The id is written into the template
    // before Build, so instances of the graph already carry it.
    const auto ActStart = [&B](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* ActId)
    {
        const FSMNodeHandle Transition =
            B.AddTransition(From, To, 0, UFSMRoguelikeTransitionActStart::StaticClass());
        // Captured by value below, so the template edit does not depend on the string pointer.
        const FName Id(ActId);
        B.EditTemplate(Transition, [Id](USMNodeInstance& Node)
                       { static_cast<UFSMRoguelikeTransitionActStart&>(Node).ActId = Id; });
        return Transition;
    };
    G.StartA = ActStart(G.Lobby, G.ActA, TEXT("A"));
    // B can be entered from ActA alone. A request for B made in the lobby therefore arms this
    // transition without its being taken.
    G.StartB = ActStart(G.ActA, G.ActB, TEXT("B"));
    UClass* Continue = UFSMRoguelikeTransitionContinue::StaticClass();
    B.AddTransition(G.A1, G.A2, 0, Continue);
    // B2 gets no transition out, which makes it the end state of act B's machine. The continue
    // transition from ActB to End waits for that.
    B.AddTransition(G.B1, G.B2, 0, Continue);
    B.AddTransition(G.ActB, G.End, 0, Continue);
    UClass* Death = UFSMRoguelikeTransitionDeath::StaticClass();
    // Both acts get their own death transition to End; act A's handle is kept because the defeat
    // test dies there.
    G.DeathA = B.AddTransition(G.ActA, G.End, 1, Death);
    B.AddTransition(G.ActB, G.End, 1, Death);
    if (bOverrideFirstAct)
    {
        B.EditTemplate(G.ActA,
                       [](USMNodeInstance& Node)
                       {
                           UFSMRoguelikeActBase& Act = static_cast<UFSMRoguelikeActBase&>(Node);
                           Act.bOverrideSeed = true;
                           Act.SeedOverride = 777;
                       });
    }
    G.Class = B.Build();
    // Rooted because just a static struct refers to the class, and the garbage collector does not
    // see that reference.
    G.Class->AddToRoot();
    return G;
}

// Built on first use and shared by the tests. What a run changes stays in its instance.
const FRunGraph& Graph()
{
    static const FRunGraph G = BuildGraph(TEXT("BP_RoguelikeRunGraph"), false);
    return G;
}

// The same graph under its own class name, with act A's seed fixed. The seed test compares the
// address of this static to know which case it is in.
const FRunGraph& OverrideGraph()
{
    static const FRunGraph G = BuildGraph(TEXT("BP_RoguelikeRunGraphOverride"), true);
    return G;
}

// Repeats the draw the acts are expected to make, so a test can predict their seeds. A fraction of
// 0.5 gives 1073741824; as the fraction stays below 1, the result fits an int32. Each call
// advances the stream, so the order of calls matters.
int32 Draw(FRandomStream& Stream)
{
    return static_cast<int32>(Stream.GetFraction() * 2147483648.0f);
}

class RoguelikeRunStateMachine : public ::testing::Test
{
protected:
    // The hub level is cleared on the settings' default object, which other tests share, so the
    // old value is kept for TearDown.
    void SetUp() override
    {
        SavedHub = GetDefault<URoguelikeSettings>()->HubLevel;
        GetMutableDefault<URoguelikeSettings>()->HubLevel.Reset();
        ASSERT_TRUE(Game.Start());
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.Runs().GameInstance());
        ASSERT_NE(Roguelike, nullptr);
        Counter = NewObject<URoguelikeRunEventCounter>();
        // The raw pointer in the fixture does not protect the counter from garbage collection; the
        // root flag does.
        Counter->AddToRoot();
        FScriptDelegate Completed;
        Completed.BindUFunction(Counter, TEXT("HandleRoomCompleted"));
        Roguelike->OnRoomCompleted.AddUnique(Completed);
        FScriptDelegate Started;
        Started.BindUFunction(Counter, TEXT("HandleActStarted"));
        Roguelike->OnActStarted.AddUnique(Started);
    }

    // The counter is unbound before its root flag goes, so the delegates are not left with an
    // object that may be collected. The hub level is restored last, after the run has ended
    // without one.
    void TearDown() override
    {
        Roguelike->EndRun();
        Roguelike->OnRoomCompleted.RemoveAll(Counter);
        Roguelike->OnActStarted.RemoveAll(Counter);
        Counter->RemoveFromRoot();
        GetMutableDefault<URoguelikeSettings>()->HubLevel = SavedHub;
    }

    // A run of the graph as the subsystem's run, seeded, not started.
    UFSMRoguelikeRun* MakeRun(const FRunGraph& G, int32 Seed)
    {
        UFSMRoguelikeRun* Run =
            Cast<UFSMRoguelikeRun>(USMBlueprintUtils::CreateStateMachineInstance(G.Class, Roguelike, true));
        EXPECT_NE(Run, nullptr);
        // The seed has to be in place before Start, as the acts draw theirs from the run's stream
        // when they begin.
        Run->SetRunSeed(Seed);
        Roguelike->RunStateMachine = Run;
        return Run;
    }

    // Null when the handle is not found in this run or its node is not a T. Transitions can be
    // looked up this way as well as states.
    template <class T> static T* Node(UFSMRoguelikeRun& Run, FSMNodeHandle Handle)
    {
        FSMNode_Base* Found = FSMGeneratedClassBuilder::FindNode(Run, Handle);
        return Found ? Cast<T>(Found->GetNodeInstance()) : nullptr;
    }

    // Reports the innermost active state, so inside act A it gives A1 or A2 rather than ActA.
    static FString Active(UFSMRoguelikeRun& Run)
    {
        const USMStateInstance_Base* State = Run.GetSingleActiveStateInstance(true);
        return State ? State->GetNodeName() : FString(TEXT("<none>"));
    }

    // Ticks frame by frame until the run finished (the machine stays until the next frame).
    bool TickUntilFinished()
    {
        // The cap of six frames turns a run that never finishes into a failed test instead of an
        // endless loop.
        for (int32 Frame = 0; Frame < 6; ++Frame)
        {
            Game.TickFrames(1);
            // The log line marks the exact frame of the finish. Stopping there leaves the machine
            // in place, so callers can still read its active state and result.
            if (Game.Runs().Log().Contains(TEXT("finished in")))
            {
                return true;
            }
        }
        return false;
    }

    // Requests the act and lets the machine take it.
    void EnterAct(FName ActId)
    {
        // The request just arms the matching act-start transition; the frame that follows takes it
        // and enters the act's first room.
        Roguelike->RequestAct(ActId);
        Game.TickFrames(1);
    }

    FLevelTestGame Game;
    URoguelikeSubsystem* Roguelike = nullptr;
    URoguelikeRunEventCounter* Counter = nullptr;
    TSoftObjectPtr<UWorld> SavedHub;
};
} // namespace

TEST_F(RoguelikeRunStateMachine, RunAndActsStartWithTheirDefaults)
{
    // Read from the class default objects, so these are the values before any graph template or
    // run has changed them.
    const UFSMRoguelikeRun* Defaults = GetDefault<UFSMRoguelikeRun>();
    // Victory is the starting value; reaching the end through a death is what turns it to false.
    EXPECT_TRUE(Defaults->IsVictory());
    EXPECT_EQ(Defaults->GetNextRoomType(), ERoguelikeRoomType::Charm);
    EXPECT_EQ(Defaults->GetNextStamp(), ERoguelikeStampType::None);
    EXPECT_EQ(Defaults->GetCurrentAct(), nullptr);
    const UFSMRoguelikeActStandard* Act = GetDefault<UFSMRoguelikeActStandard>();
    EXPECT_TRUE(Act->GetReuseCurrentState());
    EXPECT_TRUE(Act->GetReuseIfNotEndState());
    EXPECT_FALSE(Act->IsFirstAct());
    EXPECT_EQ(Act->GetFirstActRoomType(), ERoguelikeRoomType::Charm);

    // A run that has not started has no current act and no active state: its status is one line.
    UFSMRoguelikeRun* Run = MakeRun(Graph(), 5);
    EXPECT_EQ(Run->FormatRunStatusText(), TEXT("BP_RoguelikeRunGraph [5]"));
    EXPECT_EQ(Run->GetRoguelikeSubsystem(), Roguelike);
    EXPECT_EQ(Run->GetChunkManager(), Roguelike->GetChunkManager());
    EXPECT_EQ(Run->GetCharacterPlayer(), Game.Player());
    Run->Start();
    // After Start a second line names the active state. The lobby lies outside the acts, so no act
    // name stands before it.
    EXPECT_EQ(Run->FormatRunStatusText(), TEXT("BP_RoguelikeRunGraph [5]\nLobby"));
}

TEST_F(RoguelikeRunStateMachine, ARunGoesThroughItsActsAndRoomsToAVictory)
{
    const FRunGraph& G = Graph();
    UFSMRoguelikeRun* Run = MakeRun(G, 1234);
    Run->Start();
    UFSMRoguelikeTransitionActStart* StartB = Node<UFSMRoguelikeTransitionActStart>(*Run, G.StartB);
    ASSERT_NE(StartB, nullptr);

    // B is asked for while its act cannot start; the start of act A disarms it.
    EXPECT_EQ(Roguelike->GetChunkManager()->NextExitId, NAME_None);
    // An id that no transition carries must neither arm anything nor move the run.
    Roguelike->RequestAct(TEXT("Nowhere"));
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), TEXT("Lobby")) << "an unknown act arms nothing";
    // Armed while the run is still in the lobby, where B's transition does not begin, so the
    // request stays pending until an act starts.
    Roguelike->RequestAct(TEXT("B"));
    EXPECT_TRUE(StartB->bActRequested);
    EnterAct(TEXT("A"));
    EXPECT_EQ(Active(*Run), TEXT("A1"));
    EXPECT_FALSE(StartB->bActRequested) << "any act's start disarms the others";
    EXPECT_EQ(Counter->ActsStarted, TArray<FName>({FName(TEXT("A"))}));
    EXPECT_EQ(Roguelike->GetChunkManager()->NextExitId, FName(TEXT("A")))
        << "the next chunk attaches to the act's exit";
    // By now the run is in ActA, where B's transition could be taken. Two frames without a change
    // prove that the old request is gone.
    Game.TickFrames(2);
    EXPECT_EQ(Active(*Run), TEXT("A1")) << "B's old request stays disarmed";
    EXPECT_EQ(Counter->RoomsCompleted, 1) << "the lobby completed on its way out";

    UFSMRoguelikeActBase* ActA = Node<UFSMRoguelikeActBase>(*Run, G.ActA);
    UFSMRoguelikeRoomBase* A1 = Node<UFSMRoguelikeRoomBase>(*Run, G.A1);
    ASSERT_NE(ActA, nullptr);
    ASSERT_NE(A1, nullptr);
    EXPECT_EQ(Run->GetCurrentAct(), ActA);
    EXPECT_TRUE(ActA->IsCurrentAct());
    EXPECT_EQ(ActA->GetCurrentRoom(), A1);
    EXPECT_EQ(A1->GetOwningAct(), ActA);
    EXPECT_EQ(A1->GetOwningRun(), Run);
    // Inside an act, the second line shows the act and its room.
    EXPECT_EQ(Run->FormatRunStatusText(), TEXT("BP_RoguelikeRunGraph [1234]\nActA | A1"));

    // A room continues only once completed, and only inside the run's current act.
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), TEXT("A1"));
    // Called twice on purpose. The lobby counted one and A1 adds one, so the total is 2 and not 3.
    A1->CompleteRoom();
    A1->CompleteRoom();
    EXPECT_EQ(Counter->RoomsCompleted, 2) << "completed once";
    // A1 is completed, so the current act is now the sole condition that fails. Clearing it holds
    // the room back, and restoring it lets the next frame continue to A2.
    Run->CurrentAct = nullptr;
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), TEXT("A1")) << "not the current act";
    Run->CurrentAct = ActA;
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), TEXT("A2"));
    EXPECT_EQ(Counter->RoomsCompleted, 2) << "a completed room does not complete again on its way out";
    // Checked before leaving the act, to show that the record is written when act A ends and not
    // when it starts or moves between rooms.
    EXPECT_FALSE(UGameLibrarySystem::HasObjectInCurrentLevelProgressionSaveData(TEXT("ActA")));

    // A2 is left before it was completed: it completes on its way out; act A's end is recorded.
    EnterAct(TEXT("B"));
    EXPECT_EQ(Active(*Run), TEXT("B1"));
    EXPECT_EQ(Counter->RoomsCompleted, 3);
    EXPECT_TRUE(UGameLibrarySystem::HasObjectInCurrentLevelProgressionSaveData(TEXT("ActA")));
    EXPECT_EQ(ActA->GetCurrentRoom(), nullptr);
    EXPECT_EQ(Run->GetCurrentAct(), Node<UFSMRoguelikeActBase>(*Run, G.ActB));

    // Act B continues to the end only once its own machine reached its end state.
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), TEXT("B1"));
    // One call is enough to end the run: B1 continues to B2, B2 is the end state of act B, and the
    // act then continues to End.
    Node<UFSMRoguelikeRoomBase>(*Run, G.B1)->CompleteRoom();
    ASSERT_TRUE(TickUntilFinished());
    EXPECT_EQ(Active(*Run), TEXT("End"));
    EXPECT_TRUE(Run->IsVictory());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("finished in victory")));
    // The subsystem lets go of a finished run a little later, so Run is not used past this point.
    Game.TickFrames(2);
    EXPECT_FALSE(Roguelike->IsRunning()) << "the finished run ended";
    EXPECT_EQ(Roguelike->GetRunStateMachine(), nullptr);
}

TEST_F(RoguelikeRunStateMachine, ActsDrawTheirSeedsFromTheRunStreamUnlessOverridden)
{
    // The same seed runs twice to show that the draws repeat. The third case fixes act A's seed to
    // show what that does to act B's.
    struct FCase
    {
        const char* Name;
        const FRunGraph* G;
        int32 Seed;
    };
    for (const FCase& Case : {FCase{"drawn", &Graph(), 99}, FCase{"drawn again", &Graph(), 99},
                              FCase{"first act overridden", &OverrideGraph(), 99}})
    {
        UFSMRoguelikeRun* Run = MakeRun(*Case.G, Case.Seed);
        Run->Start();
        EnterAct(TEXT("A"));
        EnterAct(TEXT("B"));
        // A second stream with the run's seed replays the draws. Without an override, A gets the
        // first draw and B the second. With it, A has 777 and B gets the first draw, so the stream
        // must not be touched for A.
        FRandomStream Expected(Case.Seed);
        const bool bOverride = Case.G == &OverrideGraph();
        const int32 SeedA = bOverride ? 777 : Draw(Expected);
        const int32 SeedB = Draw(Expected);
        EXPECT_EQ(Node<UFSMRoguelikeActBase>(*Run, Case.G->ActA)->GetActSeed(), SeedA) << Case.Name;
        EXPECT_EQ(Node<UFSMRoguelikeActBase>(*Run, Case.G->ActB)->GetActSeed(), SeedB)
            << Case.Name << ": an override does not advance the stream";
        // Ends the run inside the loop, so the next case starts with no run in the subsystem.
        Roguelike->EndRun();
    }
}

TEST_F(RoguelikeRunStateMachine, ADeathWithoutRespawnEndsTheRunInDefeat)
{
    const FRunGraph& G = Graph();
    UFSMRoguelikeRun* Run = MakeRun(G, 7);
    Run->Start();
    EnterAct(TEXT("A"));
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    // Looked up after act A was entered, since the check below expects the transition to have
    // bound the player by then.
    UFSMRoguelikeTransitionDeath* Death = Node<UFSMRoguelikeTransitionDeath>(*Run, G.DeathA);
    ASSERT_NE(Death, nullptr);
    EXPECT_EQ(Death->BoundPlayer.Get(), Player);
    EXPECT_TRUE(RoguelikeTestRun::HasBinding(Player->OnCharacterDead, TEXT("OnCharacterPlayerDead")));

    // Death comes in two steps. This broadcast makes the run forbid the respawn; the run ends
    // after the second one, which reports that the respawn was prevented.
    Player->OnCharacterDead.Broadcast(Player, true);
    EXPECT_TRUE(Player->bPreventRespawn) << "the death sequence will not respawn the player";
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), TEXT("A1")) << "dying alone does not end the run";
    Player->OnRespawnPlayerPrevented.Broadcast();
    ASSERT_TRUE(TickUntilFinished());
    EXPECT_EQ(Active(*Run), TEXT("End"));
    EXPECT_FALSE(Run->IsVictory());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("finished in defeat")));
    // The player outlives the run, so the stopped machine must give back what it changed on the
    // player: the respawn flag and both bindings.
    Game.TickFrames(2);
    EXPECT_FALSE(Roguelike->IsRunning());
    EXPECT_FALSE(Player->bPreventRespawn) << "the machine's stop lifts the prevention";
    EXPECT_FALSE(RoguelikeTestRun::HasBinding(Player->OnCharacterDead, TEXT("OnCharacterPlayerDead")))
        << "the machine's stop unbinds the player";
    EXPECT_FALSE(RoguelikeTestRun::HasBinding(Player->OnRespawnPlayerPrevented, TEXT("OnRespawnPlayerPrevented")));
}

TEST_F(RoguelikeRunStateMachine, TheStatusTextListsTheRunItsChunksAndTheUnloads)
{
    EXPECT_EQ(Roguelike->FormatStatusText(), TEXT("No Active Run"));
    UFSMRoguelikeRun* Run = MakeRun(Graph(), 8);
    Run->Start();
    URoguelikeChunkManager* Chunks = Roguelike->GetChunkManager();
    const TArray<TSoftObjectPtr<UWorld>> Levels = {LevelRef(LevelTestMaps::SubA)};
    // Makes a placed chunk by hand, without loading anything. A null Sub becomes NAME_None, and
    // the status text then leaves out the brackets.
    const auto Chunk = [&Levels](const TCHAR* Id, const TCHAR* Sub, ERoguelikeChunkLoadState State)
    {
        PlacedChunk Placed;
        Placed.ChunkId = Id;
        Placed.SubChunkId = Sub ? FName(Sub) : NAME_None;
        Placed.Sublevels = Levels;
        Placed.LoadState = State;
        return Placed;
    };
    // One entry per way of printing: loading adds [...], loaded adds nothing, unloading adds [~],
    // and the default entry at the end must not appear in the text.
    Chunks->PlacedChunks = {Chunk(TEXT("Glade"), TEXT("Ruins"), ERoguelikeChunkLoadState::Loading),
                            Chunk(TEXT("Pass"), nullptr, ERoguelikeChunkLoadState::Loaded),
                            Chunk(TEXT("Gone"), nullptr, ERoguelikeChunkLoadState::Unloading), PlacedChunk()};
    Chunks->UnloadQueue = {Chunk(TEXT("Old"), nullptr, ERoguelikeChunkLoadState::Loaded),
                           Chunk(TEXT("Older"), nullptr, ERoguelikeChunkLoadState::Loaded)};
    EXPECT_EQ(Roguelike->FormatStatusText(), TEXT("BP_RoguelikeRunGraph [8]\nLobby\n\nChunks:\nGlade (Ruins) [...]\n"
                                                  "Pass\nGone [~]\n\nUnloads:\nOld, Older"));
    // The made-up chunks were never loaded, so they are removed before TearDown ends the run.
    Chunks->PlacedChunks.Reset();
    Chunks->UnloadQueue.Reset();
}
