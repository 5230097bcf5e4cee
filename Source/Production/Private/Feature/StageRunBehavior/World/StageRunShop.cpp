/*
 * Offers the shop menu at a station, using its own menu class if suitable and the one from the
 * settings otherwise.
 */
#include "Feature/StageRunBehavior/World/StageRunShop.h"

#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AStageRunShop, "/Script/Production") {}

UClass* AStageRunShop::GetMenuWidgetClass() const
{
    if (UClass* Own = MenuWidgetClass.Get(); Own && Own->IsChildOf(UStageRunMenuWidget::StaticClass()))
    {
        return Own;
    }
    return GetDefault<UStageRunSettings>()->GetShopWidgetClass();
}

bool AStageRunShop::CanOpenMenu() const
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // The shop opens only during an active run; without a subsystem or a run, the base station
    // logs that no menu opens.
    return StageRun && StageRun->IsRunActive();
}
