// UWidgetSubtitleBase: what every subtitle widget shares. When it is put on screen it finds the
// subtitle subsystem, writes its own two queue settings into it (add new lines at the front; sort
// by priority and weight) and binds; when it leaves the screen it unbinds exactly what it bound.
// Content completes the subclasses with layouts that draw the lines.
//
// Rules a caller must know:
// - With several subtitle widgets on screen, the last one put there decides the queue's two
//   settings (the widget's values replace the subsystem's, defaults included).
// - Without a subtitle subsystem the widget binds nothing and stays empty.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class USubtitleSubsystem;

class PRODUCTION_API UWidgetSubtitleBase : public UUserWidget
{
    DECLARE_CLASS(UWidgetSubtitleBase, UUserWidget)
public:
    bool bShouldAddNewSubtitleDataFromFirst = false;
    bool bShouldSortSubtitlesByPriorityAndWeight = false;

    USubtitleSubsystem* GetSubtitleSubsystem() const;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;

    // The subclass's subscription to the subsystem, and its removal.
    virtual void BindToSubtitleSubsystem() {}
    virtual void UnbindFromSubtitleSubsystem() {}

    TWeakObjectPtr<USubtitleSubsystem> SubtitleSubsystem;
};
