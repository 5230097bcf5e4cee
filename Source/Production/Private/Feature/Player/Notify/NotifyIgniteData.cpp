/*
 * Registers two notify classes that hold settings for igniting: one with consume rates and a force
 * option, the other with two sets of tags. The properties can be edited and read from Blueprints;
 * no logic runs here.
 */
#include "Feature/Player/Notify/NotifyIgniteData.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyIgniteTheSword, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IgniteConsumeRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bForce, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ForceIgniteMinPercent, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ForceIgniteConsumeRate, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UNotifyIgniteDirect, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DirectTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PassiveSkillMultiplierTags, CPF_Edit | CPF_BlueprintVisible);
}
