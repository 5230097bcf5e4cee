// USMNodeInstance: the object through which content gives a node behaviour. Content and the game
// subclass the kinds below it (state, state machine, conduit, transition) and override their
// events; the instance reads its node's live values.
//
// Rules a caller must know:
// - A node instance is made by its node with the owning USMInstance as outer and keeps the node
//   it wraps (OwningNode, not reflected); one made outside a machine wraps no node, and then
//   every query answers null, false, zero or an empty string.
// - Events are reflected functions: a generated class's script body runs when it has one, else
//   the native X_Implementation (which native subclasses override).
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Instance/SMInstanceInterface.h"
#include "Internationalization/Text.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Misc/Guid.h"
#include "SMRuntimeTypes.h"
#include "UObject/Object.h"

class AController;
class APawn;
class ISMEditorGraphNodeInterface;
class UInputComponent;
class UTexture2D;
class USMCompilerLog;
class USMInstance;
class USMStateMachineInstance;
struct FSMNode_Base;

class STATEMACHINERUNTIME_API USMNodeInstance : public UObject, public ISMInstanceInterface
{
    DECLARE_CLASS(USMNodeInstance, UObject)

public:
    USMNodeInstance() = default;

    // ---- Native hooks -----------------------------------------------------------------------
    // Run by the node's initialise and shutdown steps: marks the instance initialised (with the
    // frame) and sets up its input; shutdown takes the input down again.
    virtual void NativeInitialize();
    virtual void NativeShutdown();
    // Input events count from the frame after the instance was initialised.
    bool IsInitializedAndReadyForInputEvents() const;
    UInputComponent* GetInputComponent() const { return InputComponent; }
    // Bound to the game instance's pawn-controller-changed event while the node takes input
    // from its context's controller: rebinds the input component for the new controller (not
    // pushed) when Pawn is the first pawn among the outers.
    void OnContextPawnControllerChanged(APawn* Pawn, AController* NewController);

    // ---- Events -----------------------------------------------------------------------------
    void OnRootStateMachineStart();
    void OnRootStateMachineStop();
    // Copies the authored values of this instance's template (the node's TemplateName for the
    // main instance, the stack template name at its index for a stacked one, looked up from the
    // owning instance's class upwards) over its variables; delegates, instanced references,
    // graph-property structs and TemplateGuid keep their values. Only inside a USMInstance.
    void ResetVariables();
    // Evaluates the graph properties of the node this instance wraps: with bTargetOnly those of
    // its own template only, else those of every template of the node.
    void EvaluateGraphProperties(bool bTargetOnly = true);
    // Runs ConstructionScript on this instance when its class has game construction scripts.
    virtual void RunConstructionScript();
    float GetTimeInState() const;
    bool IsInEndState() const;
    bool HasUpdated() const;
    void OnPreCompileValidate(USMCompilerLog* CompilerLog);
    void ConstructionScript();
    UTexture2D* GetNodeIcon() const;
    FVector2D GetNodeIconSize() const;
    FLinearColor GetNodeIconTintColor() const;

    // ---- Queries ----------------------------------------------------------------------------
    // The context of the USMInstance that is this object's outer; null otherwise.
    UObject* GetContext() const override;
    // The outer when it is a USMInstance; with bTopMostInstance the top of its reference chain.
    USMInstance* GetStateMachineInstance(bool bTopMostInstance = false) const;
    // The node instance of the machine that contains this node.
    USMStateMachineInstance* GetOwningStateMachineNodeInstance() const;
    // The node's PathGuid; zero without a node.
    FGuid GetGuid() const;
    FString GetNodeName() const;
    FVector2D GetNodePosition() const;
    bool IsActive() const;
    bool IsInitialized() const { return bIsInitialized; }

    // The editor node of this instance: none in the running game, where no editor graph exists.
    TScriptInterface<ISMEditorGraphNodeInterface> GetOwningEditorGraphNode() const;
    // Writes an empty EditorNode and IsNotValidEditorNode: no editor graph exists at run time.
    void K2_TryGetOwningEditorGraphNode(TScriptInterface<ISMEditorGraphNodeInterface>& EditorNode,
                                        ESMValidEditorNode& IsValidNode) const;

    // ---- Editor presentation (no editor at run time: fixed answers, setters change nothing) --
    bool IsEditorExecution() const { return false; }
    void WithExecutionEnvironment(ESMExecutionEnvironment& ExecutionEnvironment) const
    {
        ExecutionEnvironment = ESMExecutionEnvironment::GameExecution;
    }
    FText GetNodeDescriptionText() const { return FText(); }
    void SetDisplayName(FName /*NewDisplayName*/) {}
    void SetNodeColor(FLinearColor /*NewColor*/) {}
    void SetNodeDescriptionText(FText /*NewDescription*/) {}
    void SetUseCustomColor(bool /*bValue*/) {}
    void SetUseCustomIcon(bool /*bValue*/) {}
    void SetVariableHidden(FName /*VariableName*/, bool /*bSetHidden*/) {}
    void SetVariableReadOnly(FName /*VariableName*/, bool /*bSetIsReadOnly*/) {}

    // The node this instance wraps.
    FSMNode_Base* GetOwningNode() const { return OwningNode; }
    // The node the instance speaks for in transition and neighbour queries (the referencing node
    // for the root of a referenced instance).
    virtual FSMNode_Base* GetOwningNodeContainer() const { return OwningNode; }
    void SetOwningNode(FSMNode_Base* InNode) { OwningNode = InNode; }
    const FGuid& GetTemplateGuid() const { return TemplateGuid; }

    // ---- Reflected properties ---------------------------------------------------------------
    bool bHasGameConstructionScripts = true;
    bool bEvalDefaultProperties = true;
    bool bAutoEvalExposedProperties = true;
    UTexture2D* NodeIcon = nullptr;
    FVector2D NodeIconSize = FVector2D(0.0, 0.0);
    FLinearColor NodeIconTintColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    bool bResetVariablesOnInitialize = false;
    bool bIsThreadSafe = true;
    UInputComponent* InputComponent = nullptr;
    ESMNodeInput AutoReceiveInput = ESMNodeInput::Disabled;
    int32 InputPriority = 3;
    bool bBlockInput = false;
    FGuid TemplateGuid;

protected:
    virtual void OnRootStateMachineStart_Implementation() {}
    virtual void OnRootStateMachineStop_Implementation() {}
    virtual float GetTimeInState_Implementation() const;
    virtual bool IsInEndState_Implementation() const;
    virtual bool HasUpdated_Implementation() const;
    virtual void OnPreCompileValidate_Implementation(USMCompilerLog* /*CompilerLog*/) {}
    virtual void ConstructionScript_Implementation() {}
    virtual UTexture2D* GetNodeIcon_Implementation() const { return NodeIcon; }
    virtual FVector2D GetNodeIconSize_Implementation() const { return NodeIconSize; }
    virtual FLinearColor GetNodeIconTintColor_Implementation() const { return NodeIconTintColor; }

    FSMNode_Base* OwningNode = nullptr;
    bool bIsInitialized = false;
    uint64 InitializedFrame = 0;
};
