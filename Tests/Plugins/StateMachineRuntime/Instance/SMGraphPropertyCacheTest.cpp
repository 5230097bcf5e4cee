// Graph-property members found by reflection (single members and arrays, inherited ones
// included), the initialisation cache that holds them, and node instances whose graph
// properties are gathered and linked to the instance's own graph property of their owner guid.
#include "../SMTestSupport.h"

#include "Instance/SMStateInstance.h"
#include "Nodes/SMGraphProperty_Base_Runtime.h"
#include "SMUtils.h"
#include "UObject/Reflection.h"

#include "Instance/SMGraphPropertyCache.h"

// Checks how graph properties are found by reflection and how node instances link theirs to the
// machine instance. The classes here hold graph properties as a single member, an array, an
// inherited pair and a runtime-typed instance member, beside plain integers the search must skip.
// The first test asks for the fields of each class twice through one cache. The second sets guids
// on the defaults and on a state template before the build, then reads the links from the created
// node instance. The last looks up state machine properties on a generated class and on native
// ones.
class USMTestGraphPropertyState : public USMStateInstance
{
    DECLARE_CLASS(USMTestGraphPropertyState, USMStateInstance)

public:
    FSMGraphProperty Single;
    int32 Plain = 0;
    TArray<FSMGraphProperty> Many;
    TArray<int32> PlainArray;
};

IMPLEMENT_CLASS(USMTestGraphPropertyState, "/Script/StateMachineRuntimeTests", CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, Single);
    // The integer members are registered too, so their absence from the expected names shows a
    // filter by type rather than a missing registration.
    REFLECT_PROPERTY(Class, Plain);
    REFLECT_PROPERTY(Class, Many);
    REFLECT_PROPERTY(Class, PlainArray);
}

class USMTestGraphPropertyStateChild : public USMTestGraphPropertyState
{
    DECLARE_CLASS(USMTestGraphPropertyStateChild, USMTestGraphPropertyState)
};

// The child registers nothing itself, so the fields reported for it have to come from its parent.
IMPLEMENT_CLASS(USMTestGraphPropertyStateChild, "/Script/StateMachineRuntimeTests", CLASS_ThreadSafe) {}

class USMTestGraphPropertyInstance : public USMInstance
{
    DECLARE_CLASS(USMTestGraphPropertyInstance, USMInstance)

public:
    // This is the runtime type, whereas the states hold FSMGraphProperty; the search is expected
    // to accept both.
    FSMGraphProperty_Runtime Exposed;
};

IMPLEMENT_CLASS(USMTestGraphPropertyInstance, "/Script/StateMachineRuntimeTests", CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, Exposed);
}

namespace
{
using SMGraphPropertyCache = FSMTest;

// Sorting takes the set's iteration order out of the comparison: Single and Many come back as
// Many, Single.
TArray<FString> FieldNames(const TSet<FProperty*>& Fields)
{
    TArray<FString> Names;
    for (const FProperty* Field : Fields)
    {
        Names.Add(Field->GetFName().ToString());
    }
    Names.Sort();
    return Names;
}

TEST_F(SMGraphPropertyCache, FieldsAreStructMembersAndArraysOfTheFamilyInheritedOnesIncluded)
{
    struct FCase
    {
        UClass* Class;
        bool bFound;
        std::initializer_list<const char*> Names;
    };
    const FCase Cases[] = {
        {USMTestGraphPropertyState::StaticClass(), true, {"Many", "Single"}},
        {USMTestGraphPropertyStateChild::StaticClass(), true, {"Many", "Single"}},
        {USMTestGraphPropertyInstance::StaticClass(), true, {"Exposed"}},
        {USMStateInstance::StaticClass(), false, {}},
        {nullptr, false, {}},
    };
    // One cache serves all cases, so the answers for a class without graph properties and for null
    // must also stay the same once the cache is filled.
    FSMGraphPropertyCache Cache;
    for (int32 Pass = 0; Pass < 2; ++Pass) // the second pass answers from the cache
    {
        for (const FCase& Case : Cases)
        {
            SCOPED_TRACE(Case.Class ? *Case.Class->GetName() : "null");
            // A new set for each call keeps names found for an earlier case from hiding a missing
            // one.
            TSet<FProperty*> Fields;
            EXPECT_EQ(FSMUtils::FindGraphPropertyFields(Case.Class, Fields, &Cache), Case.bFound);
            EXPECT_EQ(FieldNames(Fields), SMTest::Names(Case.Names));
        }
    }
    TSet<FProperty*> Cached;
    // Asks the cache directly, with no search to fall back on.
    EXPECT_TRUE(Cache.FindClassFields(USMTestGraphPropertyState::StaticClass(), Cached));
    EXPECT_EQ(Cached.Num(), 2);
}

TEST_F(SMGraphPropertyCache, NodeInstancesGatherTheirGraphPropertiesLinkedToTheInstancesOwn)
{
    const FGuid Owner(1, 2, 3, 4);
    FSMGeneratedClassBuilder B(TEXT("BP_GraphPropertyOwner"), USMTestGraphPropertyInstance::StaticClass());
    const FSMNodeHandle Hold = B.AddState(TEXT("Hold"), B.Root(), USMTestGraphPropertyState::StaticClass());
    B.Entry(Hold);
    // Exposed gets the same guid that the template's Single names as its owner; this match is what
    // makes the link.
    B.EditDefaults([Owner](USMInstance& Defaults)
                   { static_cast<USMTestGraphPropertyInstance&>(Defaults).Exposed.Guid = Owner; });
    B.EditTemplate(Hold,
                   [Owner](USMNodeInstance& Template)
                   {
                       auto& State = static_cast<USMTestGraphPropertyState&>(Template);
                       State.Single.OwnerGuid = Owner;
                       // Element 0 keeps its default owner guid and element 1 names one that no
                       // instance property has: two different ways to end up unlinked.
                       State.Many.SetNum(2);
                       State.Many[1].OwnerGuid = FGuid(9, 9, 9, 9);
                   });
    auto* Instance = Cast<USMTestGraphPropertyInstance>(MakeInstance(B.Build()));
    ASSERT_NE(Instance, nullptr);
    ASSERT_TRUE(Instance->IsInitialized());
    EXPECT_FALSE(Instance->GetGraphPropertyCache().IsValid()) << "released at the completion";

    FSMNode_Base* Node = SMTest::Node(Instance, Hold);
    auto* State = Cast<USMTestGraphPropertyState>(Node->GetOrCreateNodeInstance());
    ASSERT_NE(State, nullptr);
    // Single gives one entry and Many two. The addresses are compared as well, which shows that
    // the node points into the instance's own members and not at copies.
    ASSERT_EQ(Node->GraphProperties.Num(), 3);
    EXPECT_EQ(Node->GraphProperties[0], &State->Single);
    EXPECT_EQ(Node->GraphProperties[1], &State->Many[0]);
    EXPECT_EQ(Node->GraphProperties[2], &State->Many[1]);
    EXPECT_EQ(State->Single.GetLinkedProperty(), &Instance->Exposed);
    EXPECT_EQ(State->Many[0].GetLinkedProperty(), nullptr);
    EXPECT_EQ(State->Many[1].GetLinkedProperty(), nullptr) << "no instance property of that guid";
}

TEST_F(SMGraphPropertyCache, StateMachinePropertiesAreFoundOnTheClassOrItsGeneratedParents)
{
    FSMGeneratedClassBuilder ParentBuilder(TEXT("BP_MachinePropertiesParent"));
    ParentBuilder.Entry(ParentBuilder.AddStateMachine(TEXT("Sub"), ParentBuilder.Root()));
    USMBlueprintGeneratedClass* Parent = ParentBuilder.Build();
    ASSERT_NE(Parent, nullptr);

    TSet<FStructProperty*> Found;
    FGuid RootGuid;
    EXPECT_TRUE(FSMUtils::FindStateMachineProperties(Parent, Found, RootGuid, 0));
    EXPECT_FALSE(RootGuid.IsValid()) << "found on the class itself";
    for (const FStructProperty* Property : Found)
    {
        EXPECT_EQ(Property->GetOwnerStruct(), Parent);
    }

    // Found still holds the results of the call on Parent, and it must be empty after the failing
    // lookup below, so a lookup may not leave earlier entries behind.
    EXPECT_TRUE(FSMUtils::FindStateMachineProperties(USMInstance::StaticClass(), Found, RootGuid, 1));
    EXPECT_FALSE(FSMUtils::FindStateMachineProperties(USMTestContext::StaticClass(), Found, RootGuid, 1));
    EXPECT_TRUE(Found.IsEmpty());
}
} // namespace
