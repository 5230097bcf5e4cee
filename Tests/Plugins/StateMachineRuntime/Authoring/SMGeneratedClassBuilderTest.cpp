/*
 * Builds small state machine classes in code and checks what comes out: node GUIDs, condition and
 * graph handlers, node templates, and the refusal of malformed graphs. Each test adds nodes to a
 * builder, keeps the returned handles, calls Build, and then uses the handles to find the matching
 * nodes in an instance or in the class default object. Conditions, graph bodies and template edits
 * are given to the builder before Build.
 */
#include "../SMTestSupport.h"

#include "Instance/SMStateInstance.h"
#include "Logging/LogCapture.h"
#include "SMUtils.h"
#include "UObject/ScriptEvent.h"

using SMTest::Md5AsGuid;
using SMTest::Node;

namespace
{
// Adds nothing to its base. TEST_F takes the suite name from the fixture class, so this gives
// these tests a suite of their own.
class SMGeneratedClassBuilder : public FSMTest
{
};
} // namespace

// A GUID is the MD5 of the class name, the path of owners, the node's name and its ordinal. The
// ordinal counts all nodes of the class in the order they were added, the root being 0, so Attack
// is #3 although it is the first node inside Combat. Adding a node earlier shifts the later
// ordinals and so changes those GUIDs.
TEST_F(SMGeneratedClassBuilder, GuidsFollowTheClassOwnerPathNameAndOrdinal)
{
    FSMGeneratedClassBuilder B(TEXT("BP_Guids"));
    const FSMNodeHandle Idle = B.AddState(TEXT("Idle"), B.Root());
    const FSMNodeHandle Combat = B.AddStateMachine(TEXT("Combat"), B.Root());
    const FSMNodeHandle Attack = B.AddState(TEXT("Attack"), Combat);
    const FSMNodeHandle Link = B.AddTransition(Idle, Combat);
    struct FCase
    {
        FSMNodeHandle Handle;
        const char* Text;
    };
    const FCase Cases[] = {
        {B.Root(), "BP_Guids/Root#0"},
        {Idle, "BP_Guids/Root/Idle#1"},
        {Combat, "BP_Guids/Root/Combat#2"},
        {Attack, "BP_Guids/Root/Combat/Attack#3"},
        {Link, "BP_Guids/Root/Idle_to_Combat#4"},
    };
    for (const FCase& Case : Cases)
    {
        // Both the handle and the public hash function are compared with a separately computed
        // MD5, so a change to either one shows up.
        EXPECT_EQ(Case.Handle.Guid, Md5AsGuid(FString(Case.Text))) << Case.Text;
        EXPECT_EQ(FSMUtils::StringToGuidHash(FString(Case.Text)), Md5AsGuid(FString(Case.Text))) << Case.Text;
    }

    USMBlueprintGeneratedClass* Class = B.Build();
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class->GetRootGuid(), B.Root().Guid);
    EXPECT_EQ(Class->GetDefaultObject<USMInstance>()->RootStateMachineGuid, B.Root().Guid);
    // The node is a property of the class, named by its GUID's text, which is how it can be found
    // by handle.
    EXPECT_NE(Class->FindPropertyByName(FName(*Attack.Guid.ToString())), nullptr);
    // Building again returns the same class and does not make a second one.
    EXPECT_EQ(B.Build(), Class);
}

TEST_F(SMGeneratedClassBuilder, NonAsciiNamesHashAsQuestionMarks)
{
    // The two escaped bytes are one character in UTF-8 and become one question mark, not two.
    // Texts that differ only in such characters therefore hash alike.
    EXPECT_EQ(FSMUtils::StringToGuidHash(FString("St\xC3\xA4te")), Md5AsGuid(FString("St?te")));
}

TEST_F(SMGeneratedClassBuilder, ConditionsAndGraphBodiesBecomeHandlersOfTheCompiledClass)
{
    // The lambdas below capture these two by reference, so both must outlive every call into the
    // instance.
    bool bOpen = false;
    TArray<FString> Log;
    UClass* TransitionClass =
        FSMNodeClassBuilder(TEXT("BP_BuilderTransition"), USMTransitionInstance::StaticClass()).Build();
    FSMGeneratedClassBuilder B(TEXT("BP_Handlers"));
    const FSMNodeHandle Closed = B.AddState(TEXT("Closed"), B.Root());
    const FSMNodeHandle Open = B.AddState(TEXT("Open"), B.Root());
    const FSMNodeHandle Gate = B.AddConduit(TEXT("Gate"), B.Root());
    const FSMNodeHandle ByCondition = B.AddTransition(Closed, Open);
    const FSMNodeHandle ByInstance = B.AddTransition(Closed, Gate, 1, TransitionClass);
    // Given neither a condition nor a node class, to show the defaults: graph evaluation, entry
    // refused and no handlers.
    const FSMNodeHandle Unwired = B.AddTransition(Gate, Open);
    B.Condition(ByCondition, [&](USMInstance&) { return bOpen; }).AlwaysTrue(Gate);
    B.OnGraph(Open, ESMGraphHook::Update,
              [&](USMInstance&, float Delta) { Log.Add(TEXT("Update ") + FString::SanitizeFloat(Delta)); });
    // Giving a state a hook it does not have is no error: Build still makes a class and the
    // instance still initializes.
    B.OnGraph(Open, ESMGraphHook::Entered, [&](USMInstance&, float) { Log.Add(TEXT("never")); });
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());

    // The way a condition was supplied picks the evaluation type: a lambda or nothing gives
    // SM_Graph, a node class without a lambda gives SM_NodeInstance, and AlwaysTrue gives
    // SM_AlwaysTrue.
    EXPECT_EQ(Node<FSMTransition>(Instance, ByCondition)->ConditionalEvaluationType,
              ESMConditionalEvaluationType::SM_Graph);
    EXPECT_EQ(Node<FSMTransition>(Instance, ByInstance)->ConditionalEvaluationType,
              ESMConditionalEvaluationType::SM_NodeInstance);
    EXPECT_EQ(Node<FSMTransition>(Instance, Unwired)->ConditionalEvaluationType,
              ESMConditionalEvaluationType::SM_Graph);
    EXPECT_EQ(Node<FSMConduit>(Instance, Gate)->ConditionalEvaluationType,
              ESMConditionalEvaluationType::SM_AlwaysTrue);

    // The condition is a function of the instance class that writes the calling instance's node.
    const FSMTransition_FunctionHandlers* ConditionHandlers =
        static_cast<FSMTransition_FunctionHandlers*>(Node(Instance, ByCondition)->GetFunctionHandlers());
    // The static_cast above checks nothing at run time, so the handler struct has to match the
    // kind of node, here a transition.
    ASSERT_NE(ConditionHandlers, nullptr);
    ASSERT_EQ(ConditionHandlers->CanEnterTransitionGraphEvaluator.Num(), 1);
    const FSMExposedFunctionHandler& Condition = ConditionHandlers->CanEnterTransitionGraphEvaluator[0];
    EXPECT_EQ(Condition.ExecutionType, ESMExposedFunctionExecutionType::SM_Graph);
    // Changed after the class was built: the condition reads the variable when it is called, not
    // when it is registered.
    bOpen = true;
    EXPECT_TRUE(CallFunctionByName(Instance, Condition.BoundFunction));
    EXPECT_TRUE(Node<FSMTransition>(Instance, ByCondition)->bCanEnterTransition);
    // The call must write to its own transition's node and leave the others as they were.
    EXPECT_FALSE(Node<FSMTransition>(Instance, Unwired)->bCanEnterTransition);

    // Update bodies take the elapsed time; a hook the kind does not have is left out.
    const FSMState_FunctionHandlers* OpenHandlers =
        static_cast<FSMState_FunctionHandlers*>(Node(Instance, Open)->GetFunctionHandlers());
    ASSERT_NE(OpenHandlers, nullptr);
    ASSERT_EQ(OpenHandlers->UpdateStateGraphEvaluator.Num(), 1);
    EXPECT_TRUE(
        CallFunctionByName(Instance, OpenHandlers->UpdateStateGraphEvaluator[0].BoundFunction, 0.25f));
    // The 0.25 passed in arrives as Delta and is printed into the single log entry.
    EXPECT_EQ(Log, TArray<FString>{TEXT("Update 0.25")});

    // A node class without a condition gets the node-instance events bound by name.
    const FSMTransition_FunctionHandlers* InstanceHandlers =
        static_cast<FSMTransition_FunctionHandlers*>(Node(Instance, ByInstance)->GetFunctionHandlers());
    ASSERT_NE(InstanceHandlers, nullptr);
    ASSERT_EQ(InstanceHandlers->TransitionEnteredGraphEvaluator.Num(), 1);
    EXPECT_EQ(InstanceHandlers->TransitionEnteredGraphEvaluator[0].BoundFunction,
              FName(TEXT("OnTransitionEntered")));
    // Handlers can be null for a valid transition, so code that reads them has to check first.
    EXPECT_EQ(Node(Instance, Unwired)->GetFunctionHandlers(), nullptr);
}

// Two states share a name and a class, yet each needs its own template, or an edit to one would
// change the other.
TEST_F(SMGeneratedClassBuilder, TemplatesLiveUnderTheClassDefaultObject)
{
    UClass* StateClass =
        FSMNodeClassBuilder(TEXT("BP_TemplatedState"), USMStateInstance::StaticClass()).Build();
    FSMGeneratedClassBuilder B(TEXT("BP_TemplateOwner"));
    const FSMNodeHandle First = B.AddState(TEXT("Same"), B.Root(), StateClass);
    const FSMNodeHandle Second = B.AddState(TEXT("Same"), B.Root(), StateClass);
    // The handle picks the template, since the name Same would fit both states.
    B.EditTemplate(Second, [](USMNodeInstance& Template) { Template.InputPriority = 9; });
    UClass* Class = B.Build();
    USMInstance* Defaults = Class->GetDefaultObject<USMInstance>();
    const FSMNode_Base* FirstNode = Node(Defaults, First);
    const FSMNode_Base* SecondNode = Node(Defaults, Second);
    EXPECT_NE(FirstNode->TemplateName, SecondNode->TemplateName);
    USMNodeInstance* SecondTemplate =
        Cast<USMNodeInstance>(FSMUtils::FindTemplate(Class, SecondNode->TemplateName));
    ASSERT_NE(SecondTemplate, nullptr);
    EXPECT_EQ(SecondTemplate->GetOuter(), Defaults);
    EXPECT_EQ(SecondTemplate->InputPriority, 9);
    // A child class finds its parent's templates.
    UClass* Child = FSMGeneratedClassBuilder(TEXT("BP_TemplateChild"), Class).Build();
    // The child gets the very same object, not a copy, so a change made through the child's lookup
    // also affects the parent class.
    EXPECT_EQ(FSMUtils::FindTemplate(Child, SecondNode->TemplateName), SecondTemplate);
    EXPECT_EQ(FSMUtils::FindTemplate(Child, TEXT("NoSuchTemplate")), nullptr);
}

// Covers a foreign handle in both places it can be passed: as the end of a transition and as the
// owner of a new state.
TEST_F(SMGeneratedClassBuilder, HandlesItNeverGaveMakeNoClass)
{
    FSMGeneratedClassBuilder Other(TEXT("BP_OtherBuilder"));
    const FSMNodeHandle Foreign = Other.AddState(TEXT("Foreign"), Other.Root());
    // Must exist before Build runs, or the message would not be captured.
    FScopedLogCapture Capture;
    FSMGeneratedClassBuilder B(TEXT("BP_Malformed"));
    const FSMNodeHandle Local = B.AddState(TEXT("Local"), B.Root());
    // Nothing is checked at this point in the test. The bad handle shows when Build returns null
    // and logs the class name.
    B.AddTransition(Local, Foreign);
    EXPECT_EQ(B.Build(), nullptr);
    EXPECT_TRUE(Capture.Contains(TEXT("BP_Malformed: the graph is malformed; no class was made.")));

    FSMGeneratedClassBuilder Orphan(TEXT("BP_Orphan"));
    Orphan.AddState(TEXT("Lost"), Foreign);
    EXPECT_EQ(Orphan.Build(), nullptr);
}
