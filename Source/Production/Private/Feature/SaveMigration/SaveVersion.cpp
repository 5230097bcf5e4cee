/*
 * Reads, compares and displays dotted version strings, and uses them to decide what may happen to
 * a save. Comparison goes through NormalizeGameVersion, which returns an empty string for anything
 * it cannot read, so callers test for empty. On top of that, GetSaveMigrationStatus sorts a save
 * against the project version, and PurgeObsoleteSave deletes one that is older than the configured
 * limit. Unreadable versions do not count as obsolete, which protects such saves from deletion.
 */
#include "Feature/SaveMigration/SaveVersion.h"

#include "Engine/Engine.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Save/MainSaveGame.h"
#include "Misc/FileSystem.h"
#include "SaveGame/SaveGameSlots.h"

DEFINE_LOG_CATEGORY(LogSaveVersion);

namespace
{
constexpr int32 VersionParts = 4;
constexpr int32 ComparedVersionParts = 3;
constexpr const TCHAR* BuildPlaceholder = TEXT("{build}");

// An on-screen report (development builds show them).
void ReportInvalidVersion(const FString& Message)
{
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(-1, 10.0f, FColor::Red, Message);
    }
}

} // namespace

// Accepts ASCII digits only; an empty part, a sign or a space fails.
bool FSaveVersion::IsVersionPartNumeric(const FString& Part)
{
    if (Part.IsEmpty())
    {
        return false;
    }
    for (const TCHAR Character : Part)
    {
        if (Character < '0' || Character > '9')
        {
            return false;
        }
    }
    return true;
}

// Looser than NormalizeGameVersion: an empty text and short forms such as "1.2" pass here, though
// they cannot be compared.
bool FSaveVersion::IsVersionText(const FString& Version)
{
    if (Version.IsEmpty())
    {
        return true;
    }
    if (Version.Len() > MaxVersionTextBytes)
    {
        return false;
    }
    TArray<FString> Parts;
    // Empty parts are kept so that "1..3" is rejected below instead of being read as "1.3".
    Version.ParseIntoArray(Parts, TEXT("."), false);
    if (Parts.Num() > VersionParts)
    {
        return false;
    }
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        const bool bBuild =
            Index == VersionParts - 1 && Parts[Index].Equals(BuildPlaceholder, ESearchCase::IgnoreCase);
        // The placeholder is allowed only in the fourth place. The limit of nine digits keeps a
        // part at 999999999 or less, which fits an int32.
        if (!bBuild && (!IsVersionPartNumeric(Parts[Index]) || Parts[Index].Len() > 9))
        {
            return false;
        }
    }
    return true;
}

FString FSaveVersion::NormalizeGameVersion(const FString& Version)
{
    TArray<FString> Parts;
    Version.ParseIntoArray(Parts, TEXT("."), false);
    if (Parts.Num() != VersionParts)
    {
        return FString();
    }
    for (int32 Index = 0; Index < ComparedVersionParts; ++Index)
    {
        if (!IsVersionPartNumeric(Parts[Index]))
        {
            return FString();
        }
    }
    FString& Build = Parts[VersionParts - 1];
    if (!IsVersionPartNumeric(Build))
    {
        if (!Build.Equals(BuildPlaceholder, ESearchCase::IgnoreCase))
        {
            return FString();
        }
        Build = TEXT("0");
    }
    return FString::Join(Parts, TEXT("."));
}

// The result describes A relative to B. Each unreadable side is reported on screen, and either one
// makes the result Invalid.
EVersionCompareResult FSaveVersion::CompareGameVersions(const FString& A, const FString& B)
{
    const FString NormalizedA = NormalizeGameVersion(A);
    const FString NormalizedB = NormalizeGameVersion(B);
    if (NormalizedA.IsEmpty())
    {
        ReportInvalidVersion(
            FString::Printf(TEXT("[CompareGameVersions] Invalid version string A: \"%s\""), *A));
    }
    if (NormalizedB.IsEmpty())
    {
        ReportInvalidVersion(
            FString::Printf(TEXT("[CompareGameVersions] Invalid version string B: \"%s\""), *B));
    }
    if (NormalizedA.IsEmpty() || NormalizedB.IsEmpty())
    {
        return EVersionCompareResult::Invalid;
    }
    TArray<FString> PartsA;
    TArray<FString> PartsB;
    NormalizedA.ParseIntoArray(PartsA, TEXT("."), true);
    NormalizedB.ParseIntoArray(PartsB, TEXT("."), true);
    for (int32 Index = 0; Index < ComparedVersionParts; ++Index)
    {
        // Parts are digit runs: compare them as numbers of any length, without overflow.
        FString PartA = PartsA[Index];
        FString PartB = PartsB[Index];
        // Leading zeros would spoil the length test below. The last digit is kept, so "000"
        // becomes "0".
        while (PartA.Len() > 1 && PartA[0] == '0')
        {
            PartA.RemoveAt(0);
        }
        while (PartB.Len() > 1 && PartB[0] == '0')
        {
            PartB.RemoveAt(0);
        }
        // Without leading zeros the longer number is the larger: "10" beats "9", which a plain
        // text comparison would get wrong. At equal length, character order matches numeric order.
        if (PartA.Len() != PartB.Len())
        {
            return PartA.Len() < PartB.Len() ? EVersionCompareResult::Older : EVersionCompareResult::Newer;
        }
        const int32 Order = PartA.Compare(PartB, ESearchCase::CaseSensitive);
        if (Order != 0)
        {
            return Order < 0 ? EVersionCompareResult::Older : EVersionCompareResult::Newer;
        }
    }
    return EVersionCompareResult::Same;
}

// An unreadable A counts as older, but nothing is older than an unreadable B, and B is tested
// first. Both checks precede the comparison, so this path raises no on-screen message.
bool FSaveVersion::IsVersionOlderThan(const FString& A, const FString& B)
{
    if (NormalizeGameVersion(B).IsEmpty())
    {
        return false;
    }
    if (NormalizeGameVersion(A).IsEmpty())
    {
        return true;
    }
    return CompareGameVersions(A, B) == EVersionCompareResult::Older;
}

FText FSaveVersion::GetVersionDisplayText(const FString& Version)
{
    TArray<FString> Parts;
    Version.ParseIntoArray(Parts, TEXT("."), true);
    if (Parts.IsEmpty())
    {
        return NSLOCTEXT("SaveMigration", "UnknownVersion", "Unknown");
    }
    while (Parts.Num() > ComparedVersionParts)
    {
        Parts.RemoveAt(Parts.Num() - 1);
    }
    return FText::FromString(TEXT("v") + FString::Join(Parts, TEXT(".")));
}

bool FSaveVersion::IsObsoleteSaveVersion(const FString& Version)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !Config->bForceDeleteOlderVersion ||
        NormalizeGameVersion(Config->OlderVersionToDelete).IsEmpty() ||
        NormalizeGameVersion(Version).IsEmpty())
    {
        return false;
    }
    return CompareGameVersions(Version, Config->OlderVersionToDelete) == EVersionCompareResult::Older;
}

ESaveMigrationStatus FSaveVersion::GetSaveMigrationStatus(const UMainSaveGame* Save)
{
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[GetSaveMigrationStatus] Save is null"));
        return ESaveMigrationStatus::SaveInvalid;
    }
    // Checked first, because an obsolete save would otherwise be classed as merely needing
    // migration.
    if (IsObsoleteSaveVersion(Save->SaveGameVersion))
    {
        return ESaveMigrationStatus::Obsolete;
    }
    switch (CompareGameVersions(Save->SaveGameVersion, FGameCoreLibrary::GetProjectVersion()))
    {
    case EVersionCompareResult::Same:
        return ESaveMigrationStatus::UpToDate;
    case EVersionCompareResult::Older:
        // The failure flag matters only while the save is older; once the versions match, it is
        // ignored.
        return Save->bMigrationFailed ? ESaveMigrationStatus::MigrationFailed
                                      : ESaveMigrationStatus::NeedsMigration;
    case EVersionCompareResult::Newer:
        return ESaveMigrationStatus::NewerVersion;
    // Reached when either version is unreadable, including an empty one in the save.
    default:
        return ESaveMigrationStatus::SaveInvalid;
    }
}

FString FSaveVersion::GetLibraryBackupFilePath(const FString& SlotName)
{
    return FSaveGameSlots::GetSlotFilePath(SlotName) + LibraryBackupSuffix;
}

// Returns true only if the slot was actually deleted. A disabled setting, a missing slot, a failed
// load or a failed deletion all give false, so false does not mean the save is usable.
bool FSaveVersion::PurgeObsoleteSave(const FString& SlotName)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !Config->bForceDeleteOlderVersion || !FProductionSaveSlots::DoesSlotExist(SlotName))
    {
        return false;
    }
    const UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(SlotName);
    if (!Save)
    {
        return false;
    }
    if (!IsObsoleteSaveVersion(Save->SaveGameVersion))
    {
        if (NormalizeGameVersion(Save->SaveGameVersion).IsEmpty())
        {
            // An empty or unreadable version does not tell how old the save is: keep it.
            UE_LOG(LogSaveVersion, Warning,
                   TEXT("[PurgeObsoleteSave] Kept slot \"%s\": its version \"%s\" cannot be read"), *SlotName,
                   *Save->SaveGameVersion);
        }
        return false;
    }
    if (!FProductionSaveSlots::DeleteSlot(SlotName))
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[PurgeObsoleteSave] Failed to delete slot \"%s\""), *SlotName);
        return false;
    }
    // The backup goes only after the slot itself is deleted, so a failed slot deletion leaves both
    // in place.
    IFileSystem::Get().Delete(GetLibraryBackupFilePath(SlotName), false, false, true);
    UE_LOG(LogSaveVersion, Log, TEXT("[PurgeObsoleteSave] Deleted slot \"%s\" (version \"%s\" < \"%s\")"),
           *SlotName, *Save->SaveGameVersion, *Config->OlderVersionToDelete);
    return true;
}
