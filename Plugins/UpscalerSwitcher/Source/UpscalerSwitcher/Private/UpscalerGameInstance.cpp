/*
 * Applies the user's settings once at game start, from the core ticker and not before the engine
 * is initialised: Init schedules this at once when the engine is up and otherwise waits for
 * OnPostEngineInit.
 */
#include "UpscalerGameInstance.h"

#include "Misc/CoreDelegates.h"
#include "UObject/Reflection.h"
#include "UpscalerGameUserSettings.h"

IMPLEMENT_CLASS(UUpscalerGameInstance, "/Script/UpscalerSwitcher") {}

void UUpscalerGameInstance::Init()
{
    Super::Init();
    if (FCoreDelegates::IsEngineInitialized())
    {
        ScheduleApply();
        return;
    }
    PostEngineInitHandle = FCoreDelegates::OnPostEngineInit.AddWeakLambda(
        this,
        [this]
        {
            FCoreDelegates::OnPostEngineInit.Remove(PostEngineInitHandle);
            ScheduleApply();
        });
}

void UUpscalerGameInstance::ScheduleApply()
{
    ApplyTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(
        this,
        [](float)
        {
            if (auto* Settings = UUpscalerGameUserSettings::GetUpscalerGameUserSettings())
            {
                Settings->ApplySettings(true);
            }
            // False ends the ticker, so the settings are applied a single time.
            return false;
        }));
}

void UUpscalerGameInstance::Shutdown()
{
    // Either registration may still be waiting if the game ends early, so both are withdrawn
    // before the base class shuts down.
    FCoreDelegates::OnPostEngineInit.Remove(PostEngineInitHandle);
    FTSTicker::GetCoreTicker().RemoveTicker(ApplyTicker);
    Super::Shutdown();
}
