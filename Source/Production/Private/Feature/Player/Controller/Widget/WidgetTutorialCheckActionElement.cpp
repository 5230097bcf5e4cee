/*
 * Watches one tutorial action and marks its line checked or unchecked. SetActionData supplies the
 * check and its cooldown, SetCheckAction turns watching on, and NativeTick then polls the check.
 * Each change of state goes first to the shared OnAnyLineChecked delegate and then to the line's
 * own OnExecuteAction or OnReset event.
 */
#include "Feature/Player/Controller/Widget/WidgetTutorialCheckActionElement.h"

#include "Feature/GameCore/TutorialCheckActionBase.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetTutorialCheckActionElement, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CheckAction, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CooldownCheckTime, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ElapsedTime, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bCheckActive, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsChecked, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, SetCheckAction, {"bCheck"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnExecuteAction, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnReset, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetTutorialCheckActionElement::SetActionData(const TutorialActionData& Action)
{
    Super::SetActionData(Action);
    CheckAction = Action.ActionType;
    CooldownCheckTime = Action.CooldownCheckTime;
}

void UWidgetTutorialCheckActionElement::SetCheckAction(bool bCheck)
{
    bCheckActive = bCheck;
}

FOnTutorialLineChecked& UWidgetTutorialCheckActionElement::OnAnyLineChecked()
{
    // One delegate serves all lines, so a listener tells them apart by the element passed in the
    // broadcast.
    static FOnTutorialLineChecked Checked;
    return Checked;
}

FString UWidgetTutorialCheckActionElement::DescribeForDump() const
{
    return Super::DescribeForDump() + (bCheckActive ? TEXT(" watching") : TEXT("")) +
           (bIsChecked ? TEXT(" checked") : TEXT(""));
}

void UWidgetTutorialCheckActionElement::NativeConstruct()
{
    Super::NativeConstruct();
    // A constructed line does not watch until SetCheckAction(true) is called.
    bCheckActive = false;
    ElapsedTime = 0.0f;
}

bool UWidgetTutorialCheckActionElement::IsCheckPassed() const
{
    const UTutorialCheckActionBase* Check = CheckAction.Get();
    return Check && Check->IsCheckPassed();
}

void UWidgetTutorialCheckActionElement::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!bCheckActive)
    {
        return;
    }
    const bool bPassed = IsCheckPassed();
    if (!bIsChecked)
    {
        if (bPassed)
        {
            // Set before the broadcast, so listeners and the script event already see the line as
            // checked.
            bIsChecked = true;
            OnAnyLineChecked().Broadcast(*this, true);
            OnExecuteAction();
        }
        return;
    }
    // Without a positive cooldown a checked line stays checked.
    if (CooldownCheckTime <= 0.0f)
    {
        return;
    }
    if (bPassed)
    {
        // Only an unbroken run of failing ticks counts towards the reset; one passing tick starts
        // it over.
        ElapsedTime = 0.0f;
        return;
    }
    ElapsedTime += InDeltaTime;
    // With a cooldown of 2.0 and ticks of 0.5, the fourth failing tick in a row unchecks the line,
    // which can then be passed again.
    if (ElapsedTime >= CooldownCheckTime)
    {
        bIsChecked = false;
        ElapsedTime = 0.0f;
        OnAnyLineChecked().Broadcast(*this, false);
        OnReset();
    }
}

void UWidgetTutorialCheckActionElement::OnExecuteAction()
{
    if (!DispatchScriptEvent(this, TEXT("OnExecuteAction")))
    {
        OnExecuteAction_Implementation();
    }
}

void UWidgetTutorialCheckActionElement::OnReset()
{
    if (!DispatchScriptEvent(this, TEXT("OnReset")))
    {
        OnReset_Implementation();
    }
}
