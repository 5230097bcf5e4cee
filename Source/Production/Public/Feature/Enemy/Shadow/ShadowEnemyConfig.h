// UShadowEnemyConfig: the tuning of shadow enemies, one asset per game, named by the game
// configuration's ShadowEnemyConfig setting: how long a dead shadow takes to dissolve and the
// effect it spawns while it does.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UNiagaraSystem;

class PRODUCTION_API UShadowEnemyConfig : public UDataAsset
{
    DECLARE_CLASS(UShadowEnemyConfig, UDataAsset)
public:
    // Seconds of the dissolve.
    float FadeOutTime = 1.0f;
    // Spawned on the body once a quarter of the dissolve has run; none spawns nothing.
    UNiagaraSystem* DissolveVfx = nullptr;
};
