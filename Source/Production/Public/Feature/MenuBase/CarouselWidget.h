// UCarouselWidget: a page indicator, one item per page, in a wrap box. The menus fill it with
// AddCarouselItems; which item lights up for the page shown is the layout's (Show).
//
// Rules a caller must know:
// - AddCarouselItems adds to the items already there; destruction takes every item off again.
// - Without CarouselBox or CarouselItemClass no item is made.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class UWrapBox;

class PRODUCTION_API UCarouselWidget : public UUserWidget
{
    DECLARE_CLASS(UCarouselWidget, UUserWidget)
public:
    TSubclassOf<UUserWidget> CarouselItemClass;
    TArray<UUserWidget*> Carousels;
    UWrapBox* CarouselBox = nullptr;

    // Makes Count items of CarouselItemClass for the owning player into CarouselBox.
    void AddCarouselItems(int32 Count);

    // Content's event: the page Index is the one shown.
    void Show(int32 Index);
    virtual void Show_Implementation(int32 Index) { (void)Index; }

protected:
    void NativeDestruct() override;
};
