// The endless arena's console commands: give up the run, restart or leave once its result is
// final, print the arena's state, and take a main save for its best score without leaving the map.
#include "Engine/World.h"
#include "Feature/Arena/ArenaScoreComponent.h"
#include "Feature/Arena/ArenaSpawnDirectorComponent.h"
#include "Feature/Arena/EndlessCombatRoom.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Save/MainSaveGame.h"
#include "Logging/LogSafeText.h"

namespace
{
using GameConsoleVariables::Answer;

// The level's arena room, or none after answering that the level has none.
AEndlessCombatRoom* FindRoom(const TCHAR* Name, UWorld* World)
{
    AEndlessCombatRoom* Room = AEndlessCombatRoom::GetActiveArenaRoom(World);
    if (!Room)
    {
        // The answer is given here, so a command that gets no room returns without a message of
        // its own.
        Answer(Name, TEXT("this level has no arena room"));
    }
    return Room;
}

// The order of the tests matters, since more than one flag can hold: a result wins over an active
// run, and bEndlessStarted is read only when neither holds. A room that has started, is not active
// and has no result is "ended without a result"; one with all three false is "waiting".
const TCHAR* StateOf(const AEndlessCombatRoom& Room)
{
    if (Room.bRunFinished)
    {
        return TEXT("finished");
    }
    if (Room.IsEndlessActive())
    {
        return TEXT("running");
    }
    return Room.bEndlessStarted ? TEXT("ended without a result") : TEXT("waiting");
}

void GiveUpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("Arena.GiveUp");
    AEndlessCombatRoom* Room = FindRoom(Name, World);
    if (!Room)
    {
        return;
    }
    // A room that still counts as active but already has its result is refused too, in line with
    // StateOf, which calls such a room finished.
    if (!Room->IsEndlessActive() || Room->bRunFinished)
    {
        Answer(Name, FString::Printf(TEXT("%s has no run to give up (%s)"), *Room->GetName(), StateOf(*Room)));
        return;
    }
    Room->GiveUpEndlessRun();
    // Wave and score are read after the give-up call, so they are what the room reports from then
    // on. The cast hands %d the 32-bit integer it expects.
    Answer(Name, FString::Printf(TEXT("%s: the run is given up at wave %d with score %d; the result shows in three "
                                      "frames"),
                                 *Room->GetName(), Room->GetCurrentWaveNumber(),
                                 int32(Room->GetCurrentEndlessScore())));
}

void RestartCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("Arena.Restart");
    AEndlessCombatRoom* Room = FindRoom(Name, World);
    if (!Room)
    {
        return;
    }
    // Only bRunFinished opens the way: a waiting, a running and a resultless room are all refused,
    // and the answer names which of them it was.
    if (!Room->bRunFinished)
    {
        Answer(Name, FString::Printf(TEXT("%s: the run has no result yet (%s); nothing happens"), *Room->GetName(),
                                     StateOf(*Room)));
        return;
    }
    // Answered before the restart, while this room and its world are still the ones in play. The
    // restart reloads the level, so nothing may read Room after it.
    Answer(Name, FString::Printf(TEXT("%s: reloading %s"), *Room->GetName(), *World->GetMapName()));
    Room->RestartEndlessRun();
}

void BackToHubCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("Arena.BackToHub");
    AEndlessCombatRoom* Room = FindRoom(Name, World);
    if (!Room)
    {
        return;
    }
    // Refuses a run that has begun and has no result. A waiting room (bEndlessStarted false) and a
    // finished one (both flags true) pass, so the player can also leave without ever starting.
    if (Room->bEndlessStarted && !Room->bRunFinished)
    {
        Answer(Name, FString::Printf(TEXT("%s: a run is under way (%s); nothing happens"), *Room->GetName(),
                                     StateOf(*Room)));
        return;
    }
    const URoguelikeSettings* Settings = URoguelikeSettings::Get();
    // IsNull asks whether a level path is set, not whether the level is loaded, so a hub that is
    // not in memory still counts as set.
    if (!Settings || Settings->GetHubLevel().IsNull())
    {
        Answer(Name, FString::Printf(TEXT("%s: no hub level is set (RoguelikeSettings HubLevel); nothing happens"),
                                     *Room->GetName()));
        return;
    }
    Answer(Name, FString::Printf(TEXT("%s: travelling to %s"), *Room->GetName(),
                                 *Settings->GetHubLevel().ToSoftObjectPath().ToString()));
    Room->BackToHub();
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("Arena.Dump");
    const AEndlessCombatRoom* Room = FindRoom(Name, World);
    if (!Room)
    {
        return;
    }
    // A room without a score component prints best 0, which looks the same as a component whose
    // best score is 0.
    const int32 Best = Room->ScoreComponent ? Room->ScoreComponent->BestScore : 0;
    Answer(Name, FString::Printf(TEXT("%s %s, wave %d, cap %d, living %d, score %d, best %d, chain %d, "
                                      "multiplier %.2f"),
                                 *Room->GetName(), StateOf(*Room), Room->GetCurrentWaveNumber(),
                                 Room->GetCurrentWaveCap(), Room->GetCurrentLivingMemberCount(),
                                 int32(Room->GetCurrentEndlessScore()), Best, Room->GetCurrentChainCount(),
                                 Room->GetCurrentChainMultiplier()));
}

// Loads the slot's main save as the current one, or makes a new save there when the slot is empty;
// the map stays. A slot that holds a save is only read; one that cannot be read is left alone.
void UseSlotCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)World;
    constexpr const TCHAR* Name = TEXT("Arena.UseSlot");
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // Exactly one argument is taken, so a second word brings up the usage instead of being
    // dropped.
    if (Args.Num() != 1 || Args[0].IsEmpty())
    {
        Answer(Name, TEXT("usage: Arena.UseSlot <SlotName>"));
        return;
    }
    if (!GameInstance)
    {
        Answer(Name, TEXT("no game instance; nothing happens"));
        return;
    }
    // A typed name becomes a file name: only a name a main slot may have is read or written.
    const FName Slot(*Args[0]);
    FString Reason;
    // Must stay ahead of the load, the existence test and the creation below, since each of them
    // works on the typed name. Only the refused name goes through Escape; the answers further down
    // print names that have passed this check.
    if (!FProductionSaveSlots::CheckSlotName(Slot, Reason))
    {
        Answer(Name, FString::Printf(TEXT("the slot name \"%s\" is refused (%s); nothing happens"),
                                     *LogSafeText::Escape(Args[0].View()), *Reason));
        return;
    }
    if (UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(Args[0]))
    {
        GameInstance->SetCurrentSaveGameData(Save, Slot);
        Answer(Name, FString::Printf(TEXT("playing on the save of %s (arena best score %d)"), *Args[0],
                                     Save->ArenaSaveData.BestScore));
        return;
    }
    // A null from LoadFromSlot does not tell an empty slot from one whose content cannot be read,
    // so this test decides: a slot that exists is left alone, and only an absent one goes on to
    // CreateNewGameInSlot. Without it an unreadable save would reach the creation step.
    if (FProductionSaveSlots::DoesSlotExist(Args[0]))
    {
        // A slot that cannot be read as a main save is kept as it is, not replaced by a new save.
        Answer(Name, FString::Printf(TEXT("%s holds no main save that can be read; it is left as it is"), *Args[0]));
        return;
    }
    if (!GameInstance->CreateNewGameInSlot(Slot))
    {
        Answer(Name, FString::Printf(TEXT("no save in %s, and a new one could not be made there"), *Args[0]));
        return;
    }
    Answer(Name, FString::Printf(TEXT("no save in %s: a new one is made there"), *Args[0]));
}

// Ties each console name to its help text and function. A new command needs a function with the
// same two parameters and one more Add here; the name is also repeated in the function's own
// answers, so a rename has to touch both.
struct FArenaCommands : GameConsoleVariables::FWorldCommandSet
{
    FArenaCommands()
    {
        Add(TEXT("Arena.GiveUp"),
            TEXT("Arena.GiveUp - give up the endless arena's run, as its pause menu does: the result shows three "
                 "frames later"),
            &GiveUpCommand);
        Add(TEXT("Arena.Restart"), TEXT("Arena.Restart - reload the arena's level once its run has a result"),
            &RestartCommand);
        Add(TEXT("Arena.BackToHub"), TEXT("Arena.BackToHub - travel to the hub unless an arena run is under way"),
            &BackToHubCommand);
        Add(TEXT("Arena.Dump"),
            TEXT("Arena.Dump - print the endless arena: its state, wave, wave cap, living members, score, best "
                 "score, chain and multiplier"),
            &DumpCommand);
        Add(TEXT("Arena.UseSlot"),
            TEXT("Arena.UseSlot <SlotName> - play on the slot's main save (made there when it has none) without "
                 "leaving the map; the arena keeps its best score in it"),
            &UseSlotCommand);
    }
};

// Being a namespace-scope object, it runs its constructor during static initialisation, before a
// world can be counted on. The constructor therefore passes on only literals and function
// addresses; each function gets its world when the command is run.
FArenaCommands GArenaCommands;
} // namespace
