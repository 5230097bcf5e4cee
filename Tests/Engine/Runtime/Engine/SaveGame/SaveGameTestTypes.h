// Save-game classes the save tests write and read:
// - UTestEverySaveGame holds one property of every kind the save format stores, each with a
//   default that SetNonDefaultValues changes, so a round trip shows every kind survives.
// - UTestMarkerSaveGame holds one number: tests of slot files tell an old save from a new one
//   by it.
// - UTestNotASaveGame is an object that is not a save game.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Data/DataAsset.h"
#include "Internationalization/Text.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "SaveGame/SaveGame.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

enum class ETestSaveKind : uint8
{
    First,
    Second,
    Third,
};
DECLARE_ENUM(ETestSaveKind)

struct FTestSaveRecord
{
    DECLARE_STRUCT(FTestSaveRecord)

    FName Id;
    int32 Count = 0;
    TArray<FString> Notes;

    bool operator==(const FTestSaveRecord& Other) const
    {
        return Id == Other.Id && Count == Other.Count && Notes == Other.Notes;
    }
};

DECLARE_DYNAMIC_DELEGATE_OneParam(FTestSaveSingleDelegate, int32, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestSaveMulticastDelegate, int32, Value);

class UTestSaveTarget : public UInterface
{
    DECLARE_CLASS(UTestSaveTarget, UInterface)
};
class ITestSaveTarget
{
    DECLARE_INTERFACE(ITestSaveTarget, UTestSaveTarget)
};

// A data asset that save games refer to by path, as an object, an interface and a delegate target.
class UTestSaveAsset : public UDataAsset, public ITestSaveTarget
{
    DECLARE_CLASS(UTestSaveAsset, UDataAsset)
public:
    void HandleValue(int32 Value) { LastValue = Value; }
    int32 LastValue = 0;
};

class UTestEverySaveGame : public USaveGame
{
    DECLARE_CLASS(UTestEverySaveGame, USaveGame)
public:
    // Every property gets a value that differs from its default.
    void SetNonDefaultValues(UTestSaveAsset* ReferencedAsset);

    bool bFlag = false;
    int8 Int8Value = 0;
    int16 Int16Value = 0;
    int32 Int32Value = 0;
    int64 Int64Value = 0;
    uint8 ByteValue = 0;
    uint16 UInt16Value = 0;
    uint32 UInt32Value = 0;
    uint64 UInt64Value = 0;
    float FloatValue = 0.0f;
    double DoubleValue = 0.0;
    ETestSaveKind Kind = ETestSaveKind::First;
    FName NameValue;
    FString StringValue;
    FText TextValue;
    FVector VectorValue = FVector::ZeroVector;
    FTransform TransformValue = FTransform::Identity;
    FGuid GuidValue;
    FDateTime DateValue;
    FTestSaveRecord Record;
    UObject* ObjectRef = nullptr;
    TSubclassOf<USaveGame> ClassRef;
    TWeakObjectPtr<UObject> WeakRef;
    TSoftObjectPtr<UTestSaveAsset> SoftRef;
    TSoftClassPtr<USaveGame> SoftClassRef;
    TArray<int32> IntArray;
    TArray<FTestSaveRecord> RecordArray;
    TMap<FName, float> NameToFloat;
    TMap<ETestSaveKind, FTestSaveRecord> KindToRecord;
    TSet<FName> NameSet;
    TScriptInterface<ITestSaveTarget> InterfaceRef;
    FTestSaveSingleDelegate SingleDelegate;
    FTestSaveMulticastDelegate MulticastDelegate;

    // Not saved.
    int32 TransientCounter = 0;
};

class UTestMarkerSaveGame : public USaveGame
{
    DECLARE_CLASS(UTestMarkerSaveGame, USaveGame)
public:
    int32 Marker = 0;
    FString Padding;
};

class UTestNotASaveGame : public UObject
{
    DECLARE_CLASS(UTestNotASaveGame, UObject)
public:
    int32 Marker = 0;
};
