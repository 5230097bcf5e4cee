/*
 * Stores the result data of a run and hands it to the OnEndScreenDataReceived script event.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeEndScreen, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EndScreenData, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_FUNCTION(Class, OnEndScreenDataReceived, {"Data"}, FUNC_BlueprintEvent);
}

void UWidgetRoguelikeEndScreen::SetEndScreenData(const RoguelikeEndScreenData& Data)
{
    // Stored before the event, so a script that reads the EndScreenData property instead of the
    // parameter already sees the new values.
    EndScreenData = Data;
    OnEndScreenDataReceived(Data);
}

void UWidgetRoguelikeEndScreen::OnEndScreenDataReceived(const RoguelikeEndScreenData& Data)
{
    DispatchScriptEvent(this, TEXT("OnEndScreenDataReceived"), Data);
}
