// UWidgetRoguelikeCharmBar: the column of the charms the player wears in the run, for the HUD.
// Temporary charms come first, then the equipped ones, each once; past MaxVisibleIcons the last
// cell shows how many more there are ("+N"). Every cell is a square of the same edge:
// min(ColumnHeight / cells, MaxIconSize).
//
// Rules a caller must know:
// - It follows the skill manager's charm changes and the roguelike run's OnRunCharmsChanged while
//   it is on screen (each only when that service exists) and refreshes when shown.
// - A charm without skill information or an icon gets no cell but still counts for the overflow.
// - CreateCharmIcon lets content make a charm's cell; without one the cell is the plain icon.
// - Without CharmColumn nothing is shown. Without content's layout the bar is that one column.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UPanelWidget;
class USkillInfo;

class PRODUCTION_API UWidgetRoguelikeCharmBar : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeCharmBar, UUserWidget)
public:
    UPanelWidget* CharmColumn = nullptr;
    float ColumnHeight = 360.0f;
    // Not read by the refresh: the smallest edge content designs for.
    float MinIconSize = 28.0f;
    float MaxIconSize = 64.0f;
    int32 MaxVisibleIcons = 6;

    void RefreshCharms();
    void HandleRunCharmsChanged();
    // Content's cell of a charm; null: the plain icon.
    UWidget* CreateCharmIcon(USkillInfo* SkillInfo);

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void AddCell(UWidget* Content, float Edge);
};
