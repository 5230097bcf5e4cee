// Asynchronous initialisation: the graph is built on the thread pool, completed on the game
// thread, and matches the graph a blocking initialisation builds.
#include "../SMTestSupport.h"

#include "Async/GameThreadTaskQueue.h"
#include "HAL/PlatformProcess.h"
#include "Instance/SMStateInstance.h"

using SMTest::Node;

namespace
{
class SMInitializeAsync : public FSMTest
{
protected:
    void TearDown() override
    {
        // Completions posted for instances this test made run (and find them gone or done).
        FGameThreadTaskQueue::Get().ProcessAll();
        FSMTest::TearDown();
    }

    // Root: Idle (entry, thread-unsafe node class) -> Combat (nested: Attack) -> Ref (inner class).
    UClass* MakeClass(const TCHAR* Tag)
    {
        const FString Prefix = FString(TEXT("BP_Async")) + Tag;
        UnsafeClass = FSMNodeClassBuilder(*(Prefix + TEXT("Unsafe")), USMStateInstance::StaticClass())
                          .ThreadSafe(false)
                          .Build();
        FSMGeneratedClassBuilder Inner(*(Prefix + TEXT("Inner")));
        const FSMNodeHandle Leaf = Inner.AddState(TEXT("Leaf"), Inner.Root());
        Inner.Entry(Leaf);
        UClass* InnerClass = Inner.Build();

        FSMGeneratedClassBuilder B(*(Prefix + TEXT("Outer")));
        Idle = B.AddState(TEXT("Idle"), B.Root(), UnsafeClass);
        const FSMNodeHandle Combat = B.AddStateMachine(TEXT("Combat"), B.Root());
        const FSMNodeHandle Attack = B.AddState(TEXT("Attack"), Combat);
        const FSMNodeHandle Ref = B.AddReference(TEXT("Ref"), B.Root(), InnerClass);
        B.Entry(Idle);
        B.Entry(Attack);
        B.AddTransition(Idle, Combat);
        B.AddTransition(Combat, Ref);
        return B.Build();
    }

    // Every node of the primary's lookup maps as "<name> <path guid> <node-instance class>".
    static TArray<FString> Describe(USMInstance* Instance)
    {
        TArray<FSMNode_Base*> Nodes;
        Instance->GetRootStateMachine().CollectNodes(Nodes, true, false, true);
        TArray<FString> Lines;
        for (FSMNode_Base* Node : Nodes)
        {
            const UClass* Class = Node->GetNodeInstance() ? Node->GetNodeInstance()->GetClass() : nullptr;
            Lines.Add(FString::Printf("%s %s %s", *Node->GetNodeName(), *SMTest::Hex(Node->GetPathGuid()),
                                      Class ? *Class->GetName() : "none"));
            EXPECT_EQ(Instance->FindNodeByGuid(Node->GetPathGuid()), Node) << *Node->GetNodeName();
        }
        return Lines;
    }

    UClass* UnsafeClass = nullptr;
    FSMNodeHandle Idle;
};
} // namespace

TEST_F(SMInitializeAsync, BuildsTheSameGraphAsABlockingInitialisation)
{
    UClass* Class = MakeClass(TEXT("Same"));
    USMInstance* Blocking = MakeInstance(Class, true);
    ASSERT_TRUE(Blocking->IsInitialized());

    USMInstance* Async = MakeInstance(Class, false);
    int32 Completions = 0;
    Async->InitializeAsync(Context, FOnStateMachineInstanceInitializedAsync::CreateLambda(
                                        [&Completions, Async](USMInstance* Done)
                                        {
                                            EXPECT_EQ(Done, Async);
                                            ++Completions;
                                        }));
    EXPECT_TRUE(Async->IsInitializingAsync());
    // A second request before completion changes nothing.
    Async->InitializeAsync(Context);

    // The pool thread posts the completion once the graph is built.
    while (FGameThreadTaskQueue::Get().GetNumPending() == 0)
    {
        FPlatformProcess::YieldThread();
    }
    EXPECT_FALSE(Async->IsInitialized());
    // The node whose class is not thread safe waits for the game thread.
    EXPECT_EQ(Node(Async, Idle)->GetNodeInstance(), nullptr);

    FGameThreadTaskQueue::Get().ProcessAll();
    ASSERT_TRUE(Async->IsInitialized());
    EXPECT_FALSE(Async->IsInitializingAsync());
    EXPECT_EQ(Completions, 1);
    ASSERT_NE(Node(Async, Idle)->GetNodeInstance(), nullptr);
    EXPECT_EQ(Node(Async, Idle)->GetNodeInstance()->GetClass(), UnsafeClass);
    EXPECT_EQ(Describe(Async), Describe(Blocking));

    Async->Start();
    EXPECT_EQ(Async->GetSingleActiveStateInstance(false), Node(Async, Idle)->GetNodeInstance());
}

TEST_F(SMInitializeAsync, AnAnnouncedCollectionCompletesTheInstanceFirst)
{
    USMInstance* Async = MakeInstance(MakeClass(TEXT("Collect")), false);
    Async->InitializeAsync(Context);
    CollectGarbage();
    EXPECT_TRUE(Async->IsInitialized());
    EXPECT_FALSE(Async->IsInitializingAsync());
    EXPECT_NE(Node(Async, Idle)->GetNodeInstance(), nullptr);
}

TEST_F(SMInitializeAsync, ShutdownBeforeCompletionLeavesTheInstanceUninitialised)
{
    USMInstance* Async = MakeInstance(MakeClass(TEXT("Cancel")), false);
    Async->InitializeAsync(Context);
    Async->CancelAsyncInitialization();
    FGameThreadTaskQueue::Get().ProcessAll();
    EXPECT_FALSE(Async->IsInitialized());
    EXPECT_FALSE(Async->IsInitializingAsync());
}
