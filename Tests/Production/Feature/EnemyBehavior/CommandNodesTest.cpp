// The command nodes on three enemies under AI controllers and two waypoints: sending (never to
// the sender), the can-send test, waypoint pairing with and without unique waypoints, the
// has-command promotion, reading and clearing the held command, command objects through queries,
// reinforcements by range, and the can-help decorator in a running tree.
#include "Feature/EnemyBehavior/CommandNodes.h"
#include "Task/ResultTreeTestSupport.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Command/CommandQuery.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/HitModel/CombatControlToken.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

// Counts the command objects an enemy was handed.
class UCommandNodesTestListener : public UObject
{
    DECLARE_CLASS(UCommandNodesTestListener, UObject)
public:
    int32 Count = 0;
    // It is bound through a dynamic delegate, so it has to be listed with REFLECT_FUNCTION below.
    void OnCommand(UCommandBase* InCommand)
    {
        (void)InCommand;
        ++Count;
    }
};
IMPLEMENT_CLASS(UCommandNodesTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, OnCommand, {"InCommand"});
}

namespace
{
const FName Go(TEXT("Go"));

// Enemies, Controllers and Trees share one index, so the same entry of each belongs to one enemy.
// Enemy 0 runs the node by default, and 1 and 2 are the ones to be reached. The components in
// Trees are handed to single nodes directly; tests that need a running tree start it through the
// controller and look at its brain component.
class CommandNodesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FMath::RandInit(5);
        Manager = UCommandManagerSubsystem::Get(Game.World());
        ASSERT_NE(Manager, nullptr);
        for (int32 Index = 0; Index < 3; ++Index)
        {
            auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector(300.0 * Index, 0, 100),
                                                                     FRotator::ZeroRotator);
            Enemy->DormancyComp->SetDormancyDisabled(true);
            auto* Controller = Game.World()->SpawnActor<AAIController>();
            Controller->Possess(Enemy);
            // The controller is the outer and so the owner of the component, which is how a node
            // run on it gets to the possessed enemy.
            auto* Tree = NewObject<UBehaviorTreeComponent>(Controller);
            Tree->RegisterComponent();
            Enemies.Add(Enemy);
            Controllers.Add(Controller);
            Trees.Add(Tree);
        }
        Waypoints.Add(PlaceWaypoint(TEXT("A"), FVector(0, 800, 100)));
        Waypoints.Add(PlaceWaypoint(TEXT("B"), FVector(0, -800, 100)));
    }

    // The sphere lets an overlap query for WaypointObjectChannel find the waypoint. Its channel
    // and collision are set before RegisterComponent, so it enters the world with them in place.
    AWaypointActor* PlaceWaypoint(const TCHAR* Name, const FVector& Location)
    {
        auto* Waypoint = Game.World()->SpawnActor<AWaypointActor>(Location, FRotator::ZeroRotator);
        Waypoint->WaypointName = FName(Name);
        auto* Marker = NewObject<USphereComponent>(Waypoint, FName(TEXT("Marker")));
        Marker->SetupAttachment(Waypoint->GetRootComponent());
        Marker->SetSphereRadius(10.0f);
        Marker->SetCollisionObjectType(AWaypointActor::WaypointObjectChannel);
        Marker->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
        Marker->RegisterComponent();
        return Waypoint;
    }
    // Enemy 0 is registered too, so when a send skips it, that is because it is the sender and not
    // because it is no target.
    void RegisterAll(ECommandPriority Priority = ECommandPriority::Normal)
    {
        for (ACharacterAIBase* Enemy : Enemies)
        {
            Enemy->CommandComponent->RegisterAsCommandTarget(Priority);
        }
    }
    EBTNodeResult::Type Execute(UBTTaskNode& Task, int32 Enemy = 0)
    {
        return Task.WrappedExecuteTask(*Trees[Enemy], Memory);
    }
    bool Check(const UBTDecorator& Decorator, int32 Enemy = 0)
    {
        return Decorator.WrappedCanExecute(*Trees[Enemy], Memory);
    }
    UCommandComponent& Commands(int32 Enemy) { return *Enemies[Enemy]->CommandComponent; }
    // Gives nullptr when the enemy has no current command, when the parameters are of another type
    // and when no waypoint is set in them.
    AWaypointActor* WaypointOf(int32 Enemy)
    {
        const auto* Params = Cast<UCommandParamsMoveToWaypoint>(Commands(Enemy).CurrentCommand.CommandParams);
        return Commands(Enemy).bHasCommand && Params ? Params->WaypointActor.Get() : nullptr;
    }
    UBTTSendCommandMoveToWaypoint* WaypointSender(bool bUnique)
    {
        auto* Task = NewObject<UBTTSendCommandMoveToWaypoint>();
        Task->CommandName = Go;
        Task->bChooseUniqueWaypoints = bUnique;
        return Task;
    }
    // Clears the commands but leaves the enemies registered as targets. Tests need it between
    // sends: a command that reaches an enemy still holding one becomes pending and drops
    // bHasCommand, and WaypointOf would then return nullptr.
    void Forget()
    {
        for (ACharacterAIBase* Enemy : Enemies)
        {
            Enemy->CommandComponent->ClearCommands();
        }
    }

    FEngineTestFixture Game;
    UCommandManagerSubsystem* Manager = nullptr;
    TArray<ACharacterAIBase*> Enemies;
    TArray<AAIController*> Controllers;
    TArray<UBehaviorTreeComponent*> Trees;
    TArray<AWaypointActor*> Waypoints;
    // Node memory for the direct calls. It is shared by the nodes a test runs that way, so none of
    // them may need more than 64 bytes.
    alignas(16) uint8 Memory[64] = {};
};

TEST_F(CommandNodesTest, SendingNeverReachesTheSenderAndFailsWithNobodyToReach)
{
    auto* Send = NewObject<UBTTSendCommand>();
    Send->CommandName = Go;
    auto* CanSend = NewObject<UBTDCanSendCommand>();
    EXPECT_FALSE(Check(*CanSend));
    EXPECT_EQ(Execute(*Send), EBTNodeResult::Failed);

    RegisterAll();
    EXPECT_TRUE(Check(*CanSend));
    EXPECT_EQ(Execute(*Send), EBTNodeResult::Succeeded);
    EXPECT_FALSE(Commands(0).bHasCommand);
    EXPECT_EQ(Commands(1).CurrentCommand.CommandName, Go);
    EXPECT_EQ(Commands(2).CurrentCommand.CommandName, Go);

    // The enemies registered with Normal priority, so asking for High finds no target.
    CanSend->CommandPriority = ECommandPriority::High;
    EXPECT_FALSE(Check(*CanSend));
    // A pawn without the command interface fails.
    AAIController* Bare = Game.World()->SpawnActor<AAIController>();
    Bare->Possess(Game.World()->SpawnActor<APawn>());
    auto* BareTree = NewObject<UBehaviorTreeComponent>(Bare);
    BareTree->RegisterComponent();
    // The three enemies are still registered, so the failure comes from the bare pawn and not from
    // a lack of targets. The task is called directly because Execute looks up its tree by enemy
    // index.
    EXPECT_EQ(Send->WrappedExecuteTask(*BareTree, Memory), EBTNodeResult::Failed);
}

TEST_F(CommandNodesTest, UniqueWaypointsPairOneTargetPerWaypoint)
{
    RegisterAll();
    EXPECT_EQ(Execute(*WaypointSender(true)), EBTNodeResult::Succeeded);
    TArray<AWaypointActor*> Chosen;
    for (int32 Enemy = 1; Enemy < 3; ++Enemy)
    {
        if (AWaypointActor* Waypoint = WaypointOf(Enemy))
        {
            Chosen.Add(Waypoint);
        }
    }
    // Two targets, two waypoints: each gets its own.
    ASSERT_EQ(Chosen.Num(), 2);
    EXPECT_NE(Chosen[0], Chosen[1]);
    EXPECT_FALSE(Commands(0).bHasCommand);
    EXPECT_FLOAT_EQ(
        Cast<UCommandParamsMoveToWaypoint>(Commands(1).CurrentCommand.CommandParams)->AcceptanceRadius,
        100.0f);

    // Three targets (a fourth enemy sends): one is left without a waypoint.
    Forget();
    // This enemy is not registered here, as sending does not require it. The three registered ones
    // now compete for two waypoints, and the task still succeeds although one of them goes
    // without.
    auto* Sender = Game.World()->SpawnActor<ACharacterAIBase>(FVector(0, 0, 100), FRotator::ZeroRotator);
    auto* SenderController = Game.World()->SpawnActor<AAIController>();
    SenderController->Possess(Sender);
    auto* SenderTree = NewObject<UBehaviorTreeComponent>(SenderController);
    SenderTree->RegisterComponent();
    EXPECT_EQ(WaypointSender(true)->WrappedExecuteTask(*SenderTree, Memory), EBTNodeResult::Succeeded);
    TArray<AWaypointActor*> Three;
    int32 Without = 0;
    for (int32 Enemy = 0; Enemy < 3; ++Enemy)
    {
        AWaypointActor* Waypoint = WaypointOf(Enemy);
        Without += Waypoint ? 0 : 1;
        if (Waypoint)
        {
            EXPECT_FALSE(Three.Contains(Waypoint));
            Three.Add(Waypoint);
        }
    }
    EXPECT_EQ(Without, 1);

    // No waypoint in range fails.
    auto* Far = WaypointSender(true);
    // Both waypoints are 800 from enemy 0, far beyond 100. The targets are still registered, so
    // the range alone causes the failure.
    Far->WaypointMaxRadius = 100.0f;
    EXPECT_EQ(Execute(*Far), EBTNodeResult::Failed);
}

TEST_F(CommandNodesTest, WithoutUniqueWaypointsEveryTargetDrawsAndTheyMayShare)
{
    RegisterAll();
    bool bShared = false;
    // Two targets drawing freely from two waypoints should agree about half the time, so sixteen
    // seeds make a miss very unlikely, and fixed seeds make the outcome repeat.
    for (int32 Seed = 1; Seed <= 16 && !bShared; ++Seed)
    {
        FMath::RandInit(Seed);
        Forget();
        ASSERT_EQ(Execute(*WaypointSender(false)), EBTNodeResult::Succeeded);
        // Both must hold a waypoint before they are compared, or two nullptr values would count as
        // shared.
        ASSERT_NE(WaypointOf(1), nullptr);
        ASSERT_NE(WaypointOf(2), nullptr);
        bShared = WaypointOf(1) == WaypointOf(2);
    }
    EXPECT_TRUE(bShared);
}

TEST_F(CommandNodesTest, ReadingTakesAnyMoveToWaypointCommandAndKeepsIt)
{
    UBlackboardData* Blackboard = NewObject<UBlackboardData>();
    Blackboard->AddKey<UBlackboardKeyType_Object>(FName(TEXT("Waypoint")));
    Blackboard->AddKey<UBlackboardKeyType_Float>(FName(TEXT("Radius")));
    auto* Params = NewObject<UCommandParamsMoveToWaypoint>();
    Params->WaypointActor = Waypoints[1];
    Params->AcceptanceRadius = 42.0f;
    CommandData Data;
    // The read task goes by the type of the parameters, so the name must make no difference.
    Data.CommandName = FName(TEXT("AnythingElse"));
    Data.CommandParams = Params;
    Commands(0).ReceiveCommand(Data);

    FResultTree Results;
    Results.Run<UBTTReadCommandMoveToWaypoint>(
        *Controllers[0],
        [](UBTTReadCommandMoveToWaypoint& Task)
        {
            Task.WaypointActorKey.SelectedKeyName = FName(TEXT("Waypoint"));
            Task.AcceptanceRadiusKey.SelectedKeyName = FName(TEXT("Radius"));
        },
        Blackboard);
    Game.TickFrames(2);
    EXPECT_EQ(Results.Result(), TEXT("Succeeded"));
    UBlackboardComponent* Values = Controllers[0]->GetBlackboardComponent();
    EXPECT_EQ(Values->GetValueAsObject(FName(TEXT("Waypoint"))), Waypoints[1]);
    EXPECT_FLOAT_EQ(Values->GetValueAsFloat(FName(TEXT("Radius"))), 42.0f);
    EXPECT_TRUE(Commands(0).bHasCommand);

    // Other parameters fail; clearing succeeds, also without a component.
    Commands(0).ClearCommands();
    // The earlier command is cleared first so that this one becomes current. It has no parameters
    // to read, so the task fails although a command is held.
    Data.CommandParams = nullptr;
    Commands(0).ReceiveCommand(Data);
    EXPECT_EQ(Execute(*NewObject<UBTTReadCommandMoveToWaypoint>()), EBTNodeResult::Failed);
    EXPECT_EQ(Execute(*NewObject<UBTTClearCommand>()), EBTNodeResult::Succeeded);
    EXPECT_FALSE(Commands(0).bHasCommand);
    // The pawn stays but its component is gone, so there is nothing to clear and the task still
    // reports success.
    Enemies[1]->CommandComponent = nullptr;
    EXPECT_EQ(Execute(*NewObject<UBTTClearCommand>(), 1), EBTNodeResult::Succeeded);
    Blackboard->MarkAsGarbage();
}

TEST_F(CommandNodesTest, HasCommandPromotesThePendingCommandUnlessInverted)
{
    // The rounds enter the branch with opposite values of bHasCommand: set by hand for the normal
    // decorator, left false for the inverted one. Both start with Second pending, so the end state
    // shows whether it was promoted.
    for (const bool bInverted : {false, true})
    {
        SCOPED_TRACE(bInverted);
        UCommandComponent& Held = Commands(0);
        Held.ClearCommands();
        CommandData First;
        First.CommandName = FName(TEXT("First"));
        CommandData Second;
        Second.CommandName = FName(TEXT("Second"));
        Held.ReceiveCommand(First);
        Held.ReceiveCommand(Second); // interrupts: Second pending, the current flag drops
        if (!bInverted)
        {
            Held.bHasCommand = true; // First still runs when its branch starts
        }
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Branch = Builder.AddTask<UBTTask_Wait>(Root);
        Branch->WaitTime = 0.2f;
        // The decorator goes on the child added last, here Branch, so this must come before Idle
        // is added. Idle has no condition and takes over when Branch is closed.
        Builder.AddDecorator<UBTDHasCommand>(Root)->SetIsInversed(bInverted);
        auto* Idle = Builder.AddTask<UBTTask_Wait>(Root);
        Idle->WaitTime = 100.0f;
        ASSERT_TRUE(Controllers[0]->RunBehaviorTree(Builder.Finish()));
        Game.TickFrames(1);
        ASSERT_EQ(Controllers[0]->GetBrainComponent()
                      ? Cast<UBehaviorTreeComponent>(Controllers[0]->GetBrainComponent())->GetActiveNode()
                      : nullptr,
                  Branch);
        // Five frames of 0.05 make 0.25 seconds, enough to outlast the 0.2 second wait of Branch.
        for (int32 Frame = 0; Frame < 5; ++Frame)
        {
            Game.Tick(0.05);
        }
        if (bInverted)
        {
            EXPECT_FALSE(Held.bHasCommand);
            EXPECT_TRUE(Held.bHasPendingCommand);
        }
        else
        {
            EXPECT_TRUE(Held.bHasCommand);
            EXPECT_EQ(Held.CurrentCommand.CommandName, FName(TEXT("Second")));
            EXPECT_FALSE(Held.bHasPendingCommand);
        }
        // The next round starts another tree on the same controller, so this one is stopped first.
        Controllers[0]->GetBrainComponent()->StopLogic(TEXT("test"));
    }
}

TEST_F(CommandNodesTest, CommandObjectsReachTheLivingEnemiesTheQueriesFind)
{
    UCommandNodesTestListener* Listeners[3] = {};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        Listeners[Index] = NewObject<UCommandNodesTestListener>();
        Enemies[Index]->OnExecuteCommand.AddUniqueDynamic(Listeners[Index],
                                                          &UCommandNodesTestListener::OnCommand);
    }
    auto Received = [&Listeners](int32 Index) { return Listeners[Index]->Count; };
    // Instanced tasks: run in a tree, whose active wait tells the result.
    auto RunTask = [this](auto SetUpTask)
    {
        using TTask = std::remove_reference_t<typename decltype(std::function(SetUpTask))::argument_type>;
        FResultTree Results;
        Results.Run<TTask>(*Controllers[0], SetUpTask, nullptr);
        Game.TickFrames(2);
        // Read before StopLogic, because the result is told by the wait that is still active.
        const FString Result = Results.Result();
        Controllers[0]->GetBrainComponent()->StopLogic(TEXT("test"));
        return Result;
    };
    EXPECT_EQ(RunTask([](UBTTExecuteCommand&) {}), TEXT("Failed"));
    EXPECT_EQ(RunTask([](UBTTExecuteCommand& Task) { Task.Command = NewObject<UCommandHelpMe>(&Task); }),
              TEXT("Succeeded"));
    // Without a query the command goes to the enemy that runs the task.
    EXPECT_EQ(Received(0), 1);

    auto* Command = NewObject<UCommandHelpMe>();
    auto* Radius = NewObject<UCommandQueryRadius>();
    Radius->Radius = 400.0f;
    Radius->ObjectType = {ECC_Pawn, ECC_GameTraceChannel5}; // the characters' object channel
    auto SetUpQuery = [Command, Radius](UBTTExecuteCommandQuery& Task)
    {
        Task.Command = Command;
        // The null entry has to be passed over without spoiling the query after it.
        Task.Queries = {nullptr, Radius};
    };
    // Enemy 2 moves far outside the radius of 400, while enemy 1 stays within it at 300. The only
    // enemy found is thus a dead one, and nobody receives the command. The task succeeds all the
    // same, since finding someone is what counts and not delivering.
    Enemies[2]->SetActorLocation(FVector(5000, 0, 100));
    Enemies[1]->HitPoint.Value = Enemies[1]->HitPoint.MinValue; // dead: found but skipped
    EXPECT_EQ(RunTask(SetUpQuery), TEXT("Succeeded"));
    EXPECT_EQ(Received(0), 1) << "the radius query never lists the querier";
    EXPECT_EQ(Received(1), 0);
    EXPECT_EQ(Received(2), 0);

    Radius->Radius = 10.0f; // finds nothing: fails, nobody receives
    EXPECT_EQ(RunTask(SetUpQuery), TEXT("Failed"));
    EXPECT_EQ(Received(1) + Received(2), 0);
    auto* Query = NewObject<UBTTExecuteCommandQuery>();
    Query->Command = Command;
    Query->Queries = {Radius};
    EXPECT_EQ(Query->GetStaticDescription(),
              Query->Command->GetSummary() + TEXT(" (") + Radius->GetSummary() + TEXT(")"));
}

TEST_F(CommandNodesTest, ReinforcementsWithinRangeIncludedTakeTheRoomsTarget)
{
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    // The invader stands 3000 away, so the test also shows that the range is not measured to the
    // target.
    ACharacterBase* Invader =
        Game.World()->SpawnActor<ACharacterBase>(FVector(0, 3000, 100), FRotator::ZeroRotator);
    auto* Call = NewObject<UBTTCallingReinforcement>();
    Enemies[0]->CombatRoomReference = Room;
    EXPECT_EQ(Execute(*Call), EBTNodeResult::Failed) << "no target yet";
    Room->AttackingCharacter = Invader;
    Enemies[0]->SetActorLocation(FVector(0, 0, 100));
    // The default range ends at 500: enemy 1 stands exactly on it and is included, enemy 2 at
    // 500.1 is not. Enemy 0 makes the call and takes the target as well.
    Enemies[1]->SetActorLocation(FVector(500, 0, 100));
    Enemies[2]->SetActorLocation(FVector(500.1, 0, 100));
    for (ACharacterAIBase* Enemy : Enemies)
    {
        Room->SpawnedMembers.Add(Enemy);
    }
    EXPECT_EQ(Execute(*Call), EBTNodeResult::Succeeded);
    EXPECT_EQ(Enemies[0]->GetAttackingTarget(), Invader);
    EXPECT_EQ(Enemies[1]->GetAttackingTarget(), Invader);
    EXPECT_EQ(Enemies[2]->GetAttackingTarget(), nullptr);
}

TEST_F(CommandNodesTest, CanHelpOpensItsBranchOnlyWhenRelevantAndFitToHelp)
{
    ACharacterBase* Target =
        Game.World()->SpawnActor<ACharacterBase>(FVector(0, 2000, 100), FRotator::ZeroRotator);
    // The token is looked up on the combat control component of this target, so the enemy needs
    // one before it can hold a token.
    Enemies[0]->SetAttackingTarget(Target);
    UBlackboardData* Blackboard = NewObject<UBlackboardData>();
    Blackboard->AddKey<UBlackboardKeyType_Object>(FName(TEXT("Token")));
    struct Case
    {
        bool bUseToken;
        EFSMAIStateType State;
        bool bHelps;
    };
    // The state decides only when a token is used: Hurt helps without one, while Hurt and
    // ShieldBreak refuse with one.
    for (const Case& Each :
         {Case{false, EFSMAIStateType::Hurt, true}, Case{true, EFSMAIStateType::Idle, true},
          Case{true, EFSMAIStateType::Hurt, false}, Case{true, EFSMAIStateType::ShieldBreak, false}})
    {
        SCOPED_TRACE(testing::Message() << Each.bUseToken << " " << int32(Each.State));
        Enemies[0]->CurrentStateType = Each.State;
        FBehaviorTreeBuilder Builder;
        Builder.SetBlackboard(Blackboard);
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Help = Builder.AddTask<UBTTask_Wait>(Root);
        Help->WaitTime = 0.2f;
        auto* CanHelp = Builder.AddDecorator<UBTDCanHelp>(Root);
        CanHelp->bUseCombatControlToken = Each.bUseToken;
        CanHelp->TargetKey.SelectedKeyName = FName(TEXT("Token"));
        // With the cooldown off, a refusal in the last two rounds is not owed to the token taken
        // in the second.
        CanHelp->bUseTokenCooldown = false;
        auto* Idle = Builder.AddTask<UBTTask_Wait>(Root);
        Idle->WaitTime = 100.0f;
        ASSERT_TRUE(Controllers[0]->RunBehaviorTree(Builder.Finish()));
        auto* Tree = Cast<UBehaviorTreeComponent>(Controllers[0]->GetBrainComponent());
        // Before the first search the decorator is not relevant: the call goes unheard.
        Enemies[0]->OnExecuteCommand.Broadcast(NewObject<UCommandHelpMe>());
        Game.TickFrames(2);
        ASSERT_EQ(Tree->GetActiveNode(), Idle);
        // Other commands are ignored.
        Enemies[0]->OnExecuteCommand.Broadcast(NewObject<UCommandGuardUp>());
        Game.TickFrames(2);
        ASSERT_EQ(Tree->GetActiveNode(), Idle);

        // The tree is now waiting in Idle with the decorator listening. This command has to abort
        // Idle in favour of Help, if the state allows it.
        Enemies[0]->OnExecuteCommand.Broadcast(NewObject<UCommandHelpMe>());
        Game.TickFrames(2);
        EXPECT_EQ(Tree->GetActiveNode() == Help, Each.bHelps);
        UCombatControlComponent* Power = Target->GetCombatControlComponent();
        // A token is held only when the branch opened and tokens are in use, so the first round
        // must help without one.
        EXPECT_EQ(Power->GetCombatControlTokenByOwner(Enemies[0]) != nullptr, Each.bHelps && Each.bUseToken);
        // Six frames make 0.3 seconds, longer than the 0.2 second wait of Help. A branch that
        // opened has ended by then, and the tree must be back in Idle because one call opens it
        // only once.
        for (int32 Frame = 0; Frame < 6; ++Frame)
        {
            Game.Tick(0.05);
        }
        EXPECT_EQ(Tree->GetActiveNode(), Idle);
        EXPECT_TRUE(Power->AllCombatControlTokens.IsEmpty()) << "the token goes back when the branch ends";
        EXPECT_EQ(Controllers[0]->GetBlackboardComponent()->GetValueAsObject(FName(TEXT("Token"))), nullptr);
        Tree->StopLogic(TEXT("test"));
    }
    // The branch opens by aborting what runs after it, so an abort mode of none is not allowed.
    EXPECT_FALSE(NewObject<UBTDCanHelp>()->bAllowAbortNone);
    Blackboard->MarkAsGarbage();
}

TEST_F(CommandNodesTest, DescriptionsListNamesFiltersAndWaypoints)
{
    auto* Send = NewObject<UBTTSendCommand>();
    // A name that is not set prints as a dash and an empty filter list as Empty. Missing
    // parameters get no line at all.
    EXPECT_EQ(Send->GetStaticDescription(), TEXT("Send Command\nCommand Name: -\nEmpty"));
    Send->CommandName = Go;
    Send->CommandParams = NewObject<UCommandParamsMoveToWaypoint>();
    // A null filter is listed as None, which tells it apart from the empty list above.
    Send->TargetFilters = {nullptr};
    EXPECT_EQ(Send->GetStaticDescription(),
              TEXT("Send Command\nCommand Name: Go\n") + Send->CommandParams->GetSummary() + TEXT("\nNone"));

    auto* ToWaypoint = WaypointSender(true);
    ToWaypoint->WaypointNames = {FName(TEXT("A")), NAME_None};
    // This also pins the default radii of 0 and 2500. An unset name within the list prints as
    // None, whereas an empty list prints as a dash, as the next check shows.
    EXPECT_EQ(
        ToWaypoint->GetStaticDescription(),
        TEXT(
            "Send Command MoveToWaypoint\nCommand Name: Go\nEmpty\nWaypoint Names: A, None\n"
            "Waypoint Min Radius: 0.000000\nWaypoint Max Radius: 2500.000000\nChoose Unique Waypoints: Yes"));
    ToWaypoint->WaypointNames.Empty();
    // The newline is part of the search text, so nothing may follow the dash on that line.
    EXPECT_NE(ToWaypoint->GetStaticDescription().Find(TEXT("Waypoint Names: -\n")), INDEX_NONE);

    EXPECT_EQ(NewObject<UBTDCanSendCommand>()->GetStaticDescription(), TEXT("Can Send Command\nEmpty"));
    EXPECT_EQ(NewObject<UBTDHasCommandWithName>()->GetStaticDescription(),
              TEXT("Has Command With Name\nCommand Name: -"));
    EXPECT_EQ(NewObject<UBTTReadCommandMoveToWaypoint>()->GetStaticDescription(),
              TEXT("Read Command MoveToWaypoint"));
    EXPECT_EQ(NewObject<UBTTClearCommand>()->GetStaticDescription(), TEXT("Clear Command"));
    EXPECT_EQ(NewObject<UBTTExecuteCommand>()->GetStaticDescription(), TEXT("None"));
    auto* Query = NewObject<UBTTExecuteCommandQuery>();
    Query->Queries = {nullptr};
    // The first None is the missing command and the one in brackets is the null query.
    EXPECT_EQ(Query->GetStaticDescription(), TEXT("None (None)"));
}
} // namespace
