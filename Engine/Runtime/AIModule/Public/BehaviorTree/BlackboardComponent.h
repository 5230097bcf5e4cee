// UBlackboardComponent: the values of one AI's blackboard, laid out by a UBlackboardData asset,
// and the observers that want to hear when a key's value changes.
//
// Rules a caller must know:
// - InitializeBlackboard sets the asset and gives every key its unset value (none, 0, false,
//   empty; vectors and rotators read FAISystem::InvalidLocation / InvalidRotation).
// - A set of the wrong value kind for the key, or of an unknown key, is ignored; a get of one
//   answers the kind's unset value.
// - Observers of a key are told synchronously, in registration order, when its value changes
//   (a set to an equal value tells nobody); one that answers RemoveObserver is dropped. While
//   notifications are paused, changed keys are queued and told (once each) on resume.
// - Object values are held weakly: a destroyed object reads as none.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "UObject/WeakObjectPtr.h"

#include <variant>

class UBlackboardComponent;
class UBlackboardData;
class UBlackboardKeyType;

namespace EBlackboardNotificationResult
{
enum Type : uint8
{
    RemoveObserver,
    ContinueObserving,
};
}

namespace FBlackboard
{
using FKey = int32;
constexpr FKey InvalidKey = -1;
} // namespace FBlackboard

DECLARE_DELEGATE_RetVal_TwoParams(EBlackboardNotificationResult::Type, FOnBlackboardChangeNotification,
                                  const UBlackboardComponent&, FBlackboard::FKey);

// Values of locations and rotations that were never set.
struct AIMODULE_API FAISystem
{
    static const FVector InvalidLocation;
    static const FRotator InvalidRotation;
    static bool IsValidLocation(const FVector& Location);
};

class AIMODULE_API UBlackboardComponent : public UActorComponent
{
    DECLARE_CLASS(UBlackboardComponent, UActorComponent)
public:
    bool InitializeBlackboard(UBlackboardData& NewAsset);
    UBlackboardData* GetBlackboardAsset() const { return BlackboardAsset; }
    bool HasValidAsset() const { return BlackboardAsset != nullptr; }
    bool IsCompatibleWith(const UBlackboardData* TestAsset) const;

    FBlackboard::FKey GetKeyID(const FName& KeyName) const;
    FName GetKeyName(FBlackboard::FKey KeyID) const;
    UClass* GetKeyType(FBlackboard::FKey KeyID) const;
    int32 GetNumKeys() const { return Values.Num(); }
    bool IsValidKey(FBlackboard::FKey KeyID) const { return Values.IsValidIndex(KeyID); }

    UObject* GetValueAsObject(const FName& KeyName) const { return GetValueAsObject(GetKeyID(KeyName)); }
    UClass* GetValueAsClass(const FName& KeyName) const { return GetValueAsClass(GetKeyID(KeyName)); }
    uint8 GetValueAsEnum(const FName& KeyName) const { return GetValueAsEnum(GetKeyID(KeyName)); }
    int32 GetValueAsInt(const FName& KeyName) const { return GetValueAsInt(GetKeyID(KeyName)); }
    float GetValueAsFloat(const FName& KeyName) const { return GetValueAsFloat(GetKeyID(KeyName)); }
    bool GetValueAsBool(const FName& KeyName) const { return GetValueAsBool(GetKeyID(KeyName)); }
    FString GetValueAsString(const FName& KeyName) const { return GetValueAsString(GetKeyID(KeyName)); }
    FName GetValueAsName(const FName& KeyName) const { return GetValueAsName(GetKeyID(KeyName)); }
    FVector GetValueAsVector(const FName& KeyName) const { return GetValueAsVector(GetKeyID(KeyName)); }
    FRotator GetValueAsRotator(const FName& KeyName) const { return GetValueAsRotator(GetKeyID(KeyName)); }

    UObject* GetValueAsObject(FBlackboard::FKey KeyID) const;
    UClass* GetValueAsClass(FBlackboard::FKey KeyID) const;
    uint8 GetValueAsEnum(FBlackboard::FKey KeyID) const;
    int32 GetValueAsInt(FBlackboard::FKey KeyID) const;
    float GetValueAsFloat(FBlackboard::FKey KeyID) const;
    bool GetValueAsBool(FBlackboard::FKey KeyID) const;
    FString GetValueAsString(FBlackboard::FKey KeyID) const;
    FName GetValueAsName(FBlackboard::FKey KeyID) const;
    FVector GetValueAsVector(FBlackboard::FKey KeyID) const;
    FRotator GetValueAsRotator(FBlackboard::FKey KeyID) const;

    void SetValueAsObject(const FName& KeyName, UObject* Value)
    {
        SetValueAsObject(GetKeyID(KeyName), Value);
    }
    void SetValueAsClass(const FName& KeyName, UClass* Value) { SetValueAsClass(GetKeyID(KeyName), Value); }
    void SetValueAsEnum(const FName& KeyName, uint8 Value) { SetValueAsEnum(GetKeyID(KeyName), Value); }
    void SetValueAsInt(const FName& KeyName, int32 Value) { SetValueAsInt(GetKeyID(KeyName), Value); }
    void SetValueAsFloat(const FName& KeyName, float Value) { SetValueAsFloat(GetKeyID(KeyName), Value); }
    void SetValueAsBool(const FName& KeyName, bool Value) { SetValueAsBool(GetKeyID(KeyName), Value); }
    void SetValueAsString(const FName& KeyName, const FString& Value)
    {
        SetValueAsString(GetKeyID(KeyName), Value);
    }
    void SetValueAsName(const FName& KeyName, FName Value) { SetValueAsName(GetKeyID(KeyName), Value); }
    void SetValueAsVector(const FName& KeyName, const FVector& Value)
    {
        SetValueAsVector(GetKeyID(KeyName), Value);
    }
    void SetValueAsRotator(const FName& KeyName, const FRotator& Value)
    {
        SetValueAsRotator(GetKeyID(KeyName), Value);
    }

    void SetValueAsObject(FBlackboard::FKey KeyID, UObject* Value);
    void SetValueAsClass(FBlackboard::FKey KeyID, UClass* Value);
    void SetValueAsEnum(FBlackboard::FKey KeyID, uint8 Value);
    void SetValueAsInt(FBlackboard::FKey KeyID, int32 Value);
    void SetValueAsFloat(FBlackboard::FKey KeyID, float Value);
    void SetValueAsBool(FBlackboard::FKey KeyID, bool Value);
    void SetValueAsString(FBlackboard::FKey KeyID, const FString& Value);
    void SetValueAsName(FBlackboard::FKey KeyID, FName Value);
    void SetValueAsVector(FBlackboard::FKey KeyID, const FVector& Value);
    void SetValueAsRotator(FBlackboard::FKey KeyID, const FRotator& Value);

    // Back to the key's unset value (observers are told when that is a change).
    void ClearValue(const FName& KeyName) { ClearValue(GetKeyID(KeyName)); }
    void ClearValue(FBlackboard::FKey KeyID);
    bool IsVectorValueSet(const FName& KeyName) const { return IsVectorValueSet(GetKeyID(KeyName)); }
    bool IsVectorValueSet(FBlackboard::FKey KeyID) const;
    // A vector key's value, or an object key's actor location.
    bool GetLocationFromEntry(FBlackboard::FKey KeyID, FVector& ResultLocation) const;
    bool GetRotationFromEntry(FBlackboard::FKey KeyID, FRotator& ResultRotation) const;

    FDelegateHandle RegisterObserver(FBlackboard::FKey KeyID, const UObject* NotifyOwner,
                                     FOnBlackboardChangeNotification ObserverDelegate);
    void UnregisterObserver(FBlackboard::FKey KeyID, FDelegateHandle ObserverHandle);
    void UnregisterObserversFrom(const UObject* NotifyOwner);
    void PauseObserverNotifications();
    void ResumeObserverNotifications(bool bSendQueuedObserverNotifications);
    int32 GetNumObservers(FBlackboard::FKey KeyID) const;
    // The brain of the blackboard's owner (the behaviour-tree component of its AI controller).
    class UBrainComponent* GetBrainComponent() const;

private:
    using FValue = std::variant<std::monostate, TWeakObjectPtr<UObject>, UClass*, FVector, FRotator, bool,
                                int32, float, uint8, FName, FString>;
    struct FObserver
    {
        FBlackboard::FKey KeyID = FBlackboard::InvalidKey;
        const UObject* Owner = nullptr;
        FOnBlackboardChangeNotification Delegate;
        FDelegateHandle Handle;
    };

    FValue UnsetValue(FBlackboard::FKey KeyID) const;
    bool AcceptsKind(FBlackboard::FKey KeyID, EBlackboardValueKind Kind) const;
    template <class T> T GetAs(FBlackboard::FKey KeyID, EBlackboardValueKind Kind, T Default) const;
    void SetValue(FBlackboard::FKey KeyID, EBlackboardValueKind Kind, FValue NewValue);
    void NotifyObservers(FBlackboard::FKey KeyID);

    NOT_OWNED UBlackboardData* BlackboardAsset = nullptr;
    TArray<FValue> Values;
    TArray<FObserver> Observers;
    TArray<FBlackboard::FKey> QueuedUpdates;
    int32 NotificationPauseCount = 0;
};
