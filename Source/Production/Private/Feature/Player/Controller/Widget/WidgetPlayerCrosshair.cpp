/*
 * Controls the crosshair's visibility, quick shot type, shoot animation and aim state. Public
 * calls go to script first, and most have a native implementation for when script doesn't handle
 * them. The shown flag and the aim state are kept here and feed the debug dump.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerCrosshair.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetPlayerCrosshair, "/Script/Production")
{
    constexpr EFunctionFlags NativeEvent = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, bIsCrosshairShown, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Show, {"bInstant"}, NativeEvent);
    REFLECT_FUNCTION(Class, Hide, {"bInstant"}, NativeEvent);
    REFLECT_FUNCTION(Class, SetShowCrosshair, {"bShow"}, NativeEvent);
    REFLECT_FUNCTION(Class, SetQuickShotType, {"Type"}, NativeEvent);
    REFLECT_FUNCTION(Class, PlayShootAnimation, {}, NativeEvent);
    REFLECT_FUNCTION(Class, UpdateAimTargetState, {"State"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetPlayerCrosshair::Show(bool bInstant)
{
    if (!DispatchScriptEvent(this, TEXT("Show"), bInstant))
    {
        Show_Implementation(bInstant);
    }
}

void UWidgetPlayerCrosshair::Hide(bool bInstant)
{
    if (!DispatchScriptEvent(this, TEXT("Hide"), bInstant))
    {
        Hide_Implementation(bInstant);
    }
}

void UWidgetPlayerCrosshair::SetShowCrosshair(bool bShow)
{
    if (!DispatchScriptEvent(this, TEXT("SetShowCrosshair"), bShow))
    {
        SetShowCrosshair_Implementation(bShow);
    }
}

void UWidgetPlayerCrosshair::SetQuickShotType(EQuickShotProjectileType Type)
{
    if (!DispatchScriptEvent(this, TEXT("SetQuickShotType"), Type))
    {
        SetQuickShotType_Implementation(Type);
    }
}

void UWidgetPlayerCrosshair::PlayShootAnimation()
{
    if (!DispatchScriptEvent(this, TEXT("PlayShootAnimation")))
    {
        PlayShootAnimation_Implementation();
    }
}

void UWidgetPlayerCrosshair::UpdateAimTargetState(EAimTargetType State)
{
    // Stored before the dispatch, so the dump reports the aim state whether or not script handles
    // the event.
    AimTargetState = State;
    DispatchScriptEvent(this, TEXT("UpdateAimTargetState"), State);
}

void UWidgetPlayerCrosshair::Show_Implementation(bool bInstant)
{
    (void)bInstant;
    // The flag changes in the native implementation, so a script override of Show that doesn't run
    // it has to set the flag itself. Hide works the same way.
    bIsCrosshairShown = true;
}

void UWidgetPlayerCrosshair::Hide_Implementation(bool bInstant)
{
    (void)bInstant;
    bIsCrosshairShown = false;
}

void UWidgetPlayerCrosshair::SetShowCrosshair_Implementation(bool bShow)
{
    // Asking for the current state does nothing, so repeated calls don't restart a show or hide
    // animation.
    if (bShow == bIsCrosshairShown)
    {
        return;
    }
    if (bShow)
    {
        // Goes through the public Show rather than its implementation, so a script override still
        // runs. False asks for the change not to be instant.
        Show(false);
    }
    else
    {
        Hide(false);
    }
}

FString UWidgetPlayerCrosshair::DescribeForDump() const
{
    // Adds text such as " crosshair=shown aim=" followed by the aim state's display name.
    return Super::DescribeForDump() + FString::Printf(TEXT(" crosshair=%s aim=%s"),
                                                      bIsCrosshairShown ? TEXT("shown") : TEXT("hidden"),
                                                      *UEnum::GetDisplayValueAsString(AimTargetState));
}
