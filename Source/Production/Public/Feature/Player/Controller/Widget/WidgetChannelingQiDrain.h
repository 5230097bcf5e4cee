// UWidgetChannelingQiDrain: the channelling bar of a qi drain; content drives its progress bar.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UProgressBar;

class PRODUCTION_API UWidgetChannelingQiDrain : public UUserWidget
{
    DECLARE_CLASS(UWidgetChannelingQiDrain, UUserWidget)
public:
    // Bound from the layout.
    UProgressBar* ProgressBar = nullptr;
};
