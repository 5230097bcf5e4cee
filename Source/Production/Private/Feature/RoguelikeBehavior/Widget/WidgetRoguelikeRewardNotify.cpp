/*
 * Shows the name of a granted reward and takes the widget through a fade in, a hold and a fade
 * out, after which it removes itself from its parent. OnRewardGranted stores the reward, rewinds
 * Elapsed and sets bShowing; from then on NativeTick advances Elapsed and UpdateOpacity turns it
 * into an opacity. A further grant during the show restarts the whole sequence with the new
 * reward.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"

#include "Components/TextBlock.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeRewardNotify, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, RewardType, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, RewardName, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, RewardNameText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FadeInSeconds, Flags);
    REFLECT_PROPERTY(Class, HoldSeconds, Flags);
    REFLECT_PROPERTY(Class, FadeOutSeconds, Flags);
    REFLECT_FUNCTION(Class, OnRewardGranted, {"InRewardType", "DisplayName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ReceiveRewardGranted, {"InRewardType", "DisplayName"}, FUNC_BlueprintEvent);
}

namespace
{
// A time of the fade: negative or NaN reads 0.
float TimeOf(float Seconds)
{
    return Seconds > 0.0f ? Seconds : 0.0f;
}
} // namespace

void UWidgetRoguelikeRewardNotify::OnRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName)
{
    RewardType = InRewardType;
    RewardName = DisplayName;
    if (RewardNameText)
    {
        RewardNameText->SetText(DisplayName);
    }
    Elapsed = 0.0f;
    bShowing = true;
    // Transparent until it fades in; without a fade-in it shows at once.
    SetRenderOpacity(TimeOf(FadeInSeconds) > 0.0f ? 0.0f : 1.0f);
    // Raised last, so a script handler finds the stored reward, the text and the starting opacity
    // already in place.
    ReceiveRewardGranted(InRewardType, DisplayName);
}

void UWidgetRoguelikeRewardNotify::ReceiveRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName)
{
    DispatchScriptEvent(this, TEXT("ReceiveRewardGranted"), InRewardType, DisplayName);
}

void UWidgetRoguelikeRewardNotify::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!bShowing)
    {
        return;
    }
    Elapsed += InDeltaTime;
    UpdateOpacity();
}

// With times of 0.5, 2 and 0.5, an Elapsed of 0.25 gives 0.25 / 0.5 = 0.5, 1.0 gives full opacity,
// and 2.75 gives 1 - 0.25 / 0.5 = 0.5. A time of zero leaves its branch out, so neither division
// meets a zero divisor.
void UWidgetRoguelikeRewardNotify::UpdateOpacity()
{
    const float In = TimeOf(FadeInSeconds);
    const float Hold = TimeOf(HoldSeconds);
    const float Out = TimeOf(FadeOutSeconds);
    if (Elapsed < In)
    {
        SetRenderOpacity(Elapsed / In);
    }
    else if (Elapsed < In + Hold)
    {
        SetRenderOpacity(1.0f);
    }
    else if (Elapsed < In + Hold + Out)
    {
        SetRenderOpacity(1.0f - (Elapsed - In - Hold) / Out);
    }
    else
    {
        // Later ticks return early until the next OnRewardGranted.
        bShowing = false;
        SetRenderOpacity(0.0f);
        RemoveFromParent();
    }
}
