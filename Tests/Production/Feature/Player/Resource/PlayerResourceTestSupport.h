// Test support of the player's resource suites (qi, ignite, quick shot, qi drain): a running game
// with a player, a skill-tag table whose rows are the passives and charms the player names, and
// helpers that equip them with or without a configured value. Everything the player told goes to
// one event log, in order.
#pragma once

#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

#include <gtest/gtest.h>

class ACharacterPlayerBase;
class UDataTable;
class USkillConfigBase;

// What the player told, one line each.
extern TArray<FString> GResourceEvents;

class UPlayerResourceListener : public UObject
{
    DECLARE_CLASS(UPlayerResourceListener, UObject)
public:
    void HandleConsumeQi(int32 ConsumeAmount, bool IsOverheat);
    void HandleOverheatChanged(bool bIsOverheat);
    void HandleOverheatDamage(float Damage);
    void HandleBurningBuff(bool bActive);
    void HandleHeavyCharge(EPlayerChargeState State);
    void HandleProjectileChanged(EQuickShotProjectileType NewType, int32 Direction, bool bInstant);
    void HandleIgniteSkillSwitched(bool bForward);
    void ListenTo(ACharacterPlayerBase& Player);
};

class PlayerResourceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Owns and equips the passive or charm of the row (it must be one of the table's rows).
    void Equip(const TCHAR* Row);
    // The same with a value at the owned level.
    void Equip(const TCHAR* Row, float Value);
    void EquipInteger(const TCHAR* Row, int32 Value);
    // Equips the row with a configuration of its owned level (the test keeps it alive).
    void EquipWithConfig(const TCHAR* Row, USkillConfigBase* Config);
    // Owns the skill of the row at level 0 without equipping it.
    void Own(const TCHAR* Row);
    FGameplayTag TagOf(const TCHAR* Row) const;
    // Runs frames of 1/60 s.
    void TickFrames(int32 Frames);
    // Frames of 1/60 s until the buff ends (at most Limit); Limit + 1 when it did not.
    int32 FramesUntilBuffEnds(int32 Limit);
    FString Events() const;

    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerResourceListener* Listener = nullptr;
    UDataTable* SkillTags = nullptr;

private:
    TSoftObjectPtr<UDataTable> PreviousSkillTags;
    TArray<UObject*> Owned;
};
