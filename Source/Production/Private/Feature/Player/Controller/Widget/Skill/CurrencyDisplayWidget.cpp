/*
 * Shows one currency as an icon and a number that can roll towards its new value. Values enter
 * through SetCurrencyValue, called directly, by BindToComponent for the starting value, or by the
 * bound component's change event. DisplayedCurrency holds the newest value at once, while
 * CurrencyCounter holds the number on screen and is advanced by NativeTick. The text is written
 * from the counter alone, so the two can differ while the number is rolling.
 */
#include "Feature/Player/Controller/Widget/Skill/CurrencyDisplayWidget.h"

#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/Player/Controller/Widget/Skill/ScoreCounterComponent.h"
#include "Feature/Skill/CurrencyDataAsset.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UCurrencyDisplayWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CurrencyType, CPF_Edit);
    REFLECT_PROPERTY(Class, CurrencyDataAsset, CPF_Edit);
    REFLECT_PROPERTY(Class, IconTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, Icon);
    REFLECT_PROPERTY(Class, CurrencyText);
    REFLECT_PROPERTY(Class, CurrencyCounter);
    REFLECT_PROPERTY(Class, DisplayedCurrency, CPF_Transient);
    REFLECT_FUNCTION(Class, BindToComponent, {"CurrencyComponent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetCurrencyValue, {"NewValue", "bInstant"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCurrencyChanged, {"ChangedType", "OldValue", "NewValue"});
    REFLECT_FUNCTION(Class, OnCurrencyChangeEvent, {"OldValue", "NewValue", "bInstant"}, FUNC_BlueprintEvent);
}

UCurrencyDisplayWidget::UCurrencyDisplayWidget()
{
    CurrencyCounter = CreateDefaultSubobject<UScoreCounterComponent>(TEXT("CurrencyCounter"));
}

// An explicit IconTexture wins over the data asset; the material for CurrencyType is looked up
// only when no texture is set. With neither, the brush stays as it was.
void UCurrencyDisplayWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    if (!Icon)
    {
        return;
    }
    if (IconTexture)
    {
        Icon->SetBrushFromTexture(IconTexture);
    }
    else if (CurrencyDataAsset)
    {
        // Find gives a pointer to the map's value, so there are two nulls to rule out: no entry
        // for this type, and an entry without a material.
        if (UMaterialInterface* const* Material = CurrencyDataAsset->CurrencyImages.Find(CurrencyType); Material && *Material)
        {
            Icon->SetBrushFromMaterial(*Material);
        }
    }
}

void UCurrencyDisplayWidget::BindToComponent(UPlayerCurrencyComponent* CurrencyComponent)
{
    if (!CurrencyComponent)
    {
        return;
    }
    // The old component is let go first; otherwise, after a rebind, changes from both would reach
    // this widget.
    if (UPlayerCurrencyComponent* Previous = BoundCurrencyComponent.Get())
    {
        Previous->OnCurrencyChanged.RemoveDynamic(this, &UCurrencyDisplayWidget::OnCurrencyChanged);
    }
    BoundCurrencyComponent = CurrencyComponent;
    CurrencyComponent->OnCurrencyChanged.AddUniqueDynamic(this, &UCurrencyDisplayWidget::OnCurrencyChanged);
    // The starting value is set instantly, so the number does not roll up from whatever was shown
    // before.
    SetCurrencyValue(CurrencyComponent->GetCurrency(CurrencyType), true);
}

void UCurrencyDisplayWidget::OnCurrencyChanged(EPlayerCurrencyType ChangedType, int32 OldValue, int32 NewValue)
{
    (void)OldValue;
    // The component reports changes of every type through one event, so other currencies are
    // filtered out here.
    if (ChangedType == CurrencyType)
    {
        SetCurrencyValue(NewValue, false);
    }
}

// Going from 100 to 150 without bInstant stores 150 at once, gives the counter 150 as its target
// and raises the event with (100, 150, false); the text follows as the counter moves.
void UCurrencyDisplayWidget::SetCurrencyValue(int32 NewValue, bool bInstant)
{
    const int32 OldValue = DisplayedCurrency;
    DisplayedCurrency = NewValue;
    if (CurrencyCounter)
    {
        if (bInstant)
        {
            CurrencyCounter->SetValueInstant(NewValue);
        }
        else
        {
            CurrencyCounter->SetTargetValue(NewValue);
        }
    }
    ShowCount();
    // Setting the same value again still reaches the counter and the text, but raises no event.
    if (OldValue != NewValue)
    {
        OnCurrencyChangeEvent(OldValue, NewValue, bInstant);
    }
}

void UCurrencyDisplayWidget::ShowCount()
{
    if (CurrencyText && CurrencyCounter)
    {
        CurrencyText->SetText(FText::AsNumber(CurrencyCounter->GetDisplayValue()));
    }
}

void UCurrencyDisplayWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // The text is rebuilt only on ticks where the counter returns true, which saves formatting a
    // number on the others.
    if (CurrencyCounter && CurrencyCounter->TickCounter(InDeltaTime))
    {
        ShowCount();
    }
}

void UCurrencyDisplayWidget::NativeDestruct()
{
    Super::NativeDestruct();
    if (UPlayerCurrencyComponent* Bound = BoundCurrencyComponent.Get())
    {
        Bound->OnCurrencyChanged.RemoveDynamic(this, &UCurrencyDisplayWidget::OnCurrencyChanged);
    }
}

FString UCurrencyDisplayWidget::DescribeForDump() const
{
    FString Type = UEnum::GetValueAsString(CurrencyType);
    Type.RemoveFromStart(TEXT("EPlayerCurrencyType::"));
    // While the counter rolls, the two numbers differ, for example "=150 shown=120".
    return Super::DescribeForDump() + FString::Printf(TEXT(" %s=%d shown=%d"), *Type, DisplayedCurrency,
                                                      CurrencyCounter ? CurrencyCounter->GetDisplayValue() : 0);
}

void UCurrencyDisplayWidget::OnCurrencyChangeEvent(int32 OldValue, int32 NewValue, bool bInstant)
{
    // A script handler takes precedence; the native implementation runs only when the dispatch
    // returns false.
    if (!DispatchScriptEvent(this, TEXT("OnCurrencyChangeEvent"), OldValue, NewValue, bInstant))
    {
        OnCurrencyChangeEvent_Implementation(OldValue, NewValue, bInstant);
    }
}
