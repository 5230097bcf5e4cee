#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateOpenForAttacked, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MatchHitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GamePlayTagReceiveAttackEvent, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsCallReceiveAttackEvent, CPF_Edit | CPF_BlueprintVisible);
}

bool UNotifyStateOpenForAttacked::MatchesHitTags(const FGameplayTagContainer& HitTags) const
{
    return MatchHitTags.IsEmpty() || HitTags.HasAny(MatchHitTags);
}
