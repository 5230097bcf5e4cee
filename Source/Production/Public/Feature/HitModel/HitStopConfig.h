// The hit-stop configuration that attacks and notifies pick: which damage results stop at all, and
// the curves of the attacker and of the victim, by result. Rows of the character data's hit-stop
// table (EDataTableConfigType::HitStopDataTable).
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API HitStopCurveConfig
{
    DECLARE_STRUCT(HitStopCurveConfig)
    // The attacker's curve, and the victim's unless bUseEnemyCurve.
    HitStopCurve Curve;
    bool bUseEnemyCurve = false;
    HitStopCurve EnemyCurve;
};

struct PRODUCTION_API HitStopConfig : public FTableRowBase
{
    DECLARE_STRUCT(HitStopConfig, FTableRowBase)
    // Bit n set: a result of EDamageResolve value n causes no hit stop.
    int32 IgnoredDamageResolveFlags = 0;
    HitStopCurveConfig DefaultCurveConfig;
    TMap<EDamageResolve, HitStopCurveConfig> CurveConfigDamageResolveOverride;
};

// A configuration that notifies name by tag.
struct PRODUCTION_API HitStopConfigTableRow : public HitStopConfig
{
    DECLARE_STRUCT(HitStopConfigTableRow, HitStopConfig)
    FGameplayTag ConfigTag;
};
