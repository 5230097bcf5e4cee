// ACharacterPlayerBase: the player character: its resources, states, skills and the components
// that carry its progression.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/PlayerTypes.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACombatRoom;
class UCheckPointComponent;

class UDataAsset;
class UPlayerComboCounterComponent;
class UPlayerCurrencyComponent;
class UPlayerIgniteSkillComponent;
class UPlayerTargetedByEnemiesComponent;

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
    UCheckPointComponent* CheckPointComponent = nullptr;
    UCheckPointComponent* GetCheckPointComponent() const { return CheckPointComponent; }

    // The player's qi and the raw value of its ignite gauge.
    int32 QiValue = 0;
    float IgniteGaugeRawValue = 0.0f;
    int32 GetQiValue() const { return QiValue; }
    float GetIgniteGaugeRawValue() const { return IgniteGaugeRawValue; }

    // The combat room the player is fighting in (set by the room), or empty.
    TWeakObjectPtr<ACombatRoom> CurrentCombatRoom;
    ACombatRoom* GetCurrentCombatRoomController() const;
    bool IsPlayerInCombatRoom() const;

    // Broadcast when the player respawns.
    FOnRespawnPlayer OnRespawnPlayer;

    // What paying Cost out of Qi does to the bar: Normal when the qi covers it, else Crack when
    // the player may overheat, else CriticalCrack.
    static EPlayerQiBarStatus ResolveQiBarStatus(int32 Qi, int32 Cost, bool bCanOverheat);

    UPlayerIgniteSkillComponent* IgniteSkillComponent = nullptr;
    UPlayerComboCounterComponent* ComboCounterComponent = nullptr;
    UPlayerTargetedByEnemiesComponent* TargetedByEnemiesComponent = nullptr;
    // Adds Count ignite-skill stacks (nothing without the component).
    void AddIgniteStacks(int32 Count);

private:
    void CreateCombatServiceComponents();
};
