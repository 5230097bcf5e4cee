/*
 * Gathers what the player's current state says about one skill tag (level, next cost, points,
 * passive value) and hands it to script as a single InnerPowerInfo. ShowSkill does the gathering
 * and ends in OnShowDescription; the three OnShow methods only forward their argument to the
 * script event of the same name. MakeLevelLine stands apart and turns a pair of levels into
 * display text. A current level of -1 means the skill is not owned, and the first level that can
 * be bought is 0.
 */
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"

#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillConfigInteger.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_STRUCT(InnerPowerInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SkillInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentLevel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxLevel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelUpRequirePoint, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentSkillPoint, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SkillIntValue, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bViewOnlyMode, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(InnerPowerItemView, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Description, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Icon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentLevel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, NextLevel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxLevel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelLine, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UInnerPowerDescriptionUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RequireSkillTags, CPF_Edit);
    REFLECT_FUNCTION(Class, OnShowDescription, {"Info"});
    REFLECT_FUNCTION(Class, OnShowItem, {"View"});
    REFLECT_FUNCTION(Class, OnShowProgressBar, {"Progress"});
}

void UInnerPowerDescriptionUI::ShowSkill(const FGameplayTag& Tag, bool bViewOnlyMode)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    USkillInfo* Skill = Skills ? Skills->GetSkillInfo(Tag) : nullptr;
    // An unknown tag, or no skill manager, raises no event at all, so the panel keeps whatever it
    // showed before.
    if (!Skill)
    {
        return;
    }
    InnerPowerInfo Info;
    Info.Tag = Tag;
    Info.SkillInfo = Skill;
    OwnedSkillData Owned;
    Info.CurrentLevel = Skills->GetOwnedSkill(Tag, Owned) ? Owned.SkillLevel : -1;
    Info.MaxLevel = Skill->GetMaxSkillLevel();
    // Cost of the next level, or 0 once the maximum is reached. With MaxLevel 2, an unowned skill
    // (-1) looks up level 0 and level 1 looks up level 2, while level 2 skips the lookup, so no
    // level past the maximum is requested.
    Info.LevelUpRequirePoint =
        Info.CurrentLevel < Info.MaxLevel ? Skill->GetSkillLevelInfo(Info.CurrentLevel + 1).ExpCost : 0;
    const auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    const UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    // A missing character or purse reads as 0 points; the description is still shown.
    Info.CurrentSkillPoint = Purse ? Purse->GetCurrency(EPlayerCurrencyType::Exp) : 0;
    // Only an integer config carries a number to show. A skill without an owned config, or with a
    // config of another class, fails the cast and gives 0.
    const auto* Integer = Cast<USkillConfigInteger>(Skills->FindOwnedPassiveConfigByTag(Tag));
    Info.SkillIntValue = Integer ? Integer->Value : 0;
    Info.bViewOnlyMode = bViewOnlyMode;
    OnShowDescription(Info);
}

// (-1, 5) gives empty text, (3, -1) gives "Current: 3" and (3, 5) gives "Current: 3/5". The
// unowned test comes first, so (-1, -1) is empty too.
FText UInnerPowerDescriptionUI::MakeLevelLine(int32 CurrentLevel, int32 MaxLevel)
{
    if (CurrentLevel == -1)
    {
        return FText::GetEmpty();
    }
    // Plain digits, never grouped: a level reads "Current: 1200", not "Current: 1,200".
    const auto Digits = [](int32 Value) { return FText::AsCultureInvariant(FString::FromInt(Value)); };
    if (MaxLevel == -1)
    {
        return FText::Format(NSLOCTEXT("StageShop", "CurrentFormat", "Current: {0}"), Digits(CurrentLevel));
    }
    return FText::Format(NSLOCTEXT("StageShop", "CurrentMaxFormat", "Current: {0}/{1}"), Digits(CurrentLevel),
                         Digits(MaxLevel));
}

void UInnerPowerDescriptionUI::OnShowDescription(const InnerPowerInfo& Info)
{
    DispatchScriptEvent(this, TEXT("OnShowDescription"), Info);
}

void UInnerPowerDescriptionUI::OnShowItem(const InnerPowerItemView& View)
{
    DispatchScriptEvent(this, TEXT("OnShowItem"), View);
}

void UInnerPowerDescriptionUI::OnShowProgressBar(float Progress)
{
    DispatchScriptEvent(this, TEXT("OnShowProgressBar"), Progress);
}
