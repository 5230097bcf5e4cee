/*
 * Exposes the editor graph node interface to blueprints and supplies default bodies for it.
 * Queries answer with null, an empty array or an empty string, and the changing calls do nothing,
 * so blueprint code that uses the interface can still run where no editor node exists.
 */
#include "Blueprint/SMEditorGraphNodeInterface.h"

#include "Instance/SMNodeInstance.h"
#include "SMReflectionHelpers.h"

// The reflected names and parameter names are written out by hand, so a renamed method or
// parameter has to be changed here too. The pointers come from the I-prefixed interface, which
// declares the methods, and not from the class being registered.
IMPLEMENT_CLASS(USMEditorGraphNodeInterface, "/Script/StateMachineRuntime")
{
    using I = ISMEditorGraphNodeInterface;
    Class.Function(TEXT("AsStateBaseInterface"), &I::AsStateBaseInterface, {}, FUNC_BlueprintCallable);
    Class.Function(TEXT("GetAllEditorGraphProperties"), &I::GetAllEditorGraphProperties,
                   {TEXT("NodeInstance")}, FUNC_BlueprintCallable);
    Class.Function(TEXT("GetEditorGraphProperty"), &I::GetEditorGraphProperty,
                   {TEXT("PropertyName"), TEXT("NodeInstance"), TEXT("ArrayIndex")}, FUNC_BlueprintCallable);
    Class.Function(TEXT("GetEditorGraphPropertyAsArray"), &I::GetEditorGraphPropertyAsArray,
                   {TEXT("PropertyName"), TEXT("NodeInstance"), TEXT("ArrayIndex")}, FUNC_BlueprintCallable);
    Class.Function(TEXT("GetNodeName"), &I::GetNodeName, {}, FUNC_BlueprintPure);
    Class.Function(TEXT("ResetNodeName"), &I::ResetNodeName, {}, FUNC_BlueprintCallable);
    Class.Function(TEXT("SetNodeName"), &I::SetNodeName, {TEXT("NewName"), TEXT("OutErrorMessage")},
                   FUNC_BlueprintCallable);
}

// No editor node exists in the running game: the defaults answer none and change nothing.
TScriptInterface<ISMEditorGraphNode_StateBaseInterface>
ISMEditorGraphNodeInterface::AsStateBaseInterface() const
{
    return nullptr;
}

// Gives an empty array and not null entries, so a caller's loop simply runs zero times.
TArray<ISMEditorGraphNodeInterface::FPropertyNode>
ISMEditorGraphNodeInterface::GetAllEditorGraphProperties(USMNodeInstance*) const
{
    return {};
}

ISMEditorGraphNodeInterface::FPropertyNode
ISMEditorGraphNodeInterface::GetEditorGraphProperty(FName, USMNodeInstance*, int32) const
{
    return nullptr;
}

TArray<ISMEditorGraphNodeInterface::FPropertyNode>
ISMEditorGraphNodeInterface::GetEditorGraphPropertyAsArray(FName, USMNodeInstance*, int32) const
{
    return {};
}

FString ISMEditorGraphNodeInterface::GetNodeName() const
{
    return FString();
}

void ISMEditorGraphNodeInterface::ResetNodeName() {}

// Reports failure by its result alone; the error text is left as the caller passed it.
bool ISMEditorGraphNodeInterface::SetNodeName(const FString&, FText&)
{
    return false;
}
