// FSMState: a plain state of a graph; its behaviour comes from its node instance (a
// USMStateInstance) and the stacked state instances.
#pragma once

#include "Nodes/SMState_Base.h"

struct STATEMACHINERUNTIME_API FSMState : public FSMState_Base
{
    DECLARE_STRUCT(FSMState, FSMState_Base)

    FSMState() { NodeKind = ESMNodeKind::State; }
    UClass* GetDefaultNodeInstanceClass() const override;

    // The begin, update and end graphs run only while bCanExecuteLogic; stacked state instances
    // follow the main one at every step.
    bool BeginState() override;
    bool UpdateState(float DeltaSeconds) override;
    bool EndState(float DeltaSeconds, FSMTransition* Transition = nullptr) override;
    void ExecuteInitializeNodes() override;
    void ExecuteShutdownNodes() override;
    void OnStartedByInstance(USMInstance* Instance) override;
    void OnStoppedByInstance(USMInstance* Instance) override;
    bool TryExecuteGraphProperties(uint32 Event) override;
};
