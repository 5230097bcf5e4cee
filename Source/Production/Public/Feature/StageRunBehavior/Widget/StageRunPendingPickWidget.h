// UStageRunPendingPickWidget: the count of charm picks owed during a run and a hint (what an
// unused pick is worth at the clear). Shown only while a pick is owed; bound widgets optional.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StageRunBehavior/Widget/StageRunHUDWidget.h"

class UTextBlock;

class PRODUCTION_API UStageRunPendingPickWidget : public UStageRunHUDWidget
{
    DECLARE_CLASS(UStageRunPendingPickWidget, UStageRunHUDWidget)
public:
    UTextBlock* CountText = nullptr;
    UTextBlock* HintText = nullptr;

protected:
    bool ShouldShow(const StageRunHUDView& InView) const override;
    void ApplyView(const StageRunHUDView& InView) override;
};
