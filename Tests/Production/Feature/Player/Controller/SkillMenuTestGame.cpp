/*
 * Starts a game in which the skill widgets can be tested, with a save, a possessed player and
 * unlocked skill slots. Start must succeed before anything else is called, because Record, Own and
 * TickFrames all go through the running game, and Controller, Player and Skills are null until
 * then. Own writes into the same live record that Record returns, so widgets opened later see the
 * skill.
 */
#include "SkillMenuTestGame.h"

#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

bool FSkillMenuTestGame::Start(int32 IgniteSlots)
{
    // This is the settings' default object, shared by the whole process, and it is filled in
    // before Game.Start so that the game starts with these slots.
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    Settings->InitialInstantSlots = 2;
    Settings->InstantSlotUnlockOrder = {0, 1};
    Settings->InitialIgniteSlots = IgniteSlots;
    Settings->IgniteSlotUnlockOrder = {0, 1, 2};
    if (!Game.Start())
    {
        return false;
    }
    Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
    Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
    Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    if (!Controller || !Player)
    {
        return false;
    }
    Controller->Possess(Player);
    Skills = USkillManagerSubsystem::Get(Game.World());
    return Skills != nullptr;
}

SkillCharacterData& FSkillMenuTestGame::Record()
{
    return Game.GameInstance()->GetProgressionDataRef().SkillCharacterData;
}

// The entry is appended without looking for an existing one, so owning the same tag twice leaves
// two entries.
void FSkillMenuTestGame::Own(const FGameplayTag& Tag, int32 Level)
{
    OwnedSkillData Owned;
    Owned.SkillTag = Tag;
    Owned.SkillLevel = Level;
    Owned.bReadInfo = true;
    Record().OwnedSkills.Add(Owned);
}

void FSkillMenuTestGame::TickFrames(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // Each frame is 1/60 s, so 60 frames make one second; a count of zero or less ticks
        // nothing.
        Game.GetLoop().Tick(1.0 / 60.0);
    }
}
