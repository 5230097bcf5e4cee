// URoguelikeCombatManager: the roguelike's side of its combat rooms: the run's combat
// configuration and the stream its waves are drawn from (reseeded from the first placed chunk's
// seed whenever the chunks are ready). Owned by the roguelike subsystem.
#pragma once

#include "CoreMinimal.h"
#include "Math/RandomStream.h"
#include "UObject/Object.h"

class URoguelikeCombatConfig;

class PRODUCTION_API URoguelikeCombatManager : public UObject
{
    DECLARE_CLASS(URoguelikeCombatManager, UObject)
public:
    URoguelikeCombatConfig* CombatConfig = nullptr;
    FRandomStream RandomStream;

    // The stream starts again from Seed.
    void Reseed(int32 Seed) { RandomStream.Initialize(Seed); }
    // Lets go of the bound combat room (the run ends).
    void ReleaseCombatRoom();

    UWorld* GetWorld() const override;
};
