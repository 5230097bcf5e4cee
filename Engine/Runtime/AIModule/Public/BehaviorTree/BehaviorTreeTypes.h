// The behaviour tree's shared vocabulary: node results, flow-abort modes, memory set-up modes,
// execution and stop modes, the search data handed to node notifications, and the blackboard
// key selector that nodes use to name a key.
//
// Rules a caller must know:
// - EBTNodeResult and EBTFlowAbortMode keep their numeric values (content stores them).
// - A key selector names a key by SelectedKeyName; ResolveSelectedKey binds it to the tree's
//   blackboard asset (the key id), and answers false when the asset has no key of that name or
//   the key's type is not among the allowed ones.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UBehaviorTreeComponent;
class UBlackboardData;
class UBlackboardKeyType;
class UClass;
class UEnum;

namespace EBTNodeResult
{
enum Type : uint8
{
    // The node finished its work.
    Succeeded,
    // The node could not do its work.
    Failed,
    // The node was stopped before it finished.
    Aborted,
    // The node is still working and will finish later (FinishLatentTask / FinishLatentAbort).
    InProgress,
};
}
using EBTNodeResultType = EBTNodeResult::Type;
DECLARE_ENUM(EBTNodeResultType)

namespace EBTFlowAbortMode
{
enum Type : uint8
{
    None,
    LowerPriority,
    Self,
    Both,
};
}
using EBTFlowAbortModeType = EBTFlowAbortMode::Type;
DECLARE_ENUM(EBTFlowAbortModeType)

// Why a node's memory block is being set up.
namespace EBTMemoryInit
{
enum Type : uint8
{
    // The tree instance is created: start from scratch.
    Initialize,
    // A subtree instance is entered again: its memory is restored, not reset.
    RestoreSubtree,
};
}

// Why a node's memory block is being released.
namespace EBTMemoryClear
{
enum Type : uint8
{
    // The tree instance goes away.
    Destroy,
    // A subtree instance is left and may be entered again.
    StoreSubtree,
};
}

namespace EBTExecutionMode
{
enum Type : uint8
{
    // The root starts again each time it finishes.
    Looped,
    // The tree stops when its root finishes.
    SingleRun,
};
}

namespace EBTStopMode
{
enum Type : uint8
{
    // Latent aborts of the running task are waited for.
    Safe,
    // Everything stops at once.
    Forced,
};
}

namespace EBTDescriptionVerbosity
{
enum Type : uint8
{
    Basic,
    Detailed,
};
}

// What node notifications that happen during a search receive.
struct AIMODULE_API FBehaviorTreeSearchData
{
    explicit FBehaviorTreeSearchData(UBehaviorTreeComponent& InOwnerComp) : OwnerComp(InOwnerComp) {}

    UBehaviorTreeComponent& OwnerComp;
};

// Names a blackboard key in a node's settings.
struct AIMODULE_API FBlackboardKeySelector
{
    DECLARE_STRUCT(FBlackboardKeySelector)

    FName SelectedKeyName;
    // Set by ResolveSelectedKey.
    NOT_OWNED UClass* SelectedKeyType = nullptr;

    // Empty: every key type is allowed.
    NOT_OWNED TArray<UClass*> AllowedTypes;
    // For object keys added with AddObjectFilter: the class the key's base class must derive from.
    NOT_OWNED UClass* ObjectFilterBase = nullptr;

    bool ResolveSelectedKey(const UBlackboardData& BlackboardAsset);
    bool IsSet() const { return SelectedKeyID != InvalidKey; }
    int32 GetSelectedKeyID() const { return SelectedKeyID; }

    void AddObjectFilter(UClass* AllowedClass);
    void AddClassFilter();
    void AddVectorFilter();
    void AddRotatorFilter();
    void AddBoolFilter();
    void AddIntFilter();
    void AddFloatFilter();
    void AddEnumFilter();
    void AddNameFilter();
    void AddStringFilter();

    static constexpr int32 InvalidKey = -1;

private:
    int32 SelectedKeyID = InvalidKey;
};

// Display names of node results and flow-abort modes.
struct AIMODULE_API UBehaviorTreeTypes
{
    // "Succeeded", "Failed", "Aborted", "InProgress".
    static FString DescribeNodeResult(EBTNodeResult::Type NodeResult);
    // "None", "Lower Priority", "Self", "Both".
    static FString DescribeFlowAbortMode(EBTFlowAbortMode::Type FlowAbortMode);
};

// Child indices a composite answers besides real children.
namespace BTSpecialChild
{
constexpr int32 NotInitialized = -1;
constexpr int32 ReturnToParent = -2;
} // namespace BTSpecialChild
