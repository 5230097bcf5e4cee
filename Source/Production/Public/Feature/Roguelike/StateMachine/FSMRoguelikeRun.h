// UFSMRoguelikeRun: the base of a roguelike run's state machine (content derives the graph from it
// and the node classes of FSMRoguelikeNodes.h). The subsystem creates it with itself as context,
// seeds it and owns it; the run's acts draw their seeds from its stream.
//
// Rules a caller must know:
// - CurrentAct is the act most recently begun and not yet ended; bVictory only ever goes from
//   true to false during a run.
// - The accessors answer null without a roguelike subsystem behind the context.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Instance/SMInstance.h"
#include "Math/RandomStream.h"

class ACharacterPlayerBase;
class APlayerController;
class UFSMRoguelikeActBase;
class URoguelikeChunkManager;
class URoguelikeCombatManager;
class URoguelikeRewardManager;
class URoguelikeSubsystem;
class UWorld;

// The accessors every roguelike node has, answered from its context object.
namespace RoguelikeRunContext
{
PRODUCTION_API URoguelikeSubsystem* Subsystem(const UObject* Context);
PRODUCTION_API URoguelikeChunkManager* ChunkManager(const UObject* Context);
PRODUCTION_API URoguelikeCombatManager* CombatManager(const UObject* Context);
PRODUCTION_API URoguelikeRewardManager* RewardManager(const UObject* Context);
PRODUCTION_API UWorld* ActiveWorld(const UObject* Context);
PRODUCTION_API APlayerController* PlayerController(const UObject* Context);
PRODUCTION_API ACharacterPlayerBase* CharacterPlayer(const UObject* Context);
} // namespace RoguelikeRunContext

#define ROGUELIKE_CONTEXT_ACCESSORS()                                                                        \
    URoguelikeSubsystem* GetRoguelikeSubsystem() const { return RoguelikeRunContext::Subsystem(GetContext()); } \
    URoguelikeChunkManager* GetChunkManager() const { return RoguelikeRunContext::ChunkManager(GetContext()); } \
    URoguelikeCombatManager* GetCombatManager() const                                                        \
    {                                                                                                        \
        return RoguelikeRunContext::CombatManager(GetContext());                                             \
    }                                                                                                        \
    URoguelikeRewardManager* GetRewardManager() const                                                        \
    {                                                                                                        \
        return RoguelikeRunContext::RewardManager(GetContext());                                             \
    }                                                                                                        \
    UWorld* GetActiveWorld() const { return RoguelikeRunContext::ActiveWorld(GetContext()); }                \
    APlayerController* GetPlayerController() const                                                           \
    {                                                                                                        \
        return RoguelikeRunContext::PlayerController(GetContext());                                          \
    }                                                                                                        \
    ACharacterPlayerBase* GetCharacterPlayer() const                                                         \
    {                                                                                                        \
        return RoguelikeRunContext::CharacterPlayer(GetContext());                                           \
    }

class PRODUCTION_API UFSMRoguelikeRun : public USMInstance
{
    DECLARE_CLASS(UFSMRoguelikeRun, USMInstance)
public:
    // The run's own stream, from which each act draws its seed.
    FRandomStream RandomStream;
    int32 RunSeed = 0;
    // False once the player has died in the run.
    bool bVictory = true;
    // The act whose nested machine is active.
    UFSMRoguelikeActBase* CurrentAct = nullptr;
    // Edited in content: use Seed as the run seed.
    bool bOverrideSeed = false;
    int32 Seed = 0;
    // The room the player goes to next.
    ERoguelikeRoomType NextRoomType = ERoguelikeRoomType::Charm;
    ERoguelikeStampType NextStamp = ERoguelikeStampType::None;

    ROGUELIKE_CONTEXT_ACCESSORS()
    UFSMRoguelikeActBase* GetCurrentAct() const { return CurrentAct; }
    ERoguelikeRoomType GetNextRoomType() const { return NextRoomType; }
    ERoguelikeStampType GetNextStamp() const { return NextStamp; }
    bool GetOverrideSeed() const { return bOverrideSeed; }
    int32 GetSeedOverride() const { return Seed; }
    bool IsVictory() const { return bVictory; }

    // The run seed, the stream started from it, and no current act.
    void SetRunSeed(int32 InSeed);
    // "<class name> [<run seed>]", then on a new line the current act's status, or else the name
    // of the single active state (looking into nested machines).
    virtual FString FormatRunStatusText() const;
    // Bound by name to its roguelike subsystem's OnPersistentLevelReady when the run starts: the
    // run's level is there, so the binding goes and the machine runs (when it does not yet).
    void OnPersistentLevelReady();
};
