// ULevelTravelSubsystem: the one way the game leaves the current map for another. It remembers
// the target, lets the player's loading scene fade to black for TravelFadeDuration seconds of
// real time (on the core ticker, so pause and time dilation do not hold it), announces
// OnBeforeOpenLevel and opens the level by package name with absolute travel.
//
// Rules a caller must know:
// - A travel still waiting for its fade when another is asked for is replaced, never run twice;
//   ClearPendingTravel and deinitialisation drop it, and a screen already faded out is faded
//   back in.
// - A travel that cannot happen does not leave the screen black: BeginTravel without a name
//   drops the request, and a level that names no map is not opened: the old world is faded back
//   in. Both log the reason.
// - OnBeforeOpenLevel runs after PendingLevelName has been reset; callers that want to run work
//   at the last moment of the old world bind to it while PendingLevelName is not none.
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

DECLARE_MULTICAST_DELEGATE(FOnBeforeOpenLevel);

class PRODUCTION_API ULevelTravelSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(ULevelTravelSubsystem, UGameInstanceSubsystem)
public:
    static ULevelTravelSubsystem* Get(const UObject* WorldContextObject);

    void Deinitialize() override;

    // Travels to the level of the reference; a null reference changes nothing.
    void TravelToLevel(const TSoftObjectPtr<UWorld>& Level);
    void BeginTravel(FName LevelName);
    void ClearPendingTravel();
    void OpenPendingLevel();

    bool IsTravelPending() const { return !PendingLevelName.IsNone(); }

    // Seconds of fade before the level opens; 0 or less opens at once.
    float TravelFadeDuration = 0.75f;
    FName PendingLevelName;
    FTSTicker::FDelegateHandle TravelTickerHandle;
    FOnBeforeOpenLevel OnBeforeOpenLevel;

private:
    // Drops the pending travel; with bFadeBackIn a running fade is undone.
    void CancelPendingTravel(bool bFadeBackIn);
    void FadeBackIn() const;
};
