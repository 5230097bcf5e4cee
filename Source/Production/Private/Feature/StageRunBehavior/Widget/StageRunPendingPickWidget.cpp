/*
 * Shows how many charm picks are waiting in an active run, with a hint that depends on whether
 * charms are left to pick and whether unused points earn XP.
 */
#include "Feature/StageRunBehavior/Widget/StageRunPendingPickWidget.h"

#include "Components/TextBlock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunPendingPickWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CountText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HintText, CPF_BlueprintVisible);
}

bool UStageRunPendingPickWidget::ShouldShow(const StageRunHUDView& InView) const
{
    // Both conditions must hold: picks left over outside a run stay hidden, and so does a count of
    // 0.
    return InView.bRunActive && InView.PendingCharmPicks > 0;
}

void UStageRunPendingPickWidget::ApplyView(const StageRunHUDView& InView)
{
    if (CountText)
    {
        CountText->SetText(FText::Format(NSLOCTEXT("StageRunPendingPick", "Count", "x{0}"), InView.PendingCharmPicks));
    }
    if (!HintText)
    {
        return;
    }
    // With no charms left, the hint explains what the points are worth instead: 3 picks and a
    // bonus of 30 read "No charms left: 3 point(s) = +30 XP on clear".
    if (!InView.bCharmOptionsLeft)
    {
        HintText->SetText(FText::Format(NSLOCTEXT("StageRunPendingPick", "NoCharms",
                                                  "No charms left: {0} point(s) = +{1} XP on clear"),
                                        InView.PendingCharmPicks, InView.UnusedPointBonusXP));
        return;
    }
    // A bonus below 1 is left out of the hint; a bonus of 5 adds "unused: +5 XP each on clear".
    HintText->SetText(InView.BonusXPPerUnusedPoint < 1
                          ? NSLOCTEXT("StageRunPendingPick", "Ready", "Charm pick ready")
                          : FText::Format(NSLOCTEXT("StageRunPendingPick", "ReadyWithBonus",
                                                    "Charm pick ready  |  unused: +{0} XP each on clear"),
                                          InView.BonusXPPerUnusedPoint));
}
