/*
 * Exposes the any-state tag accessors to blueprints with neutral default bodies: reading gives an
 * empty tag container and writing is ignored.
 */
#include "Blueprint/SMEditorGraphNode_StateBaseInterface.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMEditorGraphNode_StateBaseInterface, "/Script/StateMachineRuntime")
{
    using I = ISMEditorGraphNode_StateBaseInterface;
    Class.Function(TEXT("GetAnyStateTags"), &I::GetAnyStateTags, {}, FUNC_BlueprintCallable);
    Class.Function(TEXT("SetAnyStateTags"), &I::SetAnyStateTags, {TEXT("InAnyStateTags")},
                   FUNC_BlueprintCallable);
}

FGameplayTagContainer ISMEditorGraphNode_StateBaseInterface::GetAnyStateTags() const
{
    return FGameplayTagContainer();
}

// The tags are not stored, so a later GetAnyStateTags on this default still returns an empty
// container.
void ISMEditorGraphNode_StateBaseInterface::SetAnyStateTags(const FGameplayTagContainer&) {}
