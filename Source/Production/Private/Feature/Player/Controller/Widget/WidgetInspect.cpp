#include "Feature/Player/Controller/Widget/WidgetInspect.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetInspect, "/Script/Production")
{
    REFLECT_FUNCTION(Class, CloseInspect, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnOpenEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnCloseEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetInspect::SetInspectDetails(const FText& InItemName, const FText& InItemDescription,
                                       UObject* InImage, FVector2D InImageSize, UObject* InItemActor)
{
    ItemName = InItemName;
    ItemDescription = InItemDescription;
    Image = InImage;
    ImageSize = InImageSize;
    ItemActor = InItemActor;
}

void UWidgetInspect::CloseInspect()
{
    OnCloseEvent();
    // The callback may open the next window: take it first so it runs once.
    FOnWidgetInspectClosedCallback Callback = MoveTemp(OnClosedCallback);
    OnClosedCallback.Unbind();
    Callback.ExecuteIfBound();
    OnWidgetInspectClosed.Broadcast(this);
}

void UWidgetInspect::OnOpenEvent()
{
    if (DispatchScriptEvent(this, TEXT("OnOpenEvent")))
    {
        return;
    }
    OnOpenEvent_Implementation();
}

void UWidgetInspect::OnCloseEvent()
{
    if (DispatchScriptEvent(this, TEXT("OnCloseEvent")))
    {
        return;
    }
    OnCloseEvent_Implementation();
}
