#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

// Lets a few of the server's many workers work at once, in the order they asked, while the rest
// wait their turn. A worker holds a place only while it works: it gives it up whenever it waits
// on its client, so clients that are slow hold no place, and under a busy machine the requests that
// are ready are served first come, first served instead of all at once at everyone's expense.
class WorkGate {
  public:
    explicit WorkGate(int places) : free_(places < 1 ? 1 : places) {}

    void Enter();
    void Leave();
    // How many are in line.
    size_t waiting();

    // A place held for a scope, given up and taken again around waits.
    class Place {
      public:
        explicit Place(WorkGate* gate) : gate_(gate) {}
        ~Place() { Release(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        void Take() {
            if (gate_ && !held_) {
                gate_->Enter();
                held_ = true;
            }
        }
        bool held() const { return held_; }
        void Release() {
            if (gate_ && held_) {
                gate_->Leave();
                held_ = false;
            }
        }

      private:
        WorkGate* gate_;
        bool held_ = false;
    };

  private:
    struct Waiter {
        std::condition_variable wake;
        bool admitted = false;
    };

    std::mutex mutex_;
    int free_;
    std::deque<Waiter*> waiting_;
};
