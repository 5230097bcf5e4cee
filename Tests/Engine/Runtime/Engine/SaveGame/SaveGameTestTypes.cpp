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
    Struct.Property("Id", &FTestSaveRecord::Id);
    Struct.Property("Count", &FTestSaveRecord::Count);
    Struct.Property("Notes", &FTestSaveRecord::Notes);
}

IMPLEMENT_CLASS(UTestSaveTarget, "/Script/EngineTests") {}

IMPLEMENT_CLASS(UTestSaveAsset, "/Script/EngineTests")
{
    Class.Interface<ITestSaveTarget>();
    Class.Function("HandleValue", &UTestSaveAsset::HandleValue, {"Value"});
}

IMPLEMENT_CLASS(UTestEverySaveGame, "/Script/EngineTests")
{
    Class.Property("bFlag", &UTestEverySaveGame::bFlag);
    Class.Property("Int8Value", &UTestEverySaveGame::Int8Value);
    Class.Property("Int16Value", &UTestEverySaveGame::Int16Value);
    Class.Property("Int32Value", &UTestEverySaveGame::Int32Value);
    Class.Property("Int64Value", &UTestEverySaveGame::Int64Value);
    Class.Property("ByteValue", &UTestEverySaveGame::ByteValue);
    Class.Property("UInt16Value", &UTestEverySaveGame::UInt16Value);
    Class.Property("UInt32Value", &UTestEverySaveGame::UInt32Value);
    Class.Property("UInt64Value", &UTestEverySaveGame::UInt64Value);
    Class.Property("FloatValue", &UTestEverySaveGame::FloatValue);
    Class.Property("DoubleValue", &UTestEverySaveGame::DoubleValue);
    Class.Property("Kind", &UTestEverySaveGame::Kind);
    Class.Property("NameValue", &UTestEverySaveGame::NameValue);
    Class.Property("StringValue", &UTestEverySaveGame::StringValue);
    Class.Property("TextValue", &UTestEverySaveGame::TextValue);
    Class.Property("VectorValue", &UTestEverySaveGame::VectorValue);
    Class.Property("TransformValue", &UTestEverySaveGame::TransformValue);
    Class.Property("GuidValue", &UTestEverySaveGame::GuidValue);
    Class.Property("DateValue", &UTestEverySaveGame::DateValue);
    Class.Property("Record", &UTestEverySaveGame::Record);
    Class.Property("ObjectRef", &UTestEverySaveGame::ObjectRef);
    Class.Property("ClassRef", &UTestEverySaveGame::ClassRef);
    Class.Property("WeakRef", &UTestEverySaveGame::WeakRef);
    Class.Property("SoftRef", &UTestEverySaveGame::SoftRef);
    Class.Property("SoftClassRef", &UTestEverySaveGame::SoftClassRef);
    Class.Property("IntArray", &UTestEverySaveGame::IntArray);
    Class.Property("RecordArray", &UTestEverySaveGame::RecordArray);
    Class.Property("NameToFloat", &UTestEverySaveGame::NameToFloat);
    Class.Property("KindToRecord", &UTestEverySaveGame::KindToRecord);
    Class.Property("NameSet", &UTestEverySaveGame::NameSet);
    Class.Property("InterfaceRef", &UTestEverySaveGame::InterfaceRef);
    Class.Property("SingleDelegate", &UTestEverySaveGame::SingleDelegate);
    Class.Property("MulticastDelegate", &UTestEverySaveGame::MulticastDelegate);
    Class.Property("TransientCounter", &UTestEverySaveGame::TransientCounter, CPF_Transient);
}

IMPLEMENT_CLASS(UTestMarkerSaveGame, "/Script/EngineTests")
{
    Class.Property("Marker", &UTestMarkerSaveGame::Marker);
    Class.Property("Padding", &UTestMarkerSaveGame::Padding);
}

IMPLEMENT_CLASS(UTestNotASaveGame, "/Script/EngineTests")
{
    Class.Property("Marker", &UTestNotASaveGame::Marker);
}

void UTestEverySaveGame::SetNonDefaultValues(UTestSaveAsset* ReferencedAsset)
{
    bFlag = true;
    Int8Value = -100;
    Int16Value = -30000;
    Int32Value = -2000000000;
    Int64Value = -9000000000000000000ll;
    ByteValue = 250;
    UInt16Value = 65000;
    UInt32Value = 4000000000u;
    UInt64Value = 18000000000000000000ull;
    FloatValue = 0.1f;
    DoubleValue = 1.0 / 3.0;
    Kind = ETestSaveKind::Third;
    NameValue = FName("Chapter_2");
    StringValue = TEXT("Quoted \"text\", commas, and\nnew lines");
    TextValue = FText::FromString(TEXT("Shown text"));
    VectorValue = FVector(1.5, -2.25, 1e10);
    TransformValue = FTransform(FRotator(10.0, 20.0, 30.0), FVector(1.0, 2.0, 3.0), FVector(2.0, 2.0, 2.0));
    GuidValue = FGuid(1u, 2u, 3u, 0xDEADBEEFu);
    DateValue = FDateTime(2024, 5, 17, 13, 45, 30, 250);
    Record = FTestSaveRecord{FName("Boss"), 7, {TEXT("a"), TEXT("b")}};
    ObjectRef = ReferencedAsset;
    ClassRef = UTestMarkerSaveGame::StaticClass();
    WeakRef = ReferencedAsset;
    SoftRef = TSoftObjectPtr<UTestSaveAsset>(FSoftObjectPath(TEXT("/Game/Data/DA_Missing.DA_Missing")));
    SoftClassRef = TSoftClassPtr<USaveGame>(UTestMarkerSaveGame::StaticClass());
    IntArray = {3, 1, 2};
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
