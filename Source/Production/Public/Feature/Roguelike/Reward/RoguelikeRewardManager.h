// URoguelikeRewardManager: the roguelike's rewards: the reward configuration of the run and the
// stream its reward draws come from (reseeded from the first placed chunk's seed whenever the
// chunks are ready). Owned by the roguelike subsystem.
#pragma once

#include "CoreMinimal.h"
#include "Math/RandomStream.h"
#include "UObject/Object.h"

class URoguelikeRewardConfig;

class PRODUCTION_API URoguelikeRewardManager : public UObject
{
    DECLARE_CLASS(URoguelikeRewardManager, UObject)
public:
    URoguelikeRewardConfig* Config = nullptr;
    FRandomStream RandomStream;
    // A stalker door was offered in this run.
    bool bStalkerOffered = false;

    // A run or a tutorial context begins: the configuration, no stalker offered yet.
    void BeginRun(URoguelikeRewardConfig* InConfig)
    {
        Config = InConfig;
        bStalkerOffered = false;
    }
    void Reseed(int32 Seed) { RandomStream.Initialize(Seed); }

    UWorld* GetWorld() const override;
};
