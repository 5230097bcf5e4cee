// UWidgetRoguelikeKeyCounter: the count of altar keys held in the run. The settings name its
// class; the subsystem binds HandleRunKeysChanged to its key event and content shows the count
// (OnKeyCountChanged).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeKeyCounter : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeKeyCounter, UUserWidget)
public:
    // Tells OnKeyCountChanged the run's key count (0 without the roguelike subsystem).
    void HandleRunKeysChanged();
    void OnKeyCountChanged(int32 KeyCount);
};
