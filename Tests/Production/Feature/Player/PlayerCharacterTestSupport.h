// Test support of the player character suites: the input game of the player's input suites, a
// character data asset with the player's four tables (rows "Hero" in each, none for "Nobody"), an
// event log and a listener of the player's reflected events, and a content class of the player
// whose Blueprint events write to the log.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Input/PlayerInputTestSupport.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

#include <gtest/gtest.h>

class ACharacterPlayerBase;
class UCharacterDataAsset;
class UConfigGame;
class UDataTable;

// The order of what the player told, one line each.
extern TArray<FString> GPlayerEvents;

class UPlayerEventListener : public UObject
{
    DECLARE_CLASS(UPlayerEventListener, UObject)
public:
    void HandleStateTypeChanged(EFSMPlayerStateType CurrentType, EFSMPlayerStateType PrevType);
    void HandleActionModeChanged(EPlayerActionMode ActionMode);
    void HandleCombatStatusChanged(EPlayerCombatStatus CombatStatus);
    void HandleBurningBuffActiveChanged(bool bActive);
    void HandleHeavyChargeStateChanged(EPlayerChargeState LightChargeState);
    void HandleTargetableUpdated(bool bTargetable, int32 TargetingEnemyCount);
    void HandleDeathPresentationFinished();
    // Binds every handler above to the player's events, and its native flag events as lambdas.
    void ListenTo(ACharacterPlayerBase& Player);
};

// The player with content's Blueprint events logging (they have no native body to replace).
UClass* ScriptedPlayerClass();

class PlayerCharacterTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A player of the scripted class with the row name, begin play in the spawn; possessed by
    // the controller when bPossess. bResetOnBeginPlay false keeps what the configuration set.
    ACharacterPlayerBase* SpawnPlayer(FName ConfigID = FName(TEXT("Hero")), bool bPossess = true,
                                      bool bResetOnBeginPlay = false);
    void UseTables(bool bUse);

    FPlayerInputGame Game;
    UPlayerEventListener* Listener = nullptr;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* PlayerTable = nullptr;
    UDataTable* QiTable = nullptr;
    UDataTable* QuickShotTable = nullptr;
    UDataTable* IronGuardTable = nullptr;

private:
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
};
