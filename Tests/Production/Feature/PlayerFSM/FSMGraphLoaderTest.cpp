/*
 * Feeds graphs to FFSMGraphLoader as inline JSON and as the project's own player graph on disk.
 * The inline tests check both sides of a load: the log line for each rejected row, and the machine
 * left over, which is started to see which state becomes active. The last test walks a player
 * through the loaded graph, from standing on a floor to a hit, a fall and death, so each step
 * starts from the state the previous one left.
 */
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Instance/SMStateInstance_Base.h"
#include "PlayerFSMTestSupport.h"
#include "ProductionProjectDir.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

namespace
{
FString ActiveName(const ACharacterBase* Character)
{
    const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
    return State ? State->GetNodeName() : FString(TEXT("(none)"));
}

// The machine class is set in the pre-spawn hook, before the actor begins play. The result is null
// when the spawn fails, so callers check it.
ARecordingPlayer* SpawnWithGraph(FEngineTestFixture& Game, UClass* Machine, const FVector& Location)
{
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [Machine](AActor* Actor)
    { static_cast<ACharacterBase*>(Actor)->FSMComponent->StateMachineClass = Machine; };
    ARecordingPlayer* Player = Game.World()->SpawnActor<ARecordingPlayer>(ARecordingPlayer::StaticClass(),
                                                                          FTransform(Location), Params);
    if (Player)
    {
        // Ground is looked for on the world-static channel, the object type of the BlockAll box
        // that serves as floor in the last test.
        Player->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
    }
    return Player;
}
} // namespace

TEST(FSMGraphLoader, BadRowsAreLoggedWithTheirRowAndSkipped)
{
    FPlayerFSMGame Game;
    ASSERT_TRUE(Game.IsReady());
    // State rows 0 (Idle) and 5 (Dead) are the usable ones. The others lack a name, repeat Idle,
    // use a transition class, give text for a boolean, or are no object at all. Of the
    // transitions, row 3 alone has known states, a numeric priority and a transition class.
    const FString Text = TEXT(R"({
      "Machine": "/Script/Production.NoSuchMachine",
      "States": [
        { "Name": "Idle", "Class": "/Script/Production.FSMPlayerStateNodeBase" },
        { "Class": "/Script/Production.FSMPlayerStateNodeBase" },
        { "Name": "Idle", "Class": "/Script/Production.FSMPlayerStateNodeBase" },
        { "Name": "Wrong", "Class": "/Script/Production.FSMIsFallingTransition" },
        { "Name": "BadField", "Class": "/Script/Production.FSMPlayerStateNodeBase", "Fields": { "bFallProof": "yes" } },
        { "Name": "Dead", "Class": "/Script/Production.FSMPlayerStateNodeBase", "Fields": { "bFallProof": true } },
        7
      ],
      "Transitions": [
        { "From": "Idle", "To": "Nowhere", "Class": "/Script/Production.FSMOnDeadTransition" },
        { "From": "Idle", "To": "Dead", "Class": "/Script/Production.FSMOnDeadTransition", "Priority": "high" },
        { "From": "Idle", "To": "Dead", "Class": "/Script/Production.FSMPlayerStateNodeBase" },
        { "From": "Idle", "To": "Dead", "Class": "/Script/Production.FSMOnDeadTransition", "Priority": 2 }
      ]
    })");
    // The second argument labels the graph and opens each log line expected below.
    UClass* Machine = FFSMGraphLoader::BuildGraphClass(Text, TEXT("Test/FSM_Bad.json"));
    ASSERT_NE(Machine, nullptr);
    FLogCapture& Log = Game.Fixture().Log();
    // Row numbers start at 0 and count the bad rows too, so the bare 7 is row 6. Lines that end at
    // "skipped" leave the reason open, because Contains accepts a partial match.
    for (const TCHAR* Line :
         {TEXT("Test/FSM_Bad.json: machine /Script/Production.NoSuchMachine is not a state-machine class"),
          TEXT("Test/FSM_Bad.json: state row 1 skipped: no \"Name\""),
          TEXT("Test/FSM_Bad.json: state row 2 skipped: a second state Idle"),
          TEXT("Test/FSM_Bad.json: state row 3 skipped"), TEXT("Test/FSM_Bad.json: state row 4 skipped"),
          TEXT("Test/FSM_Bad.json: state row 6 skipped"),
          TEXT("Test/FSM_Bad.json: transition row 0 skipped: \"From\" or \"To\" names no state"),
          TEXT("Test/FSM_Bad.json: transition row 1 skipped: \"Priority\" is not a whole number"),
          TEXT("Test/FSM_Bad.json: transition row 2 skipped")})
    {
        EXPECT_TRUE(Log.Contains(Line)) << Line;
    }
    ARecordingPlayer* Player = SpawnWithGraph(Game.Fixture(), Machine, FVector(0.0, 0.0, 100.0));
    ASSERT_NE(Player, nullptr);
    // No row is marked as entry, and the machine starts in Idle, its first state. The unknown
    // machine class did not stop the load either.
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Idle")));
    // Zero hit points meet the dead condition, and the one valid row between Idle and Dead is the
    // last, so arriving in Dead proves that row survived its bad neighbours.
    Player->SetHitPoint(0.0f);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Dead"))) << "the good transition row was built";
}

TEST(FSMGraphLoader, TextThatIsNoGraphGivesNoClass)
{
    FPlayerFSMGame Game;
    ASSERT_TRUE(Game.IsReady());
    // In order: empty text, a top-level array, states that are no array, no states, a lone state
    // without a class, and malformed JSON. The fifth differs from the previous test in that no
    // usable state is left after the bad row is dropped.
    for (const TCHAR* Text : {TEXT(""), TEXT("[1, 2]"), TEXT("{\"States\": 3}"), TEXT("{\"States\": []}"),
                              TEXT("{\"States\": [{\"Name\": \"A\"}]}"), TEXT("{ not json")})
    {
        EXPECT_EQ(FFSMGraphLoader::BuildGraphClass(Text, TEXT("Bad.json")), nullptr) << Text;
    }
    EXPECT_EQ(FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Player/NoSuchGraph")), nullptr);
    EXPECT_TRUE(Game.Fixture().Log().Contains(TEXT("no graph /Game/Characters/Player/NoSuchGraph")));
}

// A state row with states of its own is a nested machine: its rows are read as the root's, its
// transitions name its own states only, and a machine row whose class is no machine is skipped.
TEST(FSMGraphLoader, ANestedMachineKeepsItsOwnStatesAndTransitions)
{
    FPlayerFSMGame Game;
    ASSERT_TRUE(Game.IsReady());
    // Names are looked up per machine. Second to Outer fails inside Act because Outer belongs to
    // the root, and Act to First fails in the root because First belongs to Act. NotAMachine is
    // rejected although its "States" list is empty: having the key already demands a machine
    // class.
    const FString Text = TEXT(R"({
      "Machine": "/Script/StateMachineRuntime.SMInstance",
      "States": [
        { "Name": "Outer", "Class": "/Script/StateMachineRuntime.SMStateInstance" },
        { "Name": "Act", "Class": "/Script/StateMachineRuntime.SMStateMachineInstance", "Entry": true,
          "States": [
            { "Name": "First", "Class": "/Script/StateMachineRuntime.SMStateInstance" },
            { "Name": "Second", "Class": "/Script/StateMachineRuntime.SMStateInstance", "Entry": true } ],
          "Transitions": [
            { "From": "Second", "To": "Outer", "Class": "/Script/StateMachineRuntime.SMTransitionInstance" },
            { "From": "Second", "To": "First", "Class": "/Script/StateMachineRuntime.SMTransitionInstance" } ] },
        { "Name": "NotAMachine", "Class": "/Script/StateMachineRuntime.SMStateInstance", "States": [] }
      ],
      "Transitions": [
        { "From": "Act", "To": "Outer", "Class": "/Script/StateMachineRuntime.SMTransitionInstance" },
        { "From": "Act", "To": "First", "Class": "/Script/StateMachineRuntime.SMTransitionInstance" }
      ]
    })");
    UClass* Machine = FFSMGraphLoader::BuildGraphClass(Text, TEXT("Test/FSM_Nested.json"));
    ASSERT_NE(Machine, nullptr);
    FLogCapture& Log = Game.Fixture().Log();
    // Each machine numbers its transitions from 0, so row 0 here is the nested machine's and row 1
    // the root's.
    for (const TCHAR* Line :
         {TEXT("Test/FSM_Nested.json: transition row 0 skipped: \"From\" or \"To\" names no state of its machine"),
          TEXT("Test/FSM_Nested.json: state row 2 skipped: /Script/StateMachineRuntime.SMStateInstance is not a "
               "SMStateMachineInstance class"),
          TEXT("Test/FSM_Nested.json: transition row 1 skipped: \"From\" or \"To\" names no state of its machine")})
    {
        EXPECT_TRUE(Log.Contains(Line)) << Line << "\n" << *Log.Text();
    }
    // The instance is created directly with a bare object as its context, so no actor or component
    // is needed to run it.
    USMInstance* Instance = USMBlueprintUtils::CreateStateMachineInstance(Machine, NewObject<UObject>(), true);
    ASSERT_NE(Instance, nullptr);
    Instance->Start();
    // Passing true looks inside nested machines; otherwise the answer would be Act, the root's
    // active state. Act and Second are both second in their lists, so their "Entry" marks override
    // the first-row default.
    const USMStateInstance_Base* Active = Instance->GetSingleActiveStateInstance(true);
    ASSERT_NE(Active, nullptr);
    EXPECT_EQ(Active->GetNodeName(), FString(TEXT("Second"))) << "the nested machine's entry";
    Instance->Stop();
}

TEST(FSMGraphLoader, TheDefaultGraphIdlesAndTakesAPlayerOffALedgeIntoTheAirAndIntoDeath)
{
    FEngineTestOptions Options;
    // The graph is read from the project's content on disk, which a memory file system would not
    // contain.
    Options.bMemoryFileSystem = false;
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    // Must come before the load, since paths under /Game are resolved against the content
    // directory.
    FAssetRegistry::Get().SetContentDir(GetProductionProjectDir() + TEXT("/Content"));
    UClass* Machine = FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Player/FSM_Player.FSM_Player"));
    ASSERT_NE(Machine, nullptr);
    // The short package path and the full object path must give the same class object, not a
    // second build of the graph.
    EXPECT_EQ(FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Player/FSM_Player")), Machine) << "kept";
    EXPECT_TRUE(Machine->IsChildOf(UFSMPlayerStateMachineBase::StaticClass()));

    AActor* Floor = Game.World()->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
    Floor->SetRootComponent(Box);
    // Extents are half sizes: centred at -10 with a half height of 10, the box has its top at
    // zero, and it reaches 500 units from the origin along X and Y.
    Box->SetBoxExtent(FVector(500.0, 500.0, 10.0));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
    ARecordingPlayer* Player = SpawnWithGraph(Game, Machine, FVector(0.0, 0.0, 100.0));
    ASSERT_NE(Player, nullptr);
    const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    // The capsule's size is known only after the spawn, so the player is placed a second time,
    // with its bottom 1 unit above the floor.
    Player->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
    Game.TickFrames(5);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Idle")));
    EXPECT_FALSE(Game.Log().Contains(TEXT("skipped"))) << "every state and transition of the graph loads";

    // A hit's outcome takes the player into the hurt; with nothing to play it is back in Idle.
    DamageProperty Damage;
    Damage.AttackDamage = 10.0f;
    DamageResult Result;
    // GetHit writes its outcome into Result and changes the state at once: Hurt is expected before
    // any frame is ticked.
    Player->GetHit(FHitResult(), Damage, Result);
    EXPECT_EQ(Result.Resolve, EDamageResolve::Hit);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Hurt")));
    Game.TickFrames(2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Idle")));

    // Past the ledge there is nothing below: the player falls.
    Player->SetActorLocation(FVector(800.0, 0.0, HalfHeight + 1.0));
    // Setting the mode by hand starts the fall at once, without waiting for the movement component
    // to find the floor gone.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    Game.TickFrames(2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Jump")));
    EXPECT_TRUE(Game.Log().Contains(TEXT("Jump"))) << "the machine logs its state changes";
    // Death is reached from Jump here, so the graph must let a player die in mid-air. The state's
    // name and the type reported by the player have to agree.
    Player->SetHitPoint(0.0f);
    Game.TickFrames(2);
    EXPECT_EQ(ActiveName(Player), FString(TEXT("Dead")));
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Dead);
}
