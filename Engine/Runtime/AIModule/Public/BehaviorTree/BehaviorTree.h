// UBehaviorTree: a behaviour-tree asset: its root composite, the blackboard it expects, and the
// layout InitializeTree gives its nodes (execution indices in depth-first order — a composite,
// its services, then per child its decorators and the child's subtree — and memory offsets).
//
// Rules a caller must know:
// - Nodes are objects inside the asset (their outer); FBehaviorTreeBuilder makes them in code.
// - InitializeTree runs once (again after the structure changed: call ResetLayout first) and
//   calls InitializeFromAsset on every node.
#pragma once

#include "Containers/Array.h"
#include "UObject/Object.h"

class UBlackboardData;
class UBTCompositeNode;
class UBTDecorator;
class UBTNode;

class AIMODULE_API UBehaviorTree : public UObject
{
    DECLARE_CLASS(UBehaviorTree, UObject)
public:
    UBTCompositeNode* RootNode = nullptr;
    UBlackboardData* BlackboardAsset = nullptr;
    TArray<UBTDecorator*> RootDecorators;

    // Lays the nodes out; answers false for a tree without a root.
    bool InitializeTree();
    void ResetLayout() { bLayoutDone = false; }
    bool IsLaidOut() const { return bLayoutDone; }
    // Bytes of node memory one instance of this tree needs.
    int32 GetInstanceMemorySize() const { return InstanceMemorySize; }
    // Every node in execution order (after InitializeTree).
    const TArray<UBTNode*>& GetNodes() const { return Nodes; }

private:
    void LayoutNode(UBTNode& Node, UBTCompositeNode* Parent, uint8 Depth);

    NOT_OWNED TArray<UBTNode*> Nodes;
    int32 InstanceMemorySize = 0;
    bool bLayoutDone = false;
};
