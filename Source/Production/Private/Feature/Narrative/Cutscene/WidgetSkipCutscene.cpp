/*
 * Tracks whether the player is holding the skip button and passes a completed skip to the cutscene
 * manager. Callers report the hold through HoldingSkip, CancelSkip and Skip, while the On...
 * functions forward to script events that a Blueprint subclass can implement.
 */
#include "Feature/Narrative/Cutscene/WidgetSkipCutscene.h"

#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetSkipCutscene, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, bIsHoldingSkip, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, IsHoldingSkip, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetIsHoldingSkip, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, HoldingSkip, {}, Callable);
    REFLECT_FUNCTION(Class, CancelSkip, {}, Callable);
    REFLECT_FUNCTION(Class, Skip, {}, Callable);
    REFLECT_FUNCTION(Class, OnHoldingSkip, {}, Event);
    REFLECT_FUNCTION(Class, OnCancelSkip, {}, Event);
    REFLECT_FUNCTION(Class, OnSkip, {}, Event);
}

void UWidgetSkipCutscene::NativeConstruct()
{
    Super::NativeConstruct();
    // Construct can run again when the same widget is put back on screen, so a hold left over from
    // the last showing is cleared.
    bIsHoldingSkip = false;
}

void UWidgetSkipCutscene::HoldingSkip()
{
    // The flag changes before the event goes out, so a script handler that reads bIsHoldingSkip
    // sees the new state. CancelSkip keeps the same order.
    bIsHoldingSkip = true;
    OnHoldingSkip();
}

void UWidgetSkipCutscene::CancelSkip()
{
    bIsHoldingSkip = false;
    OnCancelSkip();
}

void UWidgetSkipCutscene::Skip()
{
    bIsHoldingSkip = false;
    // Without a manager the call only ends the hold.
    if (UCutSceneManager* Manager = UCutSceneManager::Get(this))
    {
        Manager->SkipCutscene();
    }
}

void UWidgetSkipCutscene::OnHoldingSkip()
{
    // The event is found by name, so this string has to match the name registered above.
    DispatchScriptEvent(this, TEXT("OnHoldingSkip"));
}

void UWidgetSkipCutscene::OnCancelSkip()
{
    DispatchScriptEvent(this, TEXT("OnCancelSkip"));
}

void UWidgetSkipCutscene::OnSkip()
{
    DispatchScriptEvent(this, TEXT("OnSkip"));
}
