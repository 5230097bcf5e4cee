/*
 * Keeps loading going for a configured minimum time, counted on the platform clock from
 * InitializeModule and not from the module's turn, so time spent in earlier modules counts towards
 * it.
 */
#include "Feature/Loading/MinimumLoadingTimeModule.h"

#include "Feature/GameCore/ConfigGame.h"
#include "HAL/PlatformTime.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMinimumLoadingTimeModule, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MinimumLoadingTime, CPF_Transient);
}

void UMinimumLoadingTimeModule::InitializeModule()
{
    StartTime = FPlatformTime::Seconds();
    MinimumLoadingTime = UConfigGame::Get()->MinimumLoadingTime;
}

bool UMinimumLoadingTimeModule::IsModuleComplete() const
{
    return FPlatformTime::Seconds() - StartTime >= MinimumLoadingTime;
}
