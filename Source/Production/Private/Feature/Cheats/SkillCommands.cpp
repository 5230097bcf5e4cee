// The skill console commands: learn a skill with the player's Exp as the skill menus do, and print
// what the character owns and wears and what its purse holds. Each answers with one line.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

const UPlayerCurrencyComponent* FindPurse(UWorld* World)
{
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    return Player ? Player->GetPlayerCurrencyComponent() : nullptr;
}

FString Balances(UWorld* World)
{
    const UPlayerCurrencyComponent* Purse = FindPurse(World);
    if (!Purse)
    {
        return TEXT("no player purse");
    }
    return FString::Printf(TEXT("Exp %d, RunExp %d"), Purse->GetCurrency(EPlayerCurrencyType::Exp),
                           Purse->GetCurrency(EPlayerCurrencyType::RunExp));
}

FString TagList(const TArray<FGameplayTag>& Tags)
{
    TArray<FString> Names;
    for (const FGameplayTag& Tag : Tags)
    {
        Names.Add(Tag.IsValid() ? Tag.ToString() : FString(TEXT("-")));
    }
    return Names.IsEmpty() ? FString(TEXT("none")) : FString::Join(Names, TEXT(", "));
}

void LearnCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Skill.Learn");
    const bool bLevelFits = Args.Num() < 2 || Args[1].IsNumeric();
    if (Args.IsEmpty() || Args.Num() > 2 || !bLevelFits ||
        !UGameplayTagsManager::IsValidGameplayTagString(Args[0]))
    {
        Answer(Name, TEXT("usage Skill.Learn <SkillTag> [Level]"));
        return;
    }
    const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(FName(*Args[0]), false);
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World);
    if (!Tag.IsValid() || !Skills || !Skills->GetSkillInfo(Tag))
    {
        Answer(Name, FString::Printf(TEXT("%s is no skill the skill catalogue knows"), *Args[0]));
        return;
    }
    const int32 Level = GameConsoleVariables::ReadIntArgument(Args, 1, 0);
    const bool bLearned = Skills->LearnSkillAtLevel(Tag, Level);
    Answer(Name,
           FString::Printf(TEXT("%s %s at level %d, %s left"), bLearned ? TEXT("learned") : TEXT("refused"),
                           *Tag.ToString(), Level, *Balances(World)));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Skill.Dump");
    (void)Args;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        Answer(Name, TEXT("there is no game instance"));
        return;
    }
    const SkillCharacterData& Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    TArray<FString> Owned;
    for (const OwnedSkillData& Entry : Record.OwnedSkills)
    {
        Owned.Add(FString::Printf(TEXT("%s %d%s%s"), *Entry.SkillTag.ToString(), Entry.SkillLevel,
                                  Entry.bIsTemporary ? TEXT(" temporary") : TEXT(""),
                                  Entry.bReadInfo ? TEXT(" read") : TEXT("")));
    }
    Answer(Name, FString::Printf(
                     TEXT("owned %s; instant %s; ignite %s; passive %s; charms %s; temporary charms %s; %s"),
                     Owned.IsEmpty() ? TEXT("none") : *FString::Join(Owned, TEXT(", ")),
                     *TagList(Record.EquippedInstantSkills), *TagList(Record.EquippedIgniteSkills),
                     *TagList(Record.EquippedPassiveSkills), *TagList(Record.EquippedCharmPassiveSkills),
                     *TagList(Record.TemporaryEquippedCharmPassiveSkills), *Balances(World)));
}

struct FSkillCommands : GameConsoleVariables::FWorldCommandSet
{
    FSkillCommands()
    {
        Add(TEXT("Skill.Learn"),
            TEXT(
                "Skill.Learn <SkillTag> [Level] - buy the level (0 by default) with the player's Exp, as the "
                "skill menus do"),
            &LearnCommand);
        Add(TEXT("Skill.Dump"),
            TEXT("Skill.Dump - print the owned skills, the equipped slots and lists and the player's "
                 "balances"),
            &DumpCommand);
    }
};

FSkillCommands GSkillCommands;
} // namespace
