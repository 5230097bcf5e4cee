/*
 * Registers the slow-time values of a charm and looks up those that apply to the player now. The
 * lookup goes from the active passive skill tag to the owned level, and from there to that level's
 * config, which may be a full bullet-time config or a plain float.
 */
#include "Feature/Skill/CharmBulletTimeSkillConfig.h"

#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharmBulletTimeSkillConfig, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SlowEffectDuration, Edit);
    REFLECT_PROPERTY(Class, TimeDilation, Edit);
    REFLECT_PROPERTY(Class, PlayerTimeDilation, Edit);
}

bool GetSlowTimeCharmSettings(const UObject* WorldContextObject, float& OutDuration, float& OutTimeDilation,
                              float& OutPlayerTimeDilation, int32& OutLevel)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(WorldContextObject);
    const FGameplayTag Tag = TAG_Player_Skill_Passive_CHM_054_AimBulletTime;
    // This exit comes before the outputs are written, so the caller's variables keep their values.
    // The later exits leave neutral ones: duration 0 and both dilations 1.
    if (!Skills || !Skills->IsPassiveSkillTagActive(Tag))
    {
        return false;
    }
    if (!Skills->GetOwnedPassiveSkillLevel(Tag, OutLevel))
    {
        // A skill can be active without an owned level; it then uses the first level entry.
        OutLevel = 0;
    }
    OutDuration = 0.0f;
    OutTimeDilation = 1.0f;
    OutPlayerTimeDilation = 1.0f;
    const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(Tag);
    if (!Info || !Info->PassiveSkillLevelInfos.IsValidIndex(OutLevel))
    {
        return false;
    }
    const USkillConfigBase* Config = Info->PassiveSkillLevelInfos[OutLevel].Config;
    const UCharmBulletTimeSkillConfig* BulletTime = Cast<UCharmBulletTimeSkillConfig>(Config);
    const USkillConfigFloat* Float = Cast<USkillConfigFloat>(Config);
    // A plain float holds just the duration. A missing config or one of another type gives 0 and
    // ends in the false return below.
    const float Candidate = BulletTime ? BulletTime->SlowEffectDuration : Float ? Float->Value : 0.0f;
    if (Candidate <= 0.0f)
    {
        return false;
    }
    // With a float config of 2.5, the duration is 2.5 and both dilations come from the class
    // defaults.
    const UCharmBulletTimeSkillConfig* Settings =
        BulletTime
            ? BulletTime
            : UCharmBulletTimeSkillConfig::StaticClass()->GetDefaultObject<UCharmBulletTimeSkillConfig>();
    OutDuration = Candidate;
    OutTimeDilation = Settings->TimeDilation;
    OutPlayerTimeDilation = Settings->PlayerTimeDilation;
    return true;
}
