/*
 * Builds a codex table in memory, wraps it in a character data asset and points the game's config
 * at that asset for as long as the scope object lives. The asset names the table by a path instead
 * of a direct pointer, so both objects are registered and rooted for the whole scope. The
 * destructor undoes the steps, beginning with the config.
 */
#include "CodexTestSupport.h"

#include "Data/DataTable.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

namespace CodexTestTags
{
UE_DEFINE_GAMEPLAY_TAG(Lore, "Codex.Test.Lore");
UE_DEFINE_GAMEPLAY_TAG(Keep, "Codex.Test.Keep");
UE_DEFINE_GAMEPLAY_TAG(Stray, "Codex.Test.Stray");
} // namespace CodexTestTags

namespace
{
constexpr const TCHAR* TablePath = TEXT("/Game/Data/DT_CodexTest.DT_CodexTest");
constexpr const TCHAR* DataAssetPath = TEXT("/Game/Data/DA_CodexTestCharacterData.DA_CodexTestCharacterData");
} // namespace

CodexInfo MakeCodexRow(const FGameplayTag& CodexTag, ECodexCategory Category, const TCHAR* CodexName,
                       const TCHAR* BannerPath)
{
    CodexInfo Row;
    Row.CodexTag = CodexTag;
    Row.CodexCategory = Category;
    Row.CodexName = FText::FromString(CodexName);
    if (BannerPath)
    {
        Row.CodexBanner = TSoftObjectPtr<UTexture2D>(FSoftObjectPath(BannerPath));
    }
    return Row;
}

FScopedCodexTable::FScopedCodexTable(const TArray<CodexInfo>& Rows)
{
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // Read before the config is redirected, since the player and minion data are taken over from
    // it. It may be null, and those two fields then keep their defaults.
    const UCharacterDataAsset* Configured = Config->GetCharacterDataAsset();
    Table = NewObject<UDataTable>();
    Table->SetRowStruct(CodexInfo::StaticStruct());
    for (int32 Index = 0; Index < Rows.Num(); ++Index)
    {
        // Rows are named by position, not by tag, so two rows with the same tag can stand side by
        // side.
        Table->AddRow(FName(*FString::Printf(TEXT("Row%d"), Index)), Rows[Index]);
    }
    Table->AddToRoot();
    DataAsset = NewObject<UCharacterDataAsset>();
    if (Configured)
    {
        DataAsset->PlayerData = Configured->PlayerData;
        DataAsset->AIMinionData = Configured->AIMinionData;
    }
    DataAsset->CodexInfoDataTable = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));
    DataAsset->AddToRoot();
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TablePath), Table);
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
    SavedDataAsset = Config->CharacterDataAsset;
    Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
}

FScopedCodexTable::~FScopedCodexTable()
{
    // Done first, so that the config no longer names the asset when its path is unregistered.
    GetMutableDefault<UConfigGame>()->CharacterDataAsset = SavedDataAsset;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
    FAssetRegistry::Get().Unregister(FSoftObjectPath(TablePath));
    for (UObject* Object : {static_cast<UObject*>(DataAsset), static_cast<UObject*>(Table)})
    {
        Object->RemoveFromRoot();
        Object->MarkAsGarbage();
    }
}
