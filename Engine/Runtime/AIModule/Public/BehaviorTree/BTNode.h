// UBTNode: a node of a behaviour-tree asset. Nodes are templates shared by every AI running the
// tree; per-AI state lives in the node's memory block, or in a node instance when the node asks
// for one (bCreateNodeInstance): then each behaviour-tree component gets its own copy of the
// node (OnInstanceCreated / OnInstanceDestroyed) and calls reach that copy.
//
// Rules a caller must know:
// - Execution index, memory offset, parent and depth are set by UBehaviorTree::InitializeTree.
// - GetInstanceMemorySize bytes are reserved per tree instance; InitializeMemory runs when the
//   instance is created (EBTMemoryInit::Initialize) and when a stored subtree is entered again
//   (RestoreSubtree); the InitializeNodeMemory helper builds the block only for Initialize.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "UObject/Object.h"

#include <new>

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBTCompositeNode;
class UBlackboardData;

class AIMODULE_API UBTNode : public UObject
{
    DECLARE_CLASS(UBTNode, UObject)
public:
    FString NodeName;

    virtual uint16 GetInstanceMemorySize() const { return 0; }
    // Engine bookkeeping placed before the node's own block (tick intervals of auxiliary nodes).
    virtual uint16 GetSpecialMemorySize() const { return 0; }
    virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                  EBTMemoryInit::Type InitType) const;
    virtual void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                               EBTMemoryClear::Type CleanupType) const;
    virtual void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp);
    virtual void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp);
    // Runs once on the template when its tree is initialised: resolve key selectors here.
    virtual void InitializeFromAsset(UBehaviorTree& Asset);

    virtual FString GetStaticDescription() const;
    FString GetNodeName() const;

    // The node instance of this template for OwnerComp (this node when it is not instanced).
    UBTNode* GetNodeInstance(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    UBTNode* GetNodeInstance(FBehaviorTreeSearchData& SearchData) const;
    template <class T> T* GetNodeMemory(FBehaviorTreeSearchData& SearchData) const
    {
        return reinterpret_cast<T*>(GetNodeMemoryBlock(SearchData.OwnerComp));
    }
    uint8* GetNodeMemoryBlock(const UBehaviorTreeComponent& OwnerComp) const;

    UBlackboardData* GetBlackboardAsset() const;
    UBehaviorTree* GetTreeAsset() const { return TreeAsset; }
    UBTCompositeNode* GetParentNode() const { return ParentNode; }
    uint16 GetExecutionIndex() const { return ExecutionIndex; }
    uint16 GetMemoryOffset() const { return MemoryOffset; }
    uint8 GetTreeDepth() const { return TreeDepth; }
    bool IsInstanced() const { return bIsInstanced; }
    bool HasInstance() const { return bCreateNodeInstance; }
    bool IsInjected() const { return bIsInjected; }
    UWorld* GetWorld() const override;

    // Set by the tree asset when it lays out its nodes.
    void InitializeNode(UBTCompositeNode* InParentNode, uint16 InExecutionIndex, uint16 InMemoryOffset,
                        uint8 InTreeDepth);
    void InitializeInSubtree(UBehaviorTree& Asset) { TreeAsset = &Asset; }
    void MarkInjectedNode() { bIsInjected = true; }
    void MarkInstanced() { bIsInstanced = true; }

protected:
    // Builds T in the block only when the tree instance is new (not on restore).
    template <class T> static void InitializeNodeMemory(uint8* NodeMemory, EBTMemoryInit::Type InitType)
    {
        if (InitType == EBTMemoryInit::Initialize)
        {
            new (NodeMemory) T();
        }
    }
    template <class T> static void CleanupNodeMemory(uint8* NodeMemory, EBTMemoryClear::Type CleanupType)
    {
        if (CleanupType == EBTMemoryClear::Destroy)
        {
            reinterpret_cast<T*>(NodeMemory)->~T();
        }
    }

    bool bCreateNodeInstance = false;

private:
    NOT_OWNED UBehaviorTree* TreeAsset = nullptr;
    NOT_OWNED UBTCompositeNode* ParentNode = nullptr;
    uint16 ExecutionIndex = 0;
    uint16 MemoryOffset = 0;
    uint8 TreeDepth = 0;
    bool bIsInstanced = false;
    bool bIsInjected = false;
};
