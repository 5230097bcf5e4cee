// The attack-token nodes on an enemy under an AI controller: the request task (queueing, replacing,
// stealing), the clear and release tasks, the services and the decorators, and what each does
// without the enemy's token component.
#include "../Token/TokenTestSupport.h"
#include "Feature/EnemyAI/BehaviorTree/Decorator/BTTokenDecorators.h"
#include "Feature/EnemyAI/BehaviorTree/Service/BTTokenServices.h"
#include "Feature/EnemyAI/BehaviorTree/Task/BTTokenTasks.h"
#include "Feature/EnemyBehavior/Decorator/BTDAIGroupCanAttackEnemy.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Calls the nodes directly through their Wrapped functions against a bare behaviour tree
// component, so no tree asset runs and a test decides the order of executions, checks and service
// events itself. The base class's SetUp has to run first because spawning the enemy needs its
// world.
class BTTokenNodesTest : public TokenTestWorld
{
protected:
    void SetUp() override
    {
        TokenTestWorld::SetUp();
        Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
        Tree = Control(*Enemy);
    }
    // Puts a pawn under a new AI controller and returns a tree component for it. The controller is
    // the component's outer and therefore its owner, which is how a node given only the component
    // gets to the controller and the possessed pawn.
    UBehaviorTreeComponent* Control(APawn& Pawn)
    {
        AAIController* Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(&Pawn);
        UBehaviorTreeComponent* Component = NewObject<UBehaviorTreeComponent>(Controller);
        Component->RegisterComponent();
        return Component;
    }
    // SetUp runs on the new node before it is returned, so a test can set its properties inline;
    // an empty function leaves the class defaults in place.
    template <class T> T* Node(TFunction<void(T&)> SetUp = {})
    {
        T* Made = NewObject<T>();
        if (SetUp)
        {
            SetUp(*Made);
        }
        return Made;
    }
    // A null On means the default enemy's Tree; pass another pawn's tree to run the node on that
    // pawn's behalf.
    EBTNodeResult::Type Execute(UBTTaskNode& Task, UBehaviorTreeComponent* On = nullptr)
    {
        return Task.WrappedExecuteTask(On ? *On : *Tree, Memory);
    }
    bool Check(const UBTDecorator& Decorator, UBehaviorTreeComponent* On = nullptr)
    {
        return Decorator.WrappedCanExecute(On ? *On : *Tree, Memory);
    }
    // Asks the decorator, for which a ghost token counts as well, so it can be true while
    // Token(*Enemy).HasActiveToken() is false.
    bool HasToken() { return Check(*Node<UBTDHasToken>()); }

    ATokenTestEnemy* Enemy = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    // Serves as the node memory a running tree would supply. It is zeroed once per test and shared
    // by the nodes called in it, so a node's memory must fit in 64 bytes aligned to 16.
    alignas(16) uint8 Memory[64] = {};
};
} // namespace

TEST_F(BTTokenNodesTest, ARequestWithAFreeSlotIsHeldWhenTheTaskReturns)
{
    UBTTRequestToken* Request = Node<UBTTRequestToken>(
        [](UBTTRequestToken& Task)
        {
            Task.TokenName = FName(TEXT("Slash"));
            Task.TokenPriority = ETokenPriority::High;
        });
    // Succeeded alone only means that the request was made, since a queued one returns it too; the
    // free slot is what makes the token active by the time the call returns.
    EXPECT_EQ(Execute(*Request), EBTNodeResult::Succeeded);
    EXPECT_TRUE(Token(*Enemy).HasActiveToken());
    EXPECT_EQ(Token(*Enemy).ActiveToken.TokenName, FName(TEXT("Slash")));
    EXPECT_FALSE(Token(*Enemy).IsRequestingToken());
    EXPECT_EQ(Manager->NextToken.TokenPriority, ETokenPriority::High);
    EXPECT_FLOAT_EQ(Manager->NextToken.TokenCooldown, Manager->GetCurrentTokenCooldown());
    EXPECT_TRUE(Check(
        *Node<UBTDHasTokenWithName>([](UBTDHasTokenWithName& D) { D.TokenName = FName(TEXT("Slash")); })));
    EXPECT_FALSE(Check(*Node<UBTDHasTokenWithName>()));
}

TEST_F(BTTokenNodesTest, ARequestWhileOneIsPendingFailsOrReplacesIt)
{
    Manager->SetTokenAmount(0);
    UBTTRequestToken* Request = Node<UBTTRequestToken>(
        [](UBTTRequestToken& Task)
        {
            Task.bTokenTimeout = true;
            Task.bOverrideTokenCooldown = true;
            Task.TokenCooldown = 2.0f;
        });
    ASSERT_EQ(Execute(*Request), EBTNodeResult::Succeeded);
    ASSERT_EQ(Manager->TokensInQueue.Num(), 1);
    // A copy, because the queued request is replaced further down and its old RequestID is still
    // needed for comparison.
    const FTokenQueueItem First = Manager->TokensInQueue[0];
    EXPECT_EQ(First.RequestID, Token(*Enemy).PendingRequest.RequestID);
    EXPECT_FLOAT_EQ(First.TokenTimeoutTime, 1.0f) << "the manager's whole-second time-out";
    EXPECT_FLOAT_EQ(First.TokenCooldown, 2.0f);
    EXPECT_FLOAT_EQ(First.RequestTime, float(Now()));
    EXPECT_TRUE(Check(*Node<UBTDIsRequestingToken>()));

    // bCancelPendingRequest is still off: the second request is refused and the first stays queued
    // with its RequestID.
    EXPECT_EQ(Execute(*Request), EBTNodeResult::Failed);
    ASSERT_EQ(Manager->TokensInQueue.Num(), 1);
    EXPECT_EQ(Manager->TokensInQueue[0].RequestID, First.RequestID);

    // Now the new request takes the old one's place, so the count stays at 1 while the ID changes,
    // and the enemy's PendingRequest has to follow to the new ID.
    Request->bCancelPendingRequest = true;
    EXPECT_EQ(Execute(*Request), EBTNodeResult::Succeeded);
    ASSERT_EQ(Manager->TokensInQueue.Num(), 1);
    EXPECT_NE(Manager->TokensInQueue[0].RequestID, First.RequestID);
    EXPECT_EQ(Manager->TokensInQueue[0].RequestID, Token(*Enemy).PendingRequest.RequestID);
}

TEST_F(BTTokenNodesTest, ReleasingEarlyKeepsAGhostUntilTheTreeClearsIt)
{
    ASSERT_EQ(Execute(*Node<UBTTRequestToken>()), EBTNodeResult::Succeeded);
    ASSERT_TRUE(Token(*Enemy).HasActiveToken());
    EXPECT_EQ(Execute(*Node<UBTTReleaseTokenEarly>()), EBTNodeResult::Succeeded);
    // The early release moves the token from the active list to the cooldown list, while the enemy
    // keeps a ghost and still passes the HasToken check.
    EXPECT_TRUE(Manager->ActiveTokens.IsEmpty());
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1);
    EXPECT_TRUE(HasToken()) << "the ghost counts";
    EXPECT_FALSE(Check(*Node<UBTDHasTokenWithName>())) << "a ghost has no name";
    EXPECT_EQ(Execute(*Node<UBTTClearTokenAndRequest>()), EBTNodeResult::Succeeded);
    EXPECT_FALSE(HasToken());

    // The enemy has neither token nor ghost at this point. With bClearGhostToken off the task
    // doesn't merely leave the ghost flag alone, it sets it.
    EXPECT_EQ(Execute(*Node<UBTTClearTokenAndRequest>([](UBTTClearTokenAndRequest& Task)
                                                      { Task.bClearGhostToken = false; })),
              EBTNodeResult::Succeeded);
    EXPECT_TRUE(HasToken()) << "kept as a ghost without a token";
}

TEST_F(BTTokenNodesTest, StealingTakesTheOldestTokenOrQueuesWhenThereIsNone)
{
    UBTDStealToken* CanSteal = Node<UBTDStealToken>();
    EXPECT_TRUE(Check(*CanSteal)) << "no active token anywhere";
    UBTTRequestToken* Steal = Node<UBTTRequestToken>([](UBTTRequestToken& Task) { Task.bStealToken = true; });
    // With no slots and no holder there is nobody to steal from, so the task falls back to a
    // queued request.
    Manager->SetTokenAmount(0);
    EXPECT_EQ(Execute(*Steal), EBTNodeResult::Succeeded);
    EXPECT_EQ(Manager->TokensInQueue.Num(), 1) << "an ordinary request";
    // The queued request goes before the slot is opened, so that Enemy has no claim on it and
    // Holder can be granted the only token.
    Manager->ClearAllPendingRequests();
    Manager->SetTokenAmount(1);

    ATokenTestEnemy* Holder = SpawnEnemy(FVector(-400.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*Holder, [](FTokenQueueItem& Item) { Item.TokenPriority = ETokenPriority::Highest; }));
    EXPECT_TRUE(Check(*CanSteal)) << "the enemy in view and in reach scores more than the holder behind";
    UBehaviorTreeComponent* HolderTree = Control(*Holder);
    // Holder has the only active token, so it is compared with itself: a lower priority loses, an
    // equal one ties, and a tie is enough to pass.
    EXPECT_FALSE(Check(*CanSteal, HolderTree)) << "asking at a lower priority than its own token";
    EXPECT_TRUE(
        Check(*Node<UBTDStealToken>([](UBTDStealToken& D) { D.TokenPriority = ETokenPriority::Highest; }),
              HolderTree))
        << "at its token's priority it is its own victim and scores the same";
    EXPECT_FALSE(Check(*Node<UBTDStealToken>(), Control(*SpawnEnemy(FVector(-900.0, 0.0, 0.0)))))
        << "one scoring less may not steal";
    Token(*Holder).bPreventSteal = true;
    EXPECT_FALSE(Check(*CanSteal));
    // The task succeeds although the decorator says no, because it queues an ordinary request when
    // it finds no token it may steal.
    EXPECT_EQ(Execute(*Steal), EBTNodeResult::Succeeded);
    EXPECT_FALSE(Token(*Enemy).HasActiveToken()) << "a protected token is not stolen";
    // A request left pending would make the next one fail, as bCancelPendingRequest is off.
    Manager->ClearAllPendingRequests();
    Token(*Holder).bPreventSteal = false;

    EXPECT_EQ(Execute(*Steal), EBTNodeResult::Succeeded);
    EXPECT_TRUE(Token(*Enemy).HasActiveToken());
    EXPECT_TRUE(Check(*Node<UBTDHasBeenStolenToken>(), HolderTree));
    EXPECT_EQ(Execute(*Node<UBTTClearTokenAndRequest>(), HolderTree), EBTNodeResult::Succeeded);
    EXPECT_FALSE(Check(*Node<UBTDHasBeenStolenToken>(), HolderTree)) << "the clear task resets it";
}

TEST_F(BTTokenNodesTest, ClearAllReleasesEveryHolderThenCancelsTheRest)
{
    Manager->SetTokenAmount(2);
    ATokenTestEnemy* Other = SpawnEnemy(FVector(200.0, 10.0, 0.0));
    ATokenTestEnemy* Waiting = SpawnEnemy(FVector(200.0, 20.0, 0.0));
    // A cooldown of 0 frees a slot as soon as its token is released. Enemy and Other fill the two
    // slots and Waiting queues; a release then hands its slot to Waiting while the task is still
    // running, and Waiting keeps that token.
    const auto NoCooldown = [](FTokenQueueItem& Item) { Item.TokenCooldown = 0.0f; };
    ASSERT_TRUE(Grant(*Enemy, NoCooldown));
    ASSERT_TRUE(Grant(*Other, NoCooldown));
    Queue(*Waiting, NoCooldown);
    EXPECT_EQ(Execute(*Node<UBTTClearAllTokenAndRequest>([](UBTTClearAllTokenAndRequest& Task)
                                                         { Task.bClearGhostToken = false; })),
              EBTNodeResult::Succeeded);
    EXPECT_FALSE(Token(*Enemy).HasActiveToken());
    EXPECT_FALSE(Token(*Other).HasActiveToken());
    EXPECT_TRUE(Token(*Enemy).bGhostToken);
    EXPECT_TRUE(Token(*Waiting).HasActiveToken()) << "granted by a release on the way";
    EXPECT_TRUE(Manager->TokensInQueue.IsEmpty());
}

TEST_F(BTTokenNodesTest, TheServicesReleaseWhenTheBranchEndsAndProtectWhileItRuns)
{
    ASSERT_EQ(Execute(*Node<UBTTRequestToken>()), EBTNodeResult::Succeeded);
    UBTSPreventTokenSteal* Protect = Node<UBTSPreventTokenSteal>();
    Protect->WrappedOnBecomeRelevant(*Tree, Memory);
    EXPECT_TRUE(Token(*Enemy).bPreventSteal);
    Protect->WrappedOnCeaseRelevant(*Tree, Memory);
    EXPECT_FALSE(Token(*Enemy).bPreventSteal);

    UBTSReleaseToken* Release = Node<UBTSReleaseToken>([](UBTSReleaseToken& S) { S.bKeepGhostToken = true; });
    EXPECT_FALSE(Release->bNotifyTick);
    Release->WrappedOnBecomeRelevant(*Tree, Memory);
    EXPECT_TRUE(Token(*Enemy).HasActiveToken());
    // Only the end of the branch releases the token; becoming relevant left it alone. With
    // bKeepGhostToken set a ghost stays behind.
    Release->WrappedOnCeaseRelevant(*Tree, Memory);
    EXPECT_FALSE(Token(*Enemy).HasActiveToken());
    EXPECT_TRUE(Token(*Enemy).bGhostToken);
}

TEST_F(BTTokenNodesTest, WithoutATokenComponentTasksFailDecoratorsAnswerFalseServicesDoNothing)
{
    ACharacter* Plain = Game.World()->SpawnActor<ACharacter>();
    UBehaviorTreeComponent* PlainTree = Control(*Plain);
    for (UBTTaskNode* Task :
         TArray<UBTTaskNode*>{Node<UBTTRequestToken>(), Node<UBTTClearTokenAndRequest>(),
                              Node<UBTTClearAllTokenAndRequest>(), Node<UBTTReleaseTokenEarly>()})
    {
        EXPECT_EQ(Execute(*Task, PlainTree), EBTNodeResult::Failed) << *Task->GetClass()->GetName();
    }
    // Inversion is applied to the decorator's answer, so the false for a missing component becomes
    // true, and a branch guarded by an inverted HasToken would run for such a pawn.
    UBTDHasToken* Inversed = Node<UBTDHasToken>();
    Inversed->SetIsInversed(true);
    for (UBTDecorator* Decorator : TArray<UBTDecorator*>{
             Node<UBTDHasToken>(), Node<UBTDHasTokenWithName>(), Node<UBTDHasBeenStolenToken>(),
             Node<UBTDIsRequestingToken>(), Node<UBTDIsOutsideTokenRange>(), Node<UBTDStealToken>()})
    {
        EXPECT_FALSE(Check(*Decorator, PlainTree)) << *Decorator->GetClass()->GetName();
    }
    EXPECT_TRUE(Check(*Inversed, PlainTree)) << "false before the inverse flag";
    Node<UBTSPreventTokenSteal>()->WrappedOnBecomeRelevant(*PlainTree, Memory);
    Node<UBTSReleaseToken>()->WrappedOnCeaseRelevant(*PlainTree, Memory);

    UBTDAIGroupCanAttackEnemy* GroupCanAttack = Node<UBTDAIGroupCanAttackEnemy>();
    EXPECT_FALSE(Check(*GroupCanAttack, PlainTree));
    EXPECT_FALSE(Check(*GroupCanAttack)) << "a token requester that is no enemy character";
    EXPECT_EQ(GroupCanAttack->GetFlowAbortMode(), EBTFlowAbortMode::None);
}

TEST_F(BTTokenNodesTest, DescriptionsNameWhatIsSet)
{
    struct Case
    {
        UBTNode* Node;
        const TCHAR* Expected;
    };
    // An unset name prints as a dash. In the second case the options that are on add their lines,
    // bForcePriority puts its line in place of the priority, and the overrides print with six
    // decimals, so 2.0 becomes 2.000000.
    const Case Cases[] = {
        {Node<UBTTRequestToken>(), TEXT("Request Token\nToken Name: -\nPriority: Lowest")},
        {Node<UBTTRequestToken>(
             [](UBTTRequestToken& T)
             {
                 T.TokenName = FName(TEXT("Slash"));
                 T.bOverrideTokenCooldown = true;
                 T.TokenCooldown = 2.0f;
                 T.bForcePriority = true;
                 T.bTokenTimeout = true;
                 T.bOverrideTokenTimeoutTime = true;
                 T.TokenTimeoutTime = 3.0f;
                 T.bCanTakeInCooldownToken = true;
                 T.bCancelPendingRequest = true;
             }),
         TEXT("Request Token\nToken Name: Slash\nOverride Cooldown: 2.000000\nForce Priority\nTimeout: Enable"
              "\nOverride Timeout: 3.000000\nCan Take In Cooldown Token\nCancel Pending Request")},
        {Node<UBTTClearTokenAndRequest>(),
         TEXT("Clear Token And Request\nClear Ghost Token: Yes\nCancel Pending Request: Yes")},
        {Node<UBTTClearAllTokenAndRequest>([](UBTTClearAllTokenAndRequest& T)
                                           { T.bClearGhostToken = false; }),
         TEXT("Clear All Token And Request\nClear Ghost Token: No\nCancel Pending Request: Yes")},
        {Node<UBTDHasTokenWithName>(), TEXT("Has Token With Name\nToken Name: -")},
        {Node<UBTDHasBeenStolenToken>(), TEXT("Is Token Stolen")},
        {Node<UBTDStealToken>([](UBTDStealToken& D) { D.TokenPriority = ETokenPriority::Medium; }),
         TEXT("Can Steal Token\nPriority: Medium")},
        {Node<UBTDStealToken>([](UBTDStealToken& D) { D.bForcePriority = true; }),
         TEXT("Can Steal Token\nForce Priority")},
        {Node<UBTSPreventTokenSteal>(), TEXT("Prevent Steal Token")},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(Each.Node->GetStaticDescription(), FString(Each.Expected));
    }
}
