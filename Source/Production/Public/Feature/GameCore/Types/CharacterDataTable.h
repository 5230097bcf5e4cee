// CharacterDataTable: the data row of a character (named by its CharacterConfigID in the table
// its ConfigType selects). A row left at its defaults gives 100 hit points and status attack
// damage 10; the same values stand in when no row can be found.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "GameplayTagContainer.h"

class UCurveFloat;

struct PRODUCTION_API CharacterDataTable : public FTableRowBase
{
    DECLARE_STRUCT(CharacterDataTable, FTableRowBase)

    int32 BaseHitPoint = 100;
    int32 BaseStatusAttackDamage = 10;
    ::StatusEffectCharacterData StatusEffectCharacterData;
    FGameplayTagContainer DefaultCharacterTypes;
    float TypeSlayerCooldown = 0.0f;
    float PullDistance = 0.0f;
    float PullDuration = 0.0f;
    UCurveFloat* PullDistanceCurve = nullptr;
    bool bLargeEnemy = false;
    float DroppedWeaponLifeSpanTime = 0.0f;
    float DroppedWeaponChance = 0.0f;
};
