// UStageRunSkillDropEntryWidget: one row of the end screen's skill-drop panel: a skill or charm
// and how far it moved towards being owned for good.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StageRunEndScreenTypes.h"
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"

class PRODUCTION_API UStageRunSkillDropEntryWidget : public UStageRunListEntryWidget
{
    DECLARE_CLASS(UStageRunSkillDropEntryWidget, UStageRunListEntryWidget)
public:
    StageRunSkillDrop Drop;

    // Stores the drop, then content's OnDropChanged.
    void SetDrop(const StageRunSkillDrop& InDrop);
    StageRunSkillDrop GetDrop() const { return Drop; }
    void OnDropChanged(const StageRunSkillDrop& InDrop);
};
