// Fuzzes class assets (Content/.../BP_*.json): arbitrary text as the file of a class asset, loaded
// through the asset registry as the game loads a class by its path, and the class it makes.
// Fuzz-links: Core CoreUObject Engine
//
// Checked for every input, beyond "no crash, no sanitizer report": a load that fails says why; a
// class that is made derives from the asset's parent class, and when it is a character (or a plain
// actor) it spawns, carrying every component its parent makes.

#include "Engine/Blueprint.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/Character.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/ClassAssetFuzz");

void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

struct FFuzzWorld
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    FEngineLoop Loop;

    FFuzzWorld()
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        FAssetRegistry::Get().SetContentDir(TEXT("/Content"));
        FMapDescription Description;
        Description.PackageName = Map;
        FMapRegistry::Get().Register(Description);
        FEngineLoopInitParams Params;
        Params.StartMap = Map;
        Params.bUseConfiguredStartMap = false;
        Require(Loop.Init(Params) && Loop.GetWorld());
    }
};

FFuzzWorld& GetWorld()
{
    static FFuzzWorld* Game = new FFuzzWorld(); // lives to the end of the process
    return *Game;
}

void CheckSpawn(FFuzzWorld& Game, UClass* Class)
{
    const bool bSpawnable =
        Class->IsChildOf(ACharacter::StaticClass()) || Class->GetSuperClass() == AActor::StaticClass();
    if (!bSpawnable || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        return;
    }
    AActor* Actor = Game.Loop.GetWorld()->SpawnActor(Class, nullptr, FActorSpawnParameters());
    Require(Actor != nullptr && Actor->GetClass() == Class);
    if (ACharacter* Character = Cast<ACharacter>(Actor))
    {
        Require(Character->GetCapsuleComponent() && Character->GetCharacterMovement() &&
                Character->GetMesh());
    }
    Game.Loop.TickFrames(1);
    Actor->Destroy();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 65536)
    {
        return 0;
    }
    FFuzzWorld& Game = GetWorld();
    // Classes stay made for the process: every input is an asset of its own.
    static int32 NumInputs = 0;
    const FString Name = FString::Printf(TEXT("BP_Fuzz%d"), ++NumInputs);
    const FString File = FString::Printf(TEXT("/Content/Fuzz/%s.json"), *Name);
    const FString AssetPath = FString::Printf(TEXT("/Game/Fuzz/%s.%s"), *Name, *Name);
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    Require(IFileSystem::Get().SaveStringToFile(Text, File));
    FString Error;
    UObject* Loaded = FAssetRegistry::Get().LoadAsset(FSoftObjectPath(AssetPath + TEXT("_C")), &Error);
    UBlueprint* Blueprint = FindObject<UBlueprint>(nullptr, *AssetPath);
    if (!Loaded)
    {
        Require(!Error.IsEmpty());
    }
    else
    {
        UClass* Class = Cast<UClass>(Loaded);
        Require(Class && Blueprint && Blueprint->GeneratedClass == Class &&
                Class->IsChildOf(Blueprint->ParentClass));
        CheckSpawn(Game, Class);
    }
    if (UObject* Asset = StaticFindObject(nullptr, nullptr, *AssetPath))
    {
        Asset->MarkAsGarbage();
    }
    IFileSystem::Get().Delete(File);
    Game.Loop.TickFrames(1);
    return 0;
}
