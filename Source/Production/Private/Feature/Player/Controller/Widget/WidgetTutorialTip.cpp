#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TutorialTextData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Title);
    REFLECT_PROPERTY(Struct, Description);
}

IMPLEMENT_CLASS(UWidgetTutorialTip, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HideWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsShowing, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnTemporaryCloseTip, {"bClose"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, PlayMoveDownAnimation, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetTutorialTip::ShowTip(const TutorialTextData& InTextData, float InDuration)
{
    (void)InDuration;
    TextData = InTextData;
    bIsShowing = true;
    bTemporaryClosed = false;
}

void UWidgetTutorialTip::HideWidget()
{
    bIsShowing = false;
    bTemporaryClosed = false;
}

void UWidgetTutorialTip::OnTemporaryCloseTip(bool bClose)
{
    bTemporaryClosed = bClose;
    if (DispatchScriptEvent(this, TEXT("OnTemporaryCloseTip"), bClose))
    {
        return;
    }
    OnTemporaryCloseTip_Implementation(bClose);
}

void UWidgetTutorialTip::PlayMoveDownAnimation()
{
    if (DispatchScriptEvent(this, TEXT("PlayMoveDownAnimation")))
    {
        return;
    }
    PlayMoveDownAnimation_Implementation();
}
