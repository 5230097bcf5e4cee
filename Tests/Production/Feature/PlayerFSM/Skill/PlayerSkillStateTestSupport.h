// Test support of the skill-state suites: a running game with the test skill catalogue and a
// progression whose ignite skill CheatBlaze is owned and equipped, and a player of ASkilledPlayer
// whose graph the test builds.
#pragma once

#include "../../Skill/SkillTestSupport.h"
#include "../PlayerDefenceTestSupport.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "CoreMinimal.h"

class UAnimMontage;
class UIgniteSkillInfo;
class USMTransitionInstance;

class FSkillStateGame
{
public:
    FSkillStateGame();

    bool IsReady() const { return Game.IsReady(); }
    FPlayerFSMGame& Base() { return Game; }
    // The catalogue's ignite skill, owned and equipped in slot 0 once the player spawned.
    UIgniteSkillInfo* Blaze() const;
    // Spawns the player of the graph (Idle first) with one ignite stack and CheatBlaze equipped.
    ASkilledPlayer* SpawnPlayer(FSMGeneratedClassBuilder& Builder);
    // Montages of the lengths, also set as CheatBlaze's montages.
    TArray<UAnimMontage*> SetBlazeMontages(std::initializer_list<float> Lengths);
    void Tick(float Seconds) { Game.Fixture().AdvanceSeconds(Seconds); }
    FString ActiveName(const ACharacterBase* Character) const { return FDefenceGame::ActiveName(Character); }
    // The active state's outgoing transition of the class, or null.
    template <class T> static T* Outgoing(const ACharacterBase* Character)
    {
        return Cast<T>(FindOutgoing(Character, T::StaticClass()));
    }

private:
    static USMTransitionInstance* FindOutgoing(const ACharacterBase* Character, UClass* Class);

    FScopedSkillCatalogue Catalogue;
    FPlayerFSMGame Game;
};
