/*
 * Checks how a routine that awaits a Pending gets what the matching Completer gives it: a value,
 * an error text, or a ready-made error when the producer is gone or there is no operation. The
 * tests start Asker routines, complete the operation from the test body or from an Update, step
 * frames and compare the trace. The order of its entries is the evidence, as it shows whether a
 * routine went on at once, inside the completing call or in a later routine step. Routines write
 * to the trace through a pointer, so it must be set before they start and outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Completer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pending.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// The prefix keeps a value apart from an error with the same text: "body" gives "value body" when
// it is a value and "error body" when it is not.
std::string Describe(const Result<std::string>& r) {
    return r.ok() ? "value " + r.value() : "error " + r.error();
}

// A component whose routines ask for an answer and record what they got, in a trace kept outside
// it so that a test can still read it after the component is gone.
class Asker : public Component {
  public:
    Trace* trace = nullptr;

    // The answer is taken by value, so the routine's frame holds its own copy for as long as it
    // waits. That copy is what keeps the operation wanted after the caller's temporary is gone.
    Routine Ask(Pending<std::string> answer) {
        trace->push_back("asked");
        Result<std::string> r = co_await answer;
        trace->push_back(Describe(r));
    }
    // Awaits a Pending it does not own, which may go away while the routine waits.
    Routine AskHeld(const Pending<std::string>* answer) {
        trace->push_back("asked");
        // The pointer is read here, before the routine suspends, and not again. The wait itself
        // has to keep the operation, since the Pending behind the pointer may be destroyed before
        // the resume.
        Result<std::string> r = co_await *answer;
        trace->push_back(Describe(r));
    }
    Routine AskInChild(Pending<std::string> answer) {
        // Two frames wait on one answer: the child records the result and ends, and only then does
        // the parent add its own line.
        co_await Ask(std::move(answer));
        trace->push_back("parent after child");
    }
    Routine ReadValue(Pending<std::string> answer) {
        Result<std::string> r = co_await answer;
        // On an error value() throws, so nothing is pushed and the exception leaves the routine.
        trace->push_back(r.value());
    }
};

// Completes an operation from its Update at a given frame, as a polled transfer does.
class Producer : public Component {
  public:
    Completer<std::string> completer;
    Trace* trace = nullptr;
    // Counted from 1. With the default 0 no update completes the operation, because updates is
    // raised before it is compared.
    int completeAtUpdate = 0;
    int updates = 0;

  protected:
    void Update() override {
        if (++updates == completeAtUpdate) {
            completer.Complete("from update");
            // Pushed after Complete, so a routine resumed inside that call would have its line in
            // the trace ahead of this one.
            trace->push_back("completed");
        }
    }
};

class PendingTest : public testsupport::HeadlessFixture {
  protected:
    // Sets the trace before handing the component out, because the routines use it without a null
    // test.
    Asker* MakeAsker(Trace& trace) {
        Asker* a = GameObject::Create("asker")->AddComponent<Asker>();
        a->trace = &trace;
        return a;
    }
};

TEST_F(PendingTest, RoutineGetsTheValueOrTheErrorAtTheRoutineStepAfterCompletion) {
    struct Case {
        const char* name;
        bool succeed;
        const char* text;
        const char* expected;
    };
    // In the last row the failure has an empty text, which is read back as "failed", so Describe
    // gives "error failed".
    const Case cases[] = {
        {"value", true, "body", "value body"},
        {"error", false, "timed out", "error timed out"},
        {"error without text", false, "", "error failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        Asker* a = MakeAsker(trace);
        Completer<std::string> op;
        a->StartCoroutine(a->Ask(op.pending()));
        Step(3);
        EXPECT_EQ(trace, Trace{"asked"});
        EXPECT_TRUE(c.succeed ? op.Complete(c.text) : op.Fail(c.text));
        EXPECT_EQ(trace, Trace{"asked"});  // never resumed from inside the producer's call
        Step();
        EXPECT_EQ(trace, (Trace{"asked", c.expected}));
    }
}

TEST_F(PendingTest, CompletionInAnUpdateIsTakenUpInThatFramesRoutineStep) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    Producer* p = GameObject::Create("producer")->AddComponent<Producer>();
    p->trace = &trace;
    p->completeAtUpdate = 3;
    a->StartCoroutine(a->Ask(p->completer.pending()));
    // Updates 1 and 2 complete nothing. The next frame runs update 3, and its routine step follows
    // in the same frame.
    Step(2);
    EXPECT_EQ(trace, Trace{"asked"});
    Step();
    // The producer's own line comes first: the routine ran after the updates, not inside Complete.
    EXPECT_EQ(trace, (Trace{"asked", "completed", "value from update"}));
}

TEST_F(PendingTest, AwaitingACompletedOperationGoesOnAtOnce) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    Completer<std::string> op;
    op.Complete("early");
    a->StartCoroutine(a->Ask(op.pending()));
    EXPECT_EQ(trace, (Trace{"asked", "value early"}));  // no frame stepped
    // Awaiting does not use the result up: a Pending taken after the routine has ended still reads
    // it.
    ASSERT_NE(op.pending().result(), nullptr);
    EXPECT_EQ(op.pending().result()->value(), "early");
}

TEST_F(PendingTest, EveryRoutineAwaitingTheOperationGetsTheResult) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    // A trace of its own, so the checks do not depend on which of the two components resumes
    // first.
    Trace traceB;
    Asker* b = MakeAsker(traceB);
    Completer<std::string> op;
    a->StartCoroutine(a->Ask(op.pending()));
    b->StartCoroutine(b->AskInChild(op.pending()));
    Step();
    op.Complete("shared");
    Step();
    EXPECT_EQ(trace, (Trace{"asked", "value shared"}));
    EXPECT_EQ(traceB, (Trace{"asked", "value shared", "parent after child"}));
}

TEST_F(PendingTest, RoutineEndedWhileWaitingNeverResumesAndALateCompletionIsHarmless) {
    enum class End { DestroyOwner, StopRoutine, StopAll, Deactivate, DestroyOwnerOfChild };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {"owner destroyed", End::DestroyOwner},
        {"routine stopped", End::StopRoutine},
        {"all routines stopped", End::StopAll},
        {"object deactivated", End::Deactivate},
        {"owner destroyed while a child waits", End::DestroyOwnerOfChild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        Asker* a = MakeAsker(trace);
        Ref<Asker> ref(a);
        Completer<std::string> op;
        Coroutine routine = a->StartCoroutine(c.end == End::DestroyOwnerOfChild ? a->AskInChild(op.pending())
                                                                                : a->Ask(op.pending()));
        Step();
        // The temporary Pending passed at the start is gone by now, so the copy in the waiting
        // frame is what makes this true.
        EXPECT_TRUE(op.wanted());
        switch (c.end) {
            case End::DestroyOwner:
            case End::DestroyOwnerOfChild:
                Destroy(a->gameObject());
                break;
            case End::StopRoutine:
                a->StopCoroutine(routine);
                break;
            case End::StopAll:
                a->StopAllCoroutines();
                break;
            case End::Deactivate:
                a->gameObject()->SetActive(false);
                break;
        }
        // A destroyed object still answers until its frame ends, so the checks need this step.
        Step();
        EXPECT_FALSE(routine.running());
        EXPECT_FALSE(op.wanted());  // the routine's frame, and its hold on the operation, are gone
        // True because this is the first completion. The return value tells whether the call
        // counted, not whether a routine was there to hear it.
        EXPECT_TRUE(op.Complete("too late"));
        Step(3);  // AddressSanitizer would report a resume of the freed frame
        EXPECT_EQ(trace, Trace{"asked"});
        EXPECT_EQ(ref == nullptr, c.end == End::DestroyOwner || c.end == End::DestroyOwnerOfChild);
    }
}

TEST_F(PendingTest, DroppedProducerFailsTheOperationAsAbandoned) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    std::optional<Completer<std::string>> dropped{std::in_place};
    Completer<std::string> replaced;
    a->StartCoroutine(a->Ask(dropped->pending()));
    a->StartCoroutine(a->Ask(replaced.pending()));
    Step();
    dropped.reset();
    // Assigning over a Completer gives up its old operation just as destroying one does, so both
    // waiting routines get the same error.
    replaced = Completer<std::string>();
    EXPECT_FALSE(replaced.completed());  // the new operation is a fresh one
    Step();
    EXPECT_EQ(trace, (Trace{"asked", "asked", "error abandoned", "error abandoned"}));
}

TEST_F(PendingTest, NoOperationGivesAnErrorAtOnce) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    // A default Pending has no operation behind it, so the await gives its error without
    // suspending and no frame is needed.
    a->StartCoroutine(a->Ask(Pending<std::string>()));
    EXPECT_EQ(trace, (Trace{"asked", "error no operation"}));
}

TEST_F(PendingTest, AwaitedPendingMayGoAwayDuringTheWait) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    Completer<std::string> op;
    auto held = std::make_unique<Pending<std::string>>(op.pending());
    a->StartCoroutine(a->AskHeld(held.get()));
    // StartCoroutine has already run the routine up to its await, so the Pending goes away in the
    // middle of the wait.
    held.reset();
    Step();
    op.Complete("still here");
    Step();
    EXPECT_EQ(trace, (Trace{"asked", "value still here"}));
}

TEST_F(PendingTest, OnlyTheFirstCompletionCounts) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    Completer<std::string> op;
    a->StartCoroutine(a->Ask(op.pending()));
    // The result is settled here, before the routine has taken it up. Later calls return false and
    // change nothing, be they values or failures.
    EXPECT_TRUE(op.Complete("first"));
    EXPECT_FALSE(op.Fail("second"));
    EXPECT_FALSE(op.Complete("third"));
    Step();
    EXPECT_EQ(trace, (Trace{"asked", "value first"}));
}

TEST_F(PendingTest, ReadingTheValueOfAnErrorEndsTheRoutineWithALogLine) {
    Trace trace;
    Asker* a = MakeAsker(trace);
    // The await does not suspend, so the exception is thrown during StartCoroutine. It must not
    // reach the test; it ends the routine and leaves one log line.
    a->StartCoroutine(a->ReadValue(Pending<std::string>()));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(LogCount("routine ended by an exception"), 1);
}

}  // namespace
