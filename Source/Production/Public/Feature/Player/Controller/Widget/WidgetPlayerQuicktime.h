// UWidgetPlayerQuicktime: the quick-time prompt over play (the counter-attack or the qi-drain
// prompt); content draws it. The player controller creates it and keeps it by role; the
// quick-time notify state shows it while its montage window runs.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

enum class EPlayerWidgetQuicktimeType : uint8
{
    Unassigned = 0,
    CounterAttack = 1,
    QiDrain = 2,
};
DECLARE_ENUM(EPlayerWidgetQuicktimeType)

class PRODUCTION_API UWidgetPlayerQuicktime : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerQuicktime, UUserWidget)
public:
    // Content shows or hides the prompt of the type; natively it is logged.
    void UpdateWidget(EPlayerWidgetQuicktimeType QuicktimeType, bool bIsVisible);
    virtual void UpdateWidget_Implementation(EPlayerWidgetQuicktimeType QuicktimeType, bool bIsVisible);
};
