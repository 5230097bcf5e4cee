// URoguelikeSubsystem's members. Its declaration sits with the run's records, below the player and
// the game instance that name it; its members reach the player, so its sources sit up here.
#include "Feature/Roguelike/RoguelikeSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelike, Log, All);

IMPLEMENT_CLASS(URoguelikeSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, GetRoguelikeSubsystem, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRunning, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRunActiveOrStarting, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, EndRun, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SelectTemporaryCharmSkill, {"CharmSkillTag"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, RunCharms, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, OnRunCharmsChanged, CPF_BlueprintAssignable);
}

namespace
{
// The revive component tells every charge count it stores; a live run keeps it.
const FDelegateHandle ReviveChargesStoredHandle =
    UPlayerReviveComponent::OnAnyReviveChargesStored().AddStatic(
        &URoguelikeSubsystem::HandleReviveChargesStored);
} // namespace

void URoguelikeSubsystem::HandleReviveChargesStored(const UPlayerReviveComponent* Revive,
                                                    int32 ChargesRemaining)
{
    URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem(Revive);
    if (Roguelike && Roguelike->IsRunActiveOrStarting())
    {
        Roguelike->RunState.ReviveChargesRemaining = ChargesRemaining;
    }
}

FString URoguelikeSubsystem::GetSideSlotName(const FString& MainSlotName)
{
    return FProductionSaveSlots::GetRoguelikeRunSlotName(MainSlotName);
}

ACharacterPlayerBase* URoguelikeSubsystem::GetCharacterPlayer() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    return World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
}

URoguelikeSubsystem* URoguelikeSubsystem::GetRoguelikeSubsystem(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    if (const UGameInstance* GameInstance = Cast<UGameInstance>(WorldContextObject))
    {
        return GameInstance->GetSubsystem<URoguelikeSubsystem>();
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UGameInstance::GetSubsystem<URoguelikeSubsystem>(World ? World->GetGameInstance() : nullptr);
}

void URoguelikeSubsystem::EndRun()
{
    if (!IsRunActiveOrStarting())
    {
        return;
    }
    bIsRunning = false;
    bIsRunStarting = false;
    RunTempMaxHealthBonus = 0;
    RunCharms.Reset();
    UE_LOG(LogRoguelike, Log, TEXT("Roguelike run ended"));
}

bool URoguelikeSubsystem::SelectTemporaryCharmSkill(FGameplayTag CharmSkillTag)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    USkillManagerSubsystem* Skills =
        GameInstance ? USkillManagerSubsystem::Get(GameInstance->AsGameInstance()->GetWorld()) : nullptr;
    if (!Skills)
    {
        return false;
    }
    SkillCharacterData& Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    const USkillInfo* Info = Skills->GetSkillInfo(CharmSkillTag);
    if (!Record.IsOwnedSkill(CharmSkillTag) && Info && Info->GetMaxSkillLevel() >= 0 &&
        Record.AddOwnedSkill(CharmSkillTag, 0, true))
    {
        GameInstance->SaveCharacterProgressionData();
        Skills->OnAddedOwnedSkill.Broadcast();
    }
    if (!Skills->EquipTemporaryCharmPassiveSkill(CharmSkillTag))
    {
        return false;
    }
    RunCharms.Add(CharmSkillTag);
    OnRunCharmsChanged.Broadcast();
    return true;
}
