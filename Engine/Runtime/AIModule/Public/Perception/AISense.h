// UAISense: one way of perceiving (sight, hearing, damage, or a sense of the game's own). The
// perception system makes one object of each sense class per world, runs its Update whenever the
// time it asked for has passed, and hands it the listeners (perception components whose
// configuration names the sense) and the stimulus sources.
//
// Rules a caller must know:
// - Update answers the seconds until the next update (0: next perception tick; a huge value:
//   only when RequestImmediateUpdate asks).
// - With bAutoRegisterAllPawnsAsSources every pawn of the world is registered as a source.
// - OnNewListenerDelegate / OnListenerUpdateDelegate / OnListenerRemovedDelegate are called
//   when a listener appears, changes its senses or goes.
#pragma once

#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Perception/AIPerceptionTypes.h"
#include "UObject/Object.h"

class AActor;
class UAIPerceptionComponent;
class UAIPerceptionSystem;
class UAISenseConfig;

// A listener as senses see it.
struct AIMODULE_API FPerceptionListener
{
    UAIPerceptionComponent* Listener = nullptr;

    bool HasSense(FAISenseID SenseID) const;
    AActor* GetBodyActor() const;
    FVector GetListenerLocation() const;
    FRotator GetListenerRotation() const;
};

DECLARE_DELEGATE_OneParam(FOnPerceptionListenerUpdateDelegate, const FPerceptionListener&);

class AIMODULE_API UAISense : public UObject
{
    DECLARE_CLASS(UAISense, UObject)
public:
    // Seconds a stimulus of this sense is remembered after it is no longer sensed (0: always).
    float DefaultExpirationAge = 0.0f;
    EAISenseNotifyType::Type NotifyType = EAISenseNotifyType::OnEveryPerception;
    bool bAutoRegisterAllPawnsAsSources = false;

    FOnPerceptionListenerUpdateDelegate OnNewListenerDelegate;
    FOnPerceptionListenerUpdateDelegate OnListenerUpdateDelegate;
    FOnPerceptionListenerUpdateDelegate OnListenerRemovedDelegate;

    virtual float Update() { return FAIStimulus::NeverHappenedAge; }
    virtual void RegisterSource(AActor& SourceActor) { (void)SourceActor; }
    virtual void UnregisterSource(AActor& SourceActor) { (void)SourceActor; }

    // The id the perception system gave this sense's class.
    FAISenseID GetSenseID() const;
    static FAISenseID GetSenseID(const UClass* SenseClass);
    template <class T> static FAISenseID GetSenseID() { return GetSenseID(T::StaticClass()); }
    float GetDefaultExpirationAge() const { return DefaultExpirationAge; }
    EAISenseNotifyType::Type GetNotifyType() const { return NotifyType; }
    bool WantsNewPawnNotification() const { return bAutoRegisterAllPawnsAsSources; }

    void RequestImmediateUpdate() { TimeUntilNextUpdate = 0.0f; }
    UAIPerceptionSystem* GetPerceptionSystem() const;
    UWorld* GetWorld() const override;

    // Run by the perception system: counts down and updates when due.
    void Tick(float DeltaSeconds);
    void SetTimeUntilNextUpdate(float Seconds) { TimeUntilNextUpdate = Seconds; }

private:
    float TimeUntilNextUpdate = 0.0f;
};
