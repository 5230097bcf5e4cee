// FFuzzPlayerWorld: the one engine loop of a console-command fuzz run, over a saved folder in
// memory, in a game world of its own map (with the game's world settings) whose first player
// controller possesses a player character. GetFuzzPlayerWorld makes it on first use and keeps it to
// the end of the process.
#pragma once

#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <cstdlib>

struct FFuzzPlayerWorld
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    FEngineLoop Loop;

    explicit FFuzzPlayerWorld(const TCHAR* Map)
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        FMapDescription Description;
        Description.PackageName = Map;
        Description.WorldSettingsClass = AGameWorldSettings::StaticClass();
        FMapRegistry::Get().Register(Description);
        FEngineLoopInitParams Params;
        Params.StartMap = Map;
        Params.bUseConfiguredStartMap = false;
        if (!Loop.Init(Params) || !Loop.GetWorld())
        {
            std::abort();
        }
        ACharacterPlayerBase* Player = Loop.GetWorld()->SpawnActor<ACharacterPlayerBase>();
        if (APlayerController* Controller = Loop.GetWorld()->GetFirstPlayerController())
        {
            Controller->Possess(Player);
        }
    }
};

inline FFuzzPlayerWorld& GetFuzzPlayerWorld(const TCHAR* Map)
{
    static FFuzzPlayerWorld* Game = new FFuzzPlayerWorld(Map); // lives to the end of the process
    return *Game;
}
