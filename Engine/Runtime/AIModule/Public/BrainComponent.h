// UBrainComponent: what runs an AI's logic (the behaviour-tree component is the one kind here).
// Start, stop, restart, pause and resume take a reason for the log; a paused brain does not
// tick and holds back its blackboard's change notifications until it resumes.
#pragma once

#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "Templates/Function.h"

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

class AIMODULE_API UBrainComponent : public UActorComponent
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

    // ---- Messages ------------------------------------------------------------------------------
    // Messages are queued and handed to their observers at the start of the brain's next tick.
    static const FName AIMessage_MoveFinished;
    static const FName AIMessage_RepathFailed;
    static const FName AIMessage_QueryFinished;
    void HandleMessage(const FAIMessage& Message);
    // Observes messages of a name (and a request id, or any); removed with UnregisterMessageObservers.
    void RegisterMessageObserver(const void* Owner, FName MessageName, FAIRequestID RequestID,
                                 TFunction<void(const FAIMessage&)> Callback);
    void UnregisterMessageObservers(const void* Owner);
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    UBlackboardComponent* GetBlackboardComponent() const;
    AAIController* GetAIOwner() const;
    void CacheBlackboardComponent(UBlackboardComponent* BBComp) { BlackboardComp = BBComp; }

    void InitializeComponent() override;
    void OnRegister() override;

protected:
    NOT_OWNED UBlackboardComponent* BlackboardComp = nullptr;
    NOT_OWNED AAIController* AIOwner = nullptr;
    bool bIsPaused = false;

private:
    struct FMessageObserver
    {
        const void* Owner = nullptr;
        FName MessageName;
        FAIRequestID RequestID;
        TFunction<void(const FAIMessage&)> Callback;
    };
    TArray<FAIMessage> MessagesToProcess;
    TArray<FMessageObserver> MessageObservers;
};
