// UUINavOptionBox: a horizontal component of a menu that steps through a list of options with
// left and right (its menu passes them on while the box is current). StringOptions are the
// labels; NavText, when bound, shows the current one.
//
// Rules a caller must know:
// - The option index stays within the options (0 with none); without bLoopOptions the ends stop
//   it, with it they wrap.
// - OnValueChanged is broadcast each time the index changes, whoever changes it.
#pragma once

#include "Delegates/DelegateMacros.h"
#include "UINavComponent.h"
#include "UObject/ScriptDelegates.h"

class UTextBlock;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnUINavOptionBoxValueChanged);

class UINAVIGATION_API UUINavOptionBox : public UUINavComponent
{
    DECLARE_CLASS(UUINavOptionBox, UUINavComponent)
public:
    UUINavOptionBox();

    TArray<FText> StringOptions;
    UTextBlock* NavText = nullptr;
    int32 OptionIndex = 0;
    bool bLoopOptions = false;
    FOnUINavOptionBoxValueChanged OnValueChanged;

    int32 GetOptionIndex() const { return OptionIndex; }
    // The last valid index (0 with no options).
    int32 GetMaxOptionIndex() const { return FMath::Max(StringOptions.Num() - 1, 0); }
    void ChangeOptionIndex(int32 NewIndex);
    // Left and right while the box is its menu's current component.
    void NavigateLeft();
    void NavigateRight();

    FString DescribeForDump() const override;

protected:
    void NativeConstruct() override;

private:
    void UpdateText();
};
