/*
 * Builds one machine with a nested machine and two levels of references, then checks how it
 * answers questions about its graph: nodes by path guid or qualified name, active and end states,
 * referenced instances, full listings and clearing. SetUp keeps the node handles and the three
 * instances, so a test can put the same question to the outermost instance and to a referenced
 * one. A handle only fits the instance whose class it was built in. No test starts the machine;
 * they fill the active and loaded lists by hand, so the answers follow from those lists and the
 * graph.
 */
#include "../SMTestSupport.h"

#include "Instance/SMStateMachineInstance.h"

using SMTest::ExpectedPathGuid;
using SMTest::Node;

namespace
{
// Root: Idle (entry) -> Combat (nested: Attack (entry) -> Recover, Finisher unlinked) -> Away
// (reference to BP_LookupInner: Deep (entry) -> DeepRef (reference to BP_LookupLeaf: Leaf)).
class SMInstanceLookups : public FSMTest
{
protected:
    void SetUp() override
    {
        FSMTest::SetUp();
        // The classes are built from the innermost outwards, because AddReference takes the
        // finished class it refers to.
        FSMGeneratedClassBuilder LeafBuilder(TEXT("BP_LookupLeaf"));
        Leaf = LeafBuilder.AddState(TEXT("Leaf"), LeafBuilder.Root());
        LeafBuilder.Entry(Leaf);
        UClass* LeafClass = LeafBuilder.Build();

        FSMGeneratedClassBuilder InnerBuilder(TEXT("BP_LookupInner"));
        // Kept so that tests can reach the referenced root as a node of Inner and fill its active
        // list.
        InnerRoot = InnerBuilder.Root();
        Deep = InnerBuilder.AddState(TEXT("Deep"), InnerRoot);
        DeepRef = InnerBuilder.AddReference(TEXT("DeepRef"), InnerRoot, LeafClass);
        InnerBuilder.AddTransition(Deep, DeepRef);
        InnerBuilder.Entry(Deep);
        UClass* InnerClass = InnerBuilder.Build();

        FSMGeneratedClassBuilder B(TEXT("BP_Lookups"));
        Idle = B.AddState(TEXT("Idle"), B.Root());
        Combat = B.AddStateMachine(TEXT("Combat"), B.Root());
        Attack = B.AddState(TEXT("Attack"), Combat);
        Recover = B.AddState(TEXT("Recover"), Combat);
        Finisher = B.AddState(TEXT("Finisher"), Combat);
        Away = B.AddReference(TEXT("Away"), B.Root(), InnerClass);
        IdleToCombat = B.AddTransition(Idle, Combat, 0);
        AttackToRecover = B.AddTransition(Attack, Recover, 2);
        AttackToFinisherNever = B.AddTransition(Attack, Finisher, 1);
        // The transition to Finisher exists but can never be taken, which leaves Attack with one
        // live transition, the one to Recover.
        B.Edit<FSMTransition>(AttackToFinisherNever, [](FSMTransition& T) { T.bAlwaysFalse = true; });
        CombatToAway = B.AddTransition(Combat, Away);
        // The root and the nested machine each need an entry of their own: Idle for the root,
        // Attack for Combat.
        B.Entry(Idle).Entry(Attack);
        RootGuid = B.Root().Guid;
        Instance = MakeInstance(B.Build());
        ASSERT_TRUE(Instance && Instance->IsInitialized());
        // The referenced instances are read from their reference nodes only after Instance is
        // known to be initialised. Each hop needs the instance that holds the node: Away is in
        // Instance, DeepRef in Inner.
        Inner = Node<FSMStateMachine>(Instance, Away)->ReferencedStateMachine;
        ASSERT_NE(Inner, nullptr);
        LeafInstance = Node<FSMStateMachine>(Inner, DeepRef)->ReferencedStateMachine;
        ASSERT_NE(LeafInstance, nullptr);
    }

    // Owner has to be the instance whose class Handle was built in, for example Inner for Deep and
    // LeafInstance for Leaf, as the node found is dereferenced at once.
    FGuid PathOf(USMInstance* Owner, FSMNodeHandle Handle) const { return Node(Owner, Handle)->PathGuid; }
    FSMState_Base* State(USMInstance* Owner, FSMNodeHandle Handle) const
    {
        return Node<FSMState_Base>(Owner, Handle);
    }

    FSMNodeHandle Idle, Combat, Attack, Recover, Finisher, Away, IdleToCombat, AttackToRecover,
        AttackToFinisherNever, CombatToAway, InnerRoot, Deep, DeepRef, Leaf;
    FGuid RootGuid;
    USMInstance* Instance = nullptr;
    USMInstance* Inner = nullptr;
    USMInstance* LeafInstance = nullptr;
};
} // namespace

TEST_F(SMInstanceLookups, LookupsByGuidAnswerTheNodesOfTheWholeInstanceFromAnyOwner)
{
    // The path guid comes from the guids on the way down, here root, Combat and Attack. Computing
    // it apart from the node checks the derivation as well as the lookup.
    const FGuid AttackPath = ExpectedPathGuid({RootGuid, Combat.Guid, Attack.Guid});
    const FGuid DeepPath = PathOf(Inner, Deep);
    // Each instance answers for the whole graph, including nodes outside its own class:
    // LeafInstance finds Attack although its class holds only Leaf.
    for (USMInstance* Asked : {Instance, Inner, LeafInstance})
    {
        USMStateInstance_Base* AttackInstance = Asked->GetStateInstanceByGuid(AttackPath);
        ASSERT_NE(AttackInstance, nullptr);
        EXPECT_EQ(AttackInstance->GetNodeName(), FString(TEXT("Attack")));
        EXPECT_EQ(AttackInstance->GetOwningNode(), Node(Instance, Attack));
        // The outer is the outermost instance even when a referenced one was asked.
        EXPECT_EQ(AttackInstance->GetOuter(), Instance);
        EXPECT_EQ(Asked->GetStateInstanceByGuid(DeepPath)->GetNodeName(), FString(TEXT("Deep")));
        EXPECT_EQ(Asked->GetTransitionInstanceByGuid(PathOf(Instance, AttackToRecover))->GetNodeName(),
                  FString(TEXT("Attack_to_Recover")));
        // A referenced instance is found by the path of the node that refers to it, and that node
        // lives one level further out: Away in Instance leads to Inner, DeepRef in Inner to
        // LeafInstance.
        EXPECT_EQ(Asked->GetReferencedInstanceByGuid(PathOf(Instance, Away)), Inner);
        EXPECT_EQ(Asked->GetReferencedInstanceByGuid(PathOf(Inner, DeepRef)), LeafInstance);
    }
    // The wrong kind, an unknown guid and a plain state as a reference answer null.
    EXPECT_EQ(Instance->GetTransitionInstanceByGuid(AttackPath), nullptr);
    EXPECT_EQ(Instance->GetStateInstanceByGuid(PathOf(Instance, AttackToRecover)), nullptr);
    EXPECT_EQ(Instance->GetNodeInstanceByGuid(FGuid(1, 2, 3, 4)), nullptr);
    EXPECT_EQ(Instance->GetReferencedInstanceByGuid(AttackPath), nullptr);
    // The compiled guid is not a path guid.
    EXPECT_EQ(Instance->FindNodeByGuid(Attack.Guid), nullptr);
}

TEST_F(SMInstanceLookups, TheRedirectMapOfThePrimaryIsAppliedFirst)
{
    const FGuid OldGuid(10, 20, 30, 40);
    Instance->PathGuidRedirectMap.Add(OldGuid, PathOf(Instance, Recover));
    EXPECT_EQ(Instance->FindStateByGuid(OldGuid), State(Instance, Recover));
    // Inner and LeafInstance have no entry for OldGuid, so their answers have to come from the map
    // on Instance.
    EXPECT_EQ(Inner->GetStateInstanceByGuid(OldGuid)->GetNodeName(), FString(TEXT("Recover")));
    FSMStateInfo Info;
    ASSERT_TRUE(LeafInstance->TryGetStateInfo(OldGuid, Info));
    EXPECT_EQ(Info.NodeName, FString(TEXT("Recover")));
    // A referenced instance's own redirect map is not consulted.
    Inner->PathGuidRedirectMap.Add(FGuid(7, 7, 7, 7), PathOf(Instance, Idle));
    // The entry points at Idle, which does exist, so null means the map was ignored and not that
    // its target was missing.
    EXPECT_EQ(Inner->FindStateByGuid(FGuid(7, 7, 7, 7)), nullptr);
}

TEST_F(SMInstanceLookups, QualifiedNamesWalkContainedStatesIgnoringCase)
{
    struct FCase
    {
        const char* Path;
        const char* ExpectedName; // null: no state
    };
    // Matching goes down one level per name. A leading Root may be left out and empty parts are
    // skipped, so "Root..Combat.Attack" reads as Root, Combat, Attack. "Attack" alone fails
    // because the root does not contain it directly, while "Away.DeepRef.Leaf" passes through two
    // references. A repeated Root stays at the root, but Combat has no Combat inside it. A path
    // with no name left, such as ".", gives null.
    const FCase Cases[] = {
        {"Root.Combat.Attack", "Attack"},
        {"Combat.Attack", "Attack"},
        {"root.COMBAT.attack", "Attack"},
        {"Root..Combat.Attack", "Attack"},
        {"Root", "Root"},
        {"Idle", "Idle"},
        {"Away.Deep", "Deep"},
        {"Away.DeepRef.Leaf", "Leaf"},
        {"Idle.Attack", nullptr},
        {"Combat.Missing", nullptr},
        {"Combat.Combat", nullptr},
        {"Root.Root", "Root"},
        {"Attack", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const FCase& Case : Cases)
    {
        // LeafInstance is asked too, because names start at the outermost root even for a
        // referenced instance.
        for (USMInstance* Asked : {Instance, LeafInstance})
        {
            USMStateInstance_Base* Found = Asked->GetStateInstanceByQualifiedName(FString(Case.Path));
            if (!Case.ExpectedName)
            {
                EXPECT_EQ(Found, nullptr) << Case.Path;
                continue;
            }
            ASSERT_NE(Found, nullptr) << Case.Path;
            EXPECT_EQ(Found->GetNodeName(), FString(Case.ExpectedName)) << Case.Path;
        }
    }
}

TEST_F(SMInstanceLookups, ActiveStateQueriesWalkNestedAndLoadedStates)
{
    FSMStateMachine& Root = Instance->GetRootStateMachine();
    FSMStateMachine* CombatNode = Node<FSMStateMachine>(Instance, Combat);
    // With nothing active or loaded the instance query gives null and the guid query an invalid
    // guid.
    EXPECT_EQ(Instance->GetSingleActiveStateInstance(false), nullptr);
    EXPECT_FALSE(Instance->GetSingleActiveStateGuid(true).IsValid());

    // Loaded but not started: the loaded state answers.
    Root.LoadedInitialStates.Add(State(Instance, Idle));
    EXPECT_EQ(Instance->GetSingleActiveStateInstance(true)->GetNodeName(), FString(TEXT("Idle")));

    // Makes the path root, Combat, Recover active, and adds Deep to the referenced root although
    // Away itself is not active.
    Root.ActiveStates.Add(CombatNode);
    CombatNode->ActiveStates.Add(State(Instance, Recover));
    Node<FSMStateMachine>(Inner, InnerRoot)->ActiveStates.Add(State(Inner, Deep));
    // False stops at the root's own active state, true follows it down: Combat in one case,
    // Recover in the other.
    EXPECT_EQ(Instance->GetSingleActiveStateInstance(false)->GetNodeName(), FString(TEXT("Combat")));
    EXPECT_EQ(Instance->GetSingleActiveStateInstance(true)->GetNodeName(), FString(TEXT("Recover")));
    EXPECT_EQ(Instance->GetSingleActiveStateGuid(true), PathOf(Instance, Recover));
    FSMStateInfo Nested;
    ASSERT_TRUE(Instance->TryGetNestedActiveState(Nested));
    EXPECT_EQ(Nested.Guid, PathOf(Instance, Recover));

    // Root's active list, then each contained machine's in state order, active or not; the
    // referenced root's list stands in for the reference node.
    TArray<FGuid> Guids = {FGuid(9, 9, 9, 9)};
    // The array starts with a guid that belongs to no node. It must be gone afterwards, so the
    // call replaces the contents instead of appending to them.
    Instance->GetAllActiveStateGuids(Guids);
    EXPECT_EQ(Guids,
              (TArray<FGuid>{PathOf(Instance, Combat), PathOf(Instance, Recover), PathOf(Inner, Deep)}));
    TArray<USMStateInstance_Base*> Instances;
    Instance->GetAllActiveStateInstances(Instances);
    ASSERT_EQ(Instances.Num(), 3);
    // Deep comes last, in the same order as the guids above.
    EXPECT_EQ(Instances[2]->GetNodeName(), FString(TEXT("Deep")));
}

TEST_F(SMInstanceLookups, EndStatesFollowTheAlwaysFalseAndWaitRules)
{
    FSMStateMachine& Root = Instance->GetRootStateMachine();
    FSMStateMachine* CombatNode = Node<FSMStateMachine>(Instance, Combat);
    EXPECT_TRUE(Instance->IsInEndState()); // nothing active

    Root.ActiveStates.Add(State(Instance, Idle));
    EXPECT_FALSE(Instance->IsInEndState()); // Idle has a live transition

    // Finisher and Recover have no outgoing transition; Attack is one once its live transition is
    // always false too.
    EXPECT_TRUE(State(Instance, Finisher)->IsEndState());
    // The transition to Finisher is already always false, so only the one to Recover keeps Attack
    // from being an end state.
    EXPECT_FALSE(State(Instance, Attack)->IsEndState());
    Node<FSMTransition>(Instance, AttackToRecover)->bAlwaysFalse = true;
    EXPECT_TRUE(State(Instance, Attack)->IsEndState());
    // The flag outranks the graph: Finisher still has no outgoing transition but no longer counts.
    // It stays cleared for the check of CombatNode below.
    State(Instance, Finisher)->bCanBeEndState = false;
    EXPECT_FALSE(State(Instance, Finisher)->IsEndState());

    // A machine that waits for its end state is one only after announcing it.
    FSMStateMachine* AwayNode = Node<FSMStateMachine>(Instance, Away);
    // Away has no outgoing transition, so without the wait flag the graph alone makes it an end
    // state.
    EXPECT_TRUE(AwayNode->IsEndState());
    AwayNode->bWaitForEndState = true;
    EXPECT_FALSE(AwayNode->IsEndState());
    AwayNode->bHasNotifiedEndState = true;
    EXPECT_TRUE(AwayNode->IsEndState());

    // In an end state: one active end state, or none active (following the reference).
    CombatNode->ActiveStates.Add(State(Instance, Recover));
    EXPECT_TRUE(CombatNode->IsInEndState());
    // The list is emptied before each swap so that exactly one state is active at a time.
    CombatNode->ActiveStates.Empty();
    CombatNode->ActiveStates.Add(State(Instance, Finisher));
    // False because bCanBeEndState was cleared above, not because of a transition.
    EXPECT_FALSE(CombatNode->IsInEndState());
    // The referenced root has no active state yet, so this is the case with none active, reached
    // through the reference.
    EXPECT_TRUE(AwayNode->IsInEndState());
    // DeepRef leads nowhere, so the answer stays true. It is the list inside Inner that decides
    // for Away, a node of Instance.
    Node<FSMStateMachine>(Inner, InnerRoot)->ActiveStates.Add(State(Inner, DeepRef));
    EXPECT_TRUE(AwayNode->IsInEndState());
    Node<FSMStateMachine>(Inner, InnerRoot)->ActiveStates.Empty();
    Node<FSMStateMachine>(Inner, InnerRoot)->ActiveStates.Add(State(Inner, Deep));
    EXPECT_FALSE(AwayNode->IsInEndState()); // Deep leads on to DeepRef
}

TEST_F(SMInstanceLookups, ReferencedInstancesAreListedDirectOrNested)
{
    // Inner is referenced directly and LeafInstance only by way of Inner, so the flag makes the
    // difference between one entry and two.
    EXPECT_EQ(Instance->GetAllReferencedInstances(false), TArray<USMInstance*>{Inner});
    const TArray<USMInstance*> All = Instance->GetAllReferencedInstances(true);
    EXPECT_EQ(All.Num(), 2);
    EXPECT_TRUE(All.Contains(Inner));
    EXPECT_TRUE(All.Contains(LeafInstance));
    // Empty although DeepRef in Inner refers to LeafInstance, so nested references have to be
    // asked of the outermost instance.
    EXPECT_TRUE(Inner->GetAllReferencedInstances(true).IsEmpty());
    // The owner is the outermost instance, two levels up from the leaf, and Instance names itself.
    EXPECT_EQ(LeafInstance->GetPrimaryReferenceOwner(), Instance);
    EXPECT_EQ(Instance->GetPrimaryReferenceOwner(), Instance);
    EXPECT_TRUE(LeafInstance->IsInitialized());
}

TEST_F(SMInstanceLookups, AllStateAndTransitionInstancesComeFromTheMapsOrTheOwnGraph)
{
    TArray<USMStateInstance_Base*> States;
    Instance->GetAllStateInstances(States);
    TArray<FString> Names;
    for (const USMStateInstance_Base* Each : States)
    {
        Names.Add(Each->GetNodeName());
    }
    // The referenced roots answer their reference node's instance, listed once.
    for (const char* Name :
         {"Root", "Idle", "Combat", "Attack", "Recover", "Finisher", "Away", "Deep", "DeepRef", "Leaf"})
    {
        EXPECT_TRUE(Names.Contains(FString(Name))) << Name;
    }
    // Ten names were looked for above, so a count of ten rules out duplicates, which the roots
    // behind Away and DeepRef could otherwise cause.
    EXPECT_EQ(Names.Num(), 10);

    TArray<USMTransitionInstance*> Transitions;
    Instance->GetAllTransitionInstances(Transitions);
    // Idle to Combat, Attack to Recover, Attack to Finisher and Combat to Away make four, and Deep
    // to DeepRef inside Inner is the fifth. The one that is always false counts too.
    EXPECT_EQ(Transitions.Num(), 5);

    TArray<USMStateInstance_Base*> InnerStates;
    // Unlike a lookup by guid, a listing asked of Inner covers only its own graph and what that
    // refers to.
    Inner->GetAllStateInstances(InnerStates);
    EXPECT_EQ(InnerStates.Num(), 4); // Away (for the inner root), Deep, DeepRef (for the leaf root), Leaf
}

TEST_F(SMInstanceLookups, ClearingEmptiesLoadedStatesEverywhereAndThePrimaryHistory)
{
    // One loaded state goes in at each level, namely root, nested machine and both referenced
    // instances, so a single call has to reach all four.
    Instance->GetRootStateMachine().LoadedInitialStates.Add(State(Instance, Idle));
    Node<FSMStateMachine>(Instance, Combat)->LoadedInitialStates.Add(State(Instance, Recover));
    Inner->GetRootStateMachine().LoadedInitialStates.Add(State(Inner, Deep));
    LeafInstance->GetRootStateMachine().LoadedInitialStates.Add(State(LeafInstance, Leaf));
    Instance->ClearLoadedStates();
    EXPECT_TRUE(Instance->GetRootStateMachine().LoadedInitialStates.IsEmpty());
    EXPECT_TRUE(Node<FSMStateMachine>(Instance, Combat)->LoadedInitialStates.IsEmpty());
    EXPECT_TRUE(Inner->GetRootStateMachine().LoadedInitialStates.IsEmpty());
    EXPECT_TRUE(LeafInstance->GetRootStateMachine().LoadedInitialStates.IsEmpty());

    // Default entries will do, since only the emptying matters. They lie on Instance while
    // LeafInstance is asked to clear, so the request has to reach the outermost instance.
    Instance->StateHistory.AddDefaulted(3);
    LeafInstance->ClearStateHistory();
    EXPECT_TRUE(Instance->GetStateHistory().IsEmpty());
}
