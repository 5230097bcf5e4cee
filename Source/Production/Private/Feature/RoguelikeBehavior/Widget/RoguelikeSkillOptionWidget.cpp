/*
 * Reports a click on the option's button as a pick of its SkillTag through OnPicked. The click
 * handler is bound when the widget is constructed and removed when it is destructed, and the
 * unique binding prevents double reports after a repeated construct.
 */
#include "Feature/RoguelikeBehavior/Widget/RoguelikeSkillOptionWidget.h"

#include "Components/Button.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeSkillOptionWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleNavButtonClicked, {});
}

void URoguelikeSkillOptionWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (NavButton)
    {
        NavButton->OnClicked.AddUniqueDynamic(this, &URoguelikeSkillOptionWidget::HandleNavButtonClicked);
    }
}

void URoguelikeSkillOptionWidget::NativeDestruct()
{
    if (NavButton)
    {
        NavButton->OnClicked.RemoveDynamic(this, &URoguelikeSkillOptionWidget::HandleNavButtonClicked);
    }
    Super::NativeDestruct();
}

void URoguelikeSkillOptionWidget::HandleNavButtonClicked()
{
    OnPicked.Broadcast(SkillTag);
}
