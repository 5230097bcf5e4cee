/*
 * Serves the codex: static rows come from the character config, while the state of each entry
 * lives in the game instance's progression data. The rows are copied in when the world begins play
 * and are only looked up after that. A state change is written to the progression, saved, and then
 * announced first to native listeners and then to Blueprint ones. Reading a state needs no
 * manager, only a game instance.
 */
#include "Feature/Codex/CodexManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCodex, Log, All);

IMPLEMENT_CLASS(UCodexManagerSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnCodexStateChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CodexInfos, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, GetAllCodexInfos, {}, Pure);
    REFLECT_FUNCTION(Class, GetCodexInfo, {"CodexTag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetAllCodexSaveData, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCodexSaveData, {"CodexTag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCodexState, {"CodexTag"}, Pure);
    REFLECT_FUNCTION(Class, SetCodexState, {"CodexTag", "NewCodexState", "bForcePopup"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearCodexShouldNotify, {"CodexTag"}, FUNC_BlueprintCallable);
}

namespace
{
// The writing methods reach the game instance through the manager's own world. The static getters
// have no manager to start from and use the global one instead.
IProductionGameInstance* GetGameInstanceOf(const UCodexManagerSubsystem& Manager)
{
    const UWorld* World = Manager.GetWorld();
    return World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
}

// Returns the first match, so of two rows with the same tag the later one is never found. The
// pointer leads into the array and is good only until the array changes.
const CodexInfo* FindRow(const TArray<CodexInfo>& Rows, const FGameplayTag& CodexTag)
{
    return Rows.FindByPredicate([&CodexTag](const CodexInfo& Row) { return Row.CodexTag == CodexTag; });
}
} // namespace

UCodexManagerSubsystem* UCodexManagerSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    // Without an engine object the context's own world is used. ReturnNull makes a context without
    // a world a quiet null instead of a logged error.
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UCodexManagerSubsystem>(World);
}

bool UCodexManagerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    // The base class's verdict and the world settings switch named by the member pointer both go
    // into the decision, so callers of Get must expect null in worlds without a codex.
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableCodexManager);
}

void UCodexManagerSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    if (!Config)
    {
        return;
    }
    // A world begins play once: the rows are appended without clearing.
    for (const CodexInfo* Row : Config->GetAllRows<CodexInfo>(EDataTableConfigType::CodexInfoDataTable))
    {
        if (Row)
        {
            CodexInfos.Add(*Row);
        }
    }
}

CodexInfo UCodexManagerSubsystem::GetCodexInfo(FGameplayTag CodexTag) const
{
    const CodexInfo* Row = FindRow(CodexInfos, CodexTag);
    // An unknown tag gives a default row, so a caller that has to tell the difference must check
    // the tag in the result.
    return Row ? *Row : CodexInfo();
}

TArray<CodexSaveDataItem> UCodexManagerSubsystem::GetAllCodexSaveData()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // Returned by value: changing the array does not change the save.
    return GameInstance ? GameInstance->GetProgressionDataRef().CodexSaveData : TArray<CodexSaveDataItem>();
}

CodexSaveDataItem UCodexManagerSubsystem::GetCodexSaveData(FGameplayTag CodexTag)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return CodexSaveDataItem();
    }
    const TArray<CodexSaveDataItem>& Items = GameInstance->GetProgressionDataRef().CodexSaveData;
    const CodexSaveDataItem* Item = Items.FindByPredicate([&CodexTag](const CodexSaveDataItem& Each)
                                                          { return Each.CodexTag == CodexTag; });
    // An entry that was never stored reads as veiled and carries the tag asked for. Without a game
    // instance the item above is wholly default and has no such tag.
    return Item ? *Item : CodexSaveDataItem{CodexTag, ECodexState::Veiled, false};
}

ECodexState UCodexManagerSubsystem::GetCodexState(FGameplayTag CodexTag)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? GameInstance->GetProgressionDataRef().GetCodexEntryState(CodexTag)
                        : ECodexState::Veiled;
}

void UCodexManagerSubsystem::SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState,
                                           bool bForcePopup) const
{
    IProductionGameInstance* GameInstance = GetGameInstanceOf(*this);
    if (!GameInstance)
    {
        return;
    }
    // A missing row only warns. The state is stored all the same, so the progress is not lost when
    // the table lacks the entry.
    if (!FindRow(CodexInfos, CodexTag))
    {
        UE_LOG(LogCodex, Warning,
               TEXT("Codex entry %s has no row in the codex table; it is stored without a name"),
               *CodexTag.ToString());
    }
    ::CharacterProgressionData& Progression = GameInstance->GetProgressionDataRef();
    // Has to be read before the next line overwrites it, as both the comparison and the listeners
    // need the old state.
    const ECodexState OldCodexState = Progression.GetCodexEntryState(CodexTag);
    Progression.SetCodexEntryState(CodexTag, NewCodexState);
    // The save comes before the broadcasts, so listeners act on a state that has already been
    // handed over for saving. It also happens when the state did not change; only the announcement
    // is skipped then.
    GameInstance->SaveCharacterProgressionData();
    if (NewCodexState == OldCodexState)
    {
        return;
    }
    // A listener that sets another entry meanwhile gets its own flag; this one's comes back after.
    const bool bOuterForcePopup = bBroadcastForcePopup;
    // The Blueprint event has no popup parameter, so the flag is kept in a member for the length
    // of the broadcast. Say this call forces a popup and a listener sets another entry without
    // one: the inner call switches the flag to false, then puts true back, and the remaining
    // listeners of this call still see true.
    bBroadcastForcePopup = bForcePopup;
    OnAnyCodexStateChanged().Broadcast(*this, CodexTag, OldCodexState, NewCodexState, bForcePopup);
    OnCodexStateChanged.Broadcast(CodexTag, OldCodexState, NewCodexState);
    bBroadcastForcePopup = bOuterForcePopup;
}

// One event shared by all managers and created on first use, so a listener can bind before any
// world exists. The manager is passed along to tell listeners which one changed, and bindings stay
// until they are removed.
FOnAnyCodexStateChanged& UCodexManagerSubsystem::OnAnyCodexStateChanged()
{
    static FOnAnyCodexStateChanged Changed;
    return Changed;
}

// Clears the entry's notify mark and saves at once. The state itself is untouched, so no change is
// announced.
void UCodexManagerSubsystem::ClearCodexShouldNotify(FGameplayTag CodexTag) const
{
    IProductionGameInstance* GameInstance = GetGameInstanceOf(*this);
    if (!GameInstance)
    {
        return;
    }
    GameInstance->GetProgressionDataRef().ClearCodexEntryNotify(CodexTag);
    GameInstance->SaveCharacterProgressionData();
}
