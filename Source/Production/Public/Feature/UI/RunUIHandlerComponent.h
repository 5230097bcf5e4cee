// URunUIHandlerComponent: shows the widget it is attached to while a stage run is active and hides
// it otherwise (RunActiveVisibility, RunInactiveVisibility), following the stage run's
// OnRunStateChanged from the user widget's construct to its destruct.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Extensions/UIComponent.h"
#include "UObject/WeakObjectPtr.h"

class UStageRunSubsystem;

class PRODUCTION_API URunUIHandlerComponent : public UUIComponent
{
    DECLARE_CLASS(URunUIHandlerComponent, UUIComponent)
public:
    ESlateVisibility RunActiveVisibility = ESlateVisibility::SelfHitTestInvisible;
    ESlateVisibility RunInactiveVisibility = ESlateVisibility::Collapsed;

    // Applies the visibility of the current run state; nothing without the owner or the run.
    void OnRunStateChanged();

protected:
    void OnConstruct() override;
    void OnDestruct() override;

private:
    UStageRunSubsystem* FindStageRun() const;

    TWeakObjectPtr<UStageRunSubsystem> BoundStageRun;
};
