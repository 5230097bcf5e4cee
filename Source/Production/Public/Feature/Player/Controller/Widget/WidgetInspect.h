// UWidgetInspect: the window that shows an item up close (name, description, picture). Content
// closes it through CloseInspect, which raises OnCloseEvent, runs the caller's on-closed callback
// and tells OnWidgetInspectClosed.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#include "Text/TextJustify.h"
#include "UINavWidget.h"
#include "UObject/WeakObjectPtr.h"

class UWidgetInspect;

DECLARE_DELEGATE(FOnWidgetInspectClosedCallback);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnWidgetInspectClosed, UWidgetInspect* /*Widget*/);

class PRODUCTION_API UWidgetInspect : public UUINavWidget
{
    DECLARE_CLASS(UWidgetInspect, UUINavWidget)
public:
    void SetInspectDetails(const FText& InItemName, const FText& InItemDescription, UObject* InImage,
                           FVector2D InImageSize, UObject* InItemActor);
    void SetDescriptionJustification(ETextJustify Justification) { DescriptionJustification = Justification; }
    void SetOnClosedCallback(FOnWidgetInspectClosedCallback Callback)
    {
        OnClosedCallback = MoveTemp(Callback);
    }

    // Closes the window (raises OnCloseEvent, runs the on-closed callback, tells the listeners).
    void CloseInspect();

    void OnOpenEvent();
    void OnCloseEvent();

    const FText& GetItemName() const { return ItemName; }
    const FText& GetItemDescription() const { return ItemDescription; }
    UObject* GetImage() const { return Image.Get(); }
    FVector2D GetImageSize() const { return ImageSize; }
    UObject* GetItemActor() const { return ItemActor.Get(); }
    TOptional<ETextJustify> GetDescriptionJustification() const { return DescriptionJustification; }

    FOnWidgetInspectClosed OnWidgetInspectClosed;

protected:
    virtual void OnOpenEvent_Implementation() {}
    virtual void OnCloseEvent_Implementation() {}

private:
    FText ItemName;
    FText ItemDescription;
    TWeakObjectPtr<UObject> Image;
    FVector2D ImageSize = FVector2D::ZeroVector;
    TWeakObjectPtr<UObject> ItemActor;
    TOptional<ETextJustify> DescriptionJustification;
    FOnWidgetInspectClosedCallback OnClosedCallback;
};
