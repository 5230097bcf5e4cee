/*
 * Offers the codex popup's open event to a script handler first and runs the native implementation
 * only if no script took it.
 */
#include "Feature/Player/Controller/Widget/CodexPopupWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexPopupWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnOpenCodexPopupEvent, {"CodexTag"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UCodexPopupWidget::OnOpenCodexPopupEvent(FGameplayTag CodexTag)
{
    if (DispatchScriptEvent(this, TEXT("OnOpenCodexPopupEvent"), CodexTag))
    {
        return;
    }
    OnOpenCodexPopupEvent_Implementation(CodexTag);
}
