/*
 * Builds classes at run time with FGeneratedClassBuilder and checks that they behave like compiled
 * ones. The usual path is that a builder takes a parent class and a name, receives overrides,
 * functions, properties or interfaces, and hands back a UClass from Finish, from which NewObject
 * makes the instances under test. Many script bodies leave a line in the Calls list of UTestOwner,
 * which is how a test tells which body ran. Classes and objects are registered for the whole
 * process, so each test uses class names of its own and marks the objects it made.
 */
#include "TestTypes.h"

#include "Logging/LogCapture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Marking only flags an object; its memory goes at a collection. The fixture runs one after each
// test, so that what a test marked is gone before the next one starts.
class GeneratedClasses : public ::testing::Test
{
protected:
    void TearDown() override { CollectGarbage(); }
};
} // namespace

// The same calls go to an instance of the generated class and to a plain UTestOwner, which shows
// that an override acts on its own class and leaves the native parent alone.
TEST_F(GeneratedClasses, ScriptOverrideRunsAndNativeRunsOtherwise)
{
    FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), TEXT("BP_Override_C"));
    // The damage is cut to an integer so that the log reads "script:3"; std::to_string on the
    // float itself would give "script:3.000000".
    EXPECT_TRUE(
        Builder.Override(TEXT("ReceiveHit"), [](UTestOwner* Self, float Damage)
                         { Self->Calls.push_back("script:" + std::to_string(static_cast<int32>(Damage))); }));
    EXPECT_TRUE(Builder.Override(TEXT("ComputeScore"), [](UTestOwner*, int32 Base) { return Base * 10; }));
    UClass* Class = Builder.Finish();
    ASSERT_NE(Class, nullptr);
    EXPECT_TRUE(Class->IsGenerated());
    EXPECT_TRUE(Class->IsChildOf(UTestOwner::StaticClass()));

    UTestOwner* Scripted = NewObject<UTestOwner>(nullptr, Class);
    UTestOwner* Native = NewObject<UTestOwner>();
    Scripted->ReceiveHit(3.0f);
    Native->ReceiveHit(4.0f);
    EXPECT_EQ(Scripted->Calls, std::vector<std::string>{"script:3"});
    EXPECT_EQ(Native->Calls, std::vector<std::string>{"native:4"});
    // With a Base of 2 the script body gives 2 * 10 = 20, while the native body gives 3.
    EXPECT_EQ(Scripted->ComputeScore(2), 20);
    EXPECT_EQ(Native->ComputeScore(2), 3);

    // The native class has a body for ReceiveHit but no script one, so it answers false, and so
    // does a name that no class knows.
    EXPECT_TRUE(HasScriptOverride(Class, TEXT("ReceiveHit")));
    EXPECT_FALSE(HasScriptOverride(UTestOwner::StaticClass(), TEXT("ReceiveHit")));
    EXPECT_FALSE(HasScriptOverride(Class, TEXT("Unknown")));
    Scripted->MarkAsGarbage();
    Native->MarkAsGarbage();
}

// The child overrides nothing and only adds a property, so the call has to reach the body
// registered on its generated parent.
TEST_F(GeneratedClasses, ChildOfAGeneratedClassInheritsItsOverrides)
{
    FGeneratedClassBuilder ParentBuilder(UTestOwner::StaticClass(), TEXT("BP_ParentScript_C"));
    ParentBuilder.Override(TEXT("ReceiveHit"),
                           [](UTestOwner* Self, float) { Self->Calls.push_back("parent"); });
    // The parent has to be finished first, because the child's builder derives from the UClass
    // that Finish returns.
    UClass* Parent = ParentBuilder.Finish();
    FGeneratedClassBuilder ChildBuilder(Parent, TEXT("BP_ChildScript_C"));
    ChildBuilder.AddProperty<int32>(TEXT("Extra"), 5);
    UClass* Child = ChildBuilder.Finish();

    UTestOwner* Object = NewObject<UTestOwner>(nullptr, Child);
    Object->ReceiveHit(1.0f);
    EXPECT_EQ(Object->Calls, std::vector<std::string>{"parent"});
    EXPECT_TRUE(HasScriptOverride(Child, TEXT("ReceiveHit")));
    EXPECT_EQ(*Child->FindPropertyByName(TEXT("Extra"))->ContainerPtrToValuePtr<int32>(Object), 5);
    Object->MarkAsGarbage();
}

// ReceiveHit is overridden in both classes and ComputeScore only in the parent, so one lookup must
// stop at the child and the other must go on to the parent.
TEST_F(GeneratedClasses, ScriptEventTableAnswersTheMostDerivedBodyWhateverTheCase)
{
    FGeneratedClassBuilder ParentBuilder(UTestOwner::StaticClass(), TEXT("BP_EventParent_C"));
    ParentBuilder.Override(TEXT("ReceiveHit"),
                           [](UTestOwner* Self, float) { Self->Calls.push_back("parent"); });
    ParentBuilder.Override(TEXT("ComputeScore"), [](UTestOwner*, int32 Base) { return Base * 2; });
    UClass* Parent = ParentBuilder.Finish();
    FGeneratedClassBuilder ChildBuilder(Parent, TEXT("BP_EventChild_C"));
    ChildBuilder.Override(TEXT("ReceiveHit"),
                          [](UTestOwner* Self, float) { Self->Calls.push_back("child"); });
    UClass* Child = ChildBuilder.Finish();

    const UFunction* ChildHit = Child->FindScriptEvent(TEXT("ReceiveHit"));
    // Without this stop a failed lookup could go unnoticed, since the comparison with the
    // lower-case name would match null with null.
    ASSERT_NE(ChildHit, nullptr);
    EXPECT_EQ(ChildHit, Child->FindFunctionByName(FName(TEXT("ReceiveHit"))));
    // Two functions of this name exist, one in each class, and the child must answer with its own.
    EXPECT_NE(ChildHit, Parent->FindScriptEvent(TEXT("ReceiveHit")));
    EXPECT_EQ(Child->FindScriptEvent(TEXT("receivehit")), ChildHit);
    EXPECT_EQ(Child->FindScriptEvent(TEXT("ComputeScore")), Parent->FindScriptEvent(TEXT("ComputeScore")));
    // A longer name that merely begins with a known one must not match, and a null name is
    // answered with null.
    EXPECT_EQ(Child->FindScriptEvent(TEXT("ReceiveHitX")), nullptr);
    EXPECT_EQ(Child->FindScriptEvent(nullptr), nullptr);
    EXPECT_EQ(UTestOwner::StaticClass()->FindScriptEvent(TEXT("ReceiveHit")), nullptr)
        << "a native body is no script event";

    UTestOwner* Object = NewObject<UTestOwner>(nullptr, Child);
    Object->ReceiveHit(1.0f);
    EXPECT_EQ(Object->Calls, std::vector<std::string>{"child"});
    // The child has no ComputeScore of its own, so the parent's body runs: 4 * 2 = 8.
    EXPECT_EQ(Object->ComputeScore(4), 8);
    Object->MarkAsGarbage();
}

// Compiled code reaches native members at fixed offsets, so added properties need storage behind
// them. The defaults include strings and arrays, which own memory and must be copied as values: a
// bytewise copy would leave two owners of one buffer.
TEST_F(GeneratedClasses, AddedPropertiesLiveAfterTheNativePartWithTheirDefaults)
{
    FTestInner InnerDefault;
    InnerDefault.Label = TEXT("node");
    InnerDefault.Numbers = {1, 2, 3};

    FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), TEXT("/Game/Generated/BP_Props.BP_Props_C"));
    FProperty* Count = Builder.AddProperty<int32>(TEXT("Count"), 3);
    FProperty* Label =
        Builder.AddProperty<FString>(TEXT("Label"), FString(TEXT("a fairly long default string value")));
    FProperty* Node1 = Builder.AddStructProperty<FTestInner>(TEXT("Node_1"), InnerDefault);
    FProperty* Names = Builder.AddProperty<TArray<FName>>(TEXT("Names"), TArray<FName>{TEXT("X")});
    // A duplicate name gives null and leaves the first property as it was: Count reads 3 further
    // down, not 1.
    EXPECT_EQ(Builder.AddProperty<int32>(TEXT("Count"), 1), nullptr); // taken
    // SetDefault also reaches a property inherited from the native class. The type given must be
    // the property's own, with no conversion between numbers.
    EXPECT_TRUE(Builder.SetDefault<int32>(TEXT("Health"), 7));
    EXPECT_FALSE(Builder.SetDefault<float>(TEXT("Health"), 7.0f)); // wrong type
    UClass* Class = Builder.Finish();
    ASSERT_NE(Class, nullptr);

    EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Game/Generated/BP_Props.BP_Props_C")));
    // An offset below sizeof(UTestOwner) would make writes to Count land in native members. The
    // class size must exceed the native size as well, or objects would be allocated without room
    // for the added part.
    EXPECT_GE(Count->GetOffset_ForInternal(), static_cast<int32>(sizeof(UTestOwner)));
    EXPECT_GT(Class->GetPropertiesSize(), static_cast<int32>(sizeof(UTestOwner)));

    UTestOwner* Object = NewObject<UTestOwner>(nullptr, Class);
    EXPECT_EQ(*Count->ContainerPtrToValuePtr<int32>(Object), 3);
    EXPECT_EQ(*Label->ContainerPtrToValuePtr<FString>(Object),
              FString(TEXT("a fairly long default string value")));
    EXPECT_EQ(*Node1->ContainerPtrToValuePtr<FTestInner>(Object), InnerDefault);
    EXPECT_EQ(Names->ContainerPtrToValuePtr<TArray<FName>>(Object)->Num(), 1);
    EXPECT_EQ(Object->Health, 7);
    ASSERT_NE(Object->Component, nullptr); // the native constructor still ran

    // Finding the struct-typed node properties declared by the class itself.
    int32 NodeProperties = 0;
    // ExcludeSuper keeps the walk to what this class declares, so struct properties of the native
    // parent cannot change the count.
    for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
    {
        const FStructProperty* Struct = CastField<FStructProperty>(*It);
        // CastField gives null for a property of another kind, so the null test must come first.
        // FTestInner counts because it derives from FTestBase: of Count, Label, Node_1 and Names,
        // only Node_1 adds 1.
        NodeProperties += Struct && Struct->Struct->IsChildOf(FTestBase::StaticStruct()) ? 1 : 0;
    }
    EXPECT_EQ(NodeProperties, 1);
    Object->MarkAsGarbage();
}

TEST_F(GeneratedClasses, AddedFunctionsAreCallableByName)
{
    FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), TEXT("BP_Functions_C"));
    Builder.AddFunction(TEXT("BeginGraph"), [](UTestOwner* Self) { Self->Calls.push_back("graph"); });
    // A lambda's type carries no parameter names, so they are passed in a list. The name is read
    // back from the function's own properties at the end of the test.
    Builder.AddFunction(TEXT("Double"), [](UTestOwner*, int32 Value) { return Value * 2; }, {TEXT("Value")});
    UClass* Class = Builder.Finish();
    UTestOwner* Object = NewObject<UTestOwner>(nullptr, Class);

    UFunction* Graph = Object->FindFunction(TEXT("BeginGraph"));
    ASSERT_NE(Graph, nullptr);
    // BeginGraph takes no parameters, so there is no parameter block to pass.
    Object->ProcessEvent(Graph, nullptr);
    EXPECT_EQ(Object->Calls, std::vector<std::string>{"graph"});
    int32 Result = 0;
    // Sends 21 in and gets 21 * 2 = 42 back through Result, which starts at 0 so that the check
    // proves the call wrote it.
    EXPECT_TRUE(CallFunctionByNameWithResult(Object, TEXT("Double"), Result, 21));
    EXPECT_EQ(Result, 42);
    EXPECT_EQ(Object->FindFunction(TEXT("Double"))->GetOwnProperties()[0]->GetName(), FString(TEXT("Value")));
    Object->MarkAsGarbage();
}

// Each attempt is wrong in one way: a parameter type, a return type, an event name and the type of
// Self. None may leave an override behind, which is checked on the finished class.
TEST_F(GeneratedClasses, OverrideWithWrongParametersIsRefused)
{
    // Set up before the overrides are tried, so that the messages they log fall within its scope.
    FScopedLogCapture Capture;
    FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), TEXT("BP_Wrong_C"));
    EXPECT_FALSE(Builder.Override(TEXT("ReceiveHit"), [](UTestOwner*, int32) {}));
    EXPECT_FALSE(Builder.Override(TEXT("ReceiveHit"), [](UTestOwner*, float) { return 1; }));
    EXPECT_FALSE(Builder.Override(TEXT("NotAnEvent"), [](UTestOwner*) {}));
    // The event's parameters fit here, but Self is a UTestComponent while the class is built on
    // UTestOwner, so the body would treat its object as the wrong type.
    EXPECT_FALSE(Builder.Override(TEXT("ReceiveHit"), [](UTestComponent*, float) {}));
    UClass* Class = Builder.Finish();
    EXPECT_FALSE(HasScriptOverride(Class, TEXT("ReceiveHit")));
    EXPECT_TRUE(Capture.Contains(TEXT("does not take the event's parameters")));
}

// Two builders use one name in turn. The second class takes over the lookups by path and by short
// name, while the first lives on for the object made from it.
TEST_F(GeneratedClasses, RebuildingANameRetiresTheOldClass)
{
    FGeneratedClassBuilder First(UTestOwner::StaticClass(), TEXT("BP_Rebuilt_C"));
    UClass* Old = First.Finish();
    UTestOwner* OldObject = NewObject<UTestOwner>(nullptr, Old);
    FGeneratedClassBuilder Second(UTestOwner::StaticClass(), TEXT("BP_Rebuilt_C"));
    UClass* New = Second.Finish();
    EXPECT_NE(Old, New);
    EXPECT_TRUE(Old->HasAnyClassFlags(CLASS_NewerVersionExists));
    // A class name given without a path lands in the transient package, hence the prefix.
    EXPECT_EQ(UClass::FindByPath(TEXT("/Engine/Transient.BP_Rebuilt_C")), New);
    EXPECT_EQ(UClass::FindByShortName(TEXT("BP_Rebuilt_C")), New);
    EXPECT_TRUE(IsValid(OldObject));
    OldObject->MarkAsGarbage();
}

// Unloading a package frees what it holds but not a class made in it: the class moves out, with
// its default object, so that nothing that stays names a freed outer, and its path is free for
// the next load to make the class afresh.
TEST_F(GeneratedClasses, AClassWhosePackageIsFreedMovesOutWithItsDefaultsAndFreesItsPath)
{
    // A full path puts the class in a package that can be freed; with a bare name it would sit in
    // the transient package.
    const TCHAR* Path = TEXT("/Game/Test/Unloaded.Unloaded_C");
    FGeneratedClassBuilder First(UTestOwner::StaticClass(), Path);
    // Sets 7 in place of the native 100, so that the checks below can tell the old defaults from
    // fresh ones.
    First.EditDefaultObject([](UObject* Defaults) { static_cast<UTestOwner*>(Defaults)->Health = 7; });
    UClass* Old = First.Finish();
    ASSERT_NE(Old, nullptr);
    UPackage* Package = Old->GetOutermost();
    // A weak pointer can still be asked about its object after the object is freed, which a raw
    // pointer cannot.
    const TWeakObjectPtr<UObject> WeakPackage(Package);
    // An ordinary object in the same package, to contrast with the class: this one must go with
    // its outer.
    const TWeakObjectPtr<UObject> WeakAsset(NewObject<UTestObject>(Package, FName(TEXT("Unloaded"))));
    UObject* OldDefaults = Old->GetDefaultObject();
    UTestOwner* OldObject = NewObject<UTestOwner>(nullptr, Old);

    Package->MarkAsGarbage();
    CollectGarbage();

    EXPECT_TRUE(WeakPackage.IsStale());
    EXPECT_TRUE(WeakAsset.IsStale()) << "the rest of the package is freed";
    EXPECT_EQ(Old->GetOuter(), GetTransientPackage());
    EXPECT_TRUE(Old->HasAnyClassFlags(CLASS_NewerVersionExists));
    // The false argument asks only for an existing default object, so a lost one would show as
    // null and not be replaced by a new one unnoticed.
    ASSERT_EQ(Old->GetDefaultObject(false), OldDefaults);
    EXPECT_EQ(OldDefaults->GetOuter(), GetTransientPackage());
    EXPECT_EQ(static_cast<UTestOwner*>(OldDefaults)->Health, 7);
    EXPECT_TRUE(IsValid(OldObject));
    EXPECT_EQ(OldObject->GetClass(), Old);
    // Old is still alive at this point, so the lookup must have let go of it; otherwise the next
    // load would find the retired class.
    EXPECT_EQ(UClass::FindByPath(Path), nullptr) << "the path is free";

    FGeneratedClassBuilder Second(UTestOwner::StaticClass(), Path);
    UClass* New = Second.Finish();
    EXPECT_NE(New, Old);
    EXPECT_EQ(UClass::FindByPath(Path), New);
    // The edit to 7 belonged to the old class's default object, so the new class starts from the
    // native 100.
    EXPECT_EQ(New->GetDefaultObject<UTestOwner>()->Health, 100);
    OldObject->MarkAsGarbage();
    New->GetOutermost()->MarkAsGarbage();
}

// Execute_TakeDamage serves callers that do not know how an object implements the interface. It is
// tried on a native implementer, a script one, a script override of a native one and an object
// without the interface.
TEST_F(GeneratedClasses, InterfaceCallsReachNativeAndScriptImplementations)
{
    UTestNativeDamageable* Native = NewObject<UTestNativeDamageable>();
    EXPECT_TRUE(Native->Implements<UTestDamageable>());
    EXPECT_NE(Cast<ITestDamageable>(Native), nullptr);
    EXPECT_FLOAT_EQ(ITestDamageable::Execute_TakeDamage(Native, 10.0f), 20.0f);
    EXPECT_EQ(Native->Health, 90);

    FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), TEXT("BP_ScriptDamageable_C"));
    // AddInterface only declares the interface; the body is found through the function added next,
    // under the interface function's name.
    EXPECT_TRUE(Builder.AddInterface(UTestDamageable::StaticClass()));
    Builder.AddFunction(TEXT("TakeDamage"),
                        [](UTestOwner* Self, float Amount)
                        {
                            Self->Calls.push_back("script damage");
                            return Amount + 1.0f;
                        });
    UClass* Class = Builder.Finish();
    UTestOwner* Scripted = NewObject<UTestOwner>(nullptr, Class);
    EXPECT_TRUE(Scripted->Implements<UTestDamageable>());
    // The cast needs a C++ base of that type, which a class built on UTestOwner lacks. To cover
    // script implementers, ask Implements and call through Execute_ instead of relying on the
    // cast.
    EXPECT_EQ(Cast<ITestDamageable>(Scripted), nullptr); // no native part
    EXPECT_FLOAT_EQ(ITestDamageable::Execute_TakeDamage(Scripted, 10.0f), 11.0f);
    EXPECT_EQ(Scripted->Calls, std::vector<std::string>{"script damage"});

    // A script override of a native implementer wins over the native body.
    FGeneratedClassBuilder OverrideBuilder(UTestNativeDamageable::StaticClass(),
                                           TEXT("BP_OverrideDamageable_C"));
    OverrideBuilder.AddFunction(TEXT("TakeDamage"), [](UTestNativeDamageable*, float) { return -1.0f; });
    UTestNativeDamageable* Overridden = NewObject<UTestNativeDamageable>(nullptr, OverrideBuilder.Finish());
    EXPECT_FLOAT_EQ(ITestDamageable::Execute_TakeDamage(Overridden, 10.0f), -1.0f);
    // Health still at 100 shows that the native body did not run as well, since that would have
    // left 90.
    EXPECT_EQ(Overridden->Health, 100);

    UTestOwner* NotImplementing = NewObject<UTestOwner>();
    EXPECT_FALSE(NotImplementing->Implements<UTestDamageable>());
    // With no implementation to call, the result is zero.
    EXPECT_FLOAT_EQ(ITestDamageable::Execute_TakeDamage(NotImplementing, 10.0f), 0.0f);

    // The object and its interface base may lie at different addresses, so each pointer is
    // compared with its own source.
    TScriptInterface<ITestDamageable> Interface(Native);
    EXPECT_EQ(Interface.GetObject(), Native);
    EXPECT_EQ(Interface.GetInterface(), Cast<ITestDamageable>(Native));
    TScriptInterface<ITestDamageable> Refused(NotImplementing);
    EXPECT_EQ(Refused.GetObject(), nullptr);

    // The casts give the elements one common type, without which the braced list could not be
    // deduced.
    for (UObject* Object : {static_cast<UObject*>(Native), static_cast<UObject*>(Scripted),
                            static_cast<UObject*>(Overridden), static_cast<UObject*>(NotImplementing)})
    {
        Object->MarkAsGarbage();
    }
}

TEST_F(GeneratedClasses, TemplatesOfGeneratedClassesCopyAddedProperties)
{
    FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), TEXT("BP_Templated_C"));
    FProperty* Count = Builder.AddProperty<int32>(TEXT("Count"), 1);
    UClass* Class = Builder.Finish();
    UTestOwner* Template = NewObject<UTestOwner>(nullptr, Class);
    *Count->ContainerPtrToValuePtr<int32>(Template) = 55;
    Template->Component->Power = 66;

    // Template takes the place of the class defaults as the source of values. Count has no C++
    // member, so its 55 can only arrive through the property; the class default would give 1.
    UTestOwner* Made = NewObject<UTestOwner>(nullptr, Class, NAME_None, RF_NoFlags, Template);
    EXPECT_EQ(*Count->ContainerPtrToValuePtr<int32>(Made), 55);
    // The subobject is copied and not shared, or a later change to one object's component would
    // show in the other.
    EXPECT_NE(Made->Component, Template->Component);
    EXPECT_EQ(Made->Component->Power, 66);
    Template->MarkAsGarbage();
    Made->MarkAsGarbage();
}

// Classes with few own properties find them by a scan, those with many through a table: both find
// their own, inherited and differently cased names, in a chain that mixes the two.
TEST_F(GeneratedClasses, PropertyLookupByNameIsTheSameForFewAndManyOwnProperties)
{
    // 16 and 17 are neighbours, so a lookup that changed its method between them is checked on
    // both sides.
    for (const int32 NumAdded : {1, 16, 17, 40})
    {
        SCOPED_TRACE(NumAdded);
        // The count is part of the class name, so each pass builds new classes instead of
        // replacing those of the pass before.
        FGeneratedClassBuilder ParentBuilder(UTestDerivedOwner::StaticClass(),
                                             *FString::Printf(TEXT("BP_LookupParent%d_C"), NumAdded));
        TArray<FProperty*> ParentAdded;
        for (int32 Index = 0; Index < NumAdded; ++Index)
        {
            ParentAdded.Add(
                ParentBuilder.AddProperty<int32>(*FString::Printf(TEXT("Inherited%d"), Index), Index));
        }
        UClass* Parent = ParentBuilder.Finish();
        FGeneratedClassBuilder ChildBuilder(Parent, *FString::Printf(TEXT("BP_LookupChild%d_C"), NumAdded));
        TArray<FProperty*> ChildAdded;
        for (int32 Index = 0; Index < NumAdded; ++Index)
        {
            ChildAdded.Add(ChildBuilder.AddProperty<float>(*FString::Printf(TEXT("Own%d"), Index), 1.0f));
        }
        UClass* Child = ChildBuilder.Finish();
        ASSERT_NE(Child, nullptr);

        for (int32 Index = 0; Index < NumAdded; ++Index)
        {
            EXPECT_EQ(Child->FindPropertyByName(*FString::Printf(TEXT("Own%d"), Index)), ChildAdded[Index]);
            EXPECT_EQ(Child->FindPropertyByName(*FString::Printf(TEXT("OWN%d"), Index)), ChildAdded[Index]);
            EXPECT_EQ(Child->FindPropertyByName(*FString::Printf(TEXT("inherited%d"), Index)),
                      ParentAdded[Index]);
            // Lookup goes up the chain and not down: the parent must not see what its child added.
            EXPECT_EQ(Parent->FindPropertyByName(*FString::Printf(TEXT("Own%d"), Index)), nullptr);
        }
        // Both come from native classes above the generated ones, and the owner struct tells at
        // which level the search found each.
        const FProperty* Health = Child->FindPropertyByName(TEXT("Health"));
        const FProperty* Speed = Child->FindPropertyByName(TEXT("Speed"));
        ASSERT_NE(Health, nullptr);
        ASSERT_NE(Speed, nullptr);
        EXPECT_EQ(Health->GetOwnerStruct(), UTestOwner::StaticClass());
        EXPECT_EQ(Speed->GetOwnerStruct(), UTestDerivedOwner::StaticClass());
        // Indices end at NumAdded - 1: with 16 added the last name is Own15, and Own16 must not be
        // found.
        EXPECT_EQ(Child->FindPropertyByName(*FString::Printf(TEXT("Own%d"), NumAdded)), nullptr);
        EXPECT_EQ(Child->FindPropertyByName(TEXT("Missing")), nullptr);
        EXPECT_EQ(Child->FindPropertyByName(NAME_None), nullptr);
    }
}
