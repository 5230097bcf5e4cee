// The host's travel: the console command "Travel <Map>" leaves the current map for another through
// the game's level-travel subsystem (fade, then open), so that the new map comes up behind the
// loading gate. The host also shows the loading screen over every map load, as the game's
// loading-screen plug-in does, so that the gate has a screen to take down.
#include "HostOptions.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "Media/LoadingScreen.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogHostTravel, Log, All);

namespace
{
constexpr const TCHAR* LevelTravelClassPath = TEXT("/Script/Production.LevelTravelSubsystem");

UObject* FindLevelTravel(const UWorld* World)
{
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    const UClass* TravelClass = UClass::FindByPath(LevelTravelClassPath);
    if (!GameInstance || !TravelClass)
    {
        return nullptr;
    }
    for (USubsystem* Subsystem : GameInstance->GetSubsystemArray())
    {
        if (Subsystem && Subsystem->IsA(TravelClass))
        {
            return Subsystem;
        }
    }
    return nullptr;
}

void Travel(const TArray<FString>& Args, UWorld* World)
{
    if (Args.Num() != 1)
    {
        UE_LOG(LogHostTravel, Warning,
               TEXT("Travel: give one map name, for example: Travel /Game/Maps/TestLevel"));
        return;
    }
    if (!FHostOptions::IsPlainMapName(Args[0]))
    {
        UE_LOG(LogHostTravel, Warning,
               TEXT("Travel: \"%s\" is not a map name (letters, digits, '_' and '/', as in "
                    "/Game/Maps/TestLevel)"),
               *LogSafeText::Escape(Args[0].View()));
        return;
    }
    FString Why;
    if (FHostOptions::FindMap(Args[0], Why) != FHostOptions::EMapLookup::Found)
    {
        UE_LOG(LogHostTravel, Warning, TEXT("Travel: %s"), *Why);
        return;
    }
    UObject* LevelTravel = FindLevelTravel(World);
    if (!LevelTravel)
    {
        UE_LOG(LogHostTravel, Warning, TEXT("Travel: the game's level travel is not running"));
        return;
    }
    const FString PackageName = FMapRegistry::Get().ResolvePackageName(Args[0]);
    UE_LOG(LogHostTravel, Log, TEXT("Travel: leaving %s for %s"),
           World ? *World->GetMapName() : TEXT("nothing"), *PackageName);
    FString Error;
    if (!LevelTravel->CallFunctionByNameWithArguments(*FString::Printf(TEXT("BeginTravel %s"), *PackageName),
                                                      true, &Error))
    {
        UE_LOG(LogHostTravel, Warning, TEXT("Travel: %s"), *Error);
    }
}

FAutoConsoleCommandWithWorldAndArgs
    GTravelCommand(TEXT("Travel"),
                   TEXT("Travels to a map behind the loading gate (Travel /Game/Maps/TestLevel)."),
                   FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Travel));

struct FShowLoadingScreenOnMapLoad
{
    FShowLoadingScreenOnMapLoad() { FLoadingScreen::SetShowOnMapLoad(true); }
} GShowLoadingScreenOnMapLoad;
} // namespace
