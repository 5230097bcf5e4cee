// UWidgetHorizontalComboBox: a left/right value selector of the option panels. Its border takes
// left and right navigation as steps (the focus stays on it); its two arrow buttons step by click.
// Each refresh shows the selected text and raises OnDropboxSelected.
//
// Rules a caller must know:
// - Steps clamp to the texts: no wrap-around, and a step at an end still refreshes (and raises).
// - SetComboBoxTexts only replaces the texts; the display follows at the next step, the next
//   SetSelectedIndex or the next construction (which shows nothing while the index is past the end).
// - SetSelectedIndex with no texts changes nothing. Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UINavTypes.h"
#include "UObject/ScriptDelegates.h"

class UBorder;
class UButton;
class UTextBlock;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnDropboxSelected, UUserWidget*, Widget, int32, SelectedIndex);

class PRODUCTION_API UWidgetHorizontalComboBox : public UUserWidget
{
    DECLARE_CLASS(UWidgetHorizontalComboBox, UUserWidget)
public:
    FOnDropboxSelected OnDropboxSelected;
    UButton* ChangeLeft = nullptr;
    UButton* ChangeRight = nullptr;
    UTextBlock* DisplayTextBlock = nullptr;
    UBorder* BorderWidget = nullptr;
    TArray<FText> DisplayingText;

    int32 GetSelectedIndex() const { return SelectedIndex; }
    void SetSelectedIndex(int32 Index);
    void SetComboBoxTexts(const TArray<FText>& DropBoxTexts);
    void OnClickChangeLeft();
    void OnClickChangeRight();
    void OnNavigationChangeLeft(EUINavigation UINavigation);
    void OnNavigationChangeRight(EUINavigation UINavigation);

protected:
    void NativeOnInitialized() override;
    void NativeConstruct() override;

private:
    void Step(int32 Delta);
    void RefreshDisplay(int32 Index);

    int32 SelectedIndex = 0;
};
