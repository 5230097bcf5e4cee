/*
 * Subscribes the widget to the quick time events of the QTE component on the owning player's pawn
 * and relays each one to script. The component's delegates call the handlers, which offer the
 * event to script through DispatchScriptEvent and run their native _Implementation only when
 * script did not take it. The widget keeps no quick time state of its own, so whatever is
 * displayed comes from the arguments of each event.
 */
#include "Feature/Player/Controller/Widget/WidgetQTE.h"

#include "Feature/Combat/QTEComponent.h"
#include "Feature/Combat/QTEExecution.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetQTE, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    // Dynamic delegates find their target by function name, so the handlers bound in
    // NativeConstruct have to be reflected here.
    REFLECT_FUNCTION(Class, OnQTEBegin, {"QTEObject"}, Event);
    REFLECT_FUNCTION(Class, OnQTEEnd, {"QTEObject", "Result"}, Event);
    REFLECT_FUNCTION(Class, OnQTEButtonClicked, {"QTEObject", "Result"}, Event);
    REFLECT_FUNCTION(Class, OnQTEUpdate, {"QTEObject", "CurrentTimeSection", "MaxTimeSection"}, Event);
}

void UWidgetQTE::NativeConstruct()
{
    Super::NativeConstruct();
    const APlayerController* Controller = GetOwningPlayerController();
    // The pawn is read once, at construction. Without a controller, a pawn of this class or a
    // component, the widget stays unbound and receives no events.
    const ACharacterPlayerBase* Player =
        Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    UQTEComponent* QTE = Player ? Player->QTEComponent : nullptr;
    if (!QTE)
    {
        return;
    }
    // The unique form matters because a widget can be constructed again when it is put back on
    // screen; a plain add would then deliver each event twice.
    QTE->OnQTEBegin.AddUniqueDynamic(this, &UWidgetQTE::OnQTEBegin);
    QTE->OnQTEEnd.AddUniqueDynamic(this, &UWidgetQTE::OnQTEEnd);
    QTE->OnQTEButtonClicked.AddUniqueDynamic(this, &UWidgetQTE::OnQTEButtonClicked);
    QTE->OnQTEUpdate.AddUniqueDynamic(this, &UWidgetQTE::OnQTEUpdate);
}

void UWidgetQTE::OnQTEBegin(UQTEExecutionBase* QTEObject)
{
    if (!DispatchScriptEvent(this, TEXT("OnQTEBegin"), QTEObject))
    {
        OnQTEBegin_Implementation(QTEObject);
    }
}

void UWidgetQTE::OnQTEEnd(UQTEExecutionBase* QTEObject, EQTEResult Result)
{
    if (!DispatchScriptEvent(this, TEXT("OnQTEEnd"), QTEObject, Result))
    {
        OnQTEEnd_Implementation(QTEObject, Result);
    }
}

void UWidgetQTE::OnQTEButtonClicked(UQTEExecutionBase* QTEObject, EQTEResult Result)
{
    if (!DispatchScriptEvent(this, TEXT("OnQTEButtonClicked"), QTEObject, Result))
    {
        OnQTEButtonClicked_Implementation(QTEObject, Result);
    }
}

void UWidgetQTE::OnQTEUpdate(UQTEExecutionBase* QTEObject, float CurrentTimeSection, float MaxTimeSection)
{
    if (!DispatchScriptEvent(this, TEXT("OnQTEUpdate"), QTEObject, CurrentTimeSection, MaxTimeSection))
    {
        OnQTEUpdate_Implementation(QTEObject, CurrentTimeSection, MaxTimeSection);
    }
}
