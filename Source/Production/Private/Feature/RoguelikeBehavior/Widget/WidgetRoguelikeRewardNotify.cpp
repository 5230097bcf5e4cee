#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeRewardNotify, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RewardType, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, RewardName, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnRewardGranted, {"InRewardType", "DisplayName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ReceiveRewardGranted, {"InRewardType", "DisplayName"}, FUNC_BlueprintEvent);
}

void UWidgetRoguelikeRewardNotify::OnRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName)
{
    RewardType = InRewardType;
    RewardName = DisplayName;
    ReceiveRewardGranted(InRewardType, DisplayName);
}

void UWidgetRoguelikeRewardNotify::ReceiveRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName)
{
    DispatchScriptEvent(this, TEXT("ReceiveRewardGranted"), InRewardType, DisplayName);
}
