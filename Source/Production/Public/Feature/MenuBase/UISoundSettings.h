// UUISoundSettings: the menus' interface sounds, one per kind (EUISound), and the shortest time
// between two plays of one kind. A section of the game configuration ("Game"); the sound
// subsystem reads it from the class default object.
//
// Rules a caller must know:
// - Sounds are loaded once, when the game instance starts (UUISoundSubsystem): a change made
//   later is heard from the next game instance on.
// - RepeatCooldown is read at each play request.
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class USoundBase;

// The kinds of interface sound the menus play.
enum class EUISound : uint8
{
    None = 0,
    Navigate = 1,
    Confirm = 2,
    Back = 3,
    Tab = 4,
    ValueChange = 5,
    StartGame = 6,
    PressAnyKey = 7,
    Denied = 8,
    HoldStart = 9,
    HoldComplete = 10,
    Purchase = 11,
    Reward = 12,
};
DECLARE_ENUM(EUISound)

class PRODUCTION_API UUISoundSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UUISoundSettings, UDeveloperSettings)
public:
    TMap<EUISound, TSoftObjectPtr<USoundBase>> Sounds;
    // Seconds: a kind requested again sooner than this after it last played stays silent.
    double RepeatCooldown = 0.05;
};
