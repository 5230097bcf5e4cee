/*
 * Stores one typed value per blackboard key and tells observers when a value changes.
 * InitializeBlackboard must run first, because it fills Values with one variant per key, indexed
 * by key ID, and the alternative held there fixes the kind that key accepts. Typed getters go
 * through GetAs and typed setters through SetValue, both of which check that kind. Changes end in
 * NotifyObservers, which calls the delegates at once or, while notifications are paused, queues
 * the key until the last matching resume.
 */
#include "BehaviorTree/BlackboardComponent.h"

#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/BlackboardData.h"
#include "BrainComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

#include <cfloat>

// Vector and rotator keys have no separate "is set" flag; holding these sentinels is what marks
// them as unset.
const FVector FAISystem::InvalidLocation(FLT_MAX, FLT_MAX, FLT_MAX);
const FRotator FAISystem::InvalidRotation(FLT_MAX, FLT_MAX, FLT_MAX);

bool FAISystem::IsValidLocation(const FVector& Location)
{
    return Location != InvalidLocation;
}

IMPLEMENT_CLASS(UBlackboardComponent, "/Script/AIModule")
{
    // The cast picks the overload that takes a key name, since ClearValue also has one that takes
    // a key ID.
    Class.Function(
        TEXT("ClearValue"),
        static_cast<void (UBlackboardComponent::*)(const FName&)>(&UBlackboardComponent::ClearValue),
        {TEXT("KeyName")});
}

namespace
{
// The variant index that holds a value of each kind (index 0 is "no asset / unknown key").
constexpr size_t VariantIndex(EBlackboardValueKind Kind)
{
    // The kinds must stay in the same order as the variant's alternatives. A kind with value 0
    // maps to index 1, one with value 3 to index 4.
    return static_cast<size_t>(Kind) + 1;
}
} // namespace

bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
    // Must be set before the loop, because UnsetValue reads this asset to find the kind of each
    // key.
    BlackboardAsset = &NewAsset;
    Values.Reset();
    // Queued IDs refer to the previous asset's keys and could name different keys in the new one.
    QueuedUpdates.Reset();
    const int32 NumKeys = NewAsset.GetNumKeys();
    for (int32 KeyID = 0; KeyID < NumKeys; ++KeyID)
    {
        // Added in ID order, so that the array index equals the key ID. Observers are not told
        // about these initial values.
        Values.Add(UnsetValue(KeyID));
    }
    return true;
}

bool UBlackboardComponent::IsCompatibleWith(const UBlackboardData* TestAsset) const
{
    // True when the current asset is TestAsset or inherits from it; false when either is missing.
    return BlackboardAsset && TestAsset && BlackboardAsset->IsChildOf(*TestAsset);
}

FBlackboard::FKey UBlackboardComponent::GetKeyID(const FName& KeyName) const
{
    return BlackboardAsset ? BlackboardAsset->GetKeyID(KeyName) : FBlackboard::InvalidKey;
}

FName UBlackboardComponent::GetKeyName(FBlackboard::FKey KeyID) const
{
    return BlackboardAsset ? BlackboardAsset->GetKeyName(KeyID) : NAME_None;
}

UClass* UBlackboardComponent::GetKeyType(FBlackboard::FKey KeyID) const
{
    const UBlackboardKeyType* KeyType = BlackboardAsset ? BlackboardAsset->GetKeyType(KeyID) : nullptr;
    return KeyType ? KeyType->GetClass() : nullptr;
}

// Builds the empty value for a key. It also sets the variant alternative, so even an unset key
// carries its kind and AcceptsKind can check later reads and writes against it.
UBlackboardComponent::FValue UBlackboardComponent::UnsetValue(FBlackboard::FKey KeyID) const
{
    const UBlackboardKeyType* KeyType = BlackboardAsset ? BlackboardAsset->GetKeyType(KeyID) : nullptr;
    if (!KeyType)
    {
        // An unknown key gets index 0, which matches no kind, so typed reads return their default
        // and typed writes are ignored.
        return std::monostate{};
    }
    switch (KeyType->GetValueKind())
    {
    case EBlackboardValueKind::Object:
        return TWeakObjectPtr<UObject>();
    case EBlackboardValueKind::Class:
        return static_cast<UClass*>(nullptr);
    case EBlackboardValueKind::Vector:
        return FAISystem::InvalidLocation;
    case EBlackboardValueKind::Rotator:
        return FAISystem::InvalidRotation;
    case EBlackboardValueKind::Bool:
        return false;
    case EBlackboardValueKind::Int:
        return int32(0);
    case EBlackboardValueKind::Float:
        return 0.0f;
    case EBlackboardValueKind::Enum:
        return uint8(0);
    case EBlackboardValueKind::Name:
        return FName();
    case EBlackboardValueKind::String:
        return FString();
    }
    return std::monostate{};
}

// Guards the std::get calls on stored values: it rejects IDs outside the array as well as keys of
// another kind, where std::get would fail.
bool UBlackboardComponent::AcceptsKind(FBlackboard::FKey KeyID, EBlackboardValueKind Kind) const
{
    return Values.IsValidIndex(KeyID) && Values[KeyID].index() == VariantIndex(Kind);
}

// Returns Default for an unknown key or a key of another kind. A caller therefore can't tell a
// wrong kind from an unset key, for example when reading a float key as an int gives 0.
template <class T>
T UBlackboardComponent::GetAs(FBlackboard::FKey KeyID, EBlackboardValueKind Kind, T Default) const
{
    if (!AcceptsKind(KeyID, Kind))
    {
        return Default;
    }
    if constexpr (std::is_same_v<T, UObject*>)
    {
        // Objects are held weakly, so a destroyed object reads as null although the key was not
        // cleared.
        return std::get<TWeakObjectPtr<UObject>>(Values[KeyID]).Get();
    }
    else
    {
        return std::get<T>(Values[KeyID]);
    }
}

UObject* UBlackboardComponent::GetValueAsObject(FBlackboard::FKey KeyID) const
{
    return GetAs<UObject*>(KeyID, EBlackboardValueKind::Object, nullptr);
}
UClass* UBlackboardComponent::GetValueAsClass(FBlackboard::FKey KeyID) const
{
    return GetAs<UClass*>(KeyID, EBlackboardValueKind::Class, nullptr);
}
uint8 UBlackboardComponent::GetValueAsEnum(FBlackboard::FKey KeyID) const
{
    return GetAs<uint8>(KeyID, EBlackboardValueKind::Enum, 0);
}
int32 UBlackboardComponent::GetValueAsInt(FBlackboard::FKey KeyID) const
{
    return GetAs<int32>(KeyID, EBlackboardValueKind::Int, 0);
}
float UBlackboardComponent::GetValueAsFloat(FBlackboard::FKey KeyID) const
{
    return GetAs<float>(KeyID, EBlackboardValueKind::Float, 0.0f);
}
bool UBlackboardComponent::GetValueAsBool(FBlackboard::FKey KeyID) const
{
    return GetAs<bool>(KeyID, EBlackboardValueKind::Bool, false);
}
FString UBlackboardComponent::GetValueAsString(FBlackboard::FKey KeyID) const
{
    return GetAs<FString>(KeyID, EBlackboardValueKind::String, FString());
}
FName UBlackboardComponent::GetValueAsName(FBlackboard::FKey KeyID) const
{
    return GetAs<FName>(KeyID, EBlackboardValueKind::Name, FName());
}
FVector UBlackboardComponent::GetValueAsVector(FBlackboard::FKey KeyID) const
{
    return GetAs<FVector>(KeyID, EBlackboardValueKind::Vector, FAISystem::InvalidLocation);
}
FRotator UBlackboardComponent::GetValueAsRotator(FBlackboard::FKey KeyID) const
{
    return GetAs<FRotator>(KeyID, EBlackboardValueKind::Rotator, FAISystem::InvalidRotation);
}

// Shared path of the typed setters. A write is dropped silently when the key is unknown, has
// another kind or already holds an equal value; otherwise it is stored and then announced.
// NewValue must hold the alternative that belongs to Kind, as the typed setters ensure.
void UBlackboardComponent::SetValue(FBlackboard::FKey KeyID, EBlackboardValueKind Kind, FValue NewValue)
{
    if (!AcceptsKind(KeyID, Kind))
    {
        return;
    }
    if (Kind == EBlackboardValueKind::Object)
    {
        UObject* NewObjectValue = std::get<TWeakObjectPtr<UObject>>(NewValue).Get();
        const auto* KeyType = Cast<UBlackboardKeyType_Object>(BlackboardAsset->GetKeyType(KeyID));
        // Null skips the class check, so an object key can be emptied whatever its BaseClass is.
        if (NewObjectValue && KeyType && KeyType->BaseClass && !NewObjectValue->IsA(KeyType->BaseClass))
        {
            return;
        }
        // Compares the live objects: if the stored object has been destroyed, setting null counts
        // as no change and notifies nobody.
        if (std::get<TWeakObjectPtr<UObject>>(Values[KeyID]).Get() == NewObjectValue)
        {
            return;
        }
    }
    else if (Kind == EBlackboardValueKind::String)
    {
        // Text keys compare case-sensitively: "Attack" and "attack" are different values.
        if (std::get<FString>(Values[KeyID]).Equals(std::get<FString>(NewValue), ESearchCase::CaseSensitive))
        {
            return;
        }
    }
    else if (Values[KeyID] == NewValue)
    {
        return;
    }
    // Stored before notifying, so that observers read the new value.
    Values[KeyID] = std::move(NewValue);
    NotifyObservers(KeyID);
}

void UBlackboardComponent::SetValueAsObject(FBlackboard::FKey KeyID, UObject* Value)
{
    SetValue(KeyID, EBlackboardValueKind::Object, TWeakObjectPtr<UObject>(Value));
}
void UBlackboardComponent::SetValueAsClass(FBlackboard::FKey KeyID, UClass* Value)
{
    SetValue(KeyID, EBlackboardValueKind::Class, Value);
}
void UBlackboardComponent::SetValueAsEnum(FBlackboard::FKey KeyID, uint8 Value)
{
    SetValue(KeyID, EBlackboardValueKind::Enum, Value);
}
void UBlackboardComponent::SetValueAsInt(FBlackboard::FKey KeyID, int32 Value)
{
    SetValue(KeyID, EBlackboardValueKind::Int, Value);
}
void UBlackboardComponent::SetValueAsFloat(FBlackboard::FKey KeyID, float Value)
{
    SetValue(KeyID, EBlackboardValueKind::Float, Value);
}
void UBlackboardComponent::SetValueAsBool(FBlackboard::FKey KeyID, bool Value)
{
    SetValue(KeyID, EBlackboardValueKind::Bool, Value);
}
void UBlackboardComponent::SetValueAsString(FBlackboard::FKey KeyID, const FString& Value)
{
    SetValue(KeyID, EBlackboardValueKind::String, Value);
}
void UBlackboardComponent::SetValueAsName(FBlackboard::FKey KeyID, FName Value)
{
    SetValue(KeyID, EBlackboardValueKind::Name, Value);
}
void UBlackboardComponent::SetValueAsVector(FBlackboard::FKey KeyID, const FVector& Value)
{
    SetValue(KeyID, EBlackboardValueKind::Vector, Value);
}
void UBlackboardComponent::SetValueAsRotator(FBlackboard::FKey KeyID, const FRotator& Value)
{
    SetValue(KeyID, EBlackboardValueKind::Rotator, Value);
}

// Puts the key back to its unset value. Observers hear of it only if the value differed, so
// clearing twice notifies once at most.
void UBlackboardComponent::ClearValue(FBlackboard::FKey KeyID)
{
    if (!Values.IsValidIndex(KeyID))
    {
        return;
    }
    FValue Unset = UnsetValue(KeyID);
    const bool bObjectKey = std::holds_alternative<TWeakObjectPtr<UObject>>(Unset);
    // A weak pointer to a destroyed object already reads as null, so clearing it is not reported
    // as a change.
    const bool bChanged = bObjectKey ? std::get<TWeakObjectPtr<UObject>>(Values[KeyID]).Get() != nullptr
                                     : !(Values[KeyID] == Unset);
    Values[KeyID] = std::move(Unset);
    if (bChanged)
    {
        NotifyObservers(KeyID);
    }
}

bool UBlackboardComponent::IsVectorValueSet(FBlackboard::FKey KeyID) const
{
    return AcceptsKind(KeyID, EBlackboardValueKind::Vector) &&
           FAISystem::IsValidLocation(std::get<FVector>(Values[KeyID]));
}

// Takes the location from a vector key, or from the actor held by an object key. Other kinds, null
// objects and objects that are not actors return false and leave ResultLocation untouched.
bool UBlackboardComponent::GetLocationFromEntry(FBlackboard::FKey KeyID, FVector& ResultLocation) const
{
    if (AcceptsKind(KeyID, EBlackboardValueKind::Vector))
    {
        // Written before the check, so an unset vector key returns false with InvalidLocation in
        // the result.
        ResultLocation = std::get<FVector>(Values[KeyID]);
        return FAISystem::IsValidLocation(ResultLocation);
    }
    if (const AActor* Actor = Cast<AActor>(GetValueAsObject(KeyID)))
    {
        ResultLocation = Actor->GetActorLocation();
        return true;
    }
    return false;
}

bool UBlackboardComponent::GetRotationFromEntry(FBlackboard::FKey KeyID, FRotator& ResultRotation) const
{
    if (AcceptsKind(KeyID, EBlackboardValueKind::Rotator))
    {
        // As with locations, an unset key writes the sentinel to the result and returns false.
        ResultRotation = std::get<FRotator>(Values[KeyID]);
        return ResultRotation != FAISystem::InvalidRotation;
    }
    if (const AActor* Actor = Cast<AActor>(GetValueAsObject(KeyID)))
    {
        ResultRotation = Actor->GetActorRotation();
        return true;
    }
    return false;
}

FDelegateHandle UBlackboardComponent::RegisterObserver(FBlackboard::FKey KeyID, const UObject* NotifyOwner,
                                                       FOnBlackboardChangeNotification ObserverDelegate)
{
    // A refused registration returns a default handle, so a caller can tell it from a successful
    // one.
    if (!Values.IsValidIndex(KeyID) || !ObserverDelegate.IsBound())
    {
        return FDelegateHandle();
    }
    FObserver& Observer = Observers.AddDefaulted_GetRef();
    Observer.KeyID = KeyID;
    Observer.Owner = NotifyOwner;
    // Read the handle before the delegate is moved from on the next line.
    Observer.Handle = ObserverDelegate.GetHandle();
    Observer.Delegate = std::move(ObserverDelegate);
    return Observer.Handle;
}

void UBlackboardComponent::UnregisterObserver(FBlackboard::FKey KeyID, FDelegateHandle ObserverHandle)
{
    // Both key and handle must match. The same handle registered under another key stays.
    Observers.RemoveAll([&](const FObserver& Observer)
                        { return Observer.KeyID == KeyID && Observer.Handle == ObserverHandle; });
}

void UBlackboardComponent::UnregisterObserversFrom(const UObject* NotifyOwner)
{
    // Drops this owner's observers on all keys at once.
    Observers.RemoveAll([&](const FObserver& Observer) { return Observer.Owner == NotifyOwner; });
}

int32 UBlackboardComponent::GetNumObservers(FBlackboard::FKey KeyID) const
{
    int32 Count = 0;
    for (const FObserver& Observer : Observers)
    {
        Count += Observer.KeyID == KeyID ? 1 : 0;
    }
    return Count;
}

// Pauses nest: each call needs its own resume before notifications flow again.
void UBlackboardComponent::PauseObserverNotifications()
{
    ++NotificationPauseCount;
}

void UBlackboardComponent::ResumeObserverNotifications(bool bSendQueuedObserverNotifications)
{
    // An unmatched resume is ignored. After two pauses the first resume takes the count from 2 to
    // 1 and returns; the second reaches 0 and goes on, so only its flag decides what happens to
    // the queue.
    if (NotificationPauseCount == 0 || --NotificationPauseCount > 0)
    {
        return;
    }
    // Take the queue out before notifying: an observer may pause again, and NotifyObservers would
    // then add to QueuedUpdates during the loop.
    TArray<FBlackboard::FKey> Queued = MoveTemp(QueuedUpdates);
    QueuedUpdates.Reset();
    // Without the flag the queued changes are dropped for good.
    if (bSendQueuedObserverNotifications)
    {
        for (FBlackboard::FKey KeyID : Queued)
        {
            NotifyObservers(KeyID);
        }
    }
}

void UBlackboardComponent::NotifyObservers(FBlackboard::FKey KeyID)
{
    if (NotificationPauseCount > 0)
    {
        // A key changed five times during a pause is queued once, and its observers then see only
        // the latest value.
        QueuedUpdates.AddUnique(KeyID);
        return;
    }
    // Observers may register or unregister others while being told: walk the handles that were
    // registered when the change happened and look each one up again.
    TArray<FDelegateHandle> Handles;
    for (const FObserver& Observer : Observers)
    {
        if (Observer.KeyID == KeyID)
        {
            Handles.Add(Observer.Handle);
        }
    }
    for (const FDelegateHandle& Handle : Handles)
    {
        const int32 Index = Observers.IndexOfByPredicate(
            [&](const FObserver& Observer) { return Observer.KeyID == KeyID && Observer.Handle == Handle; });
        // An earlier observer in this round has removed this one, so it must not be called.
        if (Index == INDEX_NONE)
        {
            continue;
        }
        // Call a copy, because the observer may add or remove entries, which can move or destroy
        // the stored delegate while it runs.
        FOnBlackboardChangeNotification Delegate = Observers[Index].Delegate;
        if (!Delegate.IsBound() ||
            Delegate.Execute(*this, KeyID) == EBlackboardNotificationResult::RemoveObserver)
        {
            // Removes by key and handle, since Index may be stale after the call.
            UnregisterObserver(KeyID, Handle);
        }
    }
}

// Finds the brain only when the owner is an AAIController; any other owner gives null.
UBrainComponent* UBlackboardComponent::GetBrainComponent() const
{
    const auto* Controller = Cast<AAIController>(GetOwner());
    return Controller ? Controller->GetBrainComponent() : nullptr;
}
