/*
 * Takes one run key and grants a room reward of a kind drawn at random from four. A refused
 * interaction returns before the key is spent and before the finish broadcast, and the altar can
 * be used again afterwards.
 */
#include "Feature/RoguelikeBehavior/World/RoguelikeAltar.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Misc/Clock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeAltar, "/Script/Production") {}

const ERoguelikeRoomType ARoguelikeAltar::RewardKinds[4] = {ERoguelikeRoomType::Charm, ERoguelikeRoomType::Exp,
                                                            ERoguelikeRoomType::TempMaxQi,
                                                            ERoguelikeRoomType::TempMaxHP};

ARoguelikeAltar::ARoguelikeAltar()
{
    SetIsRetriggerable(true);
}

void ARoguelikeAltar::OnBeginInteract(AActor* Interactor)
{
    URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    const uint64 Frame = FClock::Get().GetFrameCounter();
    // The frame stamp is kept on the subsystem and not on the altar, so two altars triggered in
    // the same frame spend only one key.
    if (!Subsystem || Subsystem->LastAltarUseFrame == Frame)
    {
        return;
    }
    if (!Subsystem->HasLiveRunState() || Subsystem->GetRunKeys() <= 0)
    {
        return;
    }
    // RandRange includes both ends, so 0 to 3 covers the four entries of RewardKinds; the range
    // has to change with the array.
    const ERoguelikeRoomType Kind = RewardKinds[FMath::RandRange(0, 3)];
    Subsystem->AddRunKeys(-1);
    if (URoguelikeRewardManager* Rewards = Subsystem->GetRewardManager())
    {
        Rewards->GrantRoomReward(Kind, ERoguelikeStampType::None, Cast<ACharacterPlayerBase>(Interactor), Subsystem);
    }
    Subsystem->LastAltarUseFrame = Frame;
    bInteracted = true;
    OnFinishedInteractedAnim.Broadcast();
}
