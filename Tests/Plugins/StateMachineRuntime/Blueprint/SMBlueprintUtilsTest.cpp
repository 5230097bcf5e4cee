#include "../SMTestSupport.h"

#include "Instance/SMStateInstance.h"
#include "UObject/UObjectGlobals.h"

namespace
{
class SMBlueprintUtils : public FSMTest
{
protected:
    void SetUp() override
    {
        FSMTest::SetUp();
        FSMGeneratedClassBuilder Base(TEXT("BP_FactoryBase"));
        Base.Entry(Base.AddState(TEXT("Only"), Base.Root()));
        BaseClass = Base.Build();
        DerivedClass = FSMGeneratedClassBuilder(TEXT("BP_FactoryDerived"), BaseClass).Build();
    }

    static int32 CountInstances()
    {
        TArray<UObject*> Found;
        GetObjectsOfClass(USMInstance::StaticClass(), Found);
        return Found.Num();
    }

    UClass* BaseClass = nullptr;
    UClass* DerivedClass = nullptr;
};
} // namespace

TEST_F(SMBlueprintUtils, CreationRefusesWrongClassesMissingContextsAndForeignTemplates)
{
    USMInstance* BaseTemplate = NewObject<USMInstance>(Context, BaseClass);
    USMInstance* DerivedTemplate = NewObject<USMInstance>(Context, DerivedClass);
    struct FCase
    {
        const char* Label;
        UClass* Class;
        UObject* CaseContext;
        USMInstance* Template;
    };
    const FCase Cases[] = {
        {"no class", nullptr, Context, nullptr},
        {"not a state-machine class", USMStateInstance::StaticClass(), Context, nullptr},
        {"an object class", USMTestContext::StaticClass(), Context, nullptr},
        {"no context", BaseClass, nullptr, nullptr},
        {"template of a derived class", BaseClass, Context, DerivedTemplate},
        {"template of the base class", DerivedClass, Context, BaseTemplate},
    };
    for (const FCase& Case : Cases)
    {
        const int32 Before = CountInstances();
        EXPECT_EQ(USMBlueprintUtils::CreateStateMachineInstanceFromTemplate(Case.Class, Case.CaseContext,
                                                                            Case.Template, true),
                  nullptr)
            << Case.Label;
        if (!Case.Template)
        {
            EXPECT_EQ(USMBlueprintUtils::CreateStateMachineInstance(Case.Class, Case.CaseContext, true),
                      nullptr)
                << Case.Label;
        }
        EXPECT_EQ(CountInstances(), Before) << Case.Label;
    }
}

TEST_F(SMBlueprintUtils, CreationMakesTheInstanceUnderTheContextAndInitialisesOnRequest)
{
    USMInstance* Waiting = USMBlueprintUtils::CreateStateMachineInstance(BaseClass, Context, false);
    ASSERT_NE(Waiting, nullptr);
    EXPECT_EQ(Waiting->GetOuter(), Context);
    EXPECT_EQ(Waiting->GetClass(), BaseClass);
    EXPECT_FALSE(Waiting->IsInitialized());
    Waiting->Initialize(Context);
    EXPECT_TRUE(Waiting->IsInitialized());
    EXPECT_EQ(Waiting->GetContext(), Context);

    USMInstance* Template = NewObject<USMInstance>(Context, BaseClass);
    Template->StateHistoryMaxCount = 3;
    USMInstance* FromTemplate =
        USMBlueprintUtils::CreateStateMachineInstanceFromTemplate(BaseClass, Context, Template, true);
    ASSERT_NE(FromTemplate, nullptr);
    EXPECT_TRUE(FromTemplate->IsInitialized());
    EXPECT_EQ(FromTemplate->StateHistoryMaxCount, 3);
}

TEST_F(SMBlueprintUtils, InitialiseMovesTheInstanceIntoItsContextOnce)
{
    USMTestContext* Other = NewObject<USMTestContext>(Context);
    USMTestRecordingInstance* Instance = NewObject<USMTestRecordingInstance>(Other);
    Instance->Initialize(nullptr);
    EXPECT_TRUE(Instance->Events.IsEmpty());
    USMInstance* Made = USMBlueprintUtils::CreateStateMachineInstance(BaseClass, Other, false);
    Made->Initialize(Context);
    EXPECT_EQ(Made->GetOuter(), Context);
    EXPECT_EQ(Made->GetContext(), Context);
    Made->Initialize(Other);
    EXPECT_EQ(Made->GetContext(), Context);
}
