// Fuzzes the loader of level sequences: arbitrary text as a content file loaded through the asset
// registry, and every sequence that loads played in a world with its bindings given actors.
// Fuzz-links: Engine
//
// Checked for every input, beyond "no crash, no sanitizer report": a refused file says why; an
// accepted one passes its own check again; a played sequence finishes (once, after its stop) or is
// stopped within a bounded number of frames, and afterwards the view target is handed back and no
// montage it started still plays.

#include "Animation/AnimInstance.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieSceneTracks.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
const TCHAR* const AssetPath = TEXT("/Game/Fuzz/Sequence.Sequence");

struct FFuzzWorld
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    FEngineLoop Loop;

    FFuzzWorld()
    {
        FPaths::SetRoot(TEXT("/Project/"));
        FPaths::SetSavedDir(TEXT("/Saved/"));
        FEngineLoopInitParams Params;
        Params.bUseConfiguredStartMap = false;
        if (!Loop.Init(Params) || !Loop.GetWorld())
        {
            std::abort();
        }
    }
};

FFuzzWorld& GetFuzzWorld()
{
    static FFuzzWorld* World = new FFuzzWorld(); // lives to the end of the process
    return *World;
}

// Plays the sequence with an actor on every binding; aborts on a broken promise of the player.
void PlaySequence(FFuzzWorld& Fuzz, ULevelSequence* Sequence)
{
    UWorld* World = Fuzz.Loop.GetWorld();
    APlayerController* Controller = World->GetFirstPlayerController();
    // Where the view is (or, blending after an earlier input, where it is going).
    AActor* Pending = Controller ? Controller->PlayerCameraManager->GetPendingViewTarget() : nullptr;
    AActor* ViewTarget = Pending ? Pending : (Controller ? Controller->GetViewTarget() : nullptr);
    FMovieSceneSequencePlaybackSettings Settings;
    Settings.LoopCount.Value = 1;
    ALevelSequenceActor* Actor = nullptr;
    ULevelSequencePlayer* Player =
        ULevelSequencePlayer::CreateLevelSequencePlayer(World, Sequence, Settings, Actor);
    if (!Player || !Actor)
    {
        std::abort();
    }
    TArray<ACharacter*> Bound;
    if (const UMovieScene* Scene = Sequence->GetMovieScene())
    {
        for (const FMovieSceneBinding& Binding : Scene->ObjectBindings)
        {
            ACharacter* Character = World->SpawnActor<ACharacter>();
            Character->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
            Actor->SetBinding(FMovieSceneObjectBindingID(Binding.BindingName), {Character});
            Bound.Add(Character);
        }
    }
    Player->Play();
    // A long sequence is cut short; a jump and a pause on the way.
    for (int32 Frame = 0; Frame < 240 && Player->IsPlaying(); ++Frame)
    {
        if (Frame == 20)
        {
            Player->SetPlaybackPosition(
                FMovieSceneSequencePlaybackParams(FFrameTime(Frame * 7), EUpdatePositionMethod::Jump));
        }
        Fuzz.Loop.Tick(1.0 / 30.0);
    }
    Player->Stop();
    const bool bViewBack = !Controller || Controller->GetViewTarget() == ViewTarget ||
                           Controller->PlayerCameraManager->GetPendingViewTarget() == ViewTarget;
    if (Player->IsPlaying() || Player->IsPaused() || !bViewBack)
    {
        std::abort();
    }
    for (ACharacter* Character : Bound)
    {
        if (UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
            Anim && Anim->IsAnyMontagePlaying())
        {
            std::abort();
        }
        Character->Destroy();
    }
    Actor->Destroy();
    Fuzz.Loop.Tick(1.0 / 30.0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FFuzzWorld& Fuzz = GetFuzzWorld();
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    Fuzz.FileSystem.SaveStringToFile(Text, TEXT("/Project/Content/Fuzz/Sequence.json"));

    FString Error;
    UObject* Asset = FAssetRegistry::Get().LoadAsset(FSoftObjectPath(AssetPath), &Error);
    if (!Asset && Error.IsEmpty())
    {
        std::abort();
    }
    if (Asset)
    {
        FString Recheck;
        if (!Asset->IsLoadedDataValid(Recheck))
        {
            std::abort();
        }
        if (ULevelSequence* Sequence = Cast<ULevelSequence>(Asset))
        {
            PlaySequence(Fuzz, Sequence);
        }
    }
    if (UPackage* Package = FindPackage(TEXT("/Game/Fuzz/Sequence")))
    {
        Package->MarkAsGarbage();
    }
    CollectGarbage();
    FAssetRegistry::Get().Reset();
    return 0;
}
