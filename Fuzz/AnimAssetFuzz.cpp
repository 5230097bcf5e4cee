// Fuzzes the loader of animation content: arbitrary text as a content file (skeletons, sequences,
// montages, blend spaces, skeletal meshes) loaded through the asset registry, and every montage
// that loads played for a few frames.
// Fuzz-links: Engine
//
// Checked for every input, beyond "no crash, no sanitizer report": a refused file says why; an
// accepted one passes its own check again; a loaded montage plays, jumps and stops, and after the
// stop none of it plays: a play is either gone or blending out.

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
const TCHAR* const AssetPath = TEXT("/Game/Fuzz/Asset.Asset");

void PlayMontage(UAnimMontage* Montage)
{
    UAnimInstance* AnimInstance = NewObject<UAnimInstance>();
    if (AnimInstance->Montage_Play(Montage, 1.5f) > 0.0f)
    {
        for (int32 Frame = 0; Frame < 8; ++Frame)
        {
            AnimInstance->UpdateAnimation(0.1f);
            AnimInstance->DispatchQueuedAnimEvents();
        }
        AnimInstance->Montage_JumpToSection(Montage->GetSectionName(Montage->GetNumSections() - 1), Montage);
        AnimInstance->UpdateAnimation(0.25f);
        // The stop ends the active play at once; a play that already blends out (it reached its
        // end) keeps its own blend-out, and no longer counts as playing.
        AnimInstance->Montage_Stop(0.0f, Montage);
        AnimInstance->DispatchQueuedAnimEvents();
        if (AnimInstance->IsAnyMontagePlaying() || AnimInstance->Montage_IsPlaying(Montage))
        {
            std::abort();
        }
        for (const FAnimMontageInstance* Instance : AnimInstance->GetMontageInstances())
        {
            if (!Instance->IsStopped())
            {
                std::abort();
            }
        }
    }
    AnimInstance->MarkAsGarbage();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope(FileSystem);
    FPaths::SetRoot(TEXT("/Project/"));
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FileSystem.SaveStringToFile(Text, TEXT("/Project/Content/Fuzz/Asset.json"));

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
        if (UAnimMontage* Montage = Cast<UAnimMontage>(Asset))
        {
            PlayMontage(Montage);
        }
    }
    if (UPackage* Package = FindPackage(TEXT("/Game/Fuzz/Asset")))
    {
        Package->MarkAsGarbage();
    }
    CollectGarbage();
    FAssetRegistry::Get().Reset();
    FPaths::SetRoot(FString());
    return 0;
}
