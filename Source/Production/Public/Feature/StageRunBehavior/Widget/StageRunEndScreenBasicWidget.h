// UStageRunEndScreenBasicWidget: a run end screen that needs no layout from content: the outcome
// and stage on one line, the experience banked, lost and the run time on another, and one
// Continue row; selecting the row (the menu's select input, Enter) confirms the summary. A
// project whose content draws its own end screen derives from UStageRunEndScreenWidget instead.
//
// Rules a caller must know:
// - Without content's layout it builds its own: OutcomeText, ExperienceText and ContinueEntry
//   (a navigable row, focused when the screen opens); with a layout it binds those names.
// - The texts are filled once, from the data the screen took when it initialised.
// - Selecting any other navigable row changes nothing; Confirm keeps the base's rules (one
//   close, then the summary's confirmation).
#pragma once

#include "CoreMinimal.h"
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenWidget.h"

class UTextBlock;
class UUINavComponent;

class PRODUCTION_API UStageRunEndScreenBasicWidget : public UStageRunEndScreenWidget
{
    DECLARE_CLASS(UStageRunEndScreenBasicWidget, UStageRunEndScreenWidget)
public:
    UTextBlock* OutcomeText = nullptr;
    UTextBlock* ExperienceText = nullptr;
    UUINavComponent* ContinueEntry = nullptr;

    // "Victory: Stage.Arena" and "Banked 740 XP, lost 0; run time 01:02:05".
    static FText FormatOutcome(const StageRunEndScreenData& Data);
    static FText FormatExperience(const StageRunEndScreenData& Data);

    void OnSelect_Implementation(UUINavComponent* Component) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
};
