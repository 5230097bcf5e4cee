// FSaveVersion: the versions saves are stamped with and what they tell about a save: how two
// version strings compare, whether a save is obsolete, up to date or due for migration, and the
// purge of obsolete saves. UGameLibrarySystem offers each of them to content under the same name.
//
// Rules a caller must know:
// - A version has four dot-separated parts, the first three numeric, the fourth numeric or
//   "{build}" (any case, read as "0"); only the first three are compared.
// - An empty or unreadable version is never obsolete: it says nothing about the save's age.
#pragma once

#include "CoreMinimal.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "Logging/LogMacros.h"

class UMainSaveGame;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogSaveVersion, Log, All);

struct PRODUCTION_API FSaveVersion
{
    // The backup of the library migration: the slot file plus this.
    static constexpr const TCHAR* LibraryBackupSuffix = TEXT(".bak");

    // Four dot-separated parts, the first three numeric, the fourth numeric or "{build}" (any
    // case, becomes "0"); empty for anything else.
    static FString NormalizeGameVersion(const FString& Version);
    // True when the text is a non-empty run of the digits 0-9.
    static bool IsVersionPartNumeric(const FString& Part);
    // The longest version text a save is stamped with by hand.
    static constexpr int32 MaxVersionTextBytes = 64;
    // Text a save may be stamped with: empty (no version), or one to four dot-separated parts of
    // at most nine digits each, the fourth numeric or "{build}", at most MaxVersionTextBytes.
    // Shorter versions are kept as written (a save of an old build may carry one).
    static bool IsVersionText(const FString& Version);
    // A compared with B on the first three parts; Invalid (with an on-screen report per invalid
    // string) when either does not normalise.
    static EVersionCompareResult CompareGameVersions(const FString& A, const FString& B);
    // B valid and (A invalid or A older than B).
    static bool IsVersionOlderThan(const FString& A, const FString& B);
    // "v" and the first three parts, or "Unknown" for a version without parts.
    static FText GetVersionDisplayText(const FString& Version);
    // The configured purge applies to the version: the purge is on, OlderVersionToDelete is a
    // valid version and Version is a valid version older than it.
    static bool IsObsoleteSaveVersion(const FString& Version);
    static ESaveMigrationStatus GetSaveMigrationStatus(const UMainSaveGame* Save);
    // The library backup of a slot: its slot file plus ".bak".
    static FString GetLibraryBackupFilePath(const FString& SlotName);
    // Deletes the slot (and its library backup) when its save is obsolete; true when deleted.
    static bool PurgeObsoleteSave(const FString& SlotName);
};
