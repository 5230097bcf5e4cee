/*
 * Sets up a playable game for skill tests: a player on a graph made by the test, with an ignite
 * skill owned, equipped and charged with one stack of three. The skill set-up follows the spawn,
 * and a failed step gives null instead of a half-prepared player. The remaining helpers change the
 * catalogue's montages in place and look up transitions on the currently active state.
 */
#include "PlayerSkillStateTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"

// The class declares the catalogue before the game, so the catalogue is constructed first and
// destroyed last.
FSkillStateGame::FSkillStateGame() : Game(UProductionGameInstance::StaticClass()) {}

UIgniteSkillInfo* FSkillStateGame::Blaze() const
{
    return Catalogue.Catalogue->IgniteSkills[0];
}

ASkilledPlayer* FSkillStateGame::SpawnPlayer(FSMGeneratedClassBuilder& Builder)
{
    ASkilledPlayer* Player = Cast<ASkilledPlayer>(Game.SpawnPlayer(Builder, ASkilledPlayer::StaticClass()));
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.Fixture().World());
    if (!Player || !Skills)
    {
        return nullptr;
    }
    Skills->AddOwnedSkill(SkillTestTags::Blaze.GetTag(), 0, false);
    Skills->EquipIgniteSkill(0, SkillTestTags::Blaze.GetTag());
    Player->IgniteSkillComponent->StacksCount.MaxValue = 3;
    Player->IgniteSkillComponent->StacksCount.SetValue(1);
    // Confirms that the equipped skill and the single stack really suffice, so a test does not
    // start from a player that cannot ignite.
    return Player->HasEnoughIgniteStack() ? Player : nullptr;
}

TArray<UAnimMontage*> FSkillStateGame::SetBlazeMontages(std::initializer_list<float> Lengths)
{
    TArray<UAnimMontage*> Out;
    for (const float Length : Lengths)
    {
        Out.Add(Game.MakeMontage(Length));
    }
    // Replaces the whole list at the first level, so a second call drops the montages of the
    // first.
    Blaze()->IgniteSkillLevelInfos[0].Montages.FinisherMontages = Out;
    return Out;
}

USMTransitionInstance* FSkillStateGame::FindOutgoing(const ACharacterBase* Character, UClass* Class)
{
    const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
    TArray<USMTransitionInstance*> Transitions;
    if (State)
    {
        State->GetOutgoingTransitions(Transitions);
    }
    // The first match wins; without an active state the list stays empty and the result is null.
    for (USMTransitionInstance* Transition : Transitions)
    {
        if (Transition->IsA(Class))
        {
            return Transition;
        }
    }
    return nullptr;
}
