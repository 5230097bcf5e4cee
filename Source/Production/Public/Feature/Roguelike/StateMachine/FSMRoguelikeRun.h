// UFSMRoguelikeRun: the base of a roguelike run's state machine (content derives the graph). The
// subsystem creates it, seeds it and owns it; the run's acts draw their seeds from its stream.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Instance/SMInstance.h"
#include "Math/RandomStream.h"

class PRODUCTION_API UFSMRoguelikeRun : public USMInstance
{
    DECLARE_CLASS(UFSMRoguelikeRun, USMInstance)
public:
    // The run's own stream, from which each act draws its seed.
    FRandomStream RandomStream;
    int32 RunSeed = 0;
    // False once the player has died in the run.
    bool bVictory = true;
    // Edited in content: use Seed as the run seed.
    bool bOverrideSeed = false;
    int32 Seed = 0;
    // The room the player goes to next.
    ERoguelikeRoomType NextRoomType = ERoguelikeRoomType::Charm;
    ERoguelikeStampType NextStamp = ERoguelikeStampType::None;

    // The run seed, and the stream started from it.
    void SetRunSeed(int32 InSeed);
    // Bound by name to its roguelike subsystem's OnPersistentLevelReady when the run starts: the
    // run's level is there, so the binding goes and the machine runs (when it does not yet).
    void OnPersistentLevelReady();
};
