// Fuzzes the reading of save version strings, which come from save contents: two lines of
// arbitrary text as the versions A and B.
// Fuzz-links: Engine GameplayTags Production
//
// Checked for every input, beyond "no crash, no sanitizer report": a version normalises to
// nothing or to four digit runs and normalising again changes nothing; a comparison is Invalid
// exactly when a side does not normalise and reads the same both ways round; and a backup name
// made from a stored version is either refused as a slot name or stays a plain file name in the
// save folder.

#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/SaveMigration/SaveMigrationPipeline.h"
#include "SaveGame/SaveGameSlots.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

void CheckNormalized(const FString& Version)
{
    const FString Normalized = UGameLibrarySystem::NormalizeGameVersion(Version);
    if (Normalized.IsEmpty())
    {
        return;
    }
    TArray<FString> Parts;
    Normalized.ParseIntoArray(Parts, TEXT("."), false);
    Require(Parts.Num() == 4);
    for (const FString& Part : Parts)
    {
        Require(UGameLibrarySystem::IsVersionPartNumeric(Part));
    }
    Require(UGameLibrarySystem::NormalizeGameVersion(Normalized) == Normalized);
}

EVersionCompareResult Mirror(EVersionCompareResult Result)
{
    switch (Result)
    {
    case EVersionCompareResult::Older:
        return EVersionCompareResult::Newer;
    case EVersionCompareResult::Newer:
        return EVersionCompareResult::Older;
    default:
        return Result;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
    {
        return 0;
    }
    const FString Input(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FString A = Input;
    FString B;
    int32 NewLine = INDEX_NONE;
    if (Input.FindChar('\n', NewLine))
    {
        A = Input.Left(NewLine);
        B = Input.Mid(NewLine + 1);
    }
    CheckNormalized(A);
    CheckNormalized(B);

    const EVersionCompareResult Forward = UGameLibrarySystem::CompareGameVersions(A, B);
    const bool bInvalid = UGameLibrarySystem::NormalizeGameVersion(A).IsEmpty() ||
                          UGameLibrarySystem::NormalizeGameVersion(B).IsEmpty();
    Require((Forward == EVersionCompareResult::Invalid) == bInvalid);
    Require(UGameLibrarySystem::CompareGameVersions(B, A) == Mirror(Forward));
    (void)UGameLibrarySystem::GetVersionDisplayText(A);

    const FString BackupName = FSaveMigrationPipeline::GetBackupName(TEXT("Slot1"), A);
    if (FSaveGameSlots::IsValidSlotName(BackupName))
    {
        Require(!BackupName.Contains(TEXT("/")) && !BackupName.Contains(TEXT("\\")) &&
                !BackupName.Contains(TEXT("..")));
    }
    return 0;
}
