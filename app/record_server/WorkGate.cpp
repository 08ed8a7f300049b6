/*
 * Hands out places in order of arrival; a place given up goes to a waiter if there is one, so
 * free_ grows only when nobody waits.
 */
#include "app/record_server/WorkGate.h"

void WorkGate::Enter() {
    std::unique_lock lock(mutex_);
    if (free_ > 0 && waiting_.empty()) {
        --free_;
        return;
    }
    Waiter me;
    waiting_.push_back(&me);
    me.wake.wait(lock, [&] { return me.admitted; });
}

void WorkGate::Leave() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        ++free_;
        return;
    }
    // The place passes straight to the first in line.
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->admitted = true;
    // Notified under the lock, because the Waiter lives on the stack of Enter, which could
    // otherwise return first.
    next->wake.notify_one();
}

size_t WorkGate::waiting() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}
