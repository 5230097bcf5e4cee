// UWidgetRoguelikeRewardChoice: the options of a pending roguelike reward as a row of cards. A pick
// goes to the listeners of OnExternalOptionPicked when there are any, else to the roguelike
// subsystem (ApplyPickedRewardOption).
//
// Rules a caller must know:
// - ShowOptions builds one card per option id (hold cards when OptionCardClass is set, skill icons
//   for a skill-icon option class, plain cards otherwise) and answers whether every id got one.
//   Without a container, while it runs, or without a usable card class it adds nothing.
// - Names come from the skill information (instant, ignite, passive) first, else the passed names.
// - A pick locks the widget: further picks are ignored until a rejected pick (every hold card
//   reset) or the next ShowOptions.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UINavWidget.h"

class UBaseSkillIconWidget;
class UPanelWidget;
class URoguelikeRewardOptionCard;
class UUserWidget;
class UWidgetRoguelikeRewardCard;

class PRODUCTION_API UWidgetRoguelikeRewardChoice : public UUINavWidget
{
    DECLARE_CLASS(UWidgetRoguelikeRewardChoice, UUINavWidget)
public:
    FMargin FallbackCardSpacing = FMargin(20.0f, 0.0f, 20.0f, 0.0f);
    TSubclassOf<UWidgetRoguelikeRewardCard> CardWidgetClass;
    TSubclassOf<URoguelikeRewardOptionCard> OptionCardClass;
    TMap<ERoguelikeRoomType, TSubclassOf<UUserWidget>> CategoryWidgetClasses;
    TSubclassOf<UUserWidget> DefaultOptionWidgetClass;
    UPanelWidget* CardContainer = nullptr;
    FOnRoguelikeRewardOptionPicked OnExternalOptionPicked;

    bool ShowOptions(const TArray<FGameplayTag>& OptionIds, const TArray<FText>& OptionDisplayNames);
    void OnOptionPicked(FGameplayTag ChosenOptionId);
    void HandleSkillIconEventClick(UBaseSkillIconWidget* Widget);
    void ReceiveShowOptions(const TArray<FGameplayTag>& OptionIds, const TArray<FText>& OptionDisplayNames);
    bool IsPickInProgress() const { return bPickInProgress; }

private:
    bool bPickInProgress = false;
    bool bBuildingOptions = false;
};
