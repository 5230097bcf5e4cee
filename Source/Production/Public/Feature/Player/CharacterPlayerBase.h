// ACharacterPlayerBase: the player character: its resources, states, skills and the components
// that carry its progression.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/ControllableCharacter.h"
#include "UObject/ScriptDelegates.h"

class UDataAsset;
class UPlayerCurrencyComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRespawnPlayer);

class ACharacterPlayerBase : public AControllableCharacter
{
    DECLARE_CLASS(ACharacterPlayerBase, AControllableCharacter)
public:
    ACharacterPlayerBase();
    explicit ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer);

    UPlayerCurrencyComponent* GetPlayerCurrencyComponent() const { return PlayerCurrencyComponent; }

    // The animation data the player plays with, and the one it goes back to.
    UDataAsset* DAPlayerAnimation = nullptr;
    UDataAsset* DefaultDAPlayerAnimation = nullptr;
    void SetDAPlayerAnimationToDefault() { DAPlayerAnimation = DefaultDAPlayerAnimation; }

    UPlayerCurrencyComponent* PlayerCurrencyComponent = nullptr;

    // Broadcast when the player respawns.
    FOnRespawnPlayer OnRespawnPlayer;
};
