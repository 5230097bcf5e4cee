#include "Feature/UI/DemoEndScreenWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Audio/SoundBase.h"
#include "HAL/PlatformTime.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDemoEndScreenWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FadeIn, CPF_Transient);
    REFLECT_PROPERTY(Class, PressAnyKeyPrompt, CPF_Transient);
    REFLECT_PROPERTY(Class, MinimumDisplayTime, CPF_Edit);
    REFLECT_PROPERTY(Class, AppearSound, CPF_Edit);
    REFLECT_PROPERTY(Class, Music, CPF_Edit);
    REFLECT_PROPERTY(Class, SoundFadeOutTime, CPF_Edit);
    REFLECT_PROPERTY(Class, bAcceptsInput, CPF_BlueprintVisible);
}

void UDemoEndScreenWidget::NativeConstruct()
{
    Super::NativeConstruct();
    ShowTime = FPlatformTime::Seconds();
}

bool UDemoEndScreenWidget::CanDismiss() const
{
    return bAcceptsInput && !bDismissed && FPlatformTime::Seconds() - ShowTime >= MinimumDisplayTime;
}

void UDemoEndScreenWidget::TryDismiss()
{
    if (!CanDismiss())
    {
        return;
    }
    bDismissed = true;
    OnDismissed.Broadcast();
}
