/*
 * Holds one skill drop for display and passes each newly set drop on to a script event, which can
 * draw it.
 */
#include "Feature/StageRunBehavior/Widget/StageRunSkillDropEntryWidget.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UStageRunSkillDropEntryWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Drop, CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, SetDrop, {"InDrop"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetDrop, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnDropChanged, {"InDrop"}, FUNC_BlueprintEvent);
}

void UStageRunSkillDropEntryWidget::SetDrop(const StageRunSkillDrop& InDrop)
{
    // Stored before the event is raised, so a script handler that reads the Drop property sees the
    // new value and not the previous one.
    Drop = InDrop;
    OnDropChanged(InDrop);
}

void UStageRunSkillDropEntryWidget::OnDropChanged(const StageRunSkillDrop& InDrop)
{
    DispatchScriptEvent(this, TEXT("OnDropChanged"), InDrop);
}
