// Graph properties: exposed variables of node instances whose values a compiled graph computes.
//
// FSMGraphProperty_Base_Runtime is the run-time part every graph property has (its guid, the
// guid of the node that owns it, whether it only carries a default); FSMGraphProperty_Base adds
// the description of the variable. The records are polymorphic; the virtual operations bind a
// property to its node, evaluate it and address its result. A node keeps, per node-instance
// template, the graph properties of its exposed variables in FSMGraphPropertyTemplateOwner.
#pragma once

#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "Nodes/SMEditorGraphTypes.h"
#include "Nodes/SMGraphLinks.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

struct FSMNode_Base;

struct STATEMACHINERUNTIME_API FSMGraphProperty_Base_Runtime
{
    DECLARE_STRUCT(FSMGraphProperty_Base_Runtime)

    FSMGraphProperty_Base_Runtime() = default;
    virtual ~FSMGraphProperty_Base_Runtime() = default;

    // Binds the property to the node that evaluates it.
    virtual void Initialize(FSMNode_Base* InOwningNode) { OwningNode = InOwningNode; }
    // Evaluates the property into its value; the base has no graph to run.
    virtual void Execute() {}
    // Address of the result value; the base has none.
    virtual uint8* GetResult() const { return nullptr; }
    virtual void SetResult(uint8* /*NewResult*/) {}
    virtual void SetGuid(const FGuid& NewGuid) { Guid = NewGuid; }
    virtual void SetOwnerGuid(const FGuid& NewOwnerGuid) { OwnerGuid = NewOwnerGuid; }
    // Name of the result property; none in the base.
    virtual FName GetResultPropertyName() const { return NAME_None; }

    const FGuid& GetGuid() const { return Guid; }
    const FGuid& GetOwnerGuid() const { return OwnerGuid; }
    FSMNode_Base* GetOwningNode() const { return OwningNode; }
    // The instance-level graph property whose Guid is this property's OwnerGuid (linked when a
    // node instance's graph properties are gathered), or null.
    FSMGraphProperty_Base_Runtime* GetLinkedProperty() const { return LinkedProperty; }
    void SetLinkedProperty(FSMGraphProperty_Base_Runtime* InLinked) { LinkedProperty = InLinked; }

    FGuid Guid;
    FGuid OwnerGuid;
    bool bIsDefaultValueOnly = false;

protected:
    TSMGraphPtr<FSMNode_Base> OwningNode;
    TSMGraphPtr<FSMGraphProperty_Base_Runtime> LinkedProperty;
};

struct STATEMACHINERUNTIME_API FSMGraphProperty_Runtime : public FSMGraphProperty_Base_Runtime
{
    DECLARE_STRUCT(FSMGraphProperty_Runtime, FSMGraphProperty_Base_Runtime)
};

struct STATEMACHINERUNTIME_API FSMGraphProperty_Base : public FSMGraphProperty_Base_Runtime
{
    DECLARE_STRUCT(FSMGraphProperty_Base, FSMGraphProperty_Base_Runtime)

    // The property's guid follows from its variable when it names one.
    virtual bool ShouldGenerateGuidFromVariable() const { return VariableName != NAME_None; }
    virtual bool ShouldAutoAssignGuid() const { return ShouldGenerateGuidFromVariable(); }
    // Read-only when flagged, or when the variable it refers to is read-only for scripts.
    virtual bool IsVariableReadOnly() const;
    virtual bool IsVariableHidden() const { return bHidden; }
    virtual bool AllowsAutoEvaluation() const { return false; }
    virtual FName GetPropertyEditorClassName() const { return NAME_None; }

    FName VariableName;
    FEdGraphPinType VariableType;
    FMemberReference MemberReference;
    bool bIsInArray = false;
    bool bReadOnly = false;
    bool bHidden = false;
    FGuid GuidUnmodified;
    FGuid TemplateGuid;
    int32 GuidIndex = -1;
};

struct STATEMACHINERUNTIME_API FSMGraphProperty : public FSMGraphProperty_Base
{
    DECLARE_STRUCT(FSMGraphProperty, FSMGraphProperty_Base)
};

// The graph properties of one node-instance template.
struct STATEMACHINERUNTIME_API FSMGraphPropertyTemplateOwner
{
    DECLARE_STRUCT(FSMGraphPropertyTemplateOwner)

    TArray<FSMGraphProperty_Base_Runtime> VariableGraphProperties;
};
