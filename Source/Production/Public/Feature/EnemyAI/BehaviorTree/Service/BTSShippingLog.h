// UBTSShippingLog: traces a branch in every build: when the branch becomes relevant it appends a
// line with StartMessage to "ShippingLog.log" in the project's log folder, when it stops being
// relevant one with EndMessage. It never ticks.
//
// Rules a caller must know:
// - A line is the local time "[YYYY.MM.DD-hh.mm.ss:mmm]", then " [", the message, "]" and a line
//   end. The file is opened, appended to and closed for every line, so a line is on disk when the
//   call returns; the game never truncates the file.
// - A line that cannot be written is lost, with a warning in the log; the tree carries on.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"

class PRODUCTION_API UBTSShippingLog : public UBTServiceBase
{
    DECLARE_CLASS(UBTSShippingLog, UBTServiceBase)
public:
    static constexpr const TCHAR* LogFileName = TEXT("ShippingLog.log");

    UBTSShippingLog();

    FString StartMessage;
    FString EndMessage;

    // The file the lines go to.
    static FString GetLogFilePath();
    // Appends one stamped line; false (and a warning) when the file could not be written.
    static bool AppendLine(const FString& Message);

protected:
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};
