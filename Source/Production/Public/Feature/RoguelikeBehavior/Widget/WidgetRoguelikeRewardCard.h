// UWidgetRoguelikeRewardCard: a plain option card of the roguelike reward choice (icon, title,
// description); its pick button picks the option.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeRewardOptionCard.h"

class UButton;
class UImage;
class UTextBlock;

class PRODUCTION_API UWidgetRoguelikeRewardCard : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeRewardCard, UUserWidget)
public:
    UImage* IconImage = nullptr;
    UTextBlock* TitleText = nullptr;
    UTextBlock* DescriptionText = nullptr;
    UButton* PickButton = nullptr;
    FGameplayTag OptionId;
    FOnRoguelikeOptionPicked OnPicked;

    void HandlePickButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
};
