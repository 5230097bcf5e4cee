/*
 * Logs a player action and passes it on to the analytics subsystem, without a number if Count is
 * negative and with it otherwise, so 0 is still a counted event.
 */
#include "Feature/PlayerFSM/Skill/PlayerSkillAnalytics.h"

#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerSkillAction, Log, All);

void SendPlayerSkillAction(const TCHAR* Action, int32 Count)
{
    if (Count < 0)
    {
        UE_LOG(LogPlayerSkillAction, Log, TEXT("Player action %s"), Action);
        UGameAnalyticsSubsystem::SendActionEvent(FString(Action));
        return;
    }
    UE_LOG(LogPlayerSkillAction, Log, TEXT("Player action %s (%d)"), Action, Count);
    UGameAnalyticsSubsystem::SendActionEventWithCount(FString(Action), Count);
}
