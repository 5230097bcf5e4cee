// The game's native gameplay tags (see ProductionGameplayTags.h). Empty developer comments: the
// tags are documented where their readers live.
#include "Feature/GameCore/ProductionGameplayTags.h"

// Each macro line defines one native tag object that hands the quoted string to the tag system at
// module load; C++ then uses the symbol instead of looking the tag up by text. The string is the
// tag's identity: an asset that stores the tag stores that name, so changing the text orphans it
// unless a tag redirect is added, while renaming only the symbol touches C++ alone. The order of
// the lines carries no meaning.
UE_DEFINE_GAMEPLAY_TAG(TAG_AI_GetDeflect, "AI.GetDeflect");
// Dots form the hierarchy, and MatchesTag works upwards only: AI.GetDeflect.Counter matches
// AI.GetDeflect, but AI.GetDeflect does not match AI.GetDeflect.Counter. Use MatchesTagExact where
// the two must be told apart.
UE_DEFINE_GAMEPLAY_TAG(TAG_AI_GetDeflect_Counter, "AI.GetDeflect.Counter");
UE_DEFINE_GAMEPLAY_TAG(TAG_Animation_LoopEnd, "Animation.LoopEnd");
UE_DEFINE_GAMEPLAY_TAG(TAG_AttackTagWindow_Default, "AttackTagWindow.Default");
UE_DEFINE_GAMEPLAY_TAG(TAG_AttackTrace, "AttackTrace");
UE_DEFINE_GAMEPLAY_TAG(TAG_AttackTrace_Shape, "AttackTrace.Shape");
// Registering a dotted name also creates its parents, so Behavior exists as a tag although it has
// no symbol here; C++ that needs such a parent must define one or request it by name.
UE_DEFINE_GAMEPLAY_TAG(TAG_Behavior_Relax, "Behavior.Relax");
UE_DEFINE_GAMEPLAY_TAG(TAG_Character_Type, "Character.Type");
UE_DEFINE_GAMEPLAY_TAG(TAG_Character_Type_Fire, "Character.Type.Fire");
UE_DEFINE_GAMEPLAY_TAG(TAG_Character_Type_Ice, "Character.Type.Ice");
UE_DEFINE_GAMEPLAY_TAG(TAG_Character_Type_Poison, "Character.Type.Poison");
UE_DEFINE_GAMEPLAY_TAG(TAG_CommonBehavior, "CommonBehavior");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Attack_Bomb, "Developer.Attack.Bomb");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Attack_Cmd, "Developer.Attack.Cmd");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Attack_CutsceneDamageEvent, "Developer.Attack.CutsceneDamageEvent");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Attack_DiscardBulletsFromSpline,
                       "Developer.Attack.DiscardBulletsFromSpline");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Attack_IgnoreTeamCheck, "Developer.Attack.IgnoreTeamCheck");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Rebound_OtherCharacter, "Developer.Rebound.OtherCharacter");
UE_DEFINE_GAMEPLAY_TAG(TAG_Developer_Rebound_OwnerCharacter, "Developer.Rebound.OwnerCharacter");
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Enemy_Heavy, "DamageCalculation.Enemy.Heavy");
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Enemy_KnockDown, "DamageCalculation.Enemy.KnockDown");
// An ordinary registered tag, not the empty FGameplayTag: IsValid is true for it, so testing for
// this case means comparing with the symbol.
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Enemy_None, "DamageCalculation.Enemy.None");
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Enemy_Normal, "DamageCalculation.Enemy.Normal");
UE_DEFINE_GAMEPLAY_TAG(TAG_HitBox, "HitBox");
UE_DEFINE_GAMEPLAY_TAG(TAG_HitBox_Main, "HitBox.Main");
UE_DEFINE_GAMEPLAY_TAG(TAG_HitStop, "HitStop");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item, "Item");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_AttackUpgrade, "Item.AttackUpgrade");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_CharmSlot, "Item.CharmSlot");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_IgniteSkillSlot, "Item.IgniteSkillSlot");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_InstantSkillSlot, "Item.InstantSkillSlot");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_MaxHitPointFragment, "Item.MaxHitPointFragment");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_MaxHitPointUpgrade, "Item.MaxHitPointUpgrade");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_MaxQiFragment, "Item.MaxQiFragment");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_MaxQiUpgrade, "Item.MaxQiUpgrade");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_ReviveSlot, "Item.ReviveSlot");
UE_DEFINE_GAMEPLAY_TAG(TAG_Item_SkillPointUpgrade, "Item.SkillPointUpgrade");
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Player_BurstStrike, "DamageCalculation.Player.BurstStrike");
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Player_HATK, "DamageCalculation.Player.HATK");
// Unrelated to Player.Move.LATK as far as matching goes. Only the last segment is shared, and
// parents are taken from the front of the path, so neither tag answers a query for the other.
UE_DEFINE_GAMEPLAY_TAG(TAG_DamageCalculation_Player_LATK, "DamageCalculation.Player.LATK");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move, "Player.Move");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_BurstStrike, "Player.Move.BurstStrike");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_CriticalOverheat, "Player.Move.CriticalOverheat");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_DodgeHATK, "Player.Move.DodgeHATK");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_FatalFinish, "Player.Move.FatalFinish");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_LATK, "Player.Move.LATK");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_QiDrain, "Player.Move.QiDrain");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_QuickShot, "Player.Move.QuickShot");
// Also matches Player.Move.QuickShot and Player.Move, so a non-exact query for either parent takes
// this variant in as well.
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Move_QuickShot_ReturningPulse, "Player.Move.QuickShot.ReturningPulse");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Skill, "Player.Skill");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Skill_IgniteSkill, "Player.Skill.IgniteSkill");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Skill_Instant, "Player.Skill.Instant");
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Skill_Passive, "Player.Skill.Passive");
// The digits are plain text, so 054 and 54 would be two different tags. The levels
// Player.Skill.Passive.CHM and Player.Skill.Passive.CHM.054 exist only as implied parents of this
// one.
UE_DEFINE_GAMEPLAY_TAG(TAG_Player_Skill_Passive_CHM_054_AimBulletTime,
                       "Player.Skill.Passive.CHM.054.AimBulletTime");
UE_DEFINE_GAMEPLAY_TAG(TAG_Pool_Character, "Pool.Character");
UE_DEFINE_GAMEPLAY_TAG(TAG_Pool_Global, "Pool.Global");
UE_DEFINE_GAMEPLAY_TAG(TAG_QiDrainFilter, "QiDrainFilter");
UE_DEFINE_GAMEPLAY_TAG(TAG_QiDrainFilter_CombatRoomFinishing, "QiDrainFilter.CombatRoomFinishing");
UE_DEFINE_GAMEPLAY_TAG(TAG_QiDrainFilter_DeathBlow, "QiDrainFilter.DeathBlow");
UE_DEFINE_GAMEPLAY_TAG(TAG_SFX, "SFX");
UE_DEFINE_GAMEPLAY_TAG(TAG_SFX_HitImpact, "SFX.HitImpact");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect, "StatusEffect");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_Burn, "StatusEffect.Burn");
// A sibling of StatusEffect.Burn, not its child, because parents are cut at dots and not by text
// prefix. A query for StatusEffect.Burn misses this tag, while one for StatusEffect finds both;
// the Cold, Freeze and Poison pairs behave the same way.
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_BurnAttack, "StatusEffect.BurnAttack");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_BurnAttack_PlayerQiDrain, "StatusEffect.BurnAttack.PlayerQiDrain");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_Cold, "StatusEffect.Cold");
// The Burn, Freeze and Poison attack tags each have a PlayerQiDrain child here and this one does
// not, so code that maps attacks to that child needs a case for Cold.
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_ColdAttack, "StatusEffect.ColdAttack");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_Freeze, "StatusEffect.Freeze");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_FreezeAttack, "StatusEffect.FreezeAttack");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_FreezeAttack_PlayerQiDrain,
                       "StatusEffect.FreezeAttack.PlayerQiDrain");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_Poison, "StatusEffect.Poison");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_PoisonAttack, "StatusEffect.PoisonAttack");
UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_PoisonAttack_PlayerQiDrain,
                       "StatusEffect.PoisonAttack.PlayerQiDrain");
UE_DEFINE_GAMEPLAY_TAG(TAG_Voice_AllyDied, "Voice.AllyDied");
UE_DEFINE_GAMEPLAY_TAG(TAG_Voice_Greeting, "Voice.Greeting");
UE_DEFINE_GAMEPLAY_TAG(TAG_Voice_PlayerKilled, "Voice.PlayerKilled");
