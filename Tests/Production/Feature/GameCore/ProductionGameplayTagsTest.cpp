/*
 * Compares the game's native gameplay tags with a list written out by hand, so that a missing
 * registration, a wrong source or a broken parent link shows up by name. Two tests walk the whole
 * list against the tag manager, one for the registration of each tag and one for its place in the
 * hierarchy. The others use the tag objects declared in code and check one name that must stay
 * unregistered. A native tag that is added or removed on purpose needs the same change in the
 * list.
 */
#include "Feature/GameCore/ProductionGameplayTags.h"

#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The game's native tags, written out here so that a tag dropped from the code is noticed.
constexpr const char* NativeTagNames[] = {
    "AI.GetDeflect",
    "AI.GetDeflect.Counter",
    "Animation.LoopEnd",
    "AttackTagWindow.Default",
    "AttackTrace",
    "AttackTrace.Shape",
    "Behavior.Relax",
    "Character.Type",
    "Character.Type.Fire",
    "Character.Type.Ice",
    "Character.Type.Poison",
    "CommonBehavior",
    "Developer.Attack.Bomb",
    "Developer.Attack.Cmd",
    "Developer.Attack.CutsceneDamageEvent",
    "Developer.Attack.DiscardBulletsFromSpline",
    "Developer.Attack.IgnoreTeamCheck",
    "Developer.Rebound.OtherCharacter",
    "Developer.Rebound.OwnerCharacter",
    "DamageCalculation.Enemy.Heavy",
    "DamageCalculation.Enemy.KnockDown",
    "DamageCalculation.Enemy.None",
    "DamageCalculation.Enemy.Normal",
    "HitBox",
    "HitBox.Main",
    "HitStop",
    "Item",
    "Item.AttackUpgrade",
    "Item.CharmSlot",
    "Item.IgniteSkillSlot",
    "Item.InstantSkillSlot",
    "Item.MaxHitPointFragment",
    "Item.MaxHitPointUpgrade",
    "Item.MaxQiFragment",
    "Item.MaxQiUpgrade",
    "Item.ReviveSlot",
    "Item.SkillPointUpgrade",
    "DamageCalculation.Player.BurstStrike",
    "DamageCalculation.Player.HATK",
    "DamageCalculation.Player.LATK",
    "Player.Move",
    "Player.Move.BurstStrike",
    "Player.Move.CriticalOverheat",
    "Player.Move.DodgeHATK",
    "Player.Move.FatalFinish",
    "Player.Move.LATK",
    "Player.Move.QiDrain",
    "Player.Move.QuickShot",
    "Player.Move.QuickShot.ReturningPulse",
    "Player.Skill",
    "Player.Skill.IgniteSkill",
    "Player.Skill.Instant",
    "Player.Skill.Passive",
    "Player.Skill.Passive.CHM.054.AimBulletTime",
    "Pool.Character",
    "Pool.Global",
    "QiDrainFilter",
    "QiDrainFilter.CombatRoomFinishing",
    "QiDrainFilter.DeathBlow",
    "SFX",
    "SFX.HitImpact",
    "StatusEffect",
    "StatusEffect.Burn",
    "StatusEffect.BurnAttack",
    "StatusEffect.BurnAttack.PlayerQiDrain",
    "StatusEffect.Cold",
    "StatusEffect.ColdAttack",
    "StatusEffect.Freeze",
    "StatusEffect.FreezeAttack",
    "StatusEffect.FreezeAttack.PlayerQiDrain",
    "StatusEffect.Poison",
    "StatusEffect.PoisonAttack",
    "StatusEffect.PoisonAttack.PlayerQiDrain",
    "Voice.AllyDied",
    "Voice.Greeting",
    "Voice.PlayerKilled",
};

// Matches the full name only, so a parent that exists merely because a longer tag implies it is
// not counted as listed.
bool IsListed(const std::string& Name)
{
    for (const char* Listed : NativeTagNames)
    {
        // One side is a std::string, so this compares the characters and not the addresses.
        if (Name == Listed)
        {
            return true;
        }
    }
    return false;
}
} // namespace

TEST(ProductionGameplayTags, EveryNativeTagIsRegisteredUnderTheGameModule)
{
    const UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
    for (const char* Name : NativeTagNames)
    {
        SCOPED_TRACE(Name);
        const FGameplayTagNode* Node = Manager.FindTagNode(FName(Name));
        ASSERT_NE(Node, nullptr);
        // Registering a tag also creates nodes for the parents in its name. Finding a node is
        // therefore not enough; it must have been registered explicitly, and by the source named
        // Production.
        EXPECT_TRUE(Node->IsExplicitTag());
        EXPECT_TRUE(Node->GetSourceNames().Contains(FName(TEXT("Production"))));
        EXPECT_EQ(Node->GetCompleteTagString(), FString(Name));
    }
}

TEST(ProductionGameplayTags, EveryTagHangsBelowItsParent)
{
    const UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
    for (const char* Name : NativeTagNames)
    {
        SCOPED_TRACE(Name);
        const std::string TagName(Name);
        // The text before the last dot is the expected parent: "HitBox.Main" gives "HitBox". That
        // one is listed, so it must be explicit as well.
        // "Player.Skill.Passive.CHM.054.AimBulletTime" gives "Player.Skill.Passive.CHM.054", which
        // is not listed, so only its name is compared.
        const size_t LastDot = TagName.rfind('.');
        const FGameplayTag Parent =
            Manager.RequestGameplayTagDirectParent(FGameplayTag::RequestGameplayTag(FName(Name)));
        // A name without a dot is a root and must have no parent. The loop has to move on here,
        // since cutting at npos would return the whole name and make the tag its own parent.
        if (LastDot == std::string::npos)
        {
            EXPECT_FALSE(Parent.IsValid());
            continue;
        }
        const std::string ParentName = TagName.substr(0, LastDot);
        ASSERT_TRUE(Parent.IsValid());
        EXPECT_EQ(Parent.ToString(), FString(ParentName.c_str()));
        // A parent that is itself one of the game's tags is registered in its own right.
        if (IsListed(ParentName))
        {
            EXPECT_TRUE(Manager.FindTagNode(FName(ParentName.c_str()))->IsExplicitTag());
        }
    }
}

TEST(ProductionGameplayTags, TagObjectsAnswerTheirRegisteredTag)
{
    EXPECT_EQ(FGameplayTag(TAG_Item_MaxQiFragment),
              FGameplayTag::RequestGameplayTag(FName(TEXT("Item.MaxQiFragment"))));
    // Matching follows the hierarchy, so a tag matches its ancestors. The skill tag even matches
    // across two levels in between, while Cold and ColdAttack are siblings and do not match in
    // spite of their similar names.
    EXPECT_TRUE(FGameplayTag(TAG_Item_MaxQiFragment).MatchesTag(TAG_Item));
    EXPECT_TRUE(
        FGameplayTag(TAG_Player_Skill_Passive_CHM_054_AimBulletTime).MatchesTag(TAG_Player_Skill_Passive));
    EXPECT_FALSE(FGameplayTag(TAG_StatusEffect_Cold).MatchesTag(TAG_StatusEffect_ColdAttack));
}

TEST(ProductionGameplayTags, ColdHasNoQiDrainAttackTag)
{
    // Passing false makes an unknown name an allowed result that yields an invalid tag. The list
    // has a PlayerQiDrain tag below the burn, freeze and poison attacks but none below the cold
    // attack, and this keeps that difference deliberate.
    EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("StatusEffect.ColdAttack.PlayerQiDrain")), false)
                     .IsValid());
}
