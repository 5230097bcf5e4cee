#include "Feature/Player/Controller/Widget/WidgetReviveConfirm.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetReviveConfirm, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnConfirmed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, Confirm, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Cancel, {}, FUNC_BlueprintCallable);
}

void UWidgetReviveConfirm::Confirm()
{
    if (bAnswered)
    {
        return;
    }
    bAnswered = true;
    bAnswerIsCancel = false;
    OnConfirmed.Broadcast();
}

void UWidgetReviveConfirm::Cancel()
{
    if (bAnswered)
    {
        return;
    }
    bAnswered = true;
    bAnswerIsCancel = true;
    OnCancelled.Broadcast();
}
