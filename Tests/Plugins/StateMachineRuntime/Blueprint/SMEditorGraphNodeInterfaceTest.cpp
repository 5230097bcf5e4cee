/*
 * Checks the script interfaces for editor graph nodes from the run-time side. One test looks up
 * each interface function through reflection and compares its parameter names in order, using a
 * helper that lists a function's own properties. The other asks a state instance for its owning
 * editor graph node and expects to get none.
 */
#include "../SMTestSupport.h"

#include "Blueprint/SMEditorGraphNodeInterface.h"
#include "Instance/SMStateInstance.h"

namespace
{
// Return values are stored as properties too, so a function that returns something lists
// "ReturnValue" after its arguments, and one with neither gives an empty array.
TArray<FString> ParameterNames(const UFunction& Function)
{
    TArray<FString> Names;
    for (const FProperty* Parameter : Function.GetOwnProperties())
    {
        Names.Add(Parameter->GetName());
    }
    return Names;
}

class SMEditorGraphInterfaces : public FSMTest
{
};
} // namespace

TEST_F(SMEditorGraphInterfaces, OperationsAreRegisteredWithTheirParameterNames)
{
    struct FCase
    {
        UClass* Interface;
        const TCHAR* Function;
        TArray<FString> Parameters;
    };
    UClass* Node = USMEditorGraphNodeInterface::StaticClass();
    UClass* StateBase = USMEditorGraphNode_StateBaseInterface::StaticClass();
    UClass* Property = USMEditorGraphPropertyNodeInterface::StaticClass();
    const FCase Cases[] = {
        {Node, TEXT("AsStateBaseInterface"), {"ReturnValue"}},
        {Node, TEXT("GetAllEditorGraphProperties"), {"NodeInstance", "ReturnValue"}},
        {Node, TEXT("GetEditorGraphProperty"), {"PropertyName", "NodeInstance", "ArrayIndex", "ReturnValue"}},
        {Node,
         TEXT("GetEditorGraphPropertyAsArray"),
         {"PropertyName", "NodeInstance", "ArrayIndex", "ReturnValue"}},
        {Node, TEXT("GetNodeName"), {"ReturnValue"}},
        {Node, TEXT("ResetNodeName"), {}},
        {Node, TEXT("SetNodeName"), {"NewName", "OutErrorMessage", "ReturnValue"}},
        {StateBase, TEXT("GetAnyStateTags"), {"ReturnValue"}},
        {StateBase, TEXT("SetAnyStateTags"), {"InAnyStateTags"}},
        {Property, TEXT("ResetProperty"), {}},
        {Property, TEXT("SetHighlight"), {"bEnable", "Color", "bClearOnCompile"}},
        {Property, TEXT("SetNotification"), {"bEnable", "Severity", "Message", "bClearOnCompile"}},
        {Property,
         TEXT("SetNotificationAndHighlight"),
         {"bEnable", "Severity", "Message", "bClearOnCompile"}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Case.Interface->IsChildOf(UInterface::StaticClass())) << *FString(Case.Function);
        const UFunction* Function = Case.Interface->FindFunctionByName(FName(Case.Function));
        ASSERT_NE(Function, nullptr) << *FString(Case.Function);
        EXPECT_EQ(ParameterNames(*Function), Case.Parameters) << *FString(Case.Function);
    }
    const UFunction* SetNodeName = Node->FindFunctionByName(FName(TEXT("SetNodeName")));
    // Index 1 is OutErrorMessage, as its row in the table above shows. The parameter must carry
    // the out flag for scripts to receive the message. The loop has already made sure that the
    // function exists and has three properties.
    EXPECT_TRUE(SetNodeName->GetOwnProperties()[1]->HasAnyPropertyFlags(CPF_OutParm));
}

TEST_F(SMEditorGraphInterfaces, NodeInstancesReachNoEditorGraphNodeAtRunTime)
{
    USMNodeInstance* State = NewObject<USMStateInstance>(Context);
    EXPECT_EQ(State->GetOwningEditorGraphNode().GetObject(), nullptr);

    TScriptInterface<ISMEditorGraphNodeInterface> EditorNode;
    // Starts with the opposite of the expected answer, so the check below passes only if the call
    // really writes the value.
    ESMValidEditorNode Valid = ESMValidEditorNode::IsValidEditorNode;
    State->K2_TryGetOwningEditorGraphNode(EditorNode, Valid);
    EXPECT_EQ(EditorNode.GetObject(), nullptr);
    EXPECT_EQ(Valid, ESMValidEditorNode::IsNotValidEditorNode);

    const UFunction* Try =
        USMNodeInstance::StaticClass()->FindFunctionByName(FName(TEXT("K2_TryGetOwningEditorGraphNode")));
    ASSERT_NE(Try, nullptr);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ParameterNames(*Try), (TArray<FString>{"EditorNode", "IsValidNode"}));
    EXPECT_NE(USMNodeInstance::StaticClass()->FindFunctionByName(FName(TEXT("GetOwningEditorGraphNode"))),
              nullptr);
}
