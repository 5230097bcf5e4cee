/*
 * Fills a wrap box with item widgets of one configured class and remembers them, so that they can
 * be removed when the carousel is destructed. Adding appends to the items already there. Show goes
 * to script first and to its native fallback otherwise.
 */
#include "Feature/MenuBase/CarouselWidget.h"

#include "Components/WrapBox.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UCarouselWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CarouselItemClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Carousels, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CarouselBox, CPF_Transient | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, AddCarouselItems, {"Count"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Show, {"Index"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UCarouselWidget::AddCarouselItems(int32 Count)
{
    if (!CarouselBox || !CarouselItemClass)
    {
        return;
    }
    APlayerController* Owner = GetOwningPlayerController();
    // Without an owning player, the carousel itself serves as the owner of the new items.
    UObject* OwningObject = Owner ? static_cast<UObject*>(Owner) : this;
    // A zero or negative count adds nothing. Calls with 2 and then 3 leave 5 items, if each can be
    // created.
    for (int32 Index = 0; Index < Count; ++Index)
    {
        UUserWidget* Item = CreateWidget<UUserWidget>(OwningObject, CarouselItemClass);
        if (!Item)
        {
            continue;
        }
        CarouselBox->AddChildToWrapBox(Item);
        Carousels.Add(Item);
    }
}

void UCarouselWidget::Show(int32 Index)
{
    if (!DispatchScriptEvent(this, TEXT("Show"), Index))
    {
        Show_Implementation(Index);
    }
}

void UCarouselWidget::NativeDestruct()
{
    Super::NativeDestruct();
    for (UUserWidget* Item : Carousels)
    {
        if (Item)
        {
            Item->RemoveFromParent();
        }
    }
    // Emptied so that a later construct does not start with items that have left the box.
    Carousels.Reset();
}
