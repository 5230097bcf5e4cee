/*
 * Shows a location name and then raises an event carrying the display time and sound. The event
 * goes to script first and falls back to the C++ implementation when script doesn't handle it; no
 * sound or timer is started here directly.
 */
#include "Feature/Player/Controller/Widget/DisplayLocationWidget.h"

#include "Audio/SoundBase.h"
#include "Components/TextBlock.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UDisplayLocationWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LocationNameTextBlock, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, TriggerDisplayLocation, {"LocationName", "DisplaySound", "DisplayTime"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventTriggerDisplayLocation, {"DisplayTime", "DisplaySound"},
                     FUNC_BlueprintEvent | FUNC_Event);
}

void UDisplayLocationWidget::TriggerDisplayLocation(const FText& InLocationName, USoundBase* DisplaySound,
                                                    float DisplayTime)
{
    // Kept even when there is no text block to show it.
    LocationName = InLocationName;
    if (LocationNameTextBlock)
    {
        LocationNameTextBlock->SetText(InLocationName);
    }
    // Raised after the text is set, so handlers see the new name. Note the order: time before
    // sound, the reverse of this method's parameters.
    OnEventTriggerDisplayLocation(DisplayTime, DisplaySound);
}

void UDisplayLocationWidget::OnEventTriggerDisplayLocation(float DisplayTime, USoundBase* DisplaySound)
{
    if (!DispatchScriptEvent(this, TEXT("OnEventTriggerDisplayLocation"), DisplayTime, DisplaySound))
    {
        OnEventTriggerDisplayLocation_Implementation(DisplayTime, DisplaySound);
    }
}
