/*
 * Clears the display flag when the player returns from the switcher or the widget is destructed;
 * only the return path also broadcasts the exit event.
 */
#include "Feature/Player/Controller/Widget/Skill/SkillSwitcherWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillSwitcherWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsDisplay, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, OnExitSkillSwitcherMenuEvent, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, IsDisplayWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void USkillSwitcherWidget::OnReturn_Implementation()
{
    Super::OnReturn_Implementation();
    // Cleared before the broadcast, so listeners already see the switcher as closed.
    bIsDisplay = false;
    OnExitSkillSwitcherMenuEvent.Broadcast();
}

void USkillSwitcherWidget::NativeDestruct()
{
    Super::NativeDestruct();
    bIsDisplay = false;
}
