#include "Feature/Codex/CodexManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexManagerSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetCodexState, {"CodexTag", "NewCodexState", "bForcePopup"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetAllCodexInfos, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
IProductionGameInstance* GetGameInstanceOf(const UCodexManagerSubsystem& Manager)
{
    const UWorld* World = Manager.GetWorld();
    return World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
}
} // namespace

UCodexManagerSubsystem* UCodexManagerSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UCodexManagerSubsystem>(World);
}

bool UCodexManagerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableCodexManager);
}

void UCodexManagerSubsystem::SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState, bool bForcePopup)
{
    IProductionGameInstance* GameInstance = GetGameInstanceOf(*this);
    if (!CodexTag.IsValid() || !GameInstance)
    {
        return;
    }
    TArray<CodexSaveDataItem>& Entries = GameInstance->GetProgressionDataRef().CodexSaveData;
    CodexSaveDataItem* Entry = Entries.FindByPredicate([&CodexTag](const CodexSaveDataItem& Item)
                                                       { return Item.CodexTag == CodexTag; });
    if (!Entry)
    {
        Entry = &Entries.AddDefaulted_GetRef();
        Entry->CodexTag = CodexTag;
    }
    Entry->State = NewCodexState;
    Entry->bShouldNotify = bForcePopup;
    GameInstance->SaveCharacterProgressionData();
}

TArray<CodexSaveDataItem> UCodexManagerSubsystem::GetAllCodexInfos() const
{
    IProductionGameInstance* GameInstance = GetGameInstanceOf(*this);
    return GameInstance ? GameInstance->GetProgressionDataRef().CodexSaveData : TArray<CodexSaveDataItem>();
}
