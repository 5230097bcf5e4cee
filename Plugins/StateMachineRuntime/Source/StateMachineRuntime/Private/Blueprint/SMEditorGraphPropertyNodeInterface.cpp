/*
 * Exposes the calls that reset, highlight and annotate a graph property node to blueprints, with
 * default bodies that do nothing. The reflected names are what a graph calls, and an implementing
 * class can supply real behaviour.
 */
#include "Blueprint/SMEditorGraphPropertyNodeInterface.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMEditorGraphPropertyNodeInterface, "/Script/StateMachineRuntime")
{
    using I = ISMEditorGraphPropertyNodeInterface;
    Class.Function(TEXT("ResetProperty"), &I::ResetProperty, {}, FUNC_BlueprintCallable);
    Class.Function(TEXT("SetHighlight"), &I::SetHighlight,
                   {TEXT("bEnable"), TEXT("Color"), TEXT("bClearOnCompile")}, FUNC_BlueprintCallable);
    Class.Function(TEXT("SetNotification"), &I::SetNotification,
                   {TEXT("bEnable"), TEXT("Severity"), TEXT("Message"), TEXT("bClearOnCompile")},
                   FUNC_BlueprintCallable);
    // Takes the same four parameters as SetNotification and no colour, so a caller who wants to
    // choose the colour has to use SetHighlight.
    Class.Function(TEXT("SetNotificationAndHighlight"), &I::SetNotificationAndHighlight,
                   {TEXT("bEnable"), TEXT("Severity"), TEXT("Message"), TEXT("bClearOnCompile")},
                   FUNC_BlueprintCallable);
}

void ISMEditorGraphPropertyNodeInterface::ResetProperty() {}

void ISMEditorGraphPropertyNodeInterface::SetHighlight(bool, FLinearColor, bool) {}

void ISMEditorGraphPropertyNodeInterface::SetNotification(bool, ESMLogType, const FString&, bool) {}

// Empty like the others: neither the notification nor the highlight is applied.
void ISMEditorGraphPropertyNodeInterface::SetNotificationAndHighlight(bool, ESMLogType, const FString&, bool)
{
}
