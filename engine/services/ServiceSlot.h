#pragma once
#include <memory>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

// Where one platform service keeps the implementation the program (or a test) installed. A service
// knows no implementation of its own: the composition root that starts the engine installs one.
// Until it does, and again after a fresh start of the engine's statics, Current() gives a null
// object that does nothing and answers as a facility that is not there would, and the first such
// use writes one error line to the log naming the service.
template <class Service, class Null>
class ServiceSlot {
  public:
    // `name` is the service as the log line names it ("clipboard").
    explicit ServiceSlot(const char* name) : name_(name) {}

    Service& Current() {
        if (installed_)
            return *installed_;
        if (!reported_) {
            reported_ = true;
            std::string line("no ");
            line.append(name_).append(" is installed; it does nothing until one is");
            Debug::LogError(line);
        }
        return null_;
    }
    // The installed implementation, or null.
    Service* installed() const { return installed_.get(); }
    void Install(std::unique_ptr<Service> service) { installed_ = std::move(service); }
    // Drops the installed implementation (a fresh start of the engine's statics).
    void Reset() {
        installed_.reset();
        reported_ = false;
    }

  private:
    const char* name_;
    std::unique_ptr<Service> installed_;
    Null null_;
    bool reported_ = false;
};

}  // namespace engine
