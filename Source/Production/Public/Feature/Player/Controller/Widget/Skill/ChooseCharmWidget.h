// UChooseCharmWidget: the charm pick screen. It builds one option card per offered skill tag,
// waits until the player holds one card long enough, then hands the chosen tag to whoever opened
// it (OnExternalOptionPicked) or, when nobody listens, to the roguelike run. It can open the
// charm loadout on top of itself.
//
// Rules a caller must know:
// - The opener calls SetupCharmChoices right after creating the screen; a screen without a card
//   closes itself and answers false.
// - One pick happens: the pick removes the screen's bindings from every card before it is
//   announced. The screen does not close itself after a pick: the opener's pick handling calls
//   CloseWidget (which closes once, through the Close animation when there is one).
// - Without a listener and without a roguelike run to take the pick, the pick is refused: an
//   error is logged and the screen closes, with no pick sound and nothing picked.
// - A roguelike run that refuses the pick keeps the cards usable.
// - Back closes the screen only when bCanCancel is set and nothing is picked or closing.
// - The select input's press and release hold and release the current card.
// - Game thread only.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UAudioComponent;
class UBaseSkillChoiceWidget;
class UButton;
class UCharmChoiceWidget;
class UCharmLoadoutWidget;
class UEnhancedInputComponent;
class UImage;
class UInputAction;
class UVerticalBox;
class UWidgetAnimation;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRoguelikeRewardOptionPicked, FGameplayTag, ChosenOptionId);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCharmWidgetClosed);
// The roguelike run's taking of a pick: true when it took it.
DECLARE_DELEGATE_RetVal_OneParam(bool, FApplyRoguelikePickedOption, FGameplayTag);

class PRODUCTION_API UChooseCharmWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UChooseCharmWidget, UUINavWidgetBase)
public:
    // Bound by the roguelike run while it can take picks.
    static FApplyRoguelikePickedOption& RoguelikePickHandler();

    UVerticalBox* CharmChoiceBoxes = nullptr;
    TSubclassOf<UBaseSkillChoiceWidget> CharmChoiceWidgetClass;
    FMargin ChoicePadding;
    TArray<UBaseSkillChoiceWidget*> CharmWidgetChoices;
    FOnRoguelikeRewardOptionPicked OnExternalOptionPicked;
    UButton* SkillLoadout_Button = nullptr;
    UImage* IMG_FakeProgressBar = nullptr;
    UWidgetAnimation* Open = nullptr;
    UWidgetAnimation* Close = nullptr;
    FName HoldMaterialParameter = TEXT("Dissolve");
    TSubclassOf<UCharmLoadoutWidget> CharmLoadoutWidgetClass;
    UInputAction* OpenLoadoutAction = nullptr;
    // Made at construct for OpenLoadoutAction and pushed on the owning controller until destruct.
    UEnhancedInputComponent* LoadoutInput = nullptr;
    UAudioComponent* HoldSound = nullptr;

    bool bCanCancel = false;
    FOnCharmWidgetClosed OnCharmWidgetClosed;
    // The player left the choice for the skill loadout (the loadout opened on top of the screen).
    FOnCharmWidgetClosed OnSkillLoadoutRequested;

    bool SetupCharmChoices(const TArray<FGameplayTag>& OptionTags, ERoguelikeRoomType InRewardType);
    void CloseWidget();
    void OnSkillChoiceSelected(FGameplayTag SkillTag);
    void HandleSkillLoadoutClicked();
    void HandleCloseAnimationFinished();
    ERoguelikeRoomType GetRewardType() const { return RewardType; }
    bool IsPicked() const { return bPicked; }
    bool IsClosing() const { return bClosing; }
    bool IsLoadoutAvailable() const { return bLoadoutAvailable; }

    void OnReturn_Implementation() override;
    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnStartSelect_Implementation(UUINavComponent* Component) override;
    void OnStopSelect_Implementation(UUINavComponent* Component) override;
    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void HandleHoldStateChanged(uint8 State);
    void HandleHoldProgress(float Progress);
    void StopHoldSound();
    void SetProgressParameter(float Progress);
    void UnbindCards();
    void RemoveAndAnnounceClosed();

    ERoguelikeRoomType RewardType = ERoguelikeRoomType::Max;
    bool bPicked = false;
    bool bClosing = false;
    uint8 TickCount = 0;
    bool bLoadoutAvailable = false;
    struct FHoldBinding
    {
        TWeakObjectPtr<UCharmChoiceWidget> Card;
        FDelegateHandle State;
        FDelegateHandle Progress;
    };
    TArray<FHoldBinding> HoldBindings;
};
