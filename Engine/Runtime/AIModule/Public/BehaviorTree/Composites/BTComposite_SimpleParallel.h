// Runs a main task (child 0) and, beside it, a background branch (child 1). The background
// branch starts again whenever it ends while the main task runs. When the main task ends, the
// composite ends with the main task's result: at once, aborting the background branch
// (AbortBackground), or once the background branch has ended (WaitForBackground).
#pragma once

#include "BehaviorTree/BTCompositeNode.h"

namespace EBTParallelMode
{
enum Type : uint8
{
    AbortBackground,
    WaitForBackground,
};
}
using EBTParallelModeType = EBTParallelMode::Type;
DECLARE_ENUM(EBTParallelModeType)

class AIMODULE_API UBTComposite_SimpleParallel : public UBTCompositeNode
{
    DECLARE_CLASS(UBTComposite_SimpleParallel, UBTCompositeNode)
public:
    EBTParallelMode::Type FinishMode = EBTParallelMode::AbortBackground;

    int32 GetNextChildHandler(FBehaviorTreeSearchData& SearchData, int32 PrevChild,
                              EBTNodeResult::Type LastResult) const override;
    bool CanAbortLowerPriority() const override { return false; }

    static constexpr int32 MainChild = 0;
    static constexpr int32 BackgroundChild = 1;
};
