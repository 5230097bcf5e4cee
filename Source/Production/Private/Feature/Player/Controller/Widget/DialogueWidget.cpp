#include "Feature/Player/Controller/Widget/DialogueWidget.h"

#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDialogueWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, Open, {"InDialogueComponent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Close, {"bInstant"}, FUNC_BlueprintCallable);
}

void UDialogueWidget::Open(UDialogueComponent* InDialogueComponent)
{
    DialogueComponent = InDialogueComponent;
    bIsOpen = true;
}

void UDialogueWidget::Close(bool bInstant)
{
    (void)bInstant;
    bIsOpen = false;
}

UDialogueComponent* UDialogueWidget::GetDialogueComponent() const
{
    return DialogueComponent.Get();
}
