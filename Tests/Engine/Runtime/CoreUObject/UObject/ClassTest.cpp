/*
 * Checks what the runtime class data promises: casts along the class chain, lookup by path or
 * short name, default objects, creation from defaults or a template, iteration over properties,
 * functions and live objects, enum tables and copying between types. Tests that create objects
 * mark them as garbage at their end, and the fixture's TearDown then collects, which keeps later
 * tests that count or search live objects from seeing leftovers. Class default objects are shared
 * between the tests, so one that edits them has to put the old values back. Tables of cases stream
 * the case into the failure message, because one loop covers many rows.
 */
#include "TestTypes.h"

#include "Logging/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class Classes : public ::testing::Test
{
protected:
    // Runs after each test, also when an ASSERT has ended it early. Objects marked as garbage stay
    // in memory until such a collection.
    void TearDown() override { CollectGarbage(); }
};

// Returns the names in the order the iterator visits them, so callers can check order as well as
// content. Taking a UStruct lets the same helper serve classes and script structs; Super decides
// whether inherited properties follow.
TArray<FString> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags Super)
{
    TArray<FString> Names;
    for (TFieldIterator<FProperty> It(Struct, Super); It; ++It)
    {
        Names.Add(It->GetName());
    }
    return Names;
}
} // namespace

TEST_F(Classes, IsAAndCastFollowTheClassChain)
{
    UTestDerivedOwner* Derived = NewObject<UTestDerivedOwner>();
    // The checks go through a base pointer so that the answers come from the object's runtime
    // class and not from the static type of the variable.
    UObject* AsObject = Derived;
    EXPECT_TRUE(AsObject->IsA<UTestOwner>());
    EXPECT_TRUE(AsObject->IsA(UObject::StaticClass()));
    EXPECT_FALSE(AsObject->IsA<UTestComponent>());
    EXPECT_EQ(Cast<UTestOwner>(AsObject), Derived);
    EXPECT_EQ(Cast<UTestComponent>(AsObject), nullptr);
    // The static_cast gives the null a pointer type the template can work with. Casting null is
    // allowed and gives null.
    EXPECT_EQ(Cast<UTestOwner>(static_cast<UObject*>(nullptr)), nullptr);
    EXPECT_EQ(CastChecked<UTestDerivedOwner>(AsObject), Derived);
    // ExactCast wants the very class: the object is a UTestDerivedOwner, so asking for its base
    // fails although Cast to the same type succeeded above.
    EXPECT_EQ(ExactCast<UTestOwner>(AsObject), nullptr);
    EXPECT_TRUE(UTestDerivedOwner::StaticClass()->IsChildOf(UTestOwner::StaticClass()));
    // The relation runs one way only, and a null parent answers false instead of matching
    // everything.
    EXPECT_FALSE(UTestOwner::StaticClass()->IsChildOf(UTestDerivedOwner::StaticClass()));
    EXPECT_FALSE(UTestOwner::StaticClass()->IsChildOf(nullptr));
    EXPECT_EQ(UTestDerivedOwner::StaticClass()->GetSuperClass(), UTestOwner::StaticClass());
    Derived->MarkAsGarbage();
}

TEST_F(Classes, LookupAcceptsPathsWithAndWithoutThePrefixLetterAndShortNames)
{
    struct FCase
    {
        const TCHAR* Text;
        UClass* Expected;
    };
    // Rows cover a full path, a path with the U prefix, the quoted export form and a bare short
    // name. An unknown name, an unknown package and empty text all give null.
    // "/Script/NoSuchModule.TestOwner" shows that a wrong package is not rescued by a class of
    // that short name existing elsewhere.
    const FCase Cases[] = {
        {TEXT("/Script/CoreUObjectTests.TestOwner"), UTestOwner::StaticClass()},
        {TEXT("/Script/CoreUObjectTests.UTestOwner"), UTestOwner::StaticClass()},
        {TEXT("Class'/Script/CoreUObjectTests.TestOwner'"), UTestOwner::StaticClass()},
        {TEXT("TestDerivedOwner"), UTestDerivedOwner::StaticClass()},
        {TEXT("UTestDerivedOwner"), UTestDerivedOwner::StaticClass()},
        {TEXT("/Script/CoreUObject.Object"), UObject::StaticClass()},
        {TEXT("/Script/CoreUObjectTests.NoSuchClass"), nullptr},
        {TEXT("/Script/NoSuchModule.TestOwner"), nullptr},
        {TEXT(""), nullptr},
    };
    for (const FCase& Case : Cases)
    {
        // EXPECT keeps the loop going after a failed row, so one run reports every wrong row.
        EXPECT_EQ(UClass::FindByPath(Case.Text), Case.Expected) << Case.Text;
    }
    // With a null outer the text has to carry the whole path, while FindFirstObject below takes a
    // short name. Registered names drop the U of classes and the F of structs, but enums keep
    // their E.
    EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTests.TestComponent")),
              UTestComponent::StaticClass());
    EXPECT_EQ(FindFirstObject<UScriptStruct>(TEXT("TestInner")), FTestInner::StaticStruct());
    EXPECT_EQ(FindFirstObject<UEnum>(TEXT("ETestMode")), StaticEnum<ETestMode>());
}

TEST_F(Classes, DefaultObjectIsMadeOnFirstUseAndHoldsConstructorValues)
{
    const UTestOwner* Defaults = GetDefault<UTestOwner>();
    ASSERT_NE(Defaults, nullptr);
    EXPECT_TRUE(Defaults->HasAnyFlags(RF_ClassDefaultObject));
    // The name is "Default__" followed by the class name without its U prefix.
    EXPECT_EQ(Defaults->GetName(), FString(TEXT("Default__TestOwner")));
    // Holds only while the shared default object is unedited, which is why the next test sets
    // Health back to 100.
    EXPECT_EQ(Defaults->Health, 100);
    ASSERT_NE(Defaults->Component, nullptr);
    EXPECT_TRUE(Defaults->Component->HasAnyFlags(RF_DefaultSubObject | RF_ArchetypeObject));
    // Both ways of asking must reach the same object; a second default object would let edits made
    // through one go unseen by the other.
    EXPECT_EQ(UTestOwner::StaticClass()->GetDefaultObject(), Defaults);
}

TEST_F(Classes, NewObjectsCopyDefaultsAndGetTheirOwnSubobjects)
{
    // 250 and 33 differ from the usual 100 and 10, so finding them in a new object proves that its
    // values come from the default object and not just from running the constructor.
    UTestOwner* Defaults = GetMutableDefault<UTestOwner>();
    Defaults->Health = 250;
    Defaults->Component->Power = 33;

    UTestOwner* Owner = NewObject<UTestOwner>();
    EXPECT_EQ(Owner->Health, 250);
    ASSERT_NE(Owner->Component, nullptr);
    // The component's values are copied but the component itself is not shared. With a shared one,
    // changing Power on one owner would change it for the defaults too.
    EXPECT_NE(Owner->Component, Defaults->Component);
    EXPECT_EQ(Owner->Component->GetOuter(), Owner);
    EXPECT_EQ(Owner->Component->Power, 33);
    EXPECT_EQ(Owner->GetDefaultSubobjectByName(TEXT("Component")), Owner->Component);
    // A subobject's archetype is its counterpart inside the owner's default object, which is where
    // the Power of 33 came from.
    EXPECT_EQ(Owner->Component->GetArchetype(), Defaults->Component);
    TArray<UObject*> Subobjects;
    Owner->GetDefaultSubobjects(Subobjects);
    EXPECT_EQ(Subobjects, TArray<UObject*>{Owner->Component});

    // The default object outlives this test, so the old values go back; otherwise later tests
    // would see 250 and 33 in every new owner.
    Defaults->Health = 100;
    Defaults->Component->Power = 10;
    Owner->MarkAsGarbage();
}

TEST_F(Classes, TemplateValuesAndInstancedReferencesAreCopied)
{
    // Sets up one property for each copy rule: a plain value, an array, a transient value, a plain
    // object reference and an instanced reference whose object lives inside the template.
    UTestObject* Template = NewObject<UTestObject>();
    Template->Int32Value = 77;
    Template->Names = {TEXT("A"), TEXT("B")};
    Template->TransientValue = 99; // transient: not copied from a template
    UTestComponent* Shared = NewObject<UTestComponent>();
    Template->ObjectRef = Shared;
    Template->InstancedRef = NewObject<UTestComponent>(Template, FName(TEXT("Owned")));
    Template->InstancedRef->Power = 5;

    // The template takes the place of the class defaults as the source of values for this one
    // object.
    UTestObject* Copy = NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass(), NAME_None,
                                               RF_NoFlags, Template);
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Int32Value, 77);
    EXPECT_EQ(Copy->Names, Template->Names);
    // 7 is the value the object has without a template. The template's 99 must not show up here.
    EXPECT_EQ(Copy->TransientValue, 7);
    // A plain reference copies the pointer, so template and copy name the same component.
    EXPECT_EQ(Copy->ObjectRef, Shared);
    ASSERT_NE(Copy->InstancedRef, nullptr);
    // An instanced reference is cloned instead: the new component has the copy as its outer and
    // keeps the values. It can keep the name "Owned" as well, because names need to differ only
    // within one outer.
    EXPECT_NE(Copy->InstancedRef, Template->InstancedRef);
    EXPECT_EQ(Copy->InstancedRef->GetOuter(), Copy);
    EXPECT_EQ(Copy->InstancedRef->GetName(), FString(TEXT("Owned")));
    EXPECT_EQ(Copy->InstancedRef->Power, 5);

    UTestObject* Duplicate = DuplicateObject(Template, GetTransientPackage());
    EXPECT_EQ(Duplicate->Int32Value, 77);
    // A braced list needs one element type, hence the casts to UObject*.
    for (UObject* Object : {static_cast<UObject*>(Template), static_cast<UObject*>(Shared),
                            static_cast<UObject*>(Copy), static_cast<UObject*>(Duplicate)})
    {
        Object->MarkAsGarbage();
    }
}

TEST_F(Classes, RefusedCreationsReturnNullAndSayWhy)
{
    // Must stand before the calls below, since the messages they log are looked up in it at the
    // end.
    FScopedLogCapture Capture;
    UTestOwner* Template = NewObject<UTestOwner>();
    EXPECT_EQ(NewObject<UObject>(nullptr, UTestAbstract::StaticClass()), nullptr);
    // The class passed at run time is no UTestComponent, so the typed pointer NewObject returns
    // could not hold such an object truthfully.
    EXPECT_EQ(NewObject<UTestComponent>(nullptr, UTestOwner::StaticClass()), nullptr);
    // The template is a UTestOwner while the object to make is a UTestDerivedOwner. A template of
    // the base class is not enough, as it lacks properties of the subclass such as Speed.
    EXPECT_EQ(NewObject<UTestDerivedOwner>(nullptr, FName(), RF_NoFlags, Template), nullptr);
    // The cast gives the null a class pointer type, so the call is not ambiguous. Only the null
    // result is checked for this case.
    EXPECT_EQ(NewObject<UObject>(nullptr, static_cast<UClass*>(nullptr)), nullptr);
    EXPECT_TRUE(Capture.Contains(TEXT("abstract")));
    EXPECT_TRUE(Capture.Contains(TEXT("is not a")));
    EXPECT_TRUE(Capture.Contains(TEXT("template")));
    EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    Template->MarkAsGarbage();
}

TEST_F(Classes, DefaultSubobjectClassCanBeReplacedBySubclassConstructor)
{
    // UTestOwner makes "Component" as UTestComponent; UTestSpecialOwner's initializer picks a subclass.
    UTestSpecialOwner* Special = NewObject<UTestSpecialOwner>();
    ASSERT_NE(Special->Component, nullptr);
    EXPECT_EQ(Special->Component->GetClass(), UTestSpecialComponent::StaticClass());
    // Made after the special owner on purpose: the replacement must hold for that one object and
    // leave the plain base class as it was.
    UTestOwner* Plain = NewObject<UTestOwner>();
    // Compares the exact class, because IsA would also accept a subclass and so miss a replacement
    // that had leaked.
    EXPECT_EQ(Plain->Component->GetClass(), UTestComponent::StaticClass());
    Special->MarkAsGarbage();
    Plain->MarkAsGarbage();
}

TEST_F(Classes, MostDerivedConstructorChoosesTheDefaultSubobjectClass)
{
    // Both UTestSpecialerOwner and its base UTestSpecialOwner replace "Component"; the subclass's
    // choice, named first, must survive the base's.
    UTestSpecialerOwner* Specialer = NewObject<UTestSpecialerOwner>();
    ASSERT_NE(Specialer->Component, nullptr);
    EXPECT_EQ(Specialer->Component->GetClass(), UTestSpecialerComponent::StaticClass());
    Specialer->MarkAsGarbage();
}

TEST_F(Classes, FieldIteratorWalksOwnPropertiesThenSupers)
{
    EXPECT_EQ(PropertyNames(UTestDerivedOwner::StaticClass(), EFieldIteratorFlags::ExcludeSuper),
              TArray<FString>{TEXT("Speed")});
    // The subclass's own Speed comes first, then what UTestOwner adds. The extra parentheses are
    // needed because the preprocessor would otherwise split the macro's arguments at the commas
    // inside the braces.
    EXPECT_EQ(PropertyNames(UTestDerivedOwner::StaticClass(), EFieldIteratorFlags::IncludeSuper),
              (TArray<FString>{TEXT("Speed"), TEXT("Component"), TEXT("Health")}));
    // BaseValue comes last as it belongs to the parent struct FTestBase; supers are followed for
    // structs in the same way as for classes.
    EXPECT_EQ(PropertyNames(FTestInner::StaticStruct(), EFieldIteratorFlags::IncludeSuper),
              (TArray<FString>{TEXT("Label"), TEXT("Position"), TEXT("Numbers"), TEXT("BaseValue")}));
    EXPECT_TRUE(FTestInner::StaticStruct()->IsChildOf(FTestBase::StaticStruct()));

    // The same iterator walks functions when given UFunction. The whole list is compared, so a
    // property such as Health turning up in it would fail the test.
    TArray<FString> Functions;
    for (TFieldIterator<UFunction> It(UTestDerivedOwner::StaticClass()); It; ++It)
    {
        Functions.Add(It->GetName());
    }
    EXPECT_EQ(Functions, (TArray<FString>{TEXT("ReceiveHit"), TEXT("ComputeScore")}));
}

TEST_F(Classes, PropertyLookupByNameCoversTheChain)
{
    const UClass* Class = UTestDerivedOwner::StaticClass();
    const FProperty* Health = Class->FindPropertyByName(TEXT("Health"));
    ASSERT_NE(Health, nullptr);
    // CastField tests the property's kind: an int32 member passes as FIntProperty and gives null
    // as FFloatProperty.
    EXPECT_NE(CastField<FIntProperty>(Health), nullptr);
    EXPECT_EQ(CastField<FFloatProperty>(Health), nullptr);
    EXPECT_EQ(Class->FindPropertyByName(TEXT("health")), Health); // names ignore case
    EXPECT_EQ(Class->FindPropertyByName(TEXT("Missing")), nullptr);
    // The search started at UTestDerivedOwner, but the property still reports the class that
    // declares it.
    EXPECT_EQ(Health->GetOwnerStruct(), UTestOwner::StaticClass());
}

TEST_F(Classes, PropertyKindsAreDeducedFromMemberTypes)
{
    struct FCase
    {
        const TCHAR* Name;
        EPropertyKind Kind;
        const TCHAR* TypeName;
    };
    // Type names of values keep their C++ spelling, such as FGuid, while object types use the
    // registered class name without its prefix, so a UTestComponent pointer reads
    // "TestComponent*". Class, weak and soft references wrap that same name in their template's
    // name.
    const FCase Cases[] = {
        {TEXT("bFlag"), EPropertyKind::Bool, TEXT("bool")},
        {TEXT("Int8Value"), EPropertyKind::Int8, TEXT("int8")},
        {TEXT("UInt64Value"), EPropertyKind::UInt64, TEXT("uint64")},
        {TEXT("Mode"), EPropertyKind::Enum, TEXT("ETestMode")},
        {TEXT("TextValue"), EPropertyKind::Text, TEXT("FText")},
        {TEXT("GuidValue"), EPropertyKind::Struct, TEXT("FGuid")},
        {TEXT("Inner"), EPropertyKind::Struct, TEXT("FTestInner")},
        {TEXT("ObjectRef"), EPropertyKind::Object, TEXT("TestComponent*")},
        {TEXT("ClassRef"), EPropertyKind::Class, TEXT("TSubclassOf<Object>")},
        {TEXT("ComponentClass"), EPropertyKind::Class, TEXT("TSubclassOf<TestComponent>")},
        {TEXT("WeakRef"), EPropertyKind::WeakObject, TEXT("TWeakObjectPtr<TestComponent>")},
        {TEXT("SoftRef"), EPropertyKind::SoftObject, TEXT("TSoftObjectPtr<TestComponent>")},
        {TEXT("SoftClassRef"), EPropertyKind::SoftClass, TEXT("TSoftClassPtr<TestComponent>")},
        {TEXT("Names"), EPropertyKind::Array, TEXT("TArray<FName>")},
        {TEXT("IntSet"), EPropertyKind::Set, TEXT("TSet<int32>")},
        {TEXT("NameToFloat"), EPropertyKind::Map, TEXT("TMap<FName, float>")},
        {TEXT("OnTestEvent"), EPropertyKind::MulticastDelegate, TEXT("multicast delegate")},
        {TEXT("OnTestQuery"), EPropertyKind::Delegate, TEXT("delegate")},
    };
    for (const FCase& Case : Cases)
    {
        const FProperty* Property = UTestObject::StaticClass()->FindPropertyByName(Case.Name);
        // ASSERT and not EXPECT, because the lines below dereference the property. A missing one
        // ends the test, and the rows after it go unchecked.
        ASSERT_NE(Property, nullptr) << Case.Name;
        EXPECT_EQ(Property->GetKind(), Case.Kind) << Case.Name;
        EXPECT_EQ(Property->GetTypeName(), FString(Case.TypeName)) << Case.Name;
    }
    // Casts to the delegate base type, which is where the signature is read from. The signature is
    // a function whose own properties are the delegate's parameters, in order.
    const FDelegatePropertyBase* Delegate =
        CastField<FDelegatePropertyBase>(UTestObject::StaticClass()->FindPropertyByName(TEXT("OnTestEvent")));
    ASSERT_NE(Delegate->GetSignatureFunction(), nullptr);
    EXPECT_EQ(Delegate->GetSignatureFunction()->NumParms, 2);
    EXPECT_EQ(Delegate->GetSignatureFunction()->GetOwnProperties()[1]->GetName(), FString(TEXT("Reason")));
}

TEST_F(Classes, EnumsKnowNamesValuesAndDisplayNames)
{
    // The values are Idle 0, Running 1 and Stopped 5. The gap matters: a lookup that mixed up
    // value and index would find nothing for 5, since Stopped is at index 2.
    const UEnum* Enum = StaticEnum<ETestMode>();
    EXPECT_EQ(Enum->NumEnums(), 3);
    EXPECT_EQ(Enum->GetNameStringByValue(5), FString(TEXT("Stopped")));
    EXPECT_EQ(Enum->GetNameByValue(1).ToString(), FString(TEXT("ETestMode::Running")));
    // Both the short and the qualified spelling are accepted, and an unknown name gives
    // INDEX_NONE.
    EXPECT_EQ(Enum->GetValueByNameString(TEXT("Running")), 1);
    EXPECT_EQ(Enum->GetValueByNameString(TEXT("ETestMode::Stopped")), 5);
    EXPECT_EQ(Enum->GetValueByNameString(TEXT("Walking")), INDEX_NONE);
    // Running has a display text of its own; for Idle the display text equals the name.
    EXPECT_EQ(Enum->GetDisplayNameStringByValue(1), FString(TEXT("Is Running")));
    EXPECT_EQ(Enum->GetDisplayNameStringByValue(0), FString(TEXT("Idle")));
    // 2 lies between the smallest and largest value but names no entry, so a plain range check
    // would be wrong.
    EXPECT_FALSE(Enum->IsValidEnumValue(2));
    // The largest value, not the number of entries, which is 3.
    EXPECT_EQ(Enum->GetMaxEnumValue(), 5);
    EXPECT_EQ(UEnum::GetValueAsString(ETestMode::Idle), FString(TEXT("ETestMode::Idle")));
}

TEST_F(Classes, CopyPropertiesByNameMatchesNamesAndTypesAcrossUnrelatedClasses)
{
    UTestOwner* Source = NewObject<UTestOwner>();
    Source->Health = 42;
    UTestComponent* Other = NewObject<UTestComponent>();
    // Only "Health" (int32) is shared between UTestOwner and UTestDerivedOwner besides the component.
    UTestDerivedOwner* Dest = NewObject<UTestDerivedOwner>();
    // The flag names properties to leave out. That drops Component, so the count is 1, for Health
    // alone, and Dest does not end up pointing at a component owned by Source.
    EXPECT_EQ(CopyPropertiesByName(Source, Dest, CPF_InstancedReference), 1);
    EXPECT_EQ(Dest->Health, 42);
    // Unrelated classes share nothing: nothing copied.
    EXPECT_EQ(CopyPropertiesByName(Source, Other), 0);

    FTestInner InnerSource;
    InnerSource.Label = TEXT("copied");
    InnerSource.BaseValue = 9;
    FTestBase BaseDest;
    // Each pointer must match the struct passed beside it, as the function learns the layout only
    // from that. Of the four FTestInner properties only BaseValue also exists in FTestBase, so the
    // count is 1 and Label is left out.
    EXPECT_EQ(CopyStructPropertiesByName(FTestInner::StaticStruct(), &InnerSource, FTestBase::StaticStruct(),
                                         &BaseDest),
              1);
    EXPECT_EQ(BaseDest.BaseValue, 9);
    for (UObject* Object :
         {static_cast<UObject*>(Source), static_cast<UObject*>(Other), static_cast<UObject*>(Dest)})
    {
        Object->MarkAsGarbage();
    }
}

TEST_F(Classes, ObjectIterationVisitsLiveObjectsOfAClass)
{
    UTestOwner* A = NewObject<UTestOwner>();
    UTestDerivedOwner* B = NewObject<UTestDerivedOwner>();
    UTestOwner* Gone = NewObject<UTestOwner>();
    // Marked but not yet collected, so the object still exists while the iterator runs and has to
    // be skipped by its mark.
    Gone->MarkAsGarbage();

    TArray<UTestOwner*> Seen;
    for (TObjectIterator<UTestOwner> It; It; ++It)
    {
        Seen.Add(*It);
    }
    EXPECT_TRUE(Seen.Contains(A));
    EXPECT_TRUE(Seen.Contains(B));
    EXPECT_FALSE(Seen.Contains(Gone));
    // Default objects are instances of the class too, but the iterator leaves them out.
    EXPECT_FALSE(Seen.Contains(GetMutableDefault<UTestOwner>()));

    // The final false shuts out subclasses. The count of 1 is B alone, which holds only if earlier
    // tests marked their UTestDerivedOwner objects as garbage.
    int32 Exact = 0;
    ForEachObjectOfClass(
        UTestDerivedOwner::StaticClass(), [&Exact](UObject*) { ++Exact; }, false);
    EXPECT_EQ(Exact, 1);

    TArray<UObject*> Inside;
    GetObjectsWithOuter(A, Inside);
    EXPECT_EQ(Inside, TArray<UObject*>{A->Component});

    TArray<UClass*> Derived;
    GetDerivedClasses(UTestOwner::StaticClass(), Derived);
    EXPECT_TRUE(Derived.Contains(UTestDerivedOwner::StaticClass()));
    EXPECT_TRUE(Derived.Contains(UTestNativeDamageable::StaticClass()));
    // The list holds descendants only, not the class asked about.
    EXPECT_FALSE(Derived.Contains(UTestOwner::StaticClass()));
    A->MarkAsGarbage();
    B->MarkAsGarbage();
}
