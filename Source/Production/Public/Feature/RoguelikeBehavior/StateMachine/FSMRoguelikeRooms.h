// The four rooms of a roguelike act: the entry room (the door choice into the act's next room),
// the path room (a combat or reward room with its doors), the boss room and the exploration room.
//
// Rules a caller must know:
// - A room asks the chunk manager for its chunks and waits for the subsystem's OnChunksReady (no
//   time-out). Every binding is by name on a dynamic delegate of the subsystem or the combat
//   manager and is removed again at the room's end, so a room left early leaves nothing bound.
// - The first act's entry room completes during its own begin with the act's FirstActRoomType.
// - A path room pays the reward of the room it is: the reward kind and stamp are taken from the
//   run when the room begins, so a door committed during the reward delay does not change them.
//   Left before the delay ran out, it pays at once.
// - A path room's CompleteRoom tells OnRoomCompleted once and OnChunkCompleted on every call (held
//   back while a final path's reward choice is open).
// - Missing subsystem, manager, run or player: the step that needs it is skipped.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeNodes.h"

class PRODUCTION_API UFSMRoguelikeRoomEntry : public UFSMRoguelikeRoomBase
{
    DECLARE_CLASS(UFSMRoguelikeRoomEntry, UFSMRoguelikeRoomBase)
public:
    void OnChunksReady();
    void OnChoiceCommitted(int32 ChoiceIndex);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMRoguelikeRoomPath : public UFSMRoguelikeRoomBase
{
    DECLARE_CLASS(UFSMRoguelikeRoomPath, UFSMRoguelikeRoomBase)
public:
    bool bIsFinalPath = false;
    TArray<int32> WaveDifficulties;
    FTimerHandle RewardTimerHandle;

    void OnChunksReady();
    void OnChoiceCommitted(int32 ChoiceIndex);
    void OnCombatRoomEnded();
    // Grants this room's reward, then the act's end (final path) or the automatic door commit.
    void RunRewardStep();
    void CompleteRoom() override;

    // The reward kind and stamp of this room, taken from the run at the room's begin.
    ERoguelikeRoomType GetRoomRewardType() const { return RoomRewardType; }
    ERoguelikeStampType GetRoomRewardStamp() const { return RoomRewardStamp; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    ERoguelikeRoomType RoomRewardType = ERoguelikeRoomType::Charm;
    ERoguelikeStampType RoomRewardStamp = ERoguelikeStampType::None;
};

class PRODUCTION_API UFSMRoguelikeRoomBoss : public UFSMRoguelikeRoomBase
{
    DECLARE_CLASS(UFSMRoguelikeRoomBoss, UFSMRoguelikeRoomBase)
public:
    void OnChunksReady();
    void OnCombatRoomEnded();

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMRoguelikeRoomExploration : public UFSMRoguelikeRoomBase
{
    DECLARE_CLASS(UFSMRoguelikeRoomExploration, UFSMRoguelikeRoomBase)
protected:
    void OnStateBegin_Implementation() override;
};
