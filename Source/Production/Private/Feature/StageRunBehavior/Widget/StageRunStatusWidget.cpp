/*
 * Shows level, XP progress, run wallet and banked XP, and announces level-ups to script. Values
 * arrive as a finished view in ApplyView, which writes them to whichever widgets exist. Level-ups
 * take a separate path: the widget listens to the subsystem's OnRunLevelUp between construct and
 * destruct, refreshes itself and then raises OnLevelUp.
 */
#include "Feature/StageRunBehavior/Widget/StageRunStatusWidget.h"

#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <limits>

IMPLEMENT_CLASS(UStageRunStatusWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LevelText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, XPBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, XPText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WalletText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BankedText, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HandleRunLevelUp, {"NewLevel"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnLevelUp, {"DisplayLevel"}, FUNC_BlueprintEvent);
}

void UStageRunStatusWidget::ApplyView(const StageRunHUDView& InView)
{
    if (LevelText)
    {
        LevelText->SetText(FText::Format(NSLOCTEXT("StageRunStatus", "Level", "Lv {0}"), InView.DisplayLevel));
    }
    if (XPBar)
    {
        XPBar->SetPercent(InView.XPProgress);
    }
    if (XPText)
    {
        // At the top level there is no next goal, so "MAX" replaces the pair; otherwise 40 XP into
        // a level of 100 reads "40 / 100".
        XPText->SetText(InView.bMaxLevel ? NSLOCTEXT("StageRunStatus", "MaxLevel", "MAX")
                                         : FText::Format(NSLOCTEXT("StageRunStatus", "XPProgress", "{0} / {1}"),
                                                         InView.XPIntoLevel, InView.XPForLevel));
    }
    if (WalletText)
    {
        WalletText->SetText(FText::Format(NSLOCTEXT("StageRunStatus", "Wallet", "Run XP {0}"), InView.RunXPWallet));
    }
    if (BankedText)
    {
        BankedText->SetText(FText::Format(NSLOCTEXT("StageRunStatus", "Banked", "Banked {0}"), InView.BankedXP));
    }
}

void UStageRunStatusWidget::HandleRunLevelUp(int32 NewLevel)
{
    // Refreshing comes first, so the script event runs after the refresh request.
    Refresh();
    // The level shown is one above the level received, so 0 is announced as 1 and 4 as 5. The
    // largest int32 is passed on unchanged, because adding 1 would overflow.
    OnLevelUp(NewLevel == std::numeric_limits<int32>::max() ? NewLevel : NewLevel + 1);
}

void UStageRunStatusWidget::OnLevelUp(int32 DisplayLevel)
{
    DispatchScriptEvent(this, TEXT("OnLevelUp"), DisplayLevel);
}

void UStageRunStatusWidget::NativeConstruct()
{
    if (UStageRunSubsystem* StageRun = GetStageRun())
    {
        // The unique form keeps a widget that is constructed again from being bound twice, which
        // would announce each level-up twice.
        StageRun->OnRunLevelUp.AddUniqueDynamic(this, &UStageRunStatusWidget::HandleRunLevelUp);
    }
    Super::NativeConstruct();
}

void UStageRunStatusWidget::NativeDestruct()
{
    // Unbinds from the subsystem held in BoundStageRun, before the base class tears down; if there
    // is none, there is nothing to undo.
    if (UStageRunSubsystem* StageRun = BoundStageRun.Get())
    {
        StageRun->OnRunLevelUp.RemoveDynamic(this, &UStageRunStatusWidget::HandleRunLevelUp);
    }
    Super::NativeDestruct();
}
