// UBrainComponent: what runs an AI's logic (the behaviour-tree component is the one kind here).
// Start, stop, restart, pause and resume take a reason for the log; a paused brain does not
// tick and holds back its blackboard's change notifications until it resumes.
#pragma once

#include "Components/ActorComponent.h"

class AAIController;
class UBlackboardComponent;

namespace EAILogicResuming
{
enum Type : uint8
{
    Continue,
    RestartedInstead,
};
}

class UBrainComponent : public UActorComponent
{
    DECLARE_CLASS(UBrainComponent, UActorComponent)
public:
    UBrainComponent();

    virtual void StartLogic() {}
    virtual void RestartLogic() {}
    virtual void StopLogic(const FString& Reason);
    virtual void Cleanup() {}
    virtual void PauseLogic(const FString& Reason);
    virtual EAILogicResuming::Type ResumeLogic(const FString& Reason);
    virtual bool IsRunning() const { return false; }
    virtual bool IsPaused() const { return bIsPaused; }

    UBlackboardComponent* GetBlackboardComponent() const;
    AAIController* GetAIOwner() const;
    void CacheBlackboardComponent(UBlackboardComponent* BBComp) { BlackboardComp = BBComp; }

    void InitializeComponent() override;
    void OnRegister() override;

protected:
    UBlackboardComponent* BlackboardComp = nullptr;
    AAIController* AIOwner = nullptr;
    bool bIsPaused = false;
};
