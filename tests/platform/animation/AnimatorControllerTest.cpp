/*
 * Builds controllers by hand and checks what they store and what they reject, without an animator
 * or a frame step. Each check starts from the small controller that TwoStates returns and adds the
 * transitions under test. Declaration order gives states and parameters their indices, so the
 * order of calls in TwoStates is part of what the assertions rely on. Validate answers with a bool
 * and explains a failure in the log, which is why the failing cases run under a log capture.
 */
#include "platform/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/LogCapture.h"

namespace platform {
namespace {

// Indices follow from the order here: Go is parameter 0, Speed 1 and Grounded 2, while A is state
// 0 and B is state 1. Inserting a declaration in between shifts the numbers asserted below.
AnimatorController TwoStates() {
    AnimatorController c;
    c.AddTrigger("Go");
    c.AddFloat("Speed", 1.5f);
    c.AddBool("Grounded", true);
    c.AddState("A");
    c.AddState("B");
    return c;
}

TEST(AnimatorControllerTest, DeclaresStatesParametersAndTransitionsInOrder) {
    AnimatorController c = TwoStates();
    EXPECT_EQ(c.defaultState(), c.FindState("A")) << "the first state is the default";
    c.SetDefaultState("B");
    EXPECT_EQ(c.defaultState(), 1);
    EXPECT_EQ(c.FindState("C"), -1);
    ASSERT_EQ(c.FindParameter("Speed"), 1);
    EXPECT_EQ(c.parameters()[1].defaultFloat, 1.5f);
    EXPECT_TRUE(c.parameters()[2].defaultBool);

    auto& first = c.AddTransition("A", "B").If("Go").ExitTime(0.75f);
    c.AddAnyStateTransition("A").Less("Speed", 0.5f);
    // The reference was taken before a second transition was added. If the storage moved its
    // elements on growth, the builder's result would dangle here.
    EXPECT_EQ(&first, &c.transitions().front()) << "handed-out transitions stay put";
    EXPECT_EQ(first.from, 0);
    EXPECT_EQ(first.to, 1);
    EXPECT_EQ(first.exitTime, 0.75f);
    EXPECT_EQ(c.transitions().back().from, AnimatorController::kAnyState);
    EXPECT_TRUE(c.Validate());
}

TEST(AnimatorControllerTest, ValidateReportsTransitionsThatCannotWork) {
    struct Case {
        const char* what;
        void (*add)(AnimatorController&);
        const char* message;
    };
    const Case cases[] = {
        {"undeclared parameter", [](AnimatorController& c) { c.AddTransition("A", "B").If("Run"); },
         "reads parameter 'Run', which is not declared"},
        {"trigger compared as a number",
         [](AnimatorController& c) { c.AddTransition("A", "B").Greater("Go", 1.0f); },
         "tests parameter 'Go' in a way its type does not allow"},
        {"float tested as a flag",
         [](AnimatorController& c) { c.AddTransition("A", "B").If("Speed"); },
         "tests parameter 'Speed'"},
        {"trigger tested for false",
         [](AnimatorController& c) { c.AddAnyStateTransition("B").IfNot("Go"); },
         "any state -> B tests parameter 'Go'"},
        {"nothing to wait for", [](AnimatorController& c) { c.AddTransition("B", "A"); },
         "has neither conditions nor an exit time"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AnimatorController c = TwoStates();
        k.add(c);
        ScopedLogCapture log;
        EXPECT_FALSE(c.Validate());
        EXPECT_TRUE(log->Contains(k.message));
        // One bad transition gives exactly one error, so the message matched above is the whole
        // report.
        EXPECT_EQ(log->Count(LogLevel::Error), 1);
    }
    ScopedLogCapture log;
    EXPECT_FALSE(AnimatorController().Validate());
    EXPECT_TRUE(log->Contains("no states"));
}

}  // namespace
}  // namespace platform
