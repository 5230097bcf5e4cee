// A game for the status-effect tests: character data whose profile table the test fills, a minion
// row "Target" that lists the test's profiles, and a machine described by the test's entries.
// Characters spawned through it are configured from that row and run that machine.
#pragma once

#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "Feature/StatusEffectState/DAStatusEffectStateMachine.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include "../StatusEffect/StatusEffectEventLog.h"

class ACharacterBase;
class UCharacterDataAsset;
class UConfigGame;
class UDataTable;

class FStatusEffectTestGame
{
public:
    FStatusEffectTestGame();
    ~FStatusEffectTestGame();

    bool IsReady() const { return Game.IsReady(); }

    // A profile row (its type is the tag's parent); the character lists every profile added.
    StatusEffectProfileData& AddProfile(const FGameplayTag& ProfileTag, float ActiveDuration,
                                        float CooldownDuration, const StatusEffectInstancedConfig& Config);
    // A type of the machine with its config struct and active state.
    StatusEffectStateMachineTypeEntry& AddType(const FGameplayTag& TypeTag, UScriptStruct* ConfigStruct,
                                               UClass* ActiveStateClass);

    // Spawns a character of the class configured from the "Target" row and running the machine.
    template <class T> T* Spawn() { return static_cast<T*>(SpawnCharacter(T::StaticClass())); }
    ACharacterBase* SpawnCharacter(UClass* Class);

    FEngineTestFixture Game;

private:
    UConfigGame* Config = nullptr;
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* ProfileTable = nullptr;
    UDataTable* MinionTable = nullptr;
    UDAStatusEffectStateMachine* Machine = nullptr;
    TArray<StatusEffectProfileData> Profiles;
    int32 NextMachine = 0;
};
