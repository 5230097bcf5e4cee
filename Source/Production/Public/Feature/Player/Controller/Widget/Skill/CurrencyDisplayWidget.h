// UCurrencyDisplayWidget: one currency of the player (banked or run experience) with its icon and
// a number that counts to each new value in one second. The skill menu binds it to the player's
// currency component; the stage-run menus set values directly.
//
// Rules a caller must know:
// - BindToComponent moves the binding: the previous component is no longer listened to. Changes
//   of the other currency are ignored.
// - SetCurrencyValue raises OnCurrencyChangeEvent once, at the start of a count, only when the
//   value changed.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "UObject/WeakObjectPtr.h"

class UCurrencyDataAsset;
class UImage;
class UPlayerCurrencyComponent;
class URichTextBlock;
class UScoreCounterComponent;
class UTexture2D;

class PRODUCTION_API UCurrencyDisplayWidget : public UUserWidget
{
    DECLARE_CLASS(UCurrencyDisplayWidget, UUserWidget)
public:
    UCurrencyDisplayWidget();

    EPlayerCurrencyType CurrencyType = EPlayerCurrencyType::Exp;
    UCurrencyDataAsset* CurrencyDataAsset = nullptr;
    // Overrides the data asset's icon.
    UTexture2D* IconTexture = nullptr;
    UImage* Icon = nullptr;
    URichTextBlock* CurrencyText = nullptr;
    UScoreCounterComponent* CurrencyCounter = nullptr;
    int32 DisplayedCurrency = 0;
    TWeakObjectPtr<UPlayerCurrencyComponent> BoundCurrencyComponent;

    void BindToComponent(UPlayerCurrencyComponent* CurrencyComponent);
    void SetCurrencyValue(int32 NewValue, bool bInstant);
    // Bound by name to the component's OnCurrencyChanged.
    void OnCurrencyChanged(EPlayerCurrencyType ChangedType, int32 OldValue, int32 NewValue);

    FString DescribeForDump() const override;

    // Content's event.
    void OnCurrencyChangeEvent(int32 OldValue, int32 NewValue, bool bInstant);

protected:
    virtual void OnCurrencyChangeEvent_Implementation(int32 OldValue, int32 NewValue, bool bInstant)
    {
        (void)OldValue;
        (void)NewValue;
        (void)bInstant;
    }
    void NativePreConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void ShowCount();
};
