/*
 * Checks how many a WorkGate admits, in what order, and how a Place holds its turn, using real
 * threads that block in Enter. UntilWaiting is what makes the order certain: a test goes on only
 * once the gate reports the thread in line. A gate that fails to let someone in shows up as a test
 * that hangs.
 */
#include "app/record_server/WorkGate.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Waits (yielding) until the gate has `n` in line.
void UntilWaiting(WorkGate& gate, size_t n) {
    while (gate.waiting() != n)
        std::this_thread::yield();
}

TEST(WorkGateTest, AdmitsAFewAtOnce) {
    WorkGate gate(2);
    gate.Enter();
    gate.Enter();
    std::thread third([&] {
        gate.Enter();
        gate.Leave();
    });
    UntilWaiting(gate, 1);
    gate.Leave();
    third.join();
    EXPECT_EQ(gate.waiting(), 0u);
    gate.Leave();
}

TEST(WorkGateTest, TheRestGetInTheOrderTheyCame) {
    WorkGate gate(1);
    gate.Enter();
    std::mutex orderMutex;
    std::vector<int> order;
    std::vector<std::thread> late;
    for (int i = 0; i < 4; ++i) {
        late.emplace_back([&, i] {
            gate.Enter();
            {
                std::lock_guard lock(orderMutex);
                order.push_back(i);
            }
            gate.Leave();
        });
        // Each thread must be in line before the next one starts, or their order of arrival would
        // be left to the scheduler.
        UntilWaiting(gate, static_cast<size_t>(i + 1));
    }
    gate.Leave();
    for (std::thread& t : late)
        t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(WorkGateTest, APlaceIsGivenUpAndTakenAgainOnlyByItsHolder) {
    WorkGate gate(1);
    {
        WorkGate::Place place(&gate);
        place.Take();
        // The gate has a single place, so taking a second one would block here forever.
        place.Take();  // held already: nothing more taken
        EXPECT_TRUE(place.held());
        place.Release();
        // Free again for someone else.
        gate.Enter();
        gate.Leave();
        // Taken again so that the destructor has a place to give back; otherwise the Enter below
        // would block.
        place.Take();
    }
    // Given back when it went.
    gate.Enter();
    gate.Leave();
}

}  // namespace
