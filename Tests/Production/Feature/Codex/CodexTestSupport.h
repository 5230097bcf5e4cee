// Test support of the codex suites: a codex table of given rows put in the character
// configuration for one test, and the tags of its entries.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "NativeGameplayTags.h"
#include "UObject/SoftObjectPtr.h"

class UCharacterDataAsset;
class UDataTable;

namespace CodexTestTags
{
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Lore);
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Keep);
// No row carries it.
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Stray);
} // namespace CodexTestTags

// A row of the tag, category and name, with the banner's path when given.
CodexInfo MakeCodexRow(const FGameplayTag& CodexTag, ECodexCategory Category, const TCHAR* CodexName,
                       const TCHAR* BannerPath = nullptr);

// Makes a configuration whose codex table holds Rows (in this order) until the end of the scope;
// the configured player and minion tables stay. Create it before the world starts: the world's
// codex manager reads the table when the world begins play.
class FScopedCodexTable
{
public:
    explicit FScopedCodexTable(const TArray<CodexInfo>& Rows);
    ~FScopedCodexTable();
    FScopedCodexTable(const FScopedCodexTable&) = delete;
    FScopedCodexTable& operator=(const FScopedCodexTable&) = delete;

private:
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* Table = nullptr;
};
