/*
 * Travels to another map behind a fade to black. BeginTravel stores the target in
 * PendingLevelName, starts the fade and sets a one-shot ticker; when it fires, OpenPendingLevel
 * checks the map name and opens the level. At most one travel is pending, since a new request
 * cancels the previous one. Paths that give up after a fade began bring the picture back through
 * FadeBackIn.
 */
#include "Feature/Level/LevelTravelSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelTravel, Log, All);

IMPLEMENT_CLASS(ULevelTravelSubsystem, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    // Read from the Game config, in seconds. Zero or less means travelling at once without a fade.
    REFLECT_PROPERTY(Class, TravelFadeDuration, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, PendingLevelName, CPF_Transient);
    REFLECT_FUNCTION(Class, TravelToLevel, {"Level"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, BeginTravel, {"LevelName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearPendingTravel, {}, FUNC_BlueprintCallable);
}

ULevelTravelSubsystem* ULevelTravelSubsystem::Get(const UObject* WorldContextObject)
{
    return UGameInstance::GetSubsystem<ULevelTravelSubsystem>(
        UGameplayStatics::GetGameInstance(WorldContextObject));
}

void ULevelTravelSubsystem::Deinitialize()
{
    // Cancelled before the base class shuts down, so no ticker stays behind for this subsystem.
    ClearPendingTravel();
    Super::Deinitialize();
}

void ULevelTravelSubsystem::TravelToLevel(const TSoftObjectPtr<UWorld>& Level)
{
    const FString PackageName = LevelLoad::GetPackageName(Level);
    if (PackageName.IsEmpty())
    {
        return;
    }
    BeginTravel(FName(*PackageName));
}

void ULevelTravelSubsystem::BeginTravel(FName LevelName)
{
    if (LevelName.IsNone())
    {
        // Nothing could ever open: fading out would leave the old world behind a black screen.
        ClearPendingTravel();
        UE_LOG(LogLevelTravel, Warning, TEXT("BeginTravel: no level name given; not travelling"));
        return;
    }
    // A repeated request fades again from where the screen is: no fade back in between.
    CancelPendingTravel(false);
    PendingLevelName = LevelName;
    const UGameInstance* GameInstance = GetGameInstance();
    AControllerPlayerBase* Controller =
        GameInstance ? Cast<AControllerPlayerBase>(GameInstance->GetFirstLocalPlayerController()) : nullptr;
    // Without a player controller there is nobody to fade for, so the level opens within this
    // call.
    if (!Controller || TravelFadeDuration <= 0.0f)
    {
        OpenPendingLevel();
        return;
    }
    Controller->FadeToBlack();
    // The core ticker does not belong to the game instance and can outlive it, so the callback
    // holds a weak pointer and does nothing once the subsystem is gone.
    const TWeakObjectPtr<ULevelTravelSubsystem> WeakThis(this);
    TravelTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis](float)
        {
            if (ULevelTravelSubsystem* Subsystem = WeakThis.Get())
            {
                // The handle is dropped first, so that a cancel made while the level is being
                // opened does not treat this ticker as a running fade.
                Subsystem->TravelTickerHandle.Reset();
                Subsystem->OpenPendingLevel();
            }
            // Returning false removes the ticker. With a duration of 0.5 it fires once, about half
            // a second after the fade began.
            return false;
        },
        TravelFadeDuration);
}

void ULevelTravelSubsystem::ClearPendingTravel()
{
    CancelPendingTravel(true);
}

void ULevelTravelSubsystem::CancelPendingTravel(bool bFadeBackIn)
{
    // Worked out before the ticker is removed, because afterwards it could no longer be found and
    // a running fade would go unnoticed.
    const bool bWasFading =
        TravelTickerHandle.IsValid() && FTSTicker::GetCoreTicker().HasTicker(TravelTickerHandle);
    if (TravelTickerHandle.IsValid())
    {
        FTSTicker::RemoveTicker(TravelTickerHandle);
    }
    TravelTickerHandle.Reset();
    PendingLevelName = NAME_None;
    if (!bWasFading || !bFadeBackIn)
    {
        return;
    }
    // The fade to black already ran: without this the screen would stay black.
    FadeBackIn();
}

void ULevelTravelSubsystem::FadeBackIn() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    if (AControllerPlayerBase* Controller =
            GameInstance ? Cast<AControllerPlayerBase>(GameInstance->GetFirstLocalPlayerController())
                         : nullptr)
    {
        Controller->FadeOutFromBlack();
    }
}

void ULevelTravelSubsystem::OpenPendingLevel()
{
    if (PendingLevelName.IsNone())
    {
        return;
    }
    // Taken out of the member before the broadcast, so a nested call to OpenPendingLevel finds
    // nothing to open.
    const FName LevelName = PendingLevelName;
    PendingLevelName = NAME_None;
    if (!FMapRegistry::Get().IsKnown(LevelName.ToString()))
    {
        // The engine would refuse it and keep the current world: it must not stay behind black.
        UE_LOG(LogLevelTravel, Warning,
               TEXT("Travel to %s failed: no map is called %s; the current level goes on"),
               *LevelName.ToString(), *LevelName.ToString());
        // With a duration of zero no fade to black was started, so there is nothing to bring back.
        if (TravelFadeDuration > 0.0f)
        {
            FadeBackIn();
        }
        return;
    }
    // The last moment for listeners to act in the old world, reached only once the map is known to
    // exist.
    OnBeforeOpenLevel.Broadcast();
    UGameplayStatics::OpenLevel(GetGameInstance(), LevelName, true, FString());
}
