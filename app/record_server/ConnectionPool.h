#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A few database connections shared by the server's workers: a worker borrows one, uses it alone
// and gives it back. Connections are made when first needed, up to a limit; one found broken is
// dropped and a new one made in its place on a later borrowing.
template <class Connection>
class ConnectionPool {
  public:
    // Makes a connection, or nullptr when the database cannot be reached.
    using Factory = std::function<std::unique_ptr<Connection>()>;

    // A borrowed connection, given back when it goes (or dropped, after Drop).
    class Lease {
      public:
        Lease() = default;
        Lease(ConnectionPool* pool, std::unique_ptr<Connection> c) : pool_(pool), c_(std::move(c)) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), c_(std::move(o.c_)) { o.pool_ = nullptr; }
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (pool_)
                pool_->GiveBack(std::move(c_));
        }
        explicit operator bool() const { return c_ != nullptr; }
        Connection* operator->() const { return c_.get(); }
        Connection& operator*() const { return *c_; }
        // The connection is broken: it is closed rather than given back.
        void Drop() { c_.reset(); }

      private:
        ConnectionPool* pool_ = nullptr;
        std::unique_ptr<Connection> c_;
    };

    ConnectionPool(int limit, Factory factory)
        : limit_(limit < 1 ? 1 : limit), factory_(std::move(factory)) {}

    // Waits up to `wait` for a connection; an empty lease when none came (all busy, the database
    // unreachable, or the pool closed).
    Lease Borrow(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        if (!freed_.wait_for(lock, wait, [&] { return closed_ || !idle_.empty() || open_ < limit_; }) ||
            closed_)
            return {};
        if (!idle_.empty()) {
            std::unique_ptr<Connection> c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(this, std::move(c));
        }
        ++open_;  // counted while it is being made, so others do not overshoot the limit
        lock.unlock();
        std::unique_ptr<Connection> c = factory_();
        if (!c) {
            lock.lock();
            --open_;
            freed_.notify_one();
            return {};
        }
        return Lease(this, std::move(c));
    }

    // Adds a connection made beforehand (it counts towards the limit).
    void Seed(std::unique_ptr<Connection> c) {
        std::lock_guard lock(mutex_);
        ++open_;
        idle_.push_back(std::move(c));
    }

    // Wakes every waiter and makes every later Borrow fail; idle connections are closed.
    void Close() {
        std::vector<std::unique_ptr<Connection>> idle;
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            idle.swap(idle_);
            open_ -= static_cast<int>(idle.size());
        }
        freed_.notify_all();
    }

    bool closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

  private:
    void GiveBack(std::unique_ptr<Connection> c) {
        {
            std::lock_guard lock(mutex_);
            if (c && !closed_)
                idle_.push_back(std::move(c));
            else
                --open_;
        }
        freed_.notify_one();
    }

    const int limit_;
    Factory factory_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0;
    bool closed_ = false;
};
