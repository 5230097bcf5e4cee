/*
 * Passes a quicktime prompt change to script first and, if script does not take it, to a native
 * body that only writes a log line and changes nothing on screen.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"

#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerQuicktimeWidget, Log, All);

IMPLEMENT_ENUM(EPlayerWidgetQuicktimeType, "/Script/Production")
{
    Enum.Value(EPlayerWidgetQuicktimeType::Unassigned, "Unassigned");
    Enum.Value(EPlayerWidgetQuicktimeType::CounterAttack, "CounterAttack");
    Enum.Value(EPlayerWidgetQuicktimeType::QiDrain, "QiDrain");
}

IMPLEMENT_CLASS(UWidgetPlayerQuicktime, "/Script/Production")
{
    REFLECT_FUNCTION(Class, UpdateWidget, {"QuicktimeType", "bIsVisible"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetPlayerQuicktime::UpdateWidget(EPlayerWidgetQuicktimeType QuicktimeType, bool bIsVisible)
{
    // A true result means the script side handled the call, so the native body is skipped; running
    // both would log a prompt that script has already dealt with. The function name and argument
    // order here must agree with the REFLECT_FUNCTION entry above.
    if (DispatchScriptEvent(this, TEXT("UpdateWidget"), QuicktimeType, bIsVisible))
    {
        return;
    }
    UpdateWidget_Implementation(QuicktimeType, bIsVisible);
}

void UWidgetPlayerQuicktime::UpdateWidget_Implementation(EPlayerWidgetQuicktimeType QuicktimeType,
                                                         bool bIsVisible)
{
    UE_LOG(LogPlayerQuicktimeWidget, Log, TEXT("%s: %s prompt %s"), *GetName(),
           *UEnum::GetDisplayValueAsString(QuicktimeType), bIsVisible ? TEXT("shown") : TEXT("hidden"));
}
