// EnemyInteraction: a row of the character data's enemy-interaction table
// (EDataTableConfigType::EnemyInteraction): what an interaction does to the enemy it strikes.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API EnemyInteraction : public FTableRowBase
{
    DECLARE_STRUCT(EnemyInteraction, FTableRowBase)
    int32 PoiseDamage = 0;
    int32 BounceDamage = 0;
    float StaggerRange = 0.0f;
};
