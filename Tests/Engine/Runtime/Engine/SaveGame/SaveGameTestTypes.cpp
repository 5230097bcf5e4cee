/*
 * Registers the enum, struct and classes of the save tests with the reflection system and fills
 * one object with values that a careless save would lose or change. Properties are listed by hand,
 * and ExpectSameProperties() walks the registered ones, so a field without a line here drops out
 * of that comparison unnoticed.
 */
#include "SaveGameTestTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETestSaveKind, "/Script/EngineTests")
{
    Enum.Value(ETestSaveKind::First, TEXT("First"));
    Enum.Value(ETestSaveKind::Second, TEXT("Second"));
    Enum.Value(ETestSaveKind::Third, TEXT("Third"));
}

IMPLEMENT_STRUCT(FTestSaveRecord, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Struct, Id);
    REFLECT_PROPERTY(Struct, Count);
    REFLECT_PROPERTY(Struct, Notes);
}

IMPLEMENT_CLASS(UTestSaveTarget, "/Script/EngineTests") {}

IMPLEMENT_CLASS(UTestSaveAsset, "/Script/EngineTests")
{
    Class.Interface<ITestSaveTarget>();
    // Registered by name so that the dynamic delegates in SetNonDefaultValues() can be bound to
    // it.
    REFLECT_FUNCTION(Class, HandleValue, {"Value"});
}

IMPLEMENT_CLASS(UTestEverySaveGame, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, bFlag);
    REFLECT_PROPERTY(Class, Int8Value);
    REFLECT_PROPERTY(Class, Int16Value);
    REFLECT_PROPERTY(Class, Int32Value);
    REFLECT_PROPERTY(Class, Int64Value);
    REFLECT_PROPERTY(Class, ByteValue);
    REFLECT_PROPERTY(Class, UInt16Value);
    REFLECT_PROPERTY(Class, UInt32Value);
    REFLECT_PROPERTY(Class, UInt64Value);
    REFLECT_PROPERTY(Class, FloatValue);
    REFLECT_PROPERTY(Class, DoubleValue);
    REFLECT_PROPERTY(Class, Kind);
    REFLECT_PROPERTY(Class, NameValue);
    REFLECT_PROPERTY(Class, StringValue);
    REFLECT_PROPERTY(Class, TextValue);
    REFLECT_PROPERTY(Class, VectorValue);
    REFLECT_PROPERTY(Class, TransformValue);
    REFLECT_PROPERTY(Class, GuidValue);
    REFLECT_PROPERTY(Class, DateValue);
    REFLECT_PROPERTY(Class, Record);
    REFLECT_PROPERTY(Class, ObjectRef);
    REFLECT_PROPERTY(Class, ClassRef);
    REFLECT_PROPERTY(Class, WeakRef);
    REFLECT_PROPERTY(Class, SoftRef);
    REFLECT_PROPERTY(Class, SoftClassRef);
    REFLECT_PROPERTY(Class, IntArray);
    REFLECT_PROPERTY(Class, RecordArray);
    REFLECT_PROPERTY(Class, NameToFloat);
    REFLECT_PROPERTY(Class, KindToRecord);
    REFLECT_PROPERTY(Class, NameSet);
    REFLECT_PROPERTY(Class, InterfaceRef);
    REFLECT_PROPERTY(Class, SingleDelegate);
    REFLECT_PROPERTY(Class, MulticastDelegate);
    // The one property with CPF_Transient, the flag that the round-trip comparison skips.
    REFLECT_PROPERTY(Class, TransientCounter, CPF_Transient);
}

IMPLEMENT_CLASS(UTestMarkerSaveGame, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Marker);
    REFLECT_PROPERTY(Class, Padding);
}

IMPLEMENT_CLASS(UTestNotASaveGame, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Marker);
}

// Sets each property registered above. It expects a fresh object, because the maps, the set and
// the multicast delegate are added to and not replaced.
void UTestEverySaveGame::SetNonDefaultValues(UTestSaveAsset* ReferencedAsset)
{
    bFlag = true;
    Int8Value = -100;
    Int16Value = -30000;
    Int32Value = -2000000000;
    Int64Value = -9000000000000000000ll;
    // The unsigned values lie above the signed maximum of their width, such as 250 over 127, so
    // reading them as signed would turn them negative.
    ByteValue = 250;
    UInt16Value = 65000;
    UInt32Value = 4000000000u;
    UInt64Value = 18000000000000000000ull;
    // Neither 0.1 nor 1/3 has an exact binary form, so writing them with too few digits would
    // show.
    FloatValue = 0.1f;
    DoubleValue = 1.0 / 3.0;
    Kind = ETestSaveKind::Third;
    NameValue = FName("Chapter_2");
    // Quotes, commas and a line break would upset a text form that does not escape them.
    StringValue = TEXT("Quoted \"text\", commas, and\nnew lines");
    TextValue = FText::FromString(TEXT("Shown text"));
    VectorValue = FVector(1.5, -2.25, 1e10);
    TransformValue = FTransform(FRotator(10.0, 20.0, 30.0), FVector(1.0, 2.0, 3.0), FVector(2.0, 2.0, 2.0));
    GuidValue = FGuid(1u, 2u, 3u, 0xDEADBEEFu);
    // The last argument is milliseconds; keeping whole seconds would lose the 250.
    DateValue = FDateTime(2024, 5, 17, 13, 45, 30, 250);
    Record = FTestSaveRecord{FName("Boss"), 7, {TEXT("a"), TEXT("b")}};
    ObjectRef = ReferencedAsset;
    ClassRef = UTestMarkerSaveGame::StaticClass();
    WeakRef = ReferencedAsset;
    // Built from a path alone, so the path has to survive without an object behind it.
    SoftRef = TSoftObjectPtr<UTestSaveAsset>(FSoftObjectPath(TEXT("/Game/Data/DA_Missing.DA_Missing")));
    SoftClassRef = TSoftClassPtr<USaveGame>(UTestMarkerSaveGame::StaticClass());
    // Not sorted, so a changed order is noticed.
    IntArray = {3, 1, 2};
    // One record with empty Notes and one with an entry, so both cases occur within an array.
    RecordArray = {FTestSaveRecord{FName("R1"), 1, {}}, FTestSaveRecord{FName("R2"), 2, {TEXT("x")}}};
    NameToFloat.Add(FName("Zeta"), 1.0f);
    NameToFloat.Add(FName("Alpha"), 2.0f);
    KindToRecord.Add(ETestSaveKind::Second, FTestSaveRecord{FName("Second"), 2, {}});
    NameSet.Add(FName("Cave"));
    NameSet.Add(FName("Bridge"));
    InterfaceRef = ReferencedAsset;
    SingleDelegate.BindDynamic(ReferencedAsset, &UTestSaveAsset::HandleValue);
    MulticastDelegate.AddDynamic(ReferencedAsset, &UTestSaveAsset::HandleValue);
    TransientCounter = 99;
}
