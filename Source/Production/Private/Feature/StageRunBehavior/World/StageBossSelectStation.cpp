/*
 * Opens the boss selection menu at a station and starts a run for the stage picked there. The base
 * station opens the menu and calls OnMenuOpened, where the choice is hooked up to
 * HandleStageChosen.
 */
#include "Feature/StageRunBehavior/World/StageBossSelectStation.h"

#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageBossSelectWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AStageBossSelectStation, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleStageChosen, {"StageId"});
}

UClass* AStageBossSelectStation::GetMenuWidgetClass() const
{
    // The station's own class wins only if it is a stage-run menu; an unset or unrelated class
    // gives way to the one in the settings.
    if (UClass* Own = MenuWidgetClass.Get(); Own && Own->IsChildOf(UStageRunMenuWidget::StaticClass()))
    {
        return Own;
    }
    return GetDefault<UStageRunSettings>()->GetBossSelectWidgetClass();
}

void AStageBossSelectStation::OnMenuOpened(UStageRunMenuWidget* Menu)
{
    if (UStageBossSelectWidget* BossSelect = Cast<UStageBossSelectWidget>(Menu))
    {
        // Clears an earlier binding first, so a menu object that is opened again does not start
        // the run twice for one choice.
        BossSelect->OnStageChosen.RemoveAll(this);
        BossSelect->OnStageChosen.AddUObject(this, &AStageBossSelectStation::HandleStageChosen);
    }
}

void AStageBossSelectStation::HandleStageChosen(FGameplayTag StageId)
{
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->StartRun(StageId);
    }
}
