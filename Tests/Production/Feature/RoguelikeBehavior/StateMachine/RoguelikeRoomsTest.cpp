// The rooms of a run, in a graph built here: the first act's entry room, path rooms with their
// chunk kinds, the reward after the popup delay (this room's own kind, whatever door was committed
// meanwhile), the completion broadcasts and the bindings a room leaves behind.
#include "../../Level/LevelTestSupport.h"
#include "../RoguelikeTestRun.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeNodes.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Feature/RoguelikeBehavior/StateMachine/FSMRoguelikeRooms.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

#include <gtest/gtest.h>

namespace
{
// The handlers have to be reflected functions because OnRoomCompleted and OnChunkCompleted are
// dynamic delegates, which call their target through reflection.
class URoguelikeRoomsListener : public UObject
{
    DECLARE_CLASS(URoguelikeRoomsListener, UObject)
public:
    int32 RoomsCompleted = 0;
    // Holds the final-path flag of each chunk completion in the order of arrival, so a test can
    // check both how often it was sent and with what value.
    TArray<bool> ChunksCompleted;
    void HandleRoomCompleted() { ++RoomsCompleted; }
    void HandleChunkCompleted(bool bIsFinalPath) { ChunksCompleted.Add(bIsFinalPath); }
};
} // namespace
IMPLEMENT_CLASS(URoguelikeRoomsListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleRoomCompleted, {});
    REFLECT_FUNCTION(Class, HandleChunkCompleted, {"bIsFinalPath"});
}

namespace
{
// Act [Entry -> Path -> Final -> Boss], the act the first one when bFirstAct, its first room type
// Exp.
struct FRoomsGraph
{
    // Handles into the built class, not live nodes. Node() turns one into the node instance of a
    // particular run.
    FSMNodeHandle Act, Entry, Path, Final, Boss;
    UClass* Class = nullptr;
};

FRoomsGraph BuildGraph(const TCHAR* Name, bool bFirstAct)
{
    // The builders live as long as the process, like the graphs cached below. Holding them by
    // unique pointer keeps the reference B valid when a second graph makes the array grow.
    static TArray<TUniquePtr<FSMGeneratedClassBuilder>> Builders;
    FSMGeneratedClassBuilder& B =
        *Builders.Add_GetRef(MakeUnique<FSMGeneratedClassBuilder>(Name, UFSMRoguelikeRun::StaticClass()));
    FRoomsGraph G;
    G.Act = B.AddStateMachine(TEXT("Act"), B.Root(), UFSMRoguelikeActStandard::StaticClass());
    G.Entry = B.AddState(TEXT("Entry"), G.Act, UFSMRoguelikeRoomEntry::StaticClass());
    G.Path = B.AddState(TEXT("Path"), G.Act, UFSMRoguelikeRoomPath::StaticClass());
    G.Final = B.AddState(TEXT("Final"), G.Act, UFSMRoguelikeRoomPath::StaticClass());
    G.Boss = B.AddState(TEXT("Boss"), G.Act, UFSMRoguelikeRoomBoss::StaticClass());
    // Two levels need an entry: the root machine starts in the act, and the act starts in its
    // entry room.
    B.Entry(G.Act).Entry(G.Entry);
    UClass* Continue = UFSMRoguelikeTransitionContinue::StaticClass();
    B.AddTransition(G.Entry, G.Path, 0, Continue);
    B.AddTransition(G.Path, G.Final, 0, Continue);
    B.AddTransition(G.Final, G.Boss, 0, Continue);
    // Templates are edited before Build, so a run made from the class starts with these values and
    // no test has to set them on the instance.
    B.EditTemplate(G.Act,
                   [bFirstAct](USMNodeInstance& Node)
                   {
                       auto& Act = static_cast<UFSMRoguelikeActStandard&>(Node);
                       Act.bIsFirstAct = bFirstAct;
                       Act.FirstActRoomType = ERoguelikeRoomType::Exp;
                   });
    // Path and Final share one class. This flag is what makes the second one load an exit chunk
    // and offer no doors.
    B.EditTemplate(G.Final, [](USMNodeInstance& Node)
                   { static_cast<UFSMRoguelikeRoomPath&>(Node).bIsFinalPath = true; });
    G.Class = B.Build();
    // The class is referenced from a plain static struct, which the garbage collector does not
    // scan. Without the root flag it could be collected between two tests.
    G.Class->AddToRoot();
    return G;
}

// Built on the first call and then shared. Tests may share the class because the state of a run
// lives in the instance that StartRun creates from it.
const FRoomsGraph& FirstActGraph()
{
    static const FRoomsGraph G = BuildGraph(TEXT("BP_RoguelikeRoomsFirstAct"), true);
    return G;
}

const FRoomsGraph& LaterActGraph()
{
    static const FRoomsGraph G = BuildGraph(TEXT("BP_RoguelikeRoomsLaterAct"), false);
    return G;
}

class RoguelikeRoomsTest : public ::testing::Test
{
protected:
    // The settings are changed on the class default object, which outlives the test. Both values
    // are therefore saved here and written back in TearDown.
    void SetUp() override
    {
        SavedHub = GetDefault<URoguelikeSettings>()->HubLevel;
        SavedDelay = GetDefault<URoguelikeSettings>()->RewardPopupDelay;
        GetMutableDefault<URoguelikeSettings>()->HubLevel.Reset();
        // The delay test counts on this number: it ticks to 1.4 s, just short of it, and then to
        // 1.6 s, just past it.
        GetMutableDefault<URoguelikeSettings>()->RewardPopupDelay = 1.5f;
        ASSERT_TRUE(Game.Start());
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.Runs().GameInstance());
        ASSERT_NE(Roguelike, nullptr);
        Listener = NewObject<URoguelikeRoomsListener>();
        // The fixture is no UObject, so its raw pointer does not keep the listener alive; the root
        // flag does.
        Listener->AddToRoot();
        Roguelike->OnRoomCompleted.AddDynamic(Listener, &URoguelikeRoomsListener::HandleRoomCompleted);
        Roguelike->OnChunkCompleted.AddDynamic(Listener, &URoguelikeRoomsListener::HandleChunkCompleted);
    }
    // The run ends first, then the listener is unbound, and it loses its root flag last, so the
    // delegates never hold a listener that may be collected.
    void TearDown() override
    {
        Roguelike->EndRun();
        Roguelike->OnRoomCompleted.RemoveAll(Listener);
        Roguelike->OnChunkCompleted.RemoveAll(Listener);
        Listener->RemoveFromRoot();
        GetMutableDefault<URoguelikeSettings>()->HubLevel = SavedHub;
        GetMutableDefault<URoguelikeSettings>()->RewardPopupDelay = SavedDelay;
    }
    // The seed and the subsystem's pointer are set before Start because Start already enters the
    // first room. In the first act's graph that room completes before this method returns.
    UFSMRoguelikeRun* StartRun(const FRoomsGraph& G)
    {
        UFSMRoguelikeRun* Run =
            Cast<UFSMRoguelikeRun>(USMBlueprintUtils::CreateStateMachineInstance(G.Class, Roguelike, true));
        EXPECT_NE(Run, nullptr);
        Run->SetRunSeed(3);
        Roguelike->RunStateMachine = Run;
        Run->Start();
        return Run;
    }
    // Gives null both when the run has no node for the handle and when the node is of another type
    // than T.
    template <class T> static T* Node(UFSMRoguelikeRun& Run, FSMNodeHandle Handle)
    {
        FSMNode_Base* Found = FSMGeneratedClassBuilder::FindNode(Run, Handle);
        return Found ? Cast<T>(Found->GetNodeInstance()) : nullptr;
    }
    // Names the innermost state, such as Path, rather than the act that contains it.
    static FString Active(UFSMRoguelikeRun& Run)
    {
        const USMStateInstance_Base* State = Run.GetSingleActiveStateInstance(true);
        return State ? State->GetNodeName() : FString(TEXT("<none>"));
    }
    // Counts chunk requests by the message logged when a kind has no chooser. This works because
    // the fixture configures no choosers. The count covers the log so far, not just the last step.
    int32 ChunkRequests(const TCHAR* Kind)
    {
        return Game.Runs().Log().Count(FString::Printf(TEXT("No chunk chooser for a %s chunk"), Kind));
    }

    FLevelTestGame Game;
    URoguelikeSubsystem* Roguelike = nullptr;
    URoguelikeRoomsListener* Listener = nullptr;
    TSoftObjectPtr<UWorld> SavedHub;
    float SavedDelay = 0.0f;
};
} // namespace

TEST_F(RoguelikeRoomsTest, TheFirstActsEntryCompletesAtOnceIntoItsFirstRoomType)
{
    UFSMRoguelikeRun* Run = StartRun(FirstActGraph());
    EXPECT_EQ(Run->GetNextRoomType(), ERoguelikeRoomType::Exp);
    EXPECT_EQ(Run->GetNextStamp(), ERoguelikeStampType::None);
    // Counted without a tick, so the entry room completed inside Start.
    EXPECT_EQ(Listener->RoomsCompleted, 1);
    EXPECT_EQ(ChunkRequests(TEXT("Door")), 0) << "no door chunk";
    // Completing a room does not leave it; the continue transition is taken on the next frame.
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), FString(TEXT("Path")));
    // An Exp room asks for one combat chunk and one transversal chunk. Path is not the final path,
    // so no exit chunk is requested.
    EXPECT_EQ(ChunkRequests(TEXT("Combat")), 1);
    EXPECT_EQ(ChunkRequests(TEXT("Transversal")), 1);
    EXPECT_EQ(ChunkRequests(TEXT("Exit")), 0);
    EXPECT_TRUE(RoguelikeTestRun::HasBinding(Roguelike->OnChunksReady, TEXT("OnChunksReady")));
}

TEST_F(RoguelikeRoomsTest, ALaterActsEntryWaitsForItsDoorChunkAndACommittedChoice)
{
    UFSMRoguelikeRun* Run = StartRun(LaterActGraph());
    EXPECT_EQ(ChunkRequests(TEXT("Door")), 1);
    EXPECT_EQ(Listener->RoomsCompleted, 0);
    // Sent by hand in place of real chunk loading. The entry room then drops this binding and
    // starts to listen for a door choice instead.
    Roguelike->OnChunksReady.Broadcast();
    EXPECT_FALSE(RoguelikeTestRun::HasBinding(Roguelike->OnChunksReady, TEXT("OnChunksReady")));
    ASSERT_TRUE(RoguelikeTestRun::HasBinding(Roguelike->OnChoiceCommitted, TEXT("OnChoiceCommitted")));
    // CommitChoice takes an index into DoorChoices, so the door must be there before index 0 is
    // committed.
    Roguelike->DoorChoices = {RoguelikeDoorChoiceData()};
    Roguelike->DoorChoices[0].RoomType = ERoguelikeRoomType::Heal;
    Roguelike->DoorChoices[0].Stamp = ERoguelikeStampType::Elite;
    Roguelike->CommitChoice(0);
    EXPECT_EQ(Listener->RoomsCompleted, 1);
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), FString(TEXT("Path")));
    EXPECT_FALSE(RoguelikeTestRun::HasBinding(Roguelike->OnChoiceCommitted, TEXT("OnChoiceCommitted"))) << "the entry let go";
    EXPECT_EQ(ChunkRequests(TEXT("Heal")), 1) << "a Heal room loads a Heal chunk even with an elite stamp";
}

TEST_F(RoguelikeRoomsTest, ThePathRoomPaysItsOwnRewardWhateverDoorWasCommittedMeanwhile)
{
    UFSMRoguelikeRun* Run = StartRun(FirstActGraph());
    Game.TickFrames(1);
    auto* Path = Node<UFSMRoguelikeRoomPath>(*Run, FirstActGraph().Path);
    ASSERT_NE(Path, nullptr);
    Roguelike->OnChunksReady.Broadcast();
    // The end of combat starts the reward delay of 1.5 s.
    Path->OnCombatRoomEnded();
    Game.Tick(0.5);
    // A door committed during the delay describes the next room.
    Run->NextRoomType = ERoguelikeRoomType::Heal;
    // 0.5 + 0.9 = 1.4 s have passed, so nothing may be paid yet.
    Game.Tick(0.9);
    EXPECT_FALSE(Game.Runs().Log().Contains(TEXT("[GrantRoomReward]"))) << "the delay runs";
    // Now 1.6 s have passed and the reward is due. With no reward set up, the log line still names
    // the kind the room tried to pay: Exp from the act, not the Heal written during the delay.
    Game.Tick(0.2);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("[GrantRoomReward] No Exp reward"))) << *Game.Runs().Log().Text();
    EXPECT_FALSE(Game.Runs().Log().Contains(TEXT("[GrantRoomReward] No Heal reward")));
}

TEST_F(RoguelikeRoomsTest, APathRoomLeftEarlyPaysAtOnceAndCompletesOnce)
{
    UFSMRoguelikeRun* Run = StartRun(FirstActGraph());
    Game.TickFrames(1);
    auto* Path = Node<UFSMRoguelikeRoomPath>(*Run, FirstActGraph().Path);
    ASSERT_NE(Path, nullptr);
    Roguelike->OnChunksReady.Broadcast();
    Path->OnCombatRoomEnded();
    // The room is completed while its reward delay still runs. The second call shows what is
    // guarded: the room completion goes out once, the chunk completion both times.
    Path->CompleteRoom();
    Path->CompleteRoom();
    EXPECT_EQ(Listener->RoomsCompleted, 2) << "the entry's, then this room's once";
    EXPECT_EQ(Listener->ChunksCompleted, TArray<bool>({false, false})) << "on every call";
    Game.TickFrames(1);
    EXPECT_EQ(Active(*Run), FString(TEXT("Final")));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("[GrantRoomReward] No Exp reward"))) << "left before the delay";
    EXPECT_FALSE(RoguelikeTestRun::HasBinding(Roguelike->OnChoiceCommitted, TEXT("OnChoiceCommitted")));
    EXPECT_EQ(ChunkRequests(TEXT("Exit")), 1) << "the final path loads its exit";
    // A door is put in first, so that the empty list afterwards proves the final path cleared it.
    Roguelike->DoorChoices = {RoguelikeDoorChoiceData()};
    Roguelike->OnChunksReady.Broadcast();
    EXPECT_TRUE(Roguelike->DoorChoices.IsEmpty()) << "a final path offers no doors";
    EXPECT_FALSE(RoguelikeTestRun::HasBinding(Roguelike->OnChoiceCommitted, TEXT("OnChoiceCommitted")));
    auto* Final = Node<UFSMRoguelikeRoomPath>(*Run, FirstActGraph().Final);
    // Final has the flag set in its template, so its chunk completion carries true where Path sent
    // false.
    Final->CompleteRoom();
    EXPECT_EQ(Listener->ChunksCompleted.Last(), true);
}
