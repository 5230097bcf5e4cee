// UCheckBox: a ticked or unticked box. SetIsChecked broadcasts OnCheckStateChanged when the state
// changes; the widget dump tells which it is.
#pragma once

#include "Components/ContentWidget.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCheckBoxComponentStateChanged, bool, bIsChecked);

class UMG_API UCheckBox : public UContentWidget
{
    DECLARE_CLASS(UCheckBox, UContentWidget)
public:
    bool bIsChecked = false;

    FOnCheckBoxComponentStateChanged OnCheckStateChanged;

    bool IsChecked() const { return bIsChecked; }
    void SetIsChecked(bool bInIsChecked);
    FString DescribeForDump() const override;
};
