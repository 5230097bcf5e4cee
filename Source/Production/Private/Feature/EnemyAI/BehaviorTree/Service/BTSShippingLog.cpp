/*
 * Appends one timestamped message to a file in the project's log directory when the service
 * becomes relevant and another when it ceases to be.
 */
#include "Feature/EnemyAI/BehaviorTree/Service/BTSShippingLog.h"

#include "Misc/DateTime.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogBTSShippingLog, Log, All);

IMPLEMENT_CLASS(UBTSShippingLog, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StartMessage, CPF_Edit);
    REFLECT_PROPERTY(Class, EndMessage, CPF_Edit);
}

UBTSShippingLog::UBTSShippingLog()
{
    bNotifyTick = false;
}

FString UBTSShippingLog::GetLogFilePath()
{
    return FPaths::ProjectLogDir() + LogFileName;
}

bool UBTSShippingLog::AppendLine(const FString& Message)
{
    const FDateTime Now = FDateTime::Now();
    // Fields run from year down to millisecond and are padded with zeros (month 3 prints as 03, 30
    // ms as 030), so stamps sort correctly as text.
    const FString Stamp =
        FString::Printf(TEXT("[%04d.%02d.%02d-%02d.%02d.%02d:%03d]"), Now.GetYear(), Now.GetMonth(),
                        Now.GetDay(), Now.GetHour(), Now.GetMinute(), Now.GetSecond(), Now.GetMillisecond());
    const FString Line = Stamp + TEXT(" [") + Message + TEXT("]\n");
    const FString Path = GetLogFilePath();
    if (!IFileSystem::Get().AppendStringToFile(Line, Path))
    {
        // The line is not retried; it survives only in this warning, where TrimEnd drops its
        // newline.
        UE_LOG(LogBTSShippingLog, Warning, TEXT("Could not append to %s; the line is lost: %s"), *Path,
               *Line.TrimEnd());
        return false;
    }
    return true;
}

void UBTSShippingLog::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    // The result is ignored, so a failed write does not disturb the tree.
    AppendLine(StartMessage);
}

void UBTSShippingLog::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    AppendLine(EndMessage);
}
