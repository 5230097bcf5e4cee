// UBTTPrint: a task that carries a message and its print settings for trees under test. It
// succeeds at once and prints nothing; its description shows the message.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Math/Color.h"

class PRODUCTION_API UBTTPrint : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPrint, UBTTaskNodeBase)
public:
    FString Message = TEXT("This is message.");
    // Seconds.
    float Duration = 2.0f;
    FColor Color = FColor(0, 255, 255, 255);
    FName Key;
    bool bPrintToScreen = true;
    bool bPrintToLog = true;

    FString GetStaticDescription() const override;
};
