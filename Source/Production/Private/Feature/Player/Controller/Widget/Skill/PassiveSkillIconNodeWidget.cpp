/*
 * Brings one passive skill node up to date with the player's progress. RefreshNode reads the owned
 * level from the progression data and asks the skill manager whether the next level can be bought,
 * then pushes both into the SkillIcon widget. It changes nothing unless the game instance, player,
 * manager, skill data and icon are all present.
 */
#include "Feature/Player/Controller/Widget/Skill/PassiveSkillIconNodeWidget.h"

#include "Components/Image.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/PassiveSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPassiveSkillIconNodeWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillIcon);
    REFLECT_FUNCTION(Class, RefreshNode, {"SkillTag"}, FUNC_BlueprintCallable);
}

void UPassiveSkillIconNodeWidget::RefreshNode(FGameplayTag SkillTag)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    USkillManagerSubsystem* Skills = Player ? USkillManagerSubsystem::Get(Player) : nullptr;
    if (!Game || !Skills || !Skills->PlayerSkillData || !SkillIcon)
    {
        return;
    }
    const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(SkillTag);
    const int32 Level =
        UPassiveSkillWidget::GetOwnedLevel(Game->GetProgressionDataRef().SkillCharacterData.OwnedSkills, SkillTag);
    // An unowned skill has level -1, so this asks for level 0; a skill at level 1 asks for level
    // 2.
    const bool bCanLearn = Skills->CanUpgradeSkill(SkillTag, Level + 1);
    SkillIcon->SetType(ESkillType::Passive, 0);
    // For an unknown tag the icon keeps its previous picture and tag, while the level and learn
    // state below are still updated.
    if (Info)
    {
        SkillIcon->SetIcon(Info->SkillIcon);
        SkillIcon->SetSkillTag(SkillTag);
        SkillIcon->RefreshIconColor();
        SkillIcon->SetMaxLevel(Info->GetMaxSkillLevel());
    }
    if (SkillIcon->IsShowLevel())
    {
        SkillIcon->SetLevel(Level);
    }
    // This is the mark UPassiveSkillWidget::SetSelectUI shows on the selected node, so a refresh
    // hides it until the next selection.
    if (SkillIcon->Ornate)
    {
        SkillIcon->Ornate->SetVisibility(ESlateVisibility::Collapsed);
    }
    SkillIcon->SetLearnState(Level >= 0, bCanLearn);
}
