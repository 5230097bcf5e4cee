// UEnvQueryManager: runs a world's environment queries: at once (RunInstantQuery) or on its next
// tick (RunQuery, with the result handed to the request's delegate).
//
// Rules a caller must know:
// - Options are tried in order; the first that leaves a valid item answers. Item scores are
//   normalised to [0, 1] over the valid items and the items sorted best first (stable on ties).
// - Random run modes draw with FMath's random source among the items that score at least 95%
//   (RandomBest5Pct) or 75% (RandomBest25Pct) of the best.
#pragma once

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Subsystems/WorldSubsystem.h"

class AIMODULE_API UEnvQueryManager : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UEnvQueryManager, UTickableWorldSubsystem)
public:
    static UEnvQueryManager* GetCurrent(const UObject* WorldContextObject);

    TSharedPtr<FEnvQueryResult> RunInstantQuery(const FEnvQueryRequest& Request,
                                                EEnvQueryRunMode::Type RunMode);
    int32 RunQuery(const FEnvQueryRequest& Request, EEnvQueryRunMode::Type RunMode,
                   FQueryFinishedSignature const& FinishDelegate);
    // Drops a queued query; its delegate is not called.
    bool AbortQuery(int32 RequestID);

    void Tick(float DeltaTime) override;

private:
    struct FQueued
    {
        int32 RequestID = 0;
        FEnvQueryRequest Request;
        EEnvQueryRunMode::Type RunMode = EEnvQueryRunMode::SingleResult;
        FQueryFinishedSignature Delegate;
    };
    TArray<FQueued> Queue;
    int32 NextRequestID = 1;
};
