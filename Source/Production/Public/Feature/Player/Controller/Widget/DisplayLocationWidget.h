// UDisplayLocationWidget: the location banner that a display-location trigger box shows; content draws it.
// The player controller creates it and keeps it by role.
//
// Rules a caller must know: TriggerDisplayLocation writes the name into LocationNameTextBlock
// (when content bound one) and fires OnEventTriggerDisplayLocation, which plays the banner.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class UTextBlock;
class USoundBase;

class PRODUCTION_API UDisplayLocationWidget : public UUserWidget
{
    DECLARE_CLASS(UDisplayLocationWidget, UUserWidget)
public:
    UTextBlock* LocationNameTextBlock = nullptr;

    void TriggerDisplayLocation(const FText& LocationName, USoundBase* DisplaySound, float DisplayTime);
    void OnEventTriggerDisplayLocation(float DisplayTime, USoundBase* DisplaySound);
    const FText& GetLocationName() const { return LocationName; }

protected:
    virtual void OnEventTriggerDisplayLocation_Implementation(float DisplayTime, USoundBase* DisplaySound)
    {
        (void)DisplayTime;
        (void)DisplaySound;
    }

private:
    FText LocationName;
};
